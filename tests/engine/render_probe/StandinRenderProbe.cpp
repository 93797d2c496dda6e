// Renders the sample project's tree (tree.mesh: a trunk and two crowns, Z up) from four sides
// around its upright axis, slightly from above, lit by a light from above the first camera, and
// writes the four lit views, the first view's albedo and its linear depth as PNG files for a
// person to look at: <KORVANE_SCREENSHOT_DIR or build/screenshots>/standin_render_*.png.

#include <editor_core/render/ImageFromRender.h>

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneViewport.h>
#include <korvane/testing/EngineScope.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

using Korvane::Image;
using Korvane::Ptr;
using Korvane::Texture;
namespace Math = Korvane::Math;

constexpr int Size = 256;

// An upright orthographic camera `distance` from `center` along `back`, seeing `half` each way.
Ptr<Korvane::Camera> camera(const Math::dvec3 &center, const Math::dvec3 &back, double distance, float half)
{
    Ptr<Korvane::Camera> c = Korvane::Camera::create();
    c->setModelview(Math::lookAt(center + back * distance, center));
    c->setProjection(Math::ortho(-half, half, -half, half, 0.01f, float(distance) * 2.0f));
    return c;
}

Ptr<Texture> texture(int format)
{
    Ptr<Texture> t = Texture::create();
    t->create2D(Size, Size, format);
    return t;
}

bool save(const Ptr<Texture> &texture, const QString &folder, const char *name, int format)
{
    Ptr<Image> image;
    struct Sink
    {
        Ptr<Image> *image;
        void take(Ptr<Image> delivered) { *image = delivered; }
    } sink{&image};
    Korvane::Render::transferTextureToImage(Korvane::MakeCallback(&sink, &Sink::take), texture);
    convertImageFromRender(image);
    image->convertToFormat(format);
    const QString path = folder + QStringLiteral("/standin_render_%1.png").arg(QLatin1String(name));
    const bool saved = image->save(qUtf8Printable(path));
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qUtf8Printable(path));
    return saved;
}

// Writes the G-buffer's albedo and depth (over the far side of the tree) from inside a render.
struct GBufferCapture
{
    Ptr<Texture> albedo = texture(Image::FORMAT_RGBA8);
    Ptr<Texture> depth = texture(Texture::FORMAT_DEPTH_R32F);
    float far_side = 1.0f;

    void onGBuffer()
    {
        const Ptr<Korvane::Material> grab = Korvane::Materials::findManualMaterial("Editor::impostor_grab_gbuffer_post");
        const Ptr<Korvane::RenderTarget> target = Korvane::RenderTarget::create();
        grab->setParameterFloat("impostor_plane_distance", far_side);
        for (const auto &[mode, output] : {std::pair{0, albedo}, std::pair{8, depth}}) {
            grab->setState("grab_mode", mode);
            target->bindColorTexture(0, output);
            grab->renderScreen(target, {});
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString folder = qEnvironmentVariableIsEmpty("KORVANE_SCREENSHOT_DIR")
                               ? QDir::currentPath() + QStringLiteral("/build/screenshots")
                               : qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    QDir().mkpath(folder);

    QTemporaryDir project;
    if (!testsupport::copyFolder(testsupport::examplePath(QStringLiteral("Showcase")), project.path()))
        return 1;
    Korvane::testing::EngineScope engine(project.path(),
                                         {QStringLiteral("-video_app"), QStringLiteral("software")});
    if (!engine.engine())
        return 1;

    const Ptr<Korvane::ObjectMeshStatic> tree = Korvane::ObjectMeshStatic::create("meshes/tree.mesh");
    const Math::BoundSphere bounds = tree->getHierarchyWorldBoundSphere(false);
    if (bounds.radius <= 0.0)
        return 1;
    const double distance = bounds.radius * 3.0;

    // The light comes from above and in front of the first view, a little from its left.
    const Ptr<Korvane::LightWorld> light = Korvane::LightWorld::create();
    light->setWorldTransform(Math::uprightRotation(Math::normalize({-0.4, -0.6, 0.8})));

    const Ptr<Korvane::Viewport> viewport = Korvane::Viewport::create();
    viewport->setSkipFlags(Korvane::Viewport::SKIP_BACKGROUND);
    GBufferCapture capture;
    capture.far_side = float(distance + bounds.radius);
    viewport->getEventEndOpacityGBuffer().connect(Korvane::MakeCallback(&capture, &GBufferCapture::onGBuffer));

    // Front (-Y), right (+X), back (+Y), left (-X), a little from above so that the tops show:
    // the views turn round the tree.
    const Math::dvec3 sides[4] = {Math::normalize({0.0, -1.0, 0.4}), Math::normalize({1.0, 0.0, 0.4}),
                                  Math::normalize({0.0, 1.0, 0.4}), Math::normalize({-1.0, 0.0, 0.4})};
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        const Ptr<Texture> lit = texture(Image::FORMAT_RGBA8);
        viewport->renderNodeTexture2D(camera(bounds.center, sides[i], distance, float(bounds.radius) * 1.05f), tree, lit);
        ok = save(lit, folder, qPrintable(QStringLiteral("ring_%1").arg(i)), Image::FORMAT_RGBA8) && ok;
        if (i == 0) {
            ok = save(capture.albedo, folder, "albedo", Image::FORMAT_RGBA8) && ok;
            ok = save(capture.depth, folder, "depth", Image::FORMAT_R8) && ok;
        }
    }
    return ok ? 0 : 1;
}
