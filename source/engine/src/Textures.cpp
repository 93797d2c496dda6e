/*
 * Implements three things: textures, each a format, flags and an owned image; render targets, each
 * a list of color textures by slot; and pixel planes, which read and write an image's first level
 * through the encode and decode of its format. Texture creation checks the size first and builds
 * or copies the image before it assigns anything, so a failed create2D() keeps the old image,
 * format and flags. fill() writes through a PixelPlane, while clear() zeroes raw bytes.
 */
#include "TexturePixels.h"

#include <korvane/KorvaneLog.h>

#include <algorithm>
#include <utility>

namespace Korvane {

namespace {

// The image format that holds a texture format.
int imageFormatOf(int texture_format)
{
    // Depth R32F is held in an R32F image; every other texture format value is used unchanged as
    // the image format.
    return texture_format == Texture::FORMAT_DEPTH_R32F ? Image::FORMAT_R32F : texture_format;
}

bool sizeAllowed(const char *caller, int width, int height)
{
    // Each side must lie within 1 to MAX_SIZE; a zero or negative side is refused with a logged
    // error, just as an oversize one is.
    if (width >= 1 && height >= 1 && width <= Texture::MAX_SIZE && height <= Texture::MAX_SIZE)
        return true;
    Log::error("%s: %dx%d is refused, a texture has 1 to %d pixels a side\n", caller, width, height,
               Texture::MAX_SIZE);
    return false;
}

} // namespace

// Starts with an empty image, so image_ is set from construction and the getters can call through
// it.
Texture::Texture()
    : image_(Image::create())
{
}

Texture::~Texture() = default;

Ptr<Texture> Texture::create()
{
    return Ptr<Texture>(new Texture);
}

Ptr<Texture> Texture::create(const Ptr<Image> &image, int flags)
{
    if (!image || image->isEmpty()) {
        Log::error("Texture::create(): the image is empty\n");
        return {};
    }
    if (!sizeAllowed("Texture::create()", image->getWidth(), image->getHeight()))
        return {};
    Ptr<Texture> texture = create();
    // The pixels are taken into the texture's own image, which is then turned into a 2D image when
    // the source was of another type; format_ still takes the source image's format.
    texture->image_->assignFrom(image);
    if (texture->image_->getType() != Image::TYPE_2D)
        texture->image_->convertToType(Image::TYPE_2D);
    texture->format_ = image->getFormat();
    texture->flags_ = flags;
    return texture;
}

bool Texture::create2D(int width, int height, int format, int flags)
{
    if (!sizeAllowed("Texture::create2D()", width, height))
        return false;
    const Ptr<Image> image = Image::create();
    // The new image replaces image_ only after it is built, so on failure the old image, format
    // and flags stay.
    if (!image->create2D(width, height, imageFormatOf(format)))
        return false;
    image_ = image;
    format_ = format;
    flags_ = flags;
    return true;
}

bool Texture::isEmpty() const
{
    return image_->isEmpty();
}

int Texture::getWidth(int mipmap) const
{
    return image_->getWidth(mipmap);
}

int Texture::getHeight(int mipmap) const
{
    return image_->getHeight(mipmap);
}

int Texture::getNumMipmaps() const
{
    return image_->getNumMipmaps();
}

void Texture::swap(const Ptr<Texture> &texture)
{
    // A null or self swap does nothing; otherwise the image, format and flags are exchanged
    // together.
    if (!texture || texture.get() == this)
        return;
    std::swap(image_, texture->image_);
    std::swap(format_, texture->format_);
    std::swap(flags_, texture->flags_);
}

bool Texture::createMipmaps()
{
    // An empty texture gives false without calling into the image.
    return !isEmpty() && image_->createMipmaps(Image::FILTER_LINEAR);
}

void Texture::clear()
{
    // Sets every byte of the image's pixel buffer to zero, whatever the format.
    if (!isEmpty())
        std::fill_n(image_->getPixels(), image_->getPixelsSize(), 0);
}

void Texture::fill(const Math::vec4 &color)
{
    if (isEmpty())
        return;
    // Each pixel is encoded from the same four floats in the image's format, on the first level
    // only.
    detail::PixelPlane plane(image_);
    const float rgba[4] = {color.x, color.y, color.z, color.w};
    for (int y = 0; y < plane.height(); ++y)
        for (int x = 0; x < plane.width(); ++x)
            plane.write(x, y, rgba);
}

Ptr<RenderTarget> RenderTarget::create()
{
    return Ptr<RenderTarget>(new RenderTarget);
}

void RenderTarget::bindColorTexture(int slot, const Ptr<Texture> &texture)
{
    if (slot < 0)
        return;
    // Binding slot 3 into an empty list grows it to four and leaves slots 0 to 2 null; negative
    // slots are ignored.
    if (size_t(slot) >= colors_.size())
        colors_.resize(size_t(slot) + 1);
    colors_[size_t(slot)] = texture;
}

void RenderTarget::unbindColorTextures()
{
    colors_.clear();
}

Ptr<Texture> RenderTarget::getColorTexture(int slot) const
{
    // A negative or out-of-range slot gives a null texture rather than an error.
    return slot >= 0 && size_t(slot) < colors_.size() ? colors_[size_t(slot)] : Ptr<Texture>();
}

namespace detail {

PixelPlane::PixelPlane(const Ptr<Texture> &texture, Access access)
    : PixelPlane(texture ? texture->getImage() : Ptr<Image>(), access)
{
}

PixelPlane::PixelPlane(const Ptr<Image> &image, Access access)
{
    // A null or empty image leaves every field at its default, so width and height are 0 and
    // image() is null.
    if (!image || image->isEmpty())
        return;
    image_ = image.raw();
    info_ = findImageFormat(image->getFormat());
    // A plane for reading is never written through.
    pixels_ = access == Access::Write ? image->getPixels()
                                      : const_cast<unsigned char *>(std::as_const(*image.raw()).getPixels());
    width_ = image->getWidth();
    height_ = image->getHeight();
}

bool PixelPlane::keepsBytes() const
{
    // An 8-bit value v reads as v / 255 and writes back as the nearest step, v again; floats are
    // copied as they are.
    return info_ && (info_->kind == ChannelKind::Unorm8 || info_->kind == ChannelKind::Float32);
}

bool PixelPlane::copiesBytesTo(const PixelPlane &other) const
{
    // Two planes over the same pixel buffer never qualify, nor do planes with different format
    // records, even when their sizes match.
    return !empty() && pixels_ != other.pixels_ && width_ == other.width_ && height_ == other.height_ &&
           info_ == other.info_ && keepsBytes();
}

} // namespace detail

} // namespace Korvane
