/*
 * Decodes BC1 to BC5 block-compressed levels into tightly packed 8-bit pixels. decodeBlocks steps
 * through the blocks in row order, blockSize bytes apiece, turns each into 16 pixels with
 * colourBlock and channelBlock, and copies only the pixels that fall inside the level, so the
 * right and bottom edges of sizes not divisible by 4 are cut off. blockImageFormat names the
 * format of those pixels, with the one, two or four channels decodeBlocks writes.
 */
#include "ImageBlocks.h"

#include <korvane/KorvaneImage.h>

#include <cstdint>
#include <cstring>

// Decoding of the BC1 to BC5 block formats: colour blocks of two 5:6:5 end points with 2-bit
// indices, explicit 4-bit alpha (BC2), and single-channel blocks of two 8-bit end points with
// 3-bit indices (BC3's alpha, BC4, both channels of BC5).

namespace Korvane::detail {

namespace {

uint32_t u16At(const unsigned char *bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

// Widens 5- and 6-bit fields to 8 bits by repeating their top bits, so a 5-bit 31 gives 255, 16
// gives 132 and a 6-bit 63 gives 255.
void expand565(uint32_t value, uint32_t rgb[3])
{
    const uint32_t r = value >> 11 & 31, g = value >> 5 & 63, b = value & 31;
    rgb[0] = r << 3 | r >> 2;
    rgb[1] = g << 2 | g >> 4;
    rgb[2] = b << 3 | b >> 2;
}

// 16 RGBA pixels of a colour block; `three_colour` allows BC1's mode with transparent black.
void colourBlock(const unsigned char *block, bool three_colour, unsigned char rgba[16][4])
{
    const uint32_t c0 = u16At(block), c1 = u16At(block + 2);
    uint32_t palette[4][4];
    expand565(c0, palette[0]);
    expand565(c1, palette[1]);
    palette[0][3] = palette[1][3] = 255;
    // BC2 and BC3 always use four colours; BC1 does so only when the first end point is larger.
    // With red end points 255 and 0, four colours give 170 and 85 as the middle entries, while
    // three give 127 and a transparent black.
    const bool four = !three_colour || c0 > c1;
    for (int c = 0; c < 3; ++c) {
        if (four) {
            palette[2][c] = (2 * palette[0][c] + palette[1][c] + 1) / 3;
            palette[3][c] = (palette[0][c] + 2 * palette[1][c] + 1) / 3;
        } else {
            palette[2][c] = (palette[0][c] + palette[1][c]) / 2;
            palette[3][c] = 0;
        }
    }
    palette[2][3] = 255;
    palette[3][3] = four ? 255 : 0;
    uint32_t indices;
    // The indices form a 32-bit little-endian word read in host order; pixel i, row by row from
    // the top left, takes bits 2i and 2i+1.
    std::memcpy(&indices, block + 4, sizeof(indices));
    for (int i = 0; i < 16; ++i) {
        const uint32_t *entry = palette[indices >> (2 * i) & 3];
        for (int c = 0; c < 4; ++c)
            rgba[i][c] = static_cast<unsigned char>(entry[c]);
    }
}

// 16 values of a single-channel block.
void channelBlock(const unsigned char *block, unsigned char values[16])
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint32_t palette[8] = {a0, a1};
    // A larger first end point gives six blends between them; 255 and 0 make the first blend (6 *
    // 255 + 3) / 7 = 219. Otherwise there are four blends plus the fixed values 0 and 255; equal
    // end points fall here.
    if (a0 > a1) {
        for (uint32_t i = 1; i < 7; ++i)
            palette[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
    } else {
        for (uint32_t i = 1; i < 5; ++i)
            palette[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    uint64_t indices = 0;
    // Six bytes hold the 48 bits of sixteen 3-bit indices, least significant byte first.
    for (int b = 0; b < 6; ++b)
        indices |= uint64_t(block[2 + b]) << (8 * b);
    for (int i = 0; i < 16; ++i)
        values[i] = static_cast<unsigned char>(palette[indices >> (3 * i) & 7]);
}

} // namespace

size_t blockSize(BlockCodec codec)
{
    return codec == BlockCodec::BC1 || codec == BlockCodec::BC4 ? 8 : 16;
}

int blockImageFormat(BlockCodec codec)
{
    if (codec == BlockCodec::BC4)
        return Image::FORMAT_R8;
    if (codec == BlockCodec::BC5)
        return Image::FORMAT_RG8;
    return Image::FORMAT_RGBA8;
}

void decodeBlocks(BlockCodec codec, const unsigned char *blocks, int width, int height, unsigned char *pixels)
{
    const int channels = codec == BlockCodec::BC4 ? 1 : codec == BlockCodec::BC5 ? 2 : 4;
    // Blocks per row round up: a width of 10 needs 3 blocks, the last covering pixels 8 to 11.
    const int columns = (width + 3) / 4;
    const unsigned char *block = blocks;
    for (int by = 0; by < (height + 3) / 4; ++by) {
        for (int bx = 0; bx < columns; ++bx, block += blockSize(codec)) {
            unsigned char decoded[16][4] = {};
            switch (codec) {
            case BlockCodec::BC1:
                colourBlock(block, true, decoded);
                break;
            case BlockCodec::BC2:
                colourBlock(block + 8, false, decoded);
                for (int i = 0; i < 16; ++i) {
                    // Explicit alpha: two pixels per byte, the low nibble first, and a nibble of
                    // 15 times 17 gives 255.
                    const uint32_t alpha = block[i / 2] >> (4 * (i % 2)) & 15;
                    decoded[i][3] = static_cast<unsigned char>(alpha * 17);
                }
                break;
            case BlockCodec::BC3: {
                colourBlock(block + 8, false, decoded);
                unsigned char alpha[16];
                channelBlock(block, alpha);
                for (int i = 0; i < 16; ++i)
                    decoded[i][3] = alpha[i];
                break;
            }
            case BlockCodec::BC4:
            case BlockCodec::BC5: {
                for (int c = 0; c < channels; ++c) {
                    unsigned char values[16];
                    // BC4 has one 8-byte channel block; BC5 has two, the second for the green
                    // channel.
                    channelBlock(block + 8 * c, values);
                    for (int i = 0; i < 16; ++i)
                        decoded[i][c] = values[i];
                }
                break;
            }
            case BlockCodec::None:
                // An unset codec stops at once and leaves `pixels` untouched.
                return;
            }
            for (int i = 0; i < 16; ++i) {
                const int x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Pixels past the level's edge are padding of an edge block and are dropped.
                if (x < width && y < height)
                    std::memcpy(pixels + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels), decoded[i],
                                size_t(channels));
            }
        }
    }
}

} // namespace Korvane::detail
