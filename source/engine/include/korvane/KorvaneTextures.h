#pragma once

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvanePtr.h>

#include <vector>

namespace Korvane {

// A picture the renderer draws into or reads from: one 2D image of a texture format (the
// image format codes, plus 16, a 32-bit float depth format) with optional mipmaps. The
// stand-in keeps it in CPU memory; row 0 is the bottom row, as the renderer draws. Flags are
// kept as given. GUI thread only.
class Texture : public APIInterface
{
public:
    static constexpr int FORMAT_DEPTH_R32F = 16;
    // The longest side a texture may have.
    static constexpr int MAX_SIZE = 16384;

    // An empty texture.
    static Ptr<Texture> create();
    // A texture holding a copy of the 2D image (its mipmaps too, row 0 read as the bottom).
    // Empty handle, logged, for an empty image or one over MAX_SIZE a side.
    static Ptr<Texture> create(const Ptr<Image> &image, int flags = 0);

    // Cleared pixels of that size and format, one mipmap. Refused (logged, texture unchanged):
    // sides below 1 or over MAX_SIZE, formats no image holds (other than 16).
    bool create2D(int width, int height, int format, int flags = 0);
    bool isEmpty() const;

    int getWidth(int mipmap = 0) const;
    int getHeight(int mipmap = 0) const;
    // -1 when empty.
    int getFormat() const { return format_; }
    int getFlags() const { return flags_; }
    int getNumMipmaps() const;

    // Exchanges the pictures of the two textures.
    void swap(const Ptr<Texture> &texture);
    bool createMipmaps();
    // Every pixel of mipmap 0 to zero.
    void clear();
    // Every pixel of mipmap 0 to the colour (channels the format lacks are dropped).
    void fill(const Math::vec4 &color);

    // The pixels, for the renderer and read-back: a depth texture holds R32F.
    const Ptr<Image> &getImage() const { return image_; }

private:
    Texture();
    ~Texture() override;

    Ptr<Image> image_;
    int format_ = -1;
    int flags_ = 0;
};

// The textures a pass draws into, by slot. The renderer's G-buffer also comes as a render
// target while its events run (Renderer::getPostRenderTarget).
class RenderTarget : public APIInterface
{
public:
    static Ptr<RenderTarget> create();

    void bindColorTexture(int slot, const Ptr<Texture> &texture);
    void unbindColorTextures();
    int getNumColorTextures() const { return int(colors_.size()); }
    // Empty for an unbound slot.
    Ptr<Texture> getColorTexture(int slot) const;

    // Whether this target is the G-buffer of a render under way.
    bool isGBuffer() const { return gbuffer_; }

private:
    friend class Viewport;

    RenderTarget() = default;
    ~RenderTarget() override = default;

    std::vector<Ptr<Texture>> colors_;
    bool gbuffer_ = false;
};

} // namespace Korvane
