#pragma once

// Texture compression of imported images. The stand-in imports images uncompressed; the global
// choice is kept for the import settings that read it.
class ImageCompressor
{
public:
    // Whether textures may be compressed on the GPU; on by default.
    static void setGlobalGPUCompression(bool enabled);
    static bool isGlobalGPUCompression();
};
