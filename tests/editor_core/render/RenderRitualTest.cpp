/*
 * Checks three render helpers on small RGBA8 textures. A RenderRitual binds its output textures to
 * a render target only while it lives, and it can fill them with a colour, copy a texture into
 * them or report a missing material. RenderDebugMaterials saves and restores the renderer's global
 * list of debug materials. The last test renders a mesh through an orthographic camera, reads the
 * texture back through a callback and runs convertImageFromRender. It then finds the first row
 * that holds blue, to show the tower's top now sits in the top rows.
 */
#include <editor_core/render/RenderRitual.h>

#include <editor_core/render/ImageFromRender.h>
#include <editor_core/render/RenderDebugMaterials.h>

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneViewport.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/Paths.h>

#include <gtest/gtest.h>

using Korvane::Image;
using Korvane::Ptr;
using Korvane::RenderTarget;
using Korvane::Texture;
namespace Math = Korvane::Math;

namespace {

// Makes an empty 2D RGBA8 texture of the given size, used both as a render output and as a copy
// source.
Ptr<Texture> texture(int width, int height)
{
    Ptr<Texture> t = Texture::create();
    t->create2D(width, height, Image::FORMAT_RGBA8);
    return t;
}

} // namespace

TEST(RenderRitualTest, Outputs_BoundWhileTheRitualLives_ColourCopyAndMissingMaterial)
{
    const Ptr<RenderTarget> target = RenderTarget::create();
    const Ptr<Texture> big = texture(8, 8);
    const Ptr<Texture> small = texture(4, 4);
    {
        // Constructing the ritual binds big as colour texture 0; leaving the scope unbinds it,
        // which the count of 0 below confirms.
        RenderRitual ritual(target, {big});
        EXPECT_EQ(target->getColorTexture(0).get(), big.get());
        // setColor fills the whole bound output with red. The loop then overwrites only columns 0
        // to 3 through the image, so the right half stays red.
        ritual.setColor({1.0f, 0.0f, 0.0f, 1.0f});
        // A checker of white and black pixels in the left half.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 4; ++x) {
                Image::Pixel p;
                // An odd x + y gives white and an even one gives black, so neighbouring pixels
                // alternate.
                p.i = {(x + y) % 2 ? 255 : 0, (x + y) % 2 ? 255 : 0, (x + y) % 2 ? 255 : 0, 255};
                big->getImage()->set2D(x, y, p);
            }
        }
    }
    EXPECT_EQ(target->getNumColorTextures(), 0);
    {
        RenderRitual ritual(target, {small});
        // Going from 8x8 into 4x4, output (0,0) covers two white and two black pixels, whose mean
        // is 127.5, about 128.
        ritual.copyTexture2D(big);
        // Each output pixel is the mean of the 2 x 2 it covers: grey on the left, red on the right.
        EXPECT_NEAR(small->getImage()->get2D(0, 0).i.r, 128, 1);
        EXPECT_NEAR(small->getImage()->get2D(1, 3).i.g, 128, 1);
        // Output column 3 covers source columns 6 and 7, all red, so it reads 255 red and 0 green.
        EXPECT_EQ(small->getImage()->get2D(3, 3).i.r, 255);
        EXPECT_EQ(small->getImage()->get2D(3, 3).i.g, 0);

        Korvane::testing::LogCapture log;
        // A null material only logs; the output keeps the copy, as the unchanged red pixel shows.
        ritual.render(Ptr<Korvane::Material>());
        EXPECT_TRUE(log.contains("no material"));
        EXPECT_EQ(small->getImage()->get2D(3, 3).i.r, 255);
    }
}

TEST(RenderRitualTest, DebugMaterials_RestoredAsSaved)
{
    // The debug list is global renderer state, so it is cleared first and again at the end to
    // leave later tests unaffected.
    Korvane::Render::clearDebugMaterials();
    Korvane::Render::addDebugMaterial("a");
    RenderDebugMaterials saved;
    saved.save();
    Korvane::Render::clearDebugMaterials();
    Korvane::Render::addDebugMaterial("Korvane::debug_lights");
    // The snapshot taken while only "a" was listed must replace the list as it stands, leaving
    // exactly that one entry.
    saved.restore();
    ASSERT_EQ(Korvane::Render::getNumDebugMaterials(), 1);
    EXPECT_STREQ(Korvane::Render::getDebugMaterial(0), "a");
    Korvane::Render::clearDebugMaterials();
}

TEST(RenderRitualTest, ConvertImageFromRender_TowerTopInTheTopRows)
{
    // The render fixture's tower (5 high, standing on z = 0) seen from +Y with Z up.
    const QString mesh = testsupport::dataPath(QStringLiteral("render/data/meshes/tower.mesh"));
    const Ptr<Korvane::ObjectMeshStatic> tower = Korvane::ObjectMeshStatic::create(qUtf8Printable(mesh));
    Math::dmat4 world;
    // The columns are the camera's axes in world terms: screen right along world -X, screen up
    // along world +Z, and the view axis along +Y. At y = 10 the camera therefore looks back toward
    // -Y at the tower, centred at z = 2.5.
    world.setColumn3(0, {-1.0, 0.0, 0.0});
    world.setColumn3(1, {0.0, 0.0, 1.0});
    world.setColumn3(2, {0.0, 1.0, 0.0});
    world.setTranslate({0.0, 10.0, 2.5});
    const Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    // The modelview is the inverse of the camera's world transform.
    camera->setModelview(Math::inverse(world));
    // 6.4 units over 64 pixels gives 10 pixels per unit. The top at z = 5 lies 2.5 units, or 25
    // pixels, above the middle row 32, so it lands near row 7.
    camera->setProjection(Math::ortho(-3.2f, 3.2f, -3.2f, 3.2f, 0.01f, 20.0f));
    const Ptr<Texture> picture = texture(64, 64);
    Korvane::Viewport::create()->renderNodeTexture2D(camera, tower, picture);

    Ptr<Image> image;
    // The transfer hands its image to a callback; Sink writes it through a pointer into image.
    struct Sink
    {
        Ptr<Image> *image;
        void take(Ptr<Image> delivered) { *image = delivered; }
    } sink{&image};
    Korvane::Render::transferTextureToImage(Korvane::MakeCallback(&sink, &Sink::take), picture);
    // The image must already be delivered when transferTextureToImage returns, because nothing
    // here waits for it.
    ASSERT_TRUE(image);
    // After conversion row 0 is the top, which the top-down row search below relies on.
    convertImageFromRender(image);
    int first_row = -1;
    // Rows are scanned from 0, and the search stops after the first row with any blue; first_row <
    // 0 ends the outer loop.
    for (int y = 0; y < 64 && first_row < 0; ++y)
        for (int x = 0; x < 64; ++x)
            if (image->get2D(x, y).i.b > 0)
                first_row = y;
    // The top of the tower is 2.5 units (25 pixels) above the middle row.
    EXPECT_NEAR(first_row, 7, 1);
    // The tower is removed from the world so later tests don't render it.
    Korvane::World::removeNode(tower);
}
