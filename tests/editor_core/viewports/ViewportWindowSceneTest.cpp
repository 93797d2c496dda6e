/*
 * Drives a ViewportWindowScene over the Showcase sample world and checks what it draws and how it
 * reacts: painting, mouse selection and camera control, overlay placement, render debug mode and
 * light meter settings, frame pacing and saved state. Each test gets a fresh fixture that mounts
 * the sample data, loads levels/city.world, sizes the scene to sceneSize and frames the world;
 * TearDown closes the world before it shuts the file system down. Selection is global through
 * KorvaneEditor::Selection, so tests read it back with selectedNames or getSelectorNodes after
 * sending events. Pointer input goes through drag, wheel and QTest clicks at points projected from
 * node positions.
 */
#include <editor_core/viewports/ViewportWindowScene.h>

#include "../shortcuts/TestShortcutManager.h"

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/light_baking/LightBakingProgressWidget.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/viewports/LightMeter.h>
#include <editor_core/viewports/LightMeterMaxIntensityWidget.h>
#include <editor_core/viewports/RenderDebugMode.h>
#include <editor_core/viewports/TextureScreenDensityWidget.h>
#include <editor_core/viewports/ViewportsOverlays.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneWorld.h>

#include <testsupport/Paths.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;

namespace {

// Fixed size of the scene widget; screenPointOf and the camera projections below project into this
// size, so they rely on the resize in SetUp.
const QSize sceneSize(960, 600);

// The KORVANE_SCREENSHOT_DIR variable when it is set and non-empty, otherwise build/screenshots
// under the source tree.
QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    return folder.isEmpty() ? QStringLiteral(KORVANE_SOURCE_DIR "/build/screenshots") : folder;
}

// Counts distinct colours on every second row and column, a quarter of the pixels (480 x 300 =
// 144000 samples for 960x600), as a cheap measure of how much was drawn; an image of one colour
// gives 1.
int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// Pixels of the highlight colour of selected nodes.
int highlightedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when red is above 200, green is strictly between 100 and 170 and blue
            // is below 80; the bool adds 0 or 1.
            count += c.red() > 200 && c.green() > 100 && c.green() < 170 && c.blue() < 80;
        }
    }
    return count;
}

// The sample world, read where it lies; nothing is saved.
class ViewportWindowSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT failure in SetUp makes gtest skip the test body, so no test runs without the
        // sample data and world.
        ASSERT_TRUE(Korvane::FileSystem::init((testsupport::examplePath("Showcase") + "/data/").toUtf8().constData()));
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
        scene_.resize(sceneSize);
        scene_.frameWorld();
    }

    void TearDown() override
    {
        // Reverse of the SetUp order; a test that already closed the world has closeWorld called a
        // second time here.
        World::closeWorld();
        Korvane::FileSystem::shutdown();
    }

    QImage render()
    {
        // QWidget::grab makes the widget paint once, children included, so a call here also
        // refreshes lastDrawnNodeCount.
        return scene_.grab().toImage();
    }

    QPoint screenPointOf(const char *name) const
    {
        // When project yields no point, (-1, -1) is returned, a point outside the widget.
        const auto point = scene_.camera().project(World::getNodeByName(name)->getWorldPosition(), sceneSize);
        return point ? point->toPoint() : QPoint(-1, -1);
    }

    // QTest moves the pointer without events on a screen of no display: moves are sent here.
    void drag(Qt::MouseButton button, const QPoint &from, const QPoint &to,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(&scene_, button, modifiers, from);
        for (const QPoint &pos : {(from + to) / 2, to}) {
            // One move to the midpoint and one to the end, e.g. (150, 100) for a drag from (100,
            // 100) to (200, 100); the event's own button is NoButton as for any move, while the
            // buttons argument reports the held button so the scene sees a drag.
            QMouseEvent move(QEvent::MouseMove, pos, scene_.mapToGlobal(pos), Qt::NoButton, button, modifiers);
            QCoreApplication::sendEvent(&scene_, &move);
        }
        QTest::mouseRelease(&scene_, button, modifiers, to);
    }

    void wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at(10.0, 10.0);
        // Every wheel event lands at (10, 10) with only a vertical angle delta, in Qt's eighths of
        // a degree, so 120 is one notch; positive values bring the camera closer, as the zoom
        // tests check.
        QWheelEvent event(at, scene_.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&scene_, &event);
    }

    static QStringList selectedNames()
    {
        QStringList names;
        // Empty when no node selector is active; otherwise names in the selector's order, which
        // the selection tests compare against exact lists.
        if (const KorvaneEditor::SelectorNodes *selected = KorvaneEditor::Selection::getSelectorNodes()) {
            for (const Ptr<Node> &node : selected->getNodes())
                names.append(QString::fromUtf8(node->getName()));
        }
        return names;
    }

    // Declared before scene_, so it is built first and destroyed last; the tests reach the
    // selection only through Selection's static calls.
    KorvaneEditor::Selection selection_;
    ViewportWindowScene scene_{QStringLiteral("viewport_1")};
};

} // namespace

TEST_F(ViewportWindowSceneTest, Paint_SampleWorld_DrawsEveryNodeTheEditorShows)
{
    const QImage image = render();
    ASSERT_EQ(image.size(), sceneSize);
    EXPECT_GT(colourCount(image), 20);

    Korvane::Vector<Ptr<Node>> nodes;
    // getNodes lists every node of the world, so the two editor-hidden nodes named below are
    // subtracted from its size.
    World::getNodes(nodes);
    // "hidden" is hidden in the editor, and so is its child "hidden_box".
    EXPECT_EQ(scene_.lastDrawnNodeCount(), int(nodes.size()) - 2);

    // mkpath also returns true when the folder exists already; the saved image is for people to
    // look at.
    ASSERT_TRUE(QDir().mkpath(screenshotFolder()));
    EXPECT_TRUE(image.save(QDir(screenshotFolder()).filePath(QStringLiteral("editor_core_ViewportWindowScene.png"))));
}

TEST_F(ViewportWindowSceneTest, Paint_WithOverlays_ShowsThemInTheirCorners)
{
    scene_.setRenderDebugMode(RENDER_DEBUG_LIGHT_METER);
    ViewportsOverlays overlays;
    overlays.addViewport(&scene_);
    LightMeter meter;
    // The slider's range and value are copied from the scene by hand, so it shows the scene's
    // current light meter limits.
    auto *slider = new LightMeterMaxIntensityWidget(nullptr, &meter, &scene_);
    const auto range = scene_.getLightMeterMaxIntensityRange();
    slider->setRange(range.first, range.second);
    slider->setValue(scene_.getLightMeterMaxIntensity());
    auto *legend = new TextureScreenDensityWidget(RENDER_DEBUG_TEXTURE_SCREEN_DENSITY, &scene_);
    auto *progress = new LightBakingTool::ProgressWidget(&scene_);
    // A value of 64 with a stage label gives the progress widget content for the screenshot.
    progress->updateProgress({64, QStringLiteral("Indirect light")});
    // Both TopRight overlays stack in the order added; the check below expects the slider above
    // the legend.
    overlays.overlayOnViewport(&scene_, slider, ViewportsOverlays::TopRight);
    overlays.overlayOnViewport(&scene_, legend, ViewportsOverlays::TopRight);
    overlays.overlayOnViewport(&scene_, progress, ViewportsOverlays::BottomRight);
    // Overlays are shown only after they are placed, and render grabs them along with the scene.
    for (QWidget *overlay : std::initializer_list<QWidget *>{slider, legend, progress})
        overlay->show();

    const QImage image = render();
    // The whole progress widget must lie inside the 960x600 scene.
    EXPECT_TRUE(QRect(QPoint(), sceneSize).contains(progress->geometry()));
    EXPECT_LT(slider->geometry().bottom(), legend->geometry().top());
    ASSERT_TRUE(QDir().mkpath(screenshotFolder()));
    EXPECT_TRUE(image.save(QDir(screenshotFolder()).filePath(QStringLiteral("editor_core_ViewportOverlays.png"))));
}

TEST_F(ViewportWindowSceneTest, Paint_NoWorld_DrawsGridOnly)
{
    World::closeWorld();
    const QImage image = render();
    EXPECT_EQ(scene_.lastDrawnNodeCount(), 0);
    // With no nodes drawn, the image still needs more than two sampled colours, from the grid over
    // the background.
    EXPECT_GT(colourCount(image), 2);
}

TEST_F(ViewportWindowSceneTest, Paint_SelectedNode_IsHighlighted)
{
    // Nothing is selected yet, so no pixel may fall in the highlight range; the world's own
    // colours must stay outside it.
    EXPECT_EQ(highlightedPixels(render()), 0);
    Korvane::Vector<Ptr<Node>> tree{World::getNodeByName("tree")};
    // The selection is set through the global Selection, not through the scene, and the next
    // render must still show it.
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector(tree));
    EXPECT_GT(highlightedPixels(render()), 50);
}

TEST_F(ViewportWindowSceneTest, Click_OnNode_SelectsIt)
{
    // The spy requires exactly one selectionActivated for one click on a node.
    QSignalSpy activated(&scene_, &ViewportWindowScene::selectionActivated);
    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::NoModifier, screenPointOf("cam1"));
    ASSERT_EQ(activated.count(), 1);
    const KorvaneEditor::SelectorNodes *selected = KorvaneEditor::Selection::getSelectorNodes();
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->getNodes().size(), 1u);
    EXPECT_STREQ(selected->getNodes()[0]->getName(), "cam1");

    // A click on nothing selects nothing.
    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    // After a click on empty space the selector is null, not an empty node selector.
    EXPECT_EQ(KorvaneEditor::Selection::getSelector(), nullptr);
}

TEST_F(ViewportWindowSceneTest, Click_InsideAMeshBeyondTheUnitBox_SelectsItsNode)
{
    // "wall_a" stands at (-4, -3, 0); the first brick of wall.mesh reaches 2 units to its left,
    // far beyond the unit box around the node's origin.
    const auto point = scene_.camera().project({-5.7, -3.0, 0.75}, sceneSize);
    ASSERT_TRUE(point);
    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::NoModifier, point->toPoint());
    const KorvaneEditor::SelectorNodes *selected = KorvaneEditor::Selection::getSelectorNodes();
    ASSERT_TRUE(selected);
    ASSERT_EQ(selected->getNodes().size(), 1u);
    EXPECT_STREQ(selected->getNodes()[0]->getName(), "wall_a");

    // The rectangle around that point alone takes the wall too.
    const QRect around(point->toPoint() - QPoint(2, 2), QSize(4, 4));
    bool wall_inside = false;
    // nodesIn gets the same camera and size as the scene; only wall_a's presence is checked, so
    // other nodes may be listed too.
    for (const Ptr<Node> &node : WorldWireframe::nodesIn(scene_.camera(), sceneSize, around))
        wall_inside = wall_inside || node.get() == World::getNodeByName("wall_a").get();
    EXPECT_TRUE(wall_inside);
}

TEST_F(ViewportWindowSceneTest, Drag_Rectangle_SelectsNodesInsideOnlyWhileEnabled)
{
    // One frame is drawn first so lastDrawnNodeCount has a value for the comparison below.
    render();
    // Not at the corner itself: QTest takes a null point for the widget's centre.
    scene_.setRectangleEnabled(false);
    // From (1, 1) to bottomRight spans the whole widget; with the rectangle off, the drag must
    // leave the selector null.
    drag(Qt::LeftButton, QPoint(1, 1), scene_.rect().bottomRight());
    EXPECT_EQ(KorvaneEditor::Selection::getSelector(), nullptr);

    scene_.setRectangleEnabled(true);
    drag(Qt::LeftButton, QPoint(1, 1), scene_.rect().bottomRight());
    const KorvaneEditor::SelectorNodes *selected = KorvaneEditor::Selection::getSelectorNodes();
    ASSERT_TRUE(selected);
    // A rectangle over the whole view must select as many nodes as the last frame drew, which
    // keeps editor-hidden nodes out.
    EXPECT_EQ(int(selected->getNodes().size()), scene_.lastDrawnNodeCount());
}

TEST_F(ViewportWindowSceneTest, Mouse_OrbitsPansAndZoomsTheCamera)
{
    const double yaw = scene_.camera().yaw();
    const double distance = scene_.camera().distance();
    // A 100-pixel right drag sideways must change yaw but not distance.
    drag(Qt::RightButton, QPoint(100, 100), QPoint(200, 100));
    EXPECT_NE(scene_.camera().yaw(), yaw);
    EXPECT_EQ(scene_.camera().distance(), distance);

    // The middle button pans, the wheel zooms.
    const Korvane::Math::dvec3 target = scene_.camera().target();
    drag(Qt::MiddleButton, QPoint(100, 100), QPoint(150, 120));
    EXPECT_FALSE(scene_.camera().target() == target);
    wheel(120);
    // Compared with the distance read before both drags, one notch forward must bring the camera
    // closer.
    EXPECT_LT(scene_.camera().distance(), distance);
}

TEST_F(ViewportWindowSceneTest, Mouse_DefaultBindingsWithoutAPreset_OrbitDollySelectionAndZoom)
{
    const double yaw = scene_.camera().yaw();
    // No preset is loaded: Alt with the left button orbits, and the drag must not select anything.
    drag(Qt::LeftButton, QPoint(100, 100), QPoint(200, 100), Qt::AltModifier);
    EXPECT_NE(scene_.camera().yaw(), yaw);
    EXPECT_TRUE(selectedNames().isEmpty()) << "an orbit selects nothing";

    double distance = scene_.camera().distance();
    // Alt with the right button dollies: dragging 100 pixels down moves the camera away.
    drag(Qt::RightButton, QPoint(100, 100), QPoint(100, 200), Qt::AltModifier);
    EXPECT_GT(scene_.camera().distance(), distance) << "dragged down: away";

    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::NoModifier, screenPointOf("cam1"));
    // Shift adds to the selection and Control removes from it; the list keeps the order of the
    // clicks.
    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::ShiftModifier, screenPointOf("sun"));
    EXPECT_EQ(selectedNames(), (QStringList{"cam1", "sun"}));
    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::ControlModifier, screenPointOf("cam1"));
    EXPECT_EQ(selectedNames(), QStringList{"sun"});
    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
    EXPECT_EQ(selectedNames(), QStringList{"sun"}) << "extended by nothing";

    distance = scene_.camera().distance();
    // A negative delta moves the camera away.
    wheel(-120);
    EXPECT_GT(scene_.camera().distance(), distance);
    distance = scene_.camera().distance();
    wheel(120, Qt::ShiftModifier);
    EXPECT_EQ(scene_.camera().distance(), distance) << "no zoom is bound to Shift and the wheel";
}

TEST_F(ViewportWindowSceneTest, Mouse_BindingsOfTheActivePreset)
{
    QTemporaryDir presets;
    QFile file(presets.filePath("max.preset"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four controls by name with raw button and modifier codes; zoom_in is given zeros throughout,
    // which the wheel check at the end treats as unbound.
    file.write("{\"name\": \"Max\", \"controls\": ["
               "{\"button\": 4, \"key\": 0, \"modifier\": 4, \"name\": \"orbit\", \"wheel\": 0},"
               "{\"button\": 1, \"key\": 0, \"modifier\": 0, \"name\": \"selection\", \"wheel\": 0},"
               "{\"button\": 1, \"key\": 0, \"modifier\": 2, \"name\": \"selection_extend\", \"wheel\": 0},"
               "{\"button\": 0, \"key\": 0, \"modifier\": 0, \"name\": \"zoom_in\", \"wheel\": 0}]}");
    file.close();
    editortest::ShortcutSettingsValues values;
    const auto shortcuts = editortest::makeShortcutManager(values);
    shortcuts->setDefaultPresetPath(presets.filePath("max.preset"));
    shortcuts->loadPresets();
    // The scene picks up the global shortcut_manager, so it is set before the first event and
    // cleared at the end; every ASSERT comes before this line and the EXPECTs do not abort, so the
    // reset is always reached once the manager is set.
    depr::g.shortcut_manager = shortcuts.get();

    const double yaw = scene_.camera().yaw();
    // The gesture that orbits with no preset leaves yaw unchanged under this one.
    drag(Qt::LeftButton, QPoint(100, 100), QPoint(200, 100), Qt::AltModifier);
    EXPECT_EQ(scene_.camera().yaw(), yaw) << "not bound here";
    drag(Qt::MiddleButton, QPoint(100, 100), QPoint(200, 100), Qt::AltModifier);
    EXPECT_NE(scene_.camera().yaw(), yaw);
    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::NoModifier, screenPointOf("cam1"));
    // Under this preset Control, not Shift, extends the selection.
    QTest::mouseClick(&scene_, Qt::LeftButton, Qt::ControlModifier, screenPointOf("sun"));
    EXPECT_EQ(selectedNames(), (QStringList{"cam1", "sun"}));
    const double distance = scene_.camera().distance();
    wheel(120);
    EXPECT_EQ(scene_.camera().distance(), distance) << "zoom_in left unbound";
    depr::g.shortcut_manager = nullptr;
}

TEST_F(ViewportWindowSceneTest, RenderDebugMode_ChangeIsAnnouncedOnce)
{
    QSignalSpy changed(&scene_, &ViewportWindowScene::renderDebugModeChanged);
    scene_.setRenderDebugMode(RENDER_DEBUG_LIGHT_METER);
    // Setting the same mode again must not emit a second time.
    scene_.setRenderDebugMode(RENDER_DEBUG_LIGHT_METER);
    ASSERT_EQ(changed.count(), 1);
    // The signal's first argument carries the new mode as an int.
    EXPECT_EQ(changed[0][0].toInt(), RENDER_DEBUG_LIGHT_METER);
    EXPECT_EQ(scene_.getRenderDebugMode(), RENDER_DEBUG_LIGHT_METER);
}

TEST_F(ViewportWindowSceneTest, LightMeterMaxIntensity_ClampedToRangeAndAnnouncedOnChange)
{
    QSignalSpy changed(&scene_, &ViewportWindowScene::lightMeterMaxIntensityChanged);
    const auto range = scene_.getLightMeterMaxIntensityRange();
    ASSERT_LT(range.first, range.second);
    // Ten times the upper bound is clamped down to it, the single change; setting the bound itself
    // then is no change and emits nothing.
    scene_.setLightMeterMaxIntensity(range.second * 10.0f);
    scene_.setLightMeterMaxIntensity(range.second);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(scene_.getLightMeterMaxIntensity(), range.second);
    // A negative value is clamped up to the lower bound.
    scene_.setLightMeterMaxIntensity(-1.0f);
    EXPECT_EQ(scene_.getLightMeterMaxIntensity(), range.first);
}

TEST_F(ViewportWindowSceneTest, RenderFrame_PausedSceneSkipsFrames)
{
    // Three calls with the middle one paused: only two count as rendered.
    scene_.renderFrame();
    scene_.setPaused(true);
    scene_.renderFrame();
    scene_.setPaused(false);
    scene_.renderFrame();
    EXPECT_EQ(scene_.renderedFrames(), 2u);
}

TEST_F(ViewportWindowSceneTest, State_RoundTripsCameraAndMode)
{
    // Camera, mode and intensity are all moved off their starting values before saving, so the
    // round trip is observable.
    scene_.camera().orbit(40.0, 10.0);
    scene_.setRenderDebugMode(RENDER_DEBUG_TEXTURE_SCREEN_DENSITY);
    scene_.setLightMeterMaxIntensity(250.0f);
    // A scene with a different name restores the state, so it carries nothing tied to viewport_1.
    ViewportWindowScene other(QStringLiteral("viewport_2"));
    ASSERT_TRUE(other.restoreState(scene_.saveState()));
    EXPECT_EQ(other.camera().yaw(), scene_.camera().yaw());
    EXPECT_EQ(other.getRenderDebugMode(), RENDER_DEBUG_TEXTURE_SCREEN_DENSITY);
    EXPECT_EQ(other.getLightMeterMaxIntensity(), 250.0f);

    // Four junk bytes are refused and the mode restored just before is kept.
    EXPECT_FALSE(other.restoreState(QByteArray("junk")));
    EXPECT_EQ(other.getRenderDebugMode(), RENDER_DEBUG_TEXTURE_SCREEN_DENSITY);
}

// A state saved while the camera had the Y axis up ("VPS1"): its camera would look elsewhere
// now and is dropped; the render debug mode and the light meter's intensity still hold.
TEST_F(ViewportWindowSceneTest, State_SavedWithYUp_AllButTheCameraRestored)
{
    ViewportCamera y_up_camera;
    y_up_camera.orbit(40.0, 10.0);
    QByteArray state;
    QDataStream(&state, QIODevice::WriteOnly)
        << quint32(0x56505331) << y_up_camera << qint32(RENDER_DEBUG_TEXTURE_SCREEN_DENSITY) << 250.0f;
    const ViewportCamera camera = scene_.camera();
    // The scene's camera differs from the written one, so keeping it can be told apart from
    // restoring it.
    ASSERT_FALSE(camera == y_up_camera);

    ASSERT_TRUE(scene_.restoreState(state));

    EXPECT_TRUE(scene_.camera() == camera);
    EXPECT_EQ(scene_.getRenderDebugMode(), RENDER_DEBUG_TEXTURE_SCREEN_DENSITY);
    EXPECT_EQ(scene_.getLightMeterMaxIntensity(), 250.0f);
    // A state of another kind still changes nothing.
    state[3] = '0';
    // The mode is reset to 0 first so any partial restore would show.
    scene_.setRenderDebugMode(0);
    EXPECT_FALSE(scene_.restoreState(state));
    EXPECT_EQ(scene_.getRenderDebugMode(), 0);
}

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Paint events add 1 to the count; returning false lets the scene still paint.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST_F(ViewportWindowSceneTest, RenderFrame_RepaintsOnlyWhenThePictureChanged)
{
    const Ptr<Node> tree = World::getNodeByName("tree");
    // Cases run in order on the same world and tree, so each starts from the state the earlier
    // ones left: the tree moved after its removal is no longer in the world.
    const struct
    {
        const char *change;
        std::function<void()> apply;
        bool repaints;
    } cases[] = {
        {"nothing", [] {}, false},
        {"camera orbited", [this] { scene_.camera().orbit(10.0, 0.0); }, true},
        {"node selected",
         [&tree] {
             KorvaneEditor::Selection::setSelector(
                 KorvaneEditor::SelectorNodes::createObjectsSelector(Korvane::Vector<Ptr<Node>>{tree}));
         },
         true},
        {"selection set again to the same node",
         [&tree] {
             // A new selector object holding the same node must count as no change and cause no
             // repaint.
             KorvaneEditor::Selection::setSelector(
                 KorvaneEditor::SelectorNodes::createObjectsSelector(Korvane::Vector<Ptr<Node>>{tree}));
         },
         false},
        {"node moved", [&tree] { tree->setPosition(tree->getPosition() + Korvane::Math::dvec3{1.0, 0.0, 0.0}); }, true},
        {"node disabled", [&tree] { tree->setEnabled(false); }, true},
        {"node removed", [&tree] { World::removeNode(tree); }, true},
        {"node out of the world moved", [&tree] { tree->setPosition({5.0, 0.0, 0.0}); }, false},
        {"world closed", [] { World::closeWorld(); }, true},
    };

    PaintCounter counter;
    scene_.installEventFilter(&counter);
    scene_.show();
    // The scene must be shown and exposed for paint events to reach the filter; processEvents then
    // flushes the first paints before counting starts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene_));
    QCoreApplication::processEvents();
    // The count starts from whatever showing produced; each renderFrame must add exactly one, even
    // when nothing repaints.
    quint64 frames = scene_.renderedFrames();
    for (const auto &c : cases) {
        counter.paints = 0;
        c.apply();
        scene_.renderFrame();
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints > 0, c.repaints) << c.change;
        EXPECT_EQ(scene_.renderedFrames(), ++frames) << c.change;
    }
}
