/*
 * Tests of ViewportManager, which creates, shows, hides and closes viewport scenes inside a
 * WindowManager and keeps their layout through IViewportManagerSettings. Each test builds a
 * manager over in-memory settings with makeManager and ends with destroyViewportManager. init
 * opens the stored layout or else a single viewport. postUpdate renders the shown scenes that are
 * not paused and gives the engine the editor camera and player of the current scene. Hover,
 * right-clicks and input are driven with Qt events and checked through the manager's signals.
 */
#include <editor_core/viewports/ViewportManager.h>

#include <editor_core/viewports/IViewportManagerSettings.h>
#include <editor_core/viewports/RenderDebugMode.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using KorvaneEditor::WindowManager;

namespace {

// Settings kept in memory: the stored state outlives the manager that owns the settings.
class MemorySettings final : public IViewportManagerSettings
{
public:
    // Only a pointer to the fixture's state_ is kept, so the stored layout outlives this object
    // that the manager owns, and a second manager reads what the first stored.
    explicit MemorySettings(QByteArray *state)
        : state_(state)
    {
    }

    void setState(const QByteArray &state) override { *state_ = state; }
    QByteArray getState() const override { return *state_; }
    // Nothing but the layout is stored: each getter returns the default it is given, so the
    // manager runs on its own defaults.
    void setValue(const char *, const char *) override {}
    Korvane::String getValue(const char *) const override { return {}; }
    void setWorldViewportText(const char *) override {}
    Korvane::String getWorldViewportText() const override { return {}; }
    void setSnapToGrid(bool) override {}
    bool isSnapToGrid(bool value) const override { return value; }
    void setSnapRotation(bool) override {}
    bool isSnapRotation(bool value) const override { return value; }
    void setSnapScale(bool) override {}
    bool isSnapScale(bool value) const override { return value; }
    void setLocalSpace(bool) override {}
    bool isLocalSpace(bool value) const override { return value; }
    void setShowBounds(bool) override {}
    bool isShowBounds(bool value) const override { return value; }
    void setShowWireframe(bool) override {}
    bool isShowWireframe(bool value) const override { return value; }
    void setShowHelpers(bool) override {}
    bool isShowHelpers(bool value) const override { return value; }
    void setGridStep(float) override {}
    float getGridStep(float value) const override { return value; }
    void setInvertMouseY(bool) override {}
    bool isInvertMouseY(bool value) const override { return value; }
    void setMouseSensitivity(float) override {}
    float getMouseSensitivity(float value) const override { return value; }
    void setShowGrid(bool) override {}
    // Unlike the others, this ignores the default and answers false, so new scenes open with no
    // grid.
    bool isShowGrid(bool) const override { return false; }
    void setShowGizmos(bool) override {}
    bool isShowGizmos(bool value) const override { return value; }
    void setShowIcons(bool) override {}
    bool isShowIcons(bool value) const override { return value; }
    void setShowStatistics(bool) override {}
    bool isShowStatistics(bool value) const override { return value; }
    void setRenderMode(const QString &) override {}
    QString getRenderMode() const override { return {}; }

private:
    QByteArray *state_;
};

class ViewportManagerTest : public ::testing::Test
{
protected:
    // The WindowManager's widget becomes the view's central widget, the area where init opens the
    // first viewport.
    ViewportManagerTest() { view_.setCentralWidget(windows_.widget()); }

    ViewportManager *makeManager()
    {
        // The manager gets new settings over the same state_ each time; view_ fills two arguments
        // and the rest are null.
        return createViewportManager(new MemorySettings(&state_), nullptr, &view_, nullptr, nullptr, nullptr, &view_);
    }

    QStringList visibleNames(const ViewportManager &manager) const
    {
        QStringList names;
        // getScenes(true) gives only the shown scenes, while getScenes(false) also counts hidden
        // ones.
        for (ViewportWindowScene *scene : manager.getScenes(true))
            names.append(scene->getName());
        return names;
    }

    QByteArray state_;
    View view_;
    WindowManager windows_{nullptr};
};

} // namespace

TEST_F(ViewportManagerTest, Init_NothingStored_OpensOneViewportInTheCentralArea)
{
    ViewportManager *manager = makeManager();
    QSignalSpy created(manager, &ViewportManager::viewportCreated);
    // With state_ empty, init makes one scene, announces its name and registers it with
    // WindowManager under that name. Destroying the manager removes it again.
    manager->init();
    ASSERT_EQ(created.count(), 1);
    const QString name = created[0][0].toString();
    EXPECT_EQ(manager->getSceneNames(), QStringList{name});
    ASSERT_TRUE(manager->getScene(name));
    EXPECT_EQ(WindowManager::find(name), manager->getScene(name));
    EXPECT_EQ(manager->getScene(name)->wireframeOptions().grid, false);
    EXPECT_EQ(manager->getScene(QStringLiteral("nothing")), nullptr);
    destroyViewportManager(manager);
    EXPECT_FALSE(WindowManager::contains(name));
}

TEST_F(ViewportManagerTest, ShowHideClose_ScenesComeAndGo)
{
    ViewportManager *manager = makeManager();
    manager->init();
    // An empty name lets the manager pick one; scenes are named viewport_1, viewport_2 and so on.
    ViewportWindowScene *second = manager->showScene(QString(), true);
    ASSERT_TRUE(second);
    EXPECT_EQ(manager->getScenes(false).size(), 2u);

    // The most recently shown scene is hidden but stays among all scenes.
    manager->hideLastScene();
    EXPECT_EQ(visibleNames(*manager), QStringList{QStringLiteral("viewport_1")});
    EXPECT_EQ(manager->getScenes(false).size(), 2u);
    manager->showLastHiddenScene();
    EXPECT_EQ(visibleNames(*manager).size(), 2);

    // A tab the user closes is hidden, and comes back the same way.
    emit windows_.closed(second);
    EXPECT_EQ(visibleNames(*manager), QStringList{QStringLiteral("viewport_1")});
    manager->showLastHiddenScene();
    EXPECT_EQ(visibleNames(*manager).size(), 2);

    // A name freed by closing is used again.
    QSignalSpy destroyed(manager, &ViewportManager::viewportAboutToBeDestroyed);
    // Closing destroys the scene, unlike hiding, and frees viewport_1 for the next new scene.
    manager->closeScene(QStringLiteral("viewport_1"));
    EXPECT_EQ(destroyed.count(), 1);
    EXPECT_EQ(manager->getSceneNames(), QStringList{second->getName()});
    EXPECT_EQ(manager->showScene(QString(), true)->getName(), QStringLiteral("viewport_1"));
    destroyViewportManager(manager);
}

TEST_F(ViewportManagerTest, Shutdown_LayoutComesBackAtTheNextInit)
{
    ViewportManager *manager = makeManager();
    manager->init();
    manager->showScene(QString(), true);
    // viewport_2 gets a debug mode and a turned camera and is hidden before shutdown, so the
    // stored layout has to keep hidden scenes with their mode and camera.
    manager->getScene(QStringLiteral("viewport_2"))->setRenderDebugMode(RENDER_DEBUG_LIGHT_METER);
    manager->getScene(QStringLiteral("viewport_2"))->camera().orbit(33.0, 0.0);
    const double yaw = manager->getScene(QStringLiteral("viewport_2"))->camera().yaw();
    manager->hideLastScene();
    // shutdown leaves the layout in state_ through the settings and removes every scene; the next
    // init reads it back.
    manager->shutdown();
    EXPECT_TRUE(manager->getSceneNames().isEmpty());
    destroyViewportManager(manager);

    manager = makeManager();
    manager->init();
    EXPECT_EQ(manager->getSceneNames(), (QStringList{QStringLiteral("viewport_1"), QStringLiteral("viewport_2")}));
    EXPECT_EQ(visibleNames(*manager), QStringList{QStringLiteral("viewport_1")});
    ViewportWindowScene *restored = manager->getScene(QStringLiteral("viewport_2"));
    EXPECT_EQ(restored->getRenderDebugMode(), RENDER_DEBUG_LIGHT_METER);
    EXPECT_EQ(restored->camera().yaw(), yaw);
    destroyViewportManager(manager);
}

TEST_F(ViewportManagerTest, PostUpdate_PausedOrHiddenScenesSkipFrames)
{
    ViewportManager *manager = makeManager();
    manager->init();
    ViewportWindowScene *first = manager->getScene(QStringLiteral("viewport_1"));
    ViewportWindowScene *second = manager->showScene(QString(), true);
    // Frame counts: this postUpdate renders first and second once each, and nothing renders while
    // paused, including third. After the restart third is hidden, so the last postUpdate brings
    // first and second to 2 and leaves third at 0.
    manager->postUpdate();
    manager->pauseAllViewports();
    manager->postUpdate();
    // A scene opened while paused waits too.
    ViewportWindowScene *third = manager->showScene(QString(), true);
    manager->postUpdate();
    manager->startAllViewports();
    manager->hideLastScene();
    manager->postUpdate();
    EXPECT_EQ(first->renderedFrames(), 2u);
    EXPECT_EQ(second->renderedFrames(), 2u);
    EXPECT_EQ(third->renderedFrames(), 0u);
    destroyViewportManager(manager);
}

// Surfaces of the world that the engine's last frame drew.
int surfacesDrawn()
{
    const uint64_t frame = Korvane::Engine::get()->getFrame();
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
    Korvane::World::getNodes(nodes);
    int drawn = 0;
    for (const Korvane::Ptr<Korvane::Node> &node : nodes) {
        const Korvane::Ptr<Korvane::Object> object{node};
        // The loop runs only while object is non-empty, so a node that gives no Object adds
        // nothing.
        for (int i = 0; object && i < object->getNumSurfaces(); ++i)
            drawn += object->getSurfaceStatFrame(i) == frame;
    }
    return drawn;
}

TEST_F(ViewportManagerTest, PostUpdate_EngineDrawsFromTheInputActiveScene)
{
    testsupport::ProjectFixture::Options options;
    // The engine runs with the software video app given on its command line.
    options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    testsupport::ProjectFixture fixture(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(fixture.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    ViewportManager *manager = makeManager();
    manager->init();
    ViewportWindowScene *first = manager->getScene(QStringLiteral("viewport_1"));
    ViewportWindowScene *second = manager->showScene(QString(), true);
    // Both scenes have the same size and frame the whole world, so they differ only by the pan
    // that follows.
    for (ViewportWindowScene *scene : {first, second}) {
        scene->resize(960, 600);
        scene->frameWorld();
    }
    // The second scene looks far away from the city.
    second->camera().pan(QPointF(-20000.0, 0.0), 600.0);

    // Without a scene taking the keyboard the first shown one gives the camera.
    manager->postUpdate();
    ASSERT_TRUE(Korvane::Render::getEditorCamera());
    EXPECT_EQ(Korvane::Render::getEditorCamera()->getModelview(), first->camera().modelview());
    // The aspect comes from the scene's size: 960 / 600 = 1.6.
    EXPECT_FLOAT_EQ(Korvane::Render::getEditorCamera()->getAspect(), 1.6f);
    fixture.iterate();
    const int seen_by_first = surfacesDrawn();
    EXPECT_GT(seen_by_first, 10);

    // With the second scene taking input, its camera, which looks away from the city, is the one
    // drawn from.
    manager->setInputActive(second);
    manager->postUpdate();
    fixture.iterate();
    EXPECT_LT(surfacesDrawn(), seen_by_first);

    // A hidden scene gives no camera, and no shown scene gives an empty one.
    manager->hideLastScene();
    manager->postUpdate();
    EXPECT_EQ(Korvane::Render::getEditorCamera()->getModelview(), first->camera().modelview());
    manager->hideLastScene();
    manager->postUpdate();
    EXPECT_FALSE(Korvane::Render::getEditorCamera());
    fixture.iterate();
    EXPECT_EQ(surfacesDrawn(), 0);
    destroyViewportManager(manager);
}

// Two Enter events on the same scene announce one change; closing the hovered scene clears it and
// announces again.
TEST_F(ViewportManagerTest, Hover_LastHoveredFollowsAndClearsWhenClosed)
{
    ViewportManager *manager = makeManager();
    manager->init();
    ViewportWindowScene *second = manager->showScene(QString(), true);
    QSignalSpy changed(manager, &ViewportManager::lastHoveredChanged);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(second, &enter);
    QCoreApplication::sendEvent(second, &enter);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(manager->lastHovered(), second);
    manager->closeScene(second->getName());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(manager->lastHovered(), nullptr);
    destroyViewportManager(manager);
}

TEST_F(ViewportManagerTest, CurrentScene_LastHoveredElseFirstShown_EditorPlayerFollowsItsCamera)
{
    ViewportManager *manager = makeManager();
    manager->init();
    ViewportWindowScene *first = manager->getScene(QStringLiteral("viewport_1"));
    ViewportWindowScene *second = manager->showScene(QString(), true);
    // Until another scene is hovered, the current scene is the first shown one.
    EXPECT_EQ(manager->currentScene(), first);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(second, &enter);
    ASSERT_EQ(manager->currentScene(), second);
    manager->postUpdate();
    ASSERT_TRUE(Korvane::Editor::getPlayer());
    EXPECT_EQ(Korvane::Editor::getPlayer().get(), second->getInternalPlayer().get());
    // The engine's editor player is the current scene's own player, and it is kept out of the
    // world.
    EXPECT_FALSE(Korvane::Editor::getPlayer()->isInWorld());

    // An orbit of the viewport camera moves the editor player's camera with it: it stands at
    // the eye and still sees the target straight ahead.
    const Korvane::Math::dvec3 before = Korvane::Editor::getPlayer()->getCamera()->getPosition();
    second->camera().orbit(90.0, 10.0);
    manager->postUpdate();
    const Korvane::Ptr<Korvane::Camera> camera = Korvane::Editor::getPlayer()->getCamera();
    const Korvane::Math::dvec3 eye = second->camera().eye();
    EXPECT_GT(Korvane::Math::length(camera->getPosition() - before), 1.0);
    EXPECT_NEAR(Korvane::Math::length(camera->getPosition() - eye), 0.0, 1e-9);
    // The modelview takes the target into camera space, where a camera looking down its negative z
    // sees it straight ahead, at distance along -z.
    const Korvane::Math::dvec3 target = camera->getModelview() * second->camera().target();
    EXPECT_NEAR(target.x, 0.0, 1e-9);
    EXPECT_NEAR(target.y, 0.0, 1e-9);
    EXPECT_NEAR(target.z, -second->camera().distance(), 1e-9);
    EXPECT_FLOAT_EQ(camera->getFov(), float(second->camera().fov()));

    manager->hideLastScene();
    EXPECT_EQ(manager->currentScene(), first);
    // shutdown also takes the editor player away from the engine.
    manager->shutdown();
    EXPECT_FALSE(Korvane::Editor::getPlayer());
    destroyViewportManager(manager);
}

TEST_F(ViewportManagerTest, RectangleAndInput_ReachEveryScene)
{
    ViewportManager *manager = makeManager();
    manager->init();
    ViewportWindowScene *second = manager->showScene(QString(), true);
    // The setting reaches both the existing scenes and a scene made afterwards.
    manager->enableRectangle(false);
    EXPECT_FALSE(second->isRectangleEnabled());
    EXPECT_FALSE(manager->showScene(QString(), true)->isRectangleEnabled());
    manager->enableRectangle(true);
    EXPECT_TRUE(second->isRectangleEnabled());

    // Only the given scene is marked as taking input, and null clears the mark.
    manager->setInputActive(second);
    EXPECT_TRUE(second->isInputActive());
    EXPECT_FALSE(manager->getScene(QStringLiteral("viewport_1"))->isInputActive());
    manager->setInputActive(nullptr);
    EXPECT_FALSE(second->isInputActive());
    destroyViewportManager(manager);
}

TEST_F(ViewportManagerTest, ContextMenu_AsksForNodeCreationEntries)
{
    ViewportManager *manager = makeManager();
    manager->init();
    ViewportWindowScene *scene = manager->getScene(QStringLiteral("viewport_1"));
    QSignalSpy fill(manager, &ViewportManager::fillNodeCreationMenu);
    // A right-click in a scene asks once for node creation entries and passes the menu to fill as
    // the signal's argument.
    QTest::mouseClick(scene, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_EQ(fill.count(), 1);
    auto *menu = fill[0][0].value<QMenu *>();
    ASSERT_TRUE(menu);
    menu->parentWidget()->close();
    destroyViewportManager(manager);
}
