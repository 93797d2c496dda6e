/*
 * Reads DDS files into ImageData and writes ImageData back out as DDS. readDds parses the fixed
 * header, then picks a PixelSource from the DX10 extension's DXGI number, a four-character block
 * code, a legacy Direct3D number or the channel masks. It checks that the file holds every stored
 * byte before allocating, then copies, reorders or block-decodes each level of each layer.
 * writeDds converts formats a header can't describe, uses the classic masked header for
 * single-layer 8-bit images and the DX10 extension otherwise, and appends pixels in the order the
 * reader takes them.
 */
#include "ImageBlocks.h"
#include "ImageData.h"

#include <korvane/KorvaneImage.h>

#include <QByteArray>

#include <algorithm>
#include <climits>
#include <cstring>

// DirectDraw Surface files: the classic header with channel masks for 8-bit pictures, the DX10
// extension for arrays and for 10-bit, 16-bit and float pixels. Block-compressed files (BC1 to
// BC5) are read and decoded; everything is written uncompressed.

namespace Korvane::detail {

namespace {

// The size fields a file must carry to be recognised; after the four-byte magic the header ends at
// byte 128.
constexpr uint32_t HeaderSize = 124;
constexpr uint32_t PixelFormatSize = 32;

constexpr uint32_t FlagCaps = 0x1, FlagHeight = 0x2, FlagWidth = 0x4, FlagPitch = 0x8, FlagPixelFormat = 0x1000,
                   FlagMipmapCount = 0x20000, FlagDepth = 0x800000;
constexpr uint32_t PixelAlpha = 0x1, PixelFourCC = 0x4, PixelRgb = 0x40, PixelLuminance = 0x20000;
constexpr uint32_t CapsComplex = 0x8, CapsTexture = 0x1000, CapsMipmap = 0x400000;
constexpr uint32_t Caps2Cubemap = 0x200, Caps2Volume = 0x200000;
constexpr uint32_t Dx10Texture2D = 3, Dx10MiscCube = 0x4;

// Packs four characters with the first in the low byte, as u32le reads them back; the literal's
// terminating zero is ignored.
constexpr uint32_t fourCC(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 | uint32_t(uint8_t(code[2])) << 16 |
           uint32_t(uint8_t(code[3])) << 24;
}

// Legacy Direct3D format numbers stored in place of a four-character code.
constexpr uint32_t D3dA16B16G16R16 = 36, D3dR32F = 114;

// How stored pixels become ours: `offsets` name the byte of each of R, G, B, A in a stored
// pixel (-1: absent); without offsets the bytes are already ours.
struct PixelSource
{
    int format;
    int stored_size;
    // The stored byte of each output channel, read only when swizzled and only for as many
    // channels as the target format has.
    int offsets[4];
    BlockCodec codec = BlockCodec::None;
    bool swizzled() const { return offsets[0] >= 0; }
    bool compressed() const { return codec != BlockCodec::None; }
};

constexpr PixelSource direct(int format)
{
    return {format, 0, {-1, -1, -1, -1}};
}

PixelSource blocks(BlockCodec codec)
{
    return {blockImageFormat(codec), 0, {-1, -1, -1, -1}, codec};
}

// The block formats of legacy headers, by four-character code.
struct BlockCode
{
    uint32_t code;
    BlockCodec codec;
};

// DXT2 and DXT4 share the codecs of DXT3 and DXT5; nothing here treats them differently.
const BlockCode blockCodes[] = {
    {fourCC("DXT1"), BlockCodec::BC1}, {fourCC("DXT2"), BlockCodec::BC2}, {fourCC("DXT3"), BlockCodec::BC2},
    {fourCC("DXT4"), BlockCodec::BC3}, {fourCC("DXT5"), BlockCodec::BC3}, {fourCC("ATI1"), BlockCodec::BC4},
    {fourCC("BC4U"), BlockCodec::BC4}, {fourCC("ATI2"), BlockCodec::BC5}, {fourCC("BC5U"), BlockCodec::BC5},
};

// Block formats no decoder here reads, with the name the refusal gives.
struct RefusedDxgi
{
    uint32_t first;
    uint32_t last;
    const char *name;
};

// Inclusive DXGI ranges refused by name, checked before dxgiFormats so they get a clearer reason
// than an unknown number.
const RefusedDxgi refusedDxgiFormats[] = {
    {81, 81, "BC4 (signed)"}, {84, 84, "BC5 (signed)"}, {94, 96, "BC6H"}, {97, 99, "BC7"},
};

// Bytes of one layer of one level as the file stores it.
size_t storedLevelSize(const PixelSource &source, int width, int height, size_t pixel_size)
{
    // Blocks cover 4x4 pixels, rounding up: a 10x6 level is 3x2 = 6 blocks. Swizzled sources use
    // their stored pixel size and others the target's, so a 4x2 level stored at 4 bytes a pixel
    // takes 32 bytes.
    if (source.compressed())
        return size_t((width + 3) / 4) * size_t((height + 3) / 4) * blockSize(source.codec);
    return size_t(width) * size_t(height) * (source.swizzled() ? size_t(source.stored_size) : pixel_size);
}

struct DxgiFormat
{
    uint32_t dxgi;
    PixelSource source;
};

// DXGI numbers the reader accepts: direct entries are copied as stored, the four with offsets hold
// red in byte 2 and blue in byte 0 (the RGB8 pair drops the fourth byte), and the rest are BC1 to
// BC5 blocks.
const DxgiFormat dxgiFormats[] = {
    {61, direct(Image::FORMAT_R8)},
    {49, direct(Image::FORMAT_RG8)},
    {28, direct(Image::FORMAT_RGBA8)},
    {29, direct(Image::FORMAT_RGBA8)},
    {87, {Image::FORMAT_RGBA8, 4, {2, 1, 0, 3}}},
    {91, {Image::FORMAT_RGBA8, 4, {2, 1, 0, 3}}},
    {88, {Image::FORMAT_RGB8, 4, {2, 1, 0, -1}}},
    {93, {Image::FORMAT_RGB8, 4, {2, 1, 0, -1}}},
    {24, direct(Image::FORMAT_RGB10A2)},
    {11, direct(Image::FORMAT_RGBA16)},
    {41, direct(Image::FORMAT_R32F)},
    {70, blocks(BlockCodec::BC1)},
    {71, blocks(BlockCodec::BC1)},
    {72, blocks(BlockCodec::BC1)},
    {73, blocks(BlockCodec::BC2)},
    {74, blocks(BlockCodec::BC2)},
    {75, blocks(BlockCodec::BC2)},
    {76, blocks(BlockCodec::BC3)},
    {77, blocks(BlockCodec::BC3)},
    {78, blocks(BlockCodec::BC3)},
    {79, blocks(BlockCodec::BC4)},
    {80, blocks(BlockCodec::BC4)},
    {82, blocks(BlockCodec::BC5)},
    {83, blocks(BlockCodec::BC5)},
};

// The DXGI number we write for each format an image can hold in a DX10 file.
uint32_t dxgiOf(int format)
{
    // Only direct entries count and the first match wins, so RGBA8 is written as 28, never 29; 0
    // when nothing matches.
    for (const DxgiFormat &entry : dxgiFormats) {
        if (!entry.source.swizzled() && !entry.source.compressed() && entry.source.format == format)
            return entry.dxgi;
    }
    return 0;
}

// The byte a mask selects when it selects one whole byte of the pixel; -1 for no mask, -2
// for a mask that is not one byte.
int maskByte(uint32_t mask, uint32_t pixel_size)
{
    if (mask == 0)
        return -1;
    for (uint32_t byte = 0; byte < pixel_size; ++byte) {
        // Only exactly 0xff shifted onto a byte inside the pixel matches: 0xff00 in a 2-byte pixel
        // gives 1, while 0xf0, or 0xff0000 in a 2-byte pixel, gives -2.
        if (mask == 0xffu << (8 * byte))
            return int(byte);
    }
    return -2;
}

// Turns the classic header's bit count and masks into a PixelSource; false means the layout can't
// be read byte by byte.
bool legacySource(uint32_t flags, uint32_t bits, const uint32_t masks[4], PixelSource &source)
{
    // The one packed layout accepted has red in the low ten bits, as RGB10A2 holds it, with or
    // without an alpha mask, so its bytes are copied unchanged.
    if (bits == 32 && masks[0] == 0x3ff && masks[1] == 0xffc00 && masks[2] == 0x3ff00000 &&
        (masks[3] == 0xc0000000 || masks[3] == 0)) {
        source = direct(Image::FORMAT_RGB10A2);
        return true;
    }
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    const uint32_t size = bits / 8;
    int bytes[4];
    for (int c = 0; c < 4; ++c)
        bytes[c] = maskByte(c < 3 || flags & PixelAlpha ? masks[c] : 0, size);
    // A mask that is not one whole byte, or a missing red byte, refuses the layout.
    if (std::any_of(bytes, bytes + 4, [](int byte) { return byte == -2; }) || bytes[0] < 0)
        return false;
    const bool luminance = flags & PixelLuminance;
    // Luminance keeps its grey in the red mask, so green or blue masks beside it are refused.
    if (luminance && (bytes[1] >= 0 || bytes[2] >= 0))
        return false;
    // Grey with alpha becomes RGBA8 with the grey byte repeated: a 16-bit layout with masks 0xff
    // and alpha 0xff00 gives offsets {0, 0, 0, 1}.
    if (luminance && bytes[3] >= 0) {
        source = {Image::FORMAT_RGBA8, int(size), {bytes[0], bytes[0], bytes[0], bytes[3]}};
        return true;
    }
    // Every colour channel before a present one must be present too: a gap would read a byte
    // outside the pixel.
    if ((bytes[2] >= 0 && bytes[1] < 0) || (bytes[3] >= 0 && !luminance && (bytes[1] < 0 || bytes[2] < 0)))
        return false;
    // The format has as many channels as the last present mask reaches; luminance without alpha
    // ends here as R8.
    const int format = bytes[3] >= 0   ? Image::FORMAT_RGBA8
                       : bytes[2] >= 0 ? Image::FORMAT_RGB8
                       : bytes[1] >= 0 ? Image::FORMAT_RG8
                                       : Image::FORMAT_R8;
    source = {format, int(size), {bytes[0], bytes[1], bytes[2], bytes[3]}};
    return true;
}

// The classic header with channel masks for the four 8-bit formats (RGB8 stored as B, G, R).
struct LegacyLayout
{
    int format;
    uint32_t flags;
    uint32_t bits;
    uint32_t masks[4];
};

// Each mask names the byte our channel order puts there, except RGB8, whose red mask is the third
// byte; the writer swaps those bytes to match.
const LegacyLayout legacyLayouts[] = {
    {Image::FORMAT_R8, PixelLuminance, 8, {0xff, 0, 0, 0}},
    {Image::FORMAT_RG8, PixelRgb, 16, {0xff, 0xff00, 0, 0}},
    {Image::FORMAT_RGB8, PixelRgb, 24, {0xff0000, 0xff00, 0xff, 0}},
    {Image::FORMAT_RGBA8, PixelRgb | PixelAlpha, 32, {0xff, 0xff00, 0xff0000, 0xff000000}},
};

// Null for formats without a classic layout, which sends the writer to the DX10 header.
const LegacyLayout *legacyLayoutOf(int format)
{
    for (const LegacyLayout &layout : legacyLayouts) {
        if (layout.format == format)
            return &layout;
    }
    return nullptr;
}

} // namespace

// Every header field is read before any is checked, so a short file fails as truncated before it
// is judged a DDS file. On any failure `image` is left as it was.
bool readDds(const QByteArray &bytes, ImageData &image, QByteArray &error)
{
    ByteReader reader(bytes);
    uint32_t magic, size, flags, height, width, pitch, depth, mipmaps, pixel_size, pixel_flags, code, bits;
    uint32_t masks[4], caps, caps2;
    if (!reader.u32le(magic) || !reader.u32le(size) || !reader.u32le(flags) || !reader.u32le(height) ||
        !reader.u32le(width) || !reader.u32le(pitch) || !reader.u32le(depth) || !reader.u32le(mipmaps) ||
        !reader.skip(44) || !reader.u32le(pixel_size) || !reader.u32le(pixel_flags) || !reader.u32le(code) ||
        !reader.u32le(bits) || !reader.u32le(masks[0]) || !reader.u32le(masks[1]) || !reader.u32le(masks[2]) ||
        !reader.u32le(masks[3]) || !reader.u32le(caps) || !reader.u32le(caps2) || !reader.skip(12)) {
        error = "truncated header";
        return false;
    }
    if (magic != fourCC("DDS ") || size != HeaderSize || pixel_size != PixelFormatSize) {
        error = "not a DDS file";
        return false;
    }
    // A depth is refused only when its flag is set and it exceeds 1.
    if (caps2 & (Caps2Cubemap | Caps2Volume) || (flags & FlagDepth && depth > 1)) {
        error = "cube maps and volume textures are not supported";
        return false;
    }
    uint32_t layers = 1;
    PixelSource source = direct(-1);
    // The DX10 extension follows the 128-byte header, so it is read only once that header was read
    // whole.
    if (pixel_flags & PixelFourCC && code == fourCC("DX10")) {
        uint32_t dxgi, dimension, misc, array_size, misc2;
        if (!reader.u32le(dxgi) || !reader.u32le(dimension) || !reader.u32le(misc) || !reader.u32le(array_size) ||
            !reader.u32le(misc2)) {
            error = "truncated DX10 header";
            return false;
        }
        if (dimension != Dx10Texture2D || misc & Dx10MiscCube) {
            error = "only 2D textures and arrays are supported";
            return false;
        }
        const auto refused = std::find_if(std::begin(refusedDxgiFormats), std::end(refusedDxgiFormats),
                                          [dxgi](const RefusedDxgi &format) {
                                              return dxgi >= format.first && dxgi <= format.last;
                                          });
        if (refused != std::end(refusedDxgiFormats)) {
            error = QByteArray(refused->name) + " compressed pixels are not supported";
            return false;
        }
        const auto entry = std::find_if(std::begin(dxgiFormats), std::end(dxgiFormats),
                                        [dxgi](const DxgiFormat &format) { return format.dxgi == dxgi; });
        if (entry == std::end(dxgiFormats)) {
            error = "DXGI format " + QByteArray::number(dxgi) + " is not supported";
            return false;
        }
        source = entry->source;
        // An array size of 0 is read as one layer.
        layers = std::max<uint32_t>(array_size, 1);
    } else if (pixel_flags & PixelFourCC) {
        const auto block = std::find_if(std::begin(blockCodes), std::end(blockCodes),
                                        [code](const BlockCode &entry) { return entry.code == code; });
        if (block != std::end(blockCodes)) {
            source = blocks(block->codec);
        } else if (code == D3dA16B16G16R16 || code == D3dR32F) {
            source = direct(code == D3dR32F ? Image::FORMAT_R32F : Image::FORMAT_RGBA16);
        } else {
            error = "compressed or unknown pixel format " + QByteArray::number(code, 16);
            return false;
        }
    } else if (!legacySource(pixel_flags, bits, masks, source)) {
        error = "pixel layout of " + QByteArray::number(bits) + " bits is not supported";
        return false;
    }

    // Clamps header values so one beyond int range reaches allocateImage as a large number rather
    // than a negative one.
    const auto number = [](uint32_t value) { return int(std::min<uint32_t>(value, INT_MAX)); };
    // The file must hold every pixel its header names before anything is allocated for them.
    if (width >= 1 && height >= 1 && width <= uint32_t(MaxImageSide) && height <= uint32_t(MaxImageSide) &&
        mipmaps <= uint32_t(fullMipmapCount(int(width), int(height))) && layers <= uint32_t(MaxImageLayers)) {
        // Runs only for sizes within the image limits; others are left to allocateImage's own
        // checks. A header claiming more than the file holds fails here before any allocation: a
        // 4x4 RGBA8 picture with 3 mipmaps needs 64 + 16 + 4 = 84 bytes per layer. A mipmap count
        // of 0 counts as one level.
        const ImageFormatInfo *info = findImageFormat(source.format);
        uint64_t stored = 0;
        for (int level = 0; level < std::max(1, int(mipmaps)); ++level)
            stored += storedLevelSize(source, std::max(1, int(width) >> level), std::max(1, int(height) >> level),
                                      size_t(info->pixel_size));
        if (stored * layers > reader.remaining()) {
            error = "truncated pixels";
            return false;
        }
    }
    ImageData result;
    // More than one layer makes a 2D array; a header mipmap count of 0 means one level.
    if (!allocateImage(result, layers > 1 ? Image::TYPE_2D_ARRAY : Image::TYPE_2D, number(width), number(height),
                       number(layers), source.format, std::max(1, number(mipmaps)), error))
        return false;
    const size_t stored_size = size_t(source.swizzled() ? source.stored_size : result.info().pixel_size);
    const size_t pixel = size_t(result.info().pixel_size);
    // Stored layer by layer, each with all its mipmaps.
    for (int layer = 0; layer < result.layers; ++layer) {
        for (int level = 0; level < result.mipmaps; ++level) {
            const size_t count = result.levelSize(level) / pixel;
            const int level_width = result.mipWidth(level), level_height = result.mipHeight(level);
            // take moves past each level, so levels must be read in the file's order: layer by
            // layer, each with its mipmaps largest first.
            const unsigned char *stored = reader.take(storedLevelSize(source, level_width, level_height, pixel));
            if (!stored) {
                error = "truncated pixels";
                return false;
            }
            unsigned char *target = result.pixels.data() + result.offset(layer, level);
            if (source.compressed()) {
                decodeBlocks(source.codec, stored, level_width, level_height, target);
                continue;
            }
            if (!source.swizzled()) {
                std::memcpy(target, stored, count * pixel);
                continue;
            }
            // Output channel c of pixel i reads byte offsets[c] of the stored pixel, so stored
            // bytes no offset names, such as the fourth of an RGB8 source, are dropped.
            for (size_t i = 0; i < count; ++i) {
                for (size_t c = 0; c < pixel; ++c)
                    target[i * pixel + c] = stored[i * stored_size + size_t(source.offsets[c])];
            }
        }
    }
    image = std::move(result);
    return true;
}

// Appends to `bytes` rather than replacing it; a failed conversion or size check returns before
// anything is appended.
bool writeDds(const ImageData &image, QByteArray &bytes, QByteArray &error)
{
    // Arrays need the DX10 header, which has no 24-bit colour; nothing has 48-bit colour.
    int format = image.format;
    // RGB16 becomes RGBA16 and an RGB8 array becomes RGBA8, so every written format has a header
    // that can name it.
    if (format == Image::FORMAT_RGB16 || (format == Image::FORMAT_RGB8 && image.layers > 1))
        format = format == Image::FORMAT_RGB16 ? Image::FORMAT_RGBA16 : Image::FORMAT_RGBA8;
    ImageData stored;
    if (format != image.format && !convertImage(image, format, stored, error))
        return false;
    // Refers to the caller's image or the converted copy, which must outlive the writing below.
    const ImageData &data = format == image.format ? image : stored;
    // Arrays always take the DX10 header, the only one here that writes a layer count.
    const LegacyLayout *legacy = data.layers == 1 ? legacyLayoutOf(format) : nullptr;
    // Each level is appended with an int size, so all the pixels must fit in an int with room left
    // for the header.
    if (data.pixels.size() > size_t(INT_MAX) - 256) {
        error = "too large for one file";
        return false;
    }

    // Mipmap flags and caps bits are set only for more than one level; the count field is written
    // either way.
    const uint32_t mipmapped = data.mipmaps > 1 ? 1 : 0;
    appendU32le(bytes, fourCC("DDS "));
    appendU32le(bytes, HeaderSize);
    appendU32le(bytes, FlagCaps | FlagHeight | FlagWidth | FlagPitch | FlagPixelFormat | mipmapped * FlagMipmapCount);
    appendU32le(bytes, uint32_t(data.height));
    appendU32le(bytes, uint32_t(data.width));
    // The pitch is one row of the top level in the image's own format.
    appendU32le(bytes, uint32_t(data.width * data.info().pixel_size));
    appendU32le(bytes, 0);
    appendU32le(bytes, uint32_t(data.mipmaps));
    bytes.append(44, '\0');
    appendU32le(bytes, PixelFormatSize);
    // Without a legacy layout the pixel format holds only the FourCC flag and the code "DX10",
    // with zero bit count and masks.
    appendU32le(bytes, legacy ? legacy->flags : PixelFourCC);
    appendU32le(bytes, legacy ? 0 : fourCC("DX10"));
    appendU32le(bytes, legacy ? legacy->bits : 0);
    for (int c = 0; c < 4; ++c)
        appendU32le(bytes, legacy ? legacy->masks[c] : 0);
    appendU32le(bytes, CapsTexture | mipmapped * (CapsComplex | CapsMipmap));
    // Zero caps2, so the reader sees no cube map or volume, then the reserved fields it skips.
    bytes.append(16, '\0');
    if (!legacy) {
        appendU32le(bytes, dxgiOf(format));
        appendU32le(bytes, Dx10Texture2D);
        appendU32le(bytes, 0);
        appendU32le(bytes, uint32_t(data.layers));
        appendU32le(bytes, 0);
    }
    for (int layer = 0; layer < data.layers; ++layer) {
        for (int level = 0; level < data.mipmaps; ++level) {
            const char *pixels = reinterpret_cast<const char *>(data.pixels.data() + data.offset(layer, level));
            const size_t size = data.levelSize(level);
            // Every format but RGB8 is written byte for byte as held; under a DX10 header its DXGI
            // number names that same layout.
            if (format != Image::FORMAT_RGB8) {
                bytes.append(pixels, int(size));
                continue;
            }
            // RGB8 arrives here only with one layer, under the legacy layout whose red mask is the
            // third byte, so each pixel is written blue, green, red.
            for (size_t i = 0; i < size; i += 3)
                bytes.append(pixels[i + 2]).append(pixels[i + 1]).append(pixels[i]);
        }
    }
    return true;
}

} // namespace Korvane::detail
