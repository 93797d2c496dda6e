#pragma once

#include <cstddef>

namespace Korvane::detail {

// The block-compressed layouts that DDS files bring; each block holds 4x4 pixels.
enum class BlockCodec { None, BC1, BC2, BC3, BC4, BC5 };

// Bytes of one block.
size_t blockSize(BlockCodec codec);
// The image format a block's pixels decode to: RGBA8 for BC1 to BC3, R8 for BC4, RG8 for BC5.
int blockImageFormat(BlockCodec codec);
// Decodes the blocks of a `width` x `height` level (`blocks` holds every block of it, row by
// row) into `pixels`, tightly packed in blockImageFormat.
void decodeBlocks(BlockCodec codec, const unsigned char *blocks, int width, int height, unsigned char *pixels);

} // namespace Korvane::detail
