#include "MeshPicture.h"

#include <editor_core/render/ImageFromRender.h>
#include <editor_core/render/NodeRenderer.h>

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneRender.h>

namespace {

// Keeps the picture that a read-back hands over.
struct ReadBack
{
    void take(Korvane::Ptr<Korvane::Image> picture) { image = std::move(picture); }

    Korvane::Ptr<Korvane::Image> image;
};

// One colour all over: the mesh showed nothing from the front (a flat one seen edge-on), or
// the engine draws nothing at all.
bool isBlank(const QImage &picture)
{
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

QImage drawMeshPicture(NodeRenderer &renderer, const Korvane::KGUID &file_guid, int size)
{
    const Korvane::Ptr<Korvane::ObjectMeshStatic> mesh =
        Korvane::ObjectMeshStatic::create(Korvane::FileSystem::makeGUIDPath(file_guid).get());
    if (!mesh)
        return {};
    // Drawn apart from the world, and gone with the handle.
    mesh->setLifetime(Korvane::Node::LIFETIME_MANUAL);
    mesh->setEnabled(false);
    if (mesh->getNumSurfaces() == 0)
        return {};
    const Korvane::Ptr<Korvane::Texture> texture = NodeRenderer::createTexture2D(size, 1);
    if (!texture)
        return {};
    renderer.saveNodes();
    renderer.addNode(mesh);
    const bool drawn = renderer.renderTexture(texture);
    renderer.restoreNodes();
    if (!drawn)
        return {};

    ReadBack read_back;
    Korvane::Render::transferTextureToImage(Korvane::MakeCallback(&read_back, &ReadBack::take), texture);
    const Korvane::Ptr<Korvane::Image> &image = read_back.image;
    if (!image || image->isEmpty() || !image->convertToFormat(Korvane::Image::FORMAT_RGBA8))
        return {};
    convertImageFromRender(image);
    const QImage view(image->getPixels(), image->getWidth(), image->getHeight(), image->getWidth() * 4,
                      QImage::Format_RGBA8888);
    // The view borrows the engine image's pixels, which go with it.
    const QImage picture = view.copy();
    return isBlank(picture) ? QImage() : picture;
}
