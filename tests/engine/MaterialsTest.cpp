/*
 * Tests how materials are listed, read from files and drawn. MaterialsTest writes placeholder
 * material and texture files into a temporary directory and starts FileSystem on it. It then
 * checks that the Materials index keeps known materials in place as files come and go, and that
 * shader compilation can be polled or flushed. MaterialFilesTest loads the Showcase project with
 * the software video app, reads a material through its parent chain, and draws it on a box to
 * compare one pixel with its albedo texel. The RenderFixture test shows that a parent chain
 * leading back is cut and logged.
 */
#include "RenderFixture.h"

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneRender.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Korvane::FileSystem;
using Korvane::Image;
using Korvane::KGUID;
using Korvane::Material;
using Korvane::Materials;
using Korvane::Ptr;

namespace {

class MaterialsTest : public ::testing::Test
{
protected:
    // Files are written before FileSystem::init so the first index already holds them. TearDown's
    // shutdown lets the next test init again.
    void SetUp() override
    {
        write("materials/wood.mat");
        write("materials/rock.mat");
        write("textures/wood.png");
        ASSERT_TRUE(FileSystem::init(data_.path().toUtf8().constData()));
    }

    void TearDown() override { FileSystem::shutdown(); }

    // Creates the missing folders and writes one fixed element; the .png gets the same bytes, as
    // these tests only list it.
    void write(const QString &path)
    {
        const QString absolute = data_.filePath(path);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(absolute).path()));
        QFile file(absolute);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<material version=\"2.19.0.3\"/>");
    }

    // Each material's file path, in index order.
    static std::vector<std::string> paths()
    {
        std::vector<std::string> result;
        for (int i = 0; i < Materials::getNumMaterials(); ++i)
            result.push_back(Materials::getMaterial(i)->getFilePath());
        return result;
    }

    QTemporaryDir data_;
};

TEST_F(MaterialsTest, List_FollowsTheIndexAndKeepsKnownMaterialsInPlace)
{
    // The index starts with rock before wood, though wood's file was written first.
    EXPECT_EQ(paths(), (std::vector<std::string>{"materials/rock.mat", "materials/wood.mat"}));
    const Korvane::Ptr<Korvane::Material> rock = Materials::getMaterial(0);
    EXPECT_STREQ(rock->getName(), "rock");
    EXPECT_EQ(Materials::findMaterialByGUID(FileSystem::getGUID("materials/rock.mat")).raw(), rock.raw());

    write("a/new.mat");
    // A material added later is appended rather than placed by path: "a/new.mat" goes last, and
    // rock stays at index 0.
    FileSystem::notifyAdded("a/new.mat");
    EXPECT_EQ(paths(), (std::vector<std::string>{"materials/rock.mat", "materials/wood.mat", "a/new.mat"}));
    EXPECT_EQ(Materials::getMaterial(0).raw(), rock.raw());

    ASSERT_TRUE(QFile::remove(data_.filePath("materials/rock.mat")));
    // Removal closes the gap in the index, and the Ptr held to rock turns null. An index past the
    // end also gives null.
    FileSystem::notifyRemoved("materials/rock.mat");
    EXPECT_EQ(paths(), (std::vector<std::string>{"materials/wood.mat", "a/new.mat"}));
    EXPECT_TRUE(rock.isNull()) << "a material whose file went is gone";
    EXPECT_TRUE(Materials::getMaterial(5).isNull());
}

TEST_F(MaterialsTest, ShaderCompilation_RunsForSomePollsAndFlushEndsIt)
{
    const Korvane::Ptr<Korvane::Material> wood = Materials::getMaterial(1);
    wood->createShaderCache(false);
    // Polls until compilation stops, capped at 100. The check that polls is above 0 shows it was
    // still running right after createShaderCache returned.
    int polls = 0;
    while (Materials::isShadersCompiling())
        ASSERT_LT(++polls, 100);
    EXPECT_GT(polls, 0);

    wood->createShaderCache(false);
    // A flush must leave nothing compiling, with no polling.
    Materials::flushShadersCompiling();
    EXPECT_FALSE(Materials::isShadersCompiling());
}


// A GUID from a fixed prefix followed by `tail`; the tails pick files of the Showcase project.
KGUID showcase(const char *tail)
{
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

} // namespace

TEST(MaterialFilesTest, FileMaterialsReadThroughTheParentChainAndDrawTheirAlbedo)
{
    testsupport::ProjectFixture::Options options;
    // Started with the software video app so that renderNodeTexture2D below can draw.
    options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());

    // wood.mat's runtime: its own albedo texture and colour, the rest from core/materials/base.mat.
    const Ptr<Material> wood = Materials::findMaterialByGUID(showcase("b020"));
    ASSERT_TRUE(wood);
    EXPECT_STREQ(wood->getName(), "wood");
    EXPECT_EQ(wood->getGUID(), showcase("b020"));
    ASSERT_TRUE(wood->getParent());
    EXPECT_STREQ(wood->getParent()->getName(), "base");
    EXPECT_STREQ(wood->getTexturePath("albedo"), "guid://5c0000000000000000000000000000000000c010");
    EXPECT_FLOAT_EQ(wood->getParameterFloat("roughness"), 0.5f);
    EXPECT_FLOAT_EQ(wood->getAlbedoColor().y, 0.7f);
    EXPECT_STREQ(wood->getTexturePath("no_such_slot"), "");
    // A second lookup returns the same object, so the file is read only once.
    EXPECT_EQ(Materials::findMaterialByGUID(showcase("b020")).get(), wood.get()) << "read once";
    const Ptr<Image> albedo = wood->getAlbedoImage();
    ASSERT_TRUE(albedo);
    EXPECT_EQ(albedo->getWidth(), 64);
    EXPECT_EQ(albedo->getHeight(), 32);

    // The impostor bases come from the core data and keep their states.
    const Ptr<Material> grass = Materials::findManualMaterial("Korvane::grass_impostor_base");
    ASSERT_TRUE(grass);
    EXPECT_TRUE(grass->isManual());
    EXPECT_TRUE(grass->hasState("depth_map"));
    EXPECT_FLOAT_EQ(grass->getParameterFloat("phi"), 8.0f);
    EXPECT_TRUE(grass->isNodeTypeSupported(36));
    EXPECT_FALSE(grass->isNodeTypeSupported(42));

    // A box with wood drawn face on: the albedo is a texel of wood_alb.png times the colour.
    const Ptr<Korvane::ObjectMeshStatic> box = Korvane::ObjectMeshStatic::create("meshes/box.mesh");
    box->setMaterialGUID(showcase("b020"), 0);
    // The columns send local X to -X, Y to Z and Z to Y, and the origin sits at y = 5. The
    // camera's view direction, local -Z, therefore points down -Y onto the box's +Y face.
    Korvane::Math::dmat4 world;
    world.setColumn3(0, {-1.0, 0.0, 0.0});
    world.setColumn3(1, {0.0, 0.0, 1.0});
    world.setColumn3(2, {0.0, 1.0, 0.0});
    world.setTranslate({0.0, 5.0, 0.0});
    const Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    camera->setModelview(Korvane::Math::inverse(world));
    // A 0.5 by 0.5 orthographic window, so the 4x4 picture covers only the middle of that face.
    camera->setProjection(Korvane::Math::ortho(-0.25f, 0.25f, -0.25f, 0.25f, 0.01f, 10.0f));
    const Ptr<Korvane::Viewport> viewport = Korvane::Viewport::create();
    viewport->setNodeLightUsage(Korvane::Viewport::USAGE_NODE_LIGHT);
    const Ptr<Korvane::Texture> picture = Korvane::Texture::create();
    picture->create2D(4, 4, Image::FORMAT_RGBA16);
    viewport->renderNodeTexture2D(camera, box, picture);
    // Unlit: 0.2 * albedo; the middle of the +Y face samples the texture at about (0.5, 0.5).
    const Image::Pixel drawn = picture->getImage()->get2D(1, 1);
    bool found = false;
    for (int y = 14; y <= 17 && !found; ++y) {
        for (int x = 30; x <= 33 && !found; ++x) {
            const Image::Pixel texel = albedo->get2D(x, y);
            found = std::abs(drawn.f.r - 0.2f * 0.8f * texel.f.r) < 2e-3f &&
                    std::abs(drawn.f.g - 0.2f * 0.7f * texel.f.g) < 2e-3f &&
                    std::abs(drawn.f.b - 0.2f * 0.6f * texel.f.b) < 2e-3f;
        }
    }
    EXPECT_TRUE(found) << drawn.f.r << " " << drawn.f.g << " " << drawn.f.b;
}

TEST_F(RenderFixture, AParentChainLeadingBackIsCutAndLogged)
{
    Korvane::testing::LogCapture log;
    // loop_a's parent is loop_b, and loop_b's own parent would lead back, so that link is dropped
    // and "leads back" is logged. An empty KGUID finds nothing.
    const Ptr<Material> a = Materials::findMaterialByGUID(Korvane::FileSystem::getGUID("materials/loop_a.mat"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->getParent());
    EXPECT_STREQ(a->getParent()->getName(), "loop_b");
    EXPECT_FALSE(a->getParent()->getParent());
    EXPECT_TRUE(log.contains("leads back"));
    EXPECT_FALSE(Materials::findMaterialByGUID(KGUID()));
}
