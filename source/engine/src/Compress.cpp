/*
 * Wraps one-shot zlib and LZ4 block compression with size checks and logging. Callers size the
 * destination with zlibSize or lz4Size, pass its capacity in dest_size and get the written length
 * back in it. Decompression takes the exact expected content size instead, and fails unless the
 * data decodes to exactly that many bytes. For zlib it also fails unless every source byte was
 * used.
 */
#include <korvane/KorvaneCompress.h>

#include <korvane/KorvaneLog.h>

#include <lz4.h>
#include <zlib.h>

#include <algorithm>
#include <climits>

namespace Korvane {

namespace {

// LZ4_compress_fast's acceleration when speed matters more than the ratio.
constexpr int FastLz4Acceleration = 8;

// LZ4 takes int sizes and refuses inputs above LZ4_MAX_INPUT_SIZE, so every size handed to it is
// checked here first.
bool fitsLz4Block(size_t size)
{
    return size <= size_t(LZ4_MAX_INPUT_SIZE);
}

} // namespace

size_t Compress::zlibSize(size_t size)
{
    return size_t(compressBound(uLong(size)));
}

size_t Compress::lz4Size(size_t size)
{
    // Zero means the input can't be one LZ4 block, so a caller must test it before allocating a
    // buffer of that size.
    return fitsLz4Block(size) ? size_t(LZ4_compressBound(int(size))) : 0;
}

bool Compress::zlibCompress(void *dest, size_t &dest_size, const void *src, size_t src_size, bool quality)
{
    uLongf written = uLongf(dest_size);
    // quality picks zlib's default level over its fastest one.
    const int level = quality ? Z_DEFAULT_COMPRESSION : Z_BEST_SPEED;
    const int result = compress2(static_cast<Bytef *>(dest), &written, static_cast<const Bytef *>(src),
                                 uLong(src_size), level);
    if (result != Z_OK) {
        Log::error("Compress::zlibCompress(): can't compress %zu bytes into %zu (%s)\n", src_size, dest_size,
                   zError(result));
        return false;
    }
    dest_size = size_t(written);
    return true;
}

bool Compress::lz4Compress(void *dest, size_t &dest_size, const void *src, size_t src_size, bool quality)
{
    if (!fitsLz4Block(src_size)) {
        Log::error("Compress::lz4Compress(): %zu bytes exceed an LZ4 block\n", src_size);
        return false;
    }
    // LZ4 takes an int capacity. A buffer larger than INT_MAX is offered as INT_MAX bytes, which
    // still never exceeds its real size.
    const int capacity = int(std::min<size_t>(dest_size, INT_MAX));
    const char *source = static_cast<const char *>(src);
    char *destination = static_cast<char *>(dest);
    const int written = quality ? LZ4_compress_default(source, destination, int(src_size), capacity)
                                : LZ4_compress_fast(source, destination, int(src_size), capacity, FastLz4Acceleration);
    // LZ4 returns 0 when the compressed data doesn't fit in capacity, so this branch covers an
    // undersized dest.
    if (written <= 0) {
        Log::error("Compress::lz4Compress(): can't compress %zu bytes into %zu\n", src_size, dest_size);
        return false;
    }
    dest_size = size_t(written);
    return true;
}

bool Compress::zlibDecompress(void *dest, size_t dest_size, const void *src, size_t src_size)
{
    uLongf written = uLongf(dest_size);
    // uncompress2 writes back how many source bytes it consumed, which lets trailing bytes be
    // detected below.
    uLong consumed = uLong(src_size);
    const int result = uncompress2(static_cast<Bytef *>(dest), &written, static_cast<const Bytef *>(src), &consumed);
    if (result == Z_BUF_ERROR) {
        Log::error("Compress::zlibDecompress(): content is larger than %zu bytes\n", dest_size);
        return false;
    }
    if (result != Z_OK) {
        Log::error("Compress::zlibDecompress(): corrupt or truncated data (%s)\n", zError(result));
        return false;
    }
    // A stream may end early and still be valid zlib. For example, 90 bytes decoded into a
    // 100-byte dest fails here rather than leaving the last 10 bytes unwritten.
    if (size_t(written) != dest_size) {
        Log::error("Compress::zlibDecompress(): content is %zu bytes, expected %zu\n", size_t(written), dest_size);
        return false;
    }
    if (size_t(consumed) != src_size) {
        Log::error("Compress::zlibDecompress(): %zu bytes after the end of the data\n", src_size - size_t(consumed));
        return false;
    }
    return true;
}

bool Compress::lz4Decompress(void *dest, size_t dest_size, const void *src, size_t src_size)
{
    // Both sizes are cast to int for the decoder, so dest_size is held to the LZ4 block limit and
    // src_size to INT_MAX.
    if (!fitsLz4Block(dest_size) || src_size > size_t(INT_MAX)) {
        Log::error("Compress::lz4Decompress(): %zu bytes from %zu exceed an LZ4 block\n", dest_size, src_size);
        return false;
    }
    // The decoder wants somewhere to write even when the content is empty.
    char empty;
    char *destination = dest_size ? static_cast<char *>(dest) : &empty;
    // A negative result means malformed input or content that would not fit in int(dest_size)
    // bytes.
    const int written = LZ4_decompress_safe(static_cast<const char *>(src), destination, int(src_size), int(dest_size));
    if (written < 0) {
        Log::error("Compress::lz4Decompress(): corrupt, truncated or larger than %zu bytes\n", dest_size);
        return false;
    }
    // As with zlib, a shorter result is refused: the caller's expected size must match exactly.
    if (size_t(written) != dest_size) {
        Log::error("Compress::lz4Decompress(): content is %d bytes, expected %zu\n", written, dest_size);
        return false;
    }
    return true;
}

} // namespace Korvane
