/*
 * Tests the impostor grabber tool. Geometry and text helpers are checked on their own. Full bakes
 * run in the loaded sample city with the software renderer. start() begins a setup task that fits
 * the camera, then a master task runs grab threads and a saver. The bake writes atlas files, a
 * material file, and a billboards or grass node that one undo step removes. The tests tick the
 * frame-thread manager themselves and cover cancelling during the fit and during the grab, running
 * out of memory, and node names containing path parts.
 */
#include <tools/impostor_grabber/GrabThreadTemplate.h>
#include <tools/impostor_grabber/GrabberTool.h>
#include <tools/impostor_grabber/ImpostorGrabberCameraSetup.h>
#include <tools/impostor_grabber/MasterThread.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/frames/FrameThreadManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/Undo.h>

#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/MemoryPolicy.h>
#include <testsupport/ProjectFixture.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Impostors::GrabberTool;
namespace Math = Korvane::Math;

TEST(GrabberToolGeometryTest, AtlasAndCells)
{
    struct Case
    {
        int resolution, phi, theta;
        float aspect;
        int width, height, cell_w, cell_h;
    };
    // The larger side of the atlas equals the resolution. For example, 4096 with 8 x 4 gives
    // 512-pixel cells: 8 x 512 = 4096 wide and 4 x 512 = 2048 high. With 16 rows the height takes
    // 4096, so each cell is 256. Aspect 4 makes each cell four times as tall as it is wide (64 x
    // 256), giving 8 x 64 = 512 by 4 x 256 = 1024.
    const Case cases[] = {
        {4096, 8, 4, 1.0f, 4096, 2048, 512, 512},
        {4096, 4, 16, 1.0f, 1024, 4096, 256, 256},
        {1024, 8, 4, 4.0f, 512, 1024, 64, 256},
        {2048, 8, 8, 1.0f, 2048, 2048, 256, 256},
    };
    for (const Case &c : cases) {
        int w = 0, h = 0, cw = 0, ch = 0;
        GrabberTool::atlasGeometry(c.resolution, c.phi, c.theta, c.aspect, &w, &h, &cw, &ch);
        EXPECT_EQ(w, c.width) << c.resolution << " " << c.phi << " " << c.theta;
        EXPECT_EQ(h, c.height) << c.resolution << " " << c.phi << " " << c.theta;
        EXPECT_EQ(cw, c.cell_w) << c.resolution << " " << c.phi << " " << c.theta;
        EXPECT_EQ(ch, c.cell_h) << c.resolution << " " << c.phi << " " << c.theta;
    }
    // Each component is written with two decimals, with no spaces.
    EXPECT_EQ(GrabberTool::vec3Text({0.0f, 1.25f, -0.5f}), QStringLiteral("vec3(0.00,1.25,-0.50)"));
}

// A copy of the sample with its city loaded, the software renderer, and the editor services a
// bake reaches: asset manager, frame-thread manager, undo and selection.
class GrabberToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ProjectFixture::Options options;
        // The software renderer lets bakes run without a display or GPU.
        options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        ASSERT_TRUE(project_->isValid());
        ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
        // The tool reaches these services through globals, which TearDown clears in reverse order.
        depr::g.asset_manager = project_->assetManager();
        depr::g.frame_thread_manager = &frames_;
        ASSERT_TRUE(QDir().mkpath(folder()));
    }

    void TearDown() override
    {
        // Objects queued with deleteLater are destroyed first, while the globals, world and
        // project they were made under still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        depr::g.frame_thread_manager = nullptr;
        depr::g.asset_manager = nullptr;
        Korvane::World::closeWorld();
        project_.reset();
    }

    // The path is joined without a separator, so it relies on dataPath() ending in one; other
    // tests build files under it with an explicit "/".
    QString folder() const { return project_->dataPath() + QStringLiteral("impostors"); }

    static Korvane::Ptr<Korvane::Node> node(const char *name)
    {
        return Korvane::World::getNodeByName(name);
    }

    // A small bake of the node: 4 x 1 views at 64 pixels.
    std::unique_ptr<GrabberTool> tool(const char *name)
    {
        auto t = std::make_unique<GrabberTool>(nullptr);
        t->setNode(node(name));
        GrabberTool::Params &p = t->params();
        p.directory = folder();
        p.resolution = 64;
        p.supersampling = 1;
        p.numPhi = 4;
        p.numTheta = 1;
        p.aspect = 1.0f;
        p.padding = 0;
        return t;
    }

    // Ticks the frame tasks once, having awaited the copy and save under way, so that each tick
    // moves the bake on however slowly those threads run.
    void tick(GrabberTool &t)
    {
        // A master task exists only after the setup task is done. Without one, the tick is a bare
        // update.
        if (Impostors::MasterThread *master = t.masterTask()) {
            master->saver().waitForFinished();
            // Only template grab threads have a copy job. Any other grab thread kind gets just the
            // update.
            if (auto *grab = dynamic_cast<Impostors::GrabThreadTemplate *>(master->grabThread()))
                grab->copyJob().waitForFinished();
        }
        frames_.update();
    }

    // Ticks until the tool has finished or failed.
    void run(GrabberTool &t)
    {
        // The step is checked before every tick. The 10000 cap stops a bake that never ends from
        // hanging the test.
        for (int i = 0; i < 10000 && t.step() != GrabberTool::STEP_FINISHED && t.step() != GrabberTool::STEP_FAILED;
             ++i)
            tick(t);
    }

    // The material file's item of that kind and name ("" when it has none).
    static QString item(const QString &file, const char *kind, const char *name)
    {
        const Korvane::Ptr<Korvane::Xml> xml = Korvane::Xml::create();
        if (!xml->load(file.toUtf8().constData()))
            return QStringLiteral("<no file>");
        for (int i = 0; i < xml->getNumChildren(); ++i) {
            const Korvane::Ptr<Korvane::Xml> child = xml->getChild(i);
            // Both the element name and its name attribute must match; the first match wins.
            if (qstrcmp(child->getName(), kind) == 0 && qstrcmp(child->getArg("name"), name) == 0)
                return QString::fromUtf8(child->getData());
        }
        return QString();
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    FrameThreadManager frames_;
    KorvaneEditor::Selection selection_;
    KorvaneEditor::Undo undo_;
};

TEST_F(GrabberToolTest, Tree_MakesMaterialAndSelectedBillboardsInOneUndoStep)
{
    std::unique_ptr<GrabberTool> t = tool("tree");
    t->params().outputs[2] = QStringLiteral("tree_alb.tiff");
    t->params().outputs[9] = QStringLiteral("tree_ao.tiff");
    t->params().outputs[13] = QStringLiteral("tree_opacity.texture");
    QSignalSpy finished(t.get(), &GrabberTool::finished);
    ASSERT_TRUE(t->start());
    // The loop state is 1 while a bake runs and 2 once it has ended, whether it finished, failed
    // or was cancelled.
    EXPECT_EQ(engine::LoopState::getState(), 1);
    run(*t);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(engine::LoopState::getState(), 2);
    EXPECT_TRUE(t->outcome().failedSaves.isEmpty());
    EXPECT_FALSE(t->outcome().materialFailed);

    const QString mat = folder() + QStringLiteral("/tree_impostor_material.mat");
    ASSERT_TRUE(QFileInfo::exists(mat));
    // Each output slot filled above becomes a texture referenced by guid. No slot maps to a normal
    // texture, so that item is absent.
    EXPECT_TRUE(item(mat, "texture", "albedo").startsWith(QStringLiteral("guid://")));
    EXPECT_TRUE(item(mat, "texture", "ambient_occlusion").startsWith(QStringLiteral("guid://")));
    EXPECT_TRUE(item(mat, "texture", "opacity_lerp_map").startsWith(QStringLiteral("guid://")));
    EXPECT_EQ(item(mat, "texture", "normal"), QString());
    const std::pair<const char *, const char *> states[] = {
        {"lerp", "2"},        {"lerp_mode", "1"},      {"ao_map", "1"},         {"normal_map", "0"},
        {"shading_map", "0"}, {"specular_map", "0"},   {"translucent_map", "0"}, {"depth_map", "0"},
    };
    for (const auto &[name, value] : states)
        EXPECT_EQ(item(mat, "state", name), QString::fromLatin1(value)) << name;
    const auto number = [&](const char *name) { return item(mat, "parameter", name).split(' ').value(0).toFloat(); };
    EXPECT_FLOAT_EQ(number("roughness"), 1.0f);
    EXPECT_FLOAT_EQ(number("specular"), 0.5f);
    EXPECT_FLOAT_EQ(number("metalness"), 0.0f);
    EXPECT_FLOAT_EQ(number("phi"), 4.0f);
    // The material's size is the full width, twice the fitted half-size.
    EXPECT_FLOAT_EQ(number("size"), 2.0f * t->camera().fittedSize);
    EXPECT_FLOAT_EQ(number("aspect"), 1.0f);
    EXPECT_TRUE(item(mat, "expression", "pivot_offset").startsWith(QStringLiteral("vec3(")));

    const Korvane::Ptr<Korvane::Node> impostor = t->impostorNode();
    ASSERT_TRUE(impostor);
    EXPECT_EQ(impostor->getType(), Korvane::Node::OBJECT_BILLBOARDS);
    // The guid is kept so the node brought back by redo can be checked against it.
    const Korvane::KGUID material_guid = static_cast<const Korvane::Object *>(impostor.get())->getMaterialGUID(0);
    EXPECT_TRUE(material_guid.isValid());
    EXPECT_STREQ(impostor->getName(), "tree_impostor");
    EXPECT_EQ(impostor->getParent().raw(), node("tree").raw());
    const auto *billboards = static_cast<const Korvane::ObjectBillboards *>(impostor.get());
    EXPECT_EQ(billboards->getNumBillboards(), 1);
    EXPECT_FLOAT_EQ(billboards->getWidth(0), 1.0f);
    ASSERT_TRUE(KorvaneEditor::Selection::getSelectorNodes());
    EXPECT_TRUE(KorvaneEditor::Selection::getSelectorNodes()->contains(impostor));

    // Undo removes the node and its selection. The material file stays on disk.
    KorvaneEditor::Undo::undo();
    EXPECT_FALSE(node("tree_impostor"));
    const KorvaneEditor::SelectorNodes *after = KorvaneEditor::Selection::getSelectorNodes();
    EXPECT_TRUE(!after || !after->contains(impostor));
    EXPECT_TRUE(QFileInfo::exists(mat)) << "the material is an asset of the project, kept like the textures";

    KorvaneEditor::Undo::redo();
    // Redo restores the very same node object, under the same parent, with the same material.
    ASSERT_EQ(node("tree_impostor").get(), impostor.get());
    EXPECT_EQ(impostor->getParent().raw(), node("tree").raw());
    ASSERT_TRUE(KorvaneEditor::Selection::getSelectorNodes());
    EXPECT_TRUE(KorvaneEditor::Selection::getSelectorNodes()->contains(impostor));
    EXPECT_EQ(static_cast<const Korvane::Object *>(impostor.get())->getMaterialGUID(0), material_guid);
    // A single redo leaves nothing to redo, so material, node and selection went in as one undo
    // step.
    EXPECT_FALSE(KorvaneEditor::Undo::canRedo());
}

// The city's tree baked as it stands in the world, with no help: every view of the ring shows it
// upright, the trunk narrow at the bottom of the cell and the crown wide above it.
TEST_F(GrabberToolTest, Tree_AsItStandsInTheCity_UprightInEveryView)
{
    std::unique_ptr<GrabberTool> t = tool("tree");
    t->params().resolution = 256;
    t->params().outputs[2] = QStringLiteral("tree_alb.tga");
    ASSERT_TRUE(t->start());
    run(*t);

    // The fit as the camera set-up's formulas give it for the tree standing at (4, 0, 0): the
    // middle of its box, three times its bounding radius away (the farthest corner of a surface
    // box, 1.9532025 from the middle), the first camera on the +Y side, and a half-size that
    // holds the tree's height of 3.4 in every view of the ring with at most a few pixels to spare.
    const GrabberTool::Camera &camera = t->camera();
    EXPECT_NEAR(camera.centre.x, 3.95, 1e-6);
    EXPECT_NEAR(camera.centre.y, -0.05, 1e-6);
    EXPECT_NEAR(camera.centre.z, 1.7, 1e-6);
    EXPECT_NEAR(camera.distance, 3.0 * 1.9532025, 1e-5);
    // The camera's position is the translation of the inverse modelview.
    const Math::dvec3 first = Math::inverse(camera.modelviews[0]).getTranslate();
    EXPECT_NEAR(first.y - camera.centre.y, camera.distance, 1e-4);
    // The allowed excess over the tree's half-height of 1.7 is at most three of these pixel
    // widths.
    const float pixel = 2.0f * 1.1f * 1.9532025f / 1024.0f;
    EXPECT_GE(camera.fittedSize, 1.7f);
    EXPECT_LE(camera.fittedSize, 1.7f + 3.0f * pixel);

    const Korvane::Ptr<Korvane::Image> atlas =
        Korvane::Image::create((folder() + QStringLiteral("/tree_alb.tga")).toUtf8().constData());
    ASSERT_EQ(atlas->getWidth(), 256);
    // 4 views of 64 pixels give a 256 x 64 atlas.
    ASSERT_EQ(atlas->getHeight(), 64);
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE(view);
        // The covered width of each row of the cell, its top row first.
        std::vector<int> widths;
        for (int y = 0; y < 64; ++y) {
            int width = 0;
            for (int x = view * 64; x < view * 64 + 64; ++x)
                width += atlas->get2D(x, y).i.a > 127 ? 1 : 0;
            // Empty rows are skipped, so widths runs from the first covered row to the last, top
            // first.
            if (width > 0)
                widths.push_back(width);
        }
        ASSERT_GT(widths.size(), 10u);
        const auto widest = std::max_element(widths.begin(), widths.end());
        // More covered rows than the widest row's width means the tree is taller than it is wide.
        EXPECT_GT(int(widths.size()), *widest) << "taller than wide";
        // The bottom covered row is under a third of the widest row's width, which fits a trunk
        // below a crown.
        EXPECT_LT(widths.back() * 3, *widest) << "the trunk at the bottom";
        // The widest row lies in the upper half of the covered rows.
        EXPECT_LT(widest - widths.begin(), long(widths.size()) / 2) << "the crown at the top";
    }
}

TEST_F(GrabberToolTest, Material_SecondChoicesAndMissingMaps)
{
    // Albedo with SSAO stands in for the plain one; no opacity map: no interpolation; a shading
    // map turns the shading parameters on.
    std::unique_ptr<GrabberTool> t = tool("tree");
    // Two rows of views with aspect 4. The material stores the aspect as its reciprocal, 0.25, and
    // theta as 2.
    t->params().numTheta = 2;
    t->params().aspect = 4.0f;
    t->params().outputs[3] = QStringLiteral("tree_ssao_alb.tiff");
    t->params().outputs[7] = QStringLiteral("tree_sh.tiff");
    ASSERT_TRUE(t->start());
    run(*t);
    const QString mat = folder() + QStringLiteral("/tree_impostor_material.mat");
    const QString albedo = item(mat, "texture", "albedo");
    EXPECT_TRUE(albedo.startsWith(QStringLiteral("guid://")));
    // The albedo is still given by guid, but not this fixed guid, so it comes from the file that
    // was written.
    EXPECT_NE(albedo, QStringLiteral("guid://5c0000000000000000000000000000000000c002"));
    // With no opacity output, both interpolation states are off and no opacity map is set.
    EXPECT_EQ(item(mat, "state", "lerp"), QStringLiteral("0"));
    EXPECT_EQ(item(mat, "texture", "opacity_lerp_map"), QString());
    EXPECT_EQ(item(mat, "state", "lerp_mode"), QStringLiteral("0"));
    // A shading output turns these three states on, and metalness and specular go to 1.
    for (const char *state : {"shading_map", "microfiber_map", "specular_map"})
        EXPECT_EQ(item(mat, "state", state), QStringLiteral("1")) << state;
    const auto number = [&](const char *name) { return item(mat, "parameter", name).split(' ').value(0).toFloat(); };
    EXPECT_FLOAT_EQ(number("metalness"), 1.0f);
    EXPECT_FLOAT_EQ(number("specular"), 1.0f);
    EXPECT_FLOAT_EQ(number("aspect"), 0.25f);
    EXPECT_FLOAT_EQ(number("theta"), 2.0f);
}

TEST_F(GrabberToolTest, Bushes_MakeGrassFromTheClutter)
{
    // Masks painted on the clutter, not named files: the grass takes copies of them.
    auto *clutter = static_cast<Korvane::ObjectMeshClutter *>(node("bushes").get());
    // The masks are set on slot 1 in memory, not named by file. The checks below show that the
    // grass receives copies of them.
    clutter->setMaskImage(Korvane::Image::create(16, 8, Korvane::Image::FORMAT_R8), 1);
    clutter->setMaskMesh(Korvane::ObjectMeshStatic::create("meshes/wall.mesh")->getMeshCurrentRAM(), 1);
    std::unique_ptr<GrabberTool> t = tool("bushes");
    // The tool grabs a separate, disabled node rather than the clutter itself.
    EXPECT_NE(t->params().grab_node.raw(), t->params().source_node.raw());
    EXPECT_FALSE(t->params().grab_node->isEnabled());
    t->params().outputs[2] = QStringLiteral("bushes_alb.tiff");
    ASSERT_TRUE(t->start());
    run(*t);
    const Korvane::Ptr<Korvane::Node> impostor = t->impostorNode();
    ASSERT_TRUE(impostor);
    ASSERT_EQ(impostor->getType(), Korvane::Node::OBJECT_GRASS);
    const auto *grass = static_cast<const Korvane::ObjectGrass *>(impostor.get());
    // The grass settings expected for this clutter: step, subdivision, density and the means and
    // spreads of height and aspect.
    EXPECT_FLOAT_EQ(grass->getStep(), 1.5f * 8.0f);
    EXPECT_EQ(grass->getSubdivision(), 8);
    EXPECT_FLOAT_EQ(grass->getDensity(), 0.6f);
    EXPECT_FLOAT_EQ(grass->getMean("min_height").w, 0.25f);
    EXPECT_FLOAT_EQ(grass->getMean("max_height").x, 0.45f);
    EXPECT_FLOAT_EQ(grass->getSpread("max_height").y, 0.0f);
    EXPECT_FLOAT_EQ(grass->getMean("aspect").z, 1.0f);
    const Korvane::Ptr<Korvane::Image> mask_image = Korvane::Image::create();
    // The copied mask image keeps the painted 16 x 8 size.
    ASSERT_EQ(grass->getMaskImage(mask_image), 1);
    EXPECT_EQ(mask_image->getWidth(), 16);
    EXPECT_EQ(mask_image->getHeight(), 8);
    const Korvane::Ptr<Korvane::Mesh> mask_mesh = Korvane::Mesh::create();
    ASSERT_EQ(grass->getMaskMesh(mask_mesh), 1);
    // The copied mask mesh keeps the wall mesh's surface names.
    EXPECT_STREQ(mask_mesh->getSurfaceName(2), "floor");
    EXPECT_EQ(engine::LoopState::getState(), 2);
}

TEST_F(GrabberToolTest, CancelDuringTheFit_StopsItAndDropsTheClaim)
{
    std::unique_ptr<GrabberTool> t = tool("tree");
    t->params().outputs[2] = QStringLiteral("never.tiff");
    ASSERT_TRUE(t->start());
    // The second cancel must do nothing more.
    t->cancel();
    t->cancel();
    EXPECT_EQ(engine::LoopState::getState(), 2);
    // Cancelling waits for the fit task to stop before it returns.
    EXPECT_FALSE(t->setupTask()->isRunning());
    for (int i = 0; i < 10; ++i)
        frames_.update();
    // Ten more updates create no master task, and the tool is back at its first step.
    EXPECT_FALSE(t->masterTask());
    EXPECT_EQ(t->step(), GrabberTool::STEP_NEW);
}

TEST_F(GrabberToolTest, CancelDuringTheGrab_DropsTheClaimOnceAndMakesNothing)
{
    std::unique_ptr<GrabberTool> t = tool("tree");
    t->params().outputs[2] = QStringLiteral("cancelled_alb.tiff");
    QSignalSpy finished(t.get(), &GrabberTool::finished);
    ASSERT_TRUE(t->start());
    // Updates run until the grab thread exists, at most 100 times.
    for (int i = 0; i < 100 && !(t->masterTask() && t->masterTask()->grabThread()); ++i)
        frames_.update();
    ASSERT_EQ(t->step(), GrabberTool::STEP_GRABBING);
    EXPECT_EQ(engine::LoopState::getState(), 1);
    t->cancel();
    // The loop state goes back to 2 once, even though cancel is called twice.
    t->cancel();
    EXPECT_EQ(engine::LoopState::getState(), 2);
    for (int i = 0; i < 10; ++i)
        frames_.update();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(t->impostorNode());
    EXPECT_FALSE(node("tree_impostor"));
}

// Memory running out in the second map stops the bake: the first map's file is told as written,
// no material or node is made, the claim is dropped and `finished` never comes.
TEST_F(GrabberToolTest, OutOfMemory_StopsTheBakeListingTheMapsWritten)
{
    std::unique_ptr<GrabberTool> t = tool("tree");
    t->params().outputs[2] = QStringLiteral("oom_alb.tiff");
    t->params().outputs[13] = QStringLiteral("oom_opacity.texture");
    QSignalSpy finished(t.get(), &GrabberTool::finished);
    QSignalSpy failed(t.get(), &GrabberTool::failedOutOfMemory);
    ASSERT_TRUE(t->start());
    // Ticks stop once the first map is saved and the next map's grab is under way.
    for (int i = 0; i < 10000 && !(t->masterTask() && t->masterTask()->savedPaths().size() == 1 &&
                                   t->masterTask()->grabThread());
         ++i)
        tick(*t);
    ASSERT_TRUE(t->masterTask() && t->masterTask()->grabThread());
    ASSERT_EQ(t->masterTask()->savedPaths().size(), 1);
    {
        // While this guard is in scope, allocations fail. It ends before the checks so they can
        // allocate normally.
        const Korvane::testing::ScopedFailingAllocation failing(0);
        run(*t);
    }
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(t->step(), GrabberTool::STEP_FAILED);
    // Only the map saved before the failure is listed; the second map's file, the material and the
    // node are never made.
    EXPECT_EQ(t->outcome().savedBeforeFailure, QStringList{folder() + QStringLiteral("/oom_alb.tiff")});
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/oom_opacity.texture")));
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/tree_impostor_material.mat")));
    EXPECT_FALSE(node("tree_impostor"));
    EXPECT_EQ(engine::LoopState::getState(), 2);
}

TEST_F(GrabberToolTest, NodeNameCannotLeadOutOfTheFolder)
{
    const Korvane::Ptr<Korvane::Node> source = node("tree");
    source->setName("../../escape");
    // impostorName keeps the path parts in the name, so the test below checks where the file
    // actually lands.
    EXPECT_EQ(GrabberTool::impostorName(source), QStringLiteral("../../escape_impostor"));
    std::unique_ptr<GrabberTool> t = tool("../../escape");
    t->params().outputs[2] = QStringLiteral("escape_alb.tiff");
    ASSERT_TRUE(t->start());
    run(*t);
    ASSERT_TRUE(t->material());
    // The material's path is resolved against the data path before it is compared with the folder.
    const QString written = QDir(project_->dataPath()).absoluteFilePath(QString::fromUtf8(t->material()->getFilePath()));
    // The prefix includes "/" so that a sibling folder whose name merely starts the same would not
    // count.
    EXPECT_TRUE(written.startsWith(folder() + QStringLiteral("/"))) << qPrintable(written);

    source->setName("");
    EXPECT_EQ(GrabberTool::impostorName(source), QStringLiteral("???_impostor"));
}

} // namespace
