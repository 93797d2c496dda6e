#pragma once

#include <cstddef>

namespace Korvane {

// Block compression of whole buffers: zlib streams and LZ4 blocks. The caller keeps the
// content size next to the compressed bytes; decompression succeeds only when the bytes
// decode completely to exactly that many bytes. Bad input is refused with one log line.
class Compress
{
public:
    // The largest compressed size of `size` bytes: the destination capacity to pass.
    // lz4Size gives 0 for contents larger than an LZ4 block can hold.
    static size_t zlibSize(size_t size);
    static size_t lz4Size(size_t size);

    // Compresses `src_size` bytes of `src` into `dest`. `dest_size` is the capacity of `dest`
    // on entry and the compressed size on success. `quality` favours a smaller result over
    // speed (zlib's default level and LZ4's default mode; otherwise their fastest settings).
    static bool zlibCompress(void *dest, size_t &dest_size, const void *src, size_t src_size, bool quality = true);
    static bool lz4Compress(void *dest, size_t &dest_size, const void *src, size_t src_size, bool quality = true);

    // Decodes `src_size` bytes of `src` into `dest`, which must come out to exactly
    // `dest_size` bytes; a truncated, corrupt or differently sized content fails.
    static bool zlibDecompress(void *dest, size_t dest_size, const void *src, size_t src_size);
    static bool lz4Decompress(void *dest, size_t dest_size, const void *src, size_t src_size);
};

} // namespace Korvane
