/*
 * Holds one process-wide GPU-compression switch, on at start, readable and settable from any
 * thread.
 */
#include <editor_core/assets/ImageCompressor.h>

#include <atomic>

namespace {

std::atomic<bool> gpuCompression{true};

} // namespace

void ImageCompressor::setGlobalGPUCompression(bool enabled)
{
    gpuCompression.store(enabled);
}

bool ImageCompressor::isGlobalGPUCompression()
{
    return gpuCompression.load();
}
