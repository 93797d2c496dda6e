/*
 * Drives the whole editor through its GUI: each test starts a presenter on a fresh main window and
 * a scratch copy of the Showcase project, then works it through window-manager commands, emitted
 * signals and direct calls to main_loop and save_windows_state. The helpers read the shared
 * globals (depr::g, depr::gui) that start fills in, so they are usable only between start and
 * stop. Tests of persistence call save_windows_state, stop and start again within one test, so
 * state crosses starts only through settings_ and the project's user settings file. Log output is
 * caught by a LogCapture made before start.
 */
#include "PresenterFixture.h"

#include <app/BuildInfo.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/EngineViewportWindow.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/SettingsWindow.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/windows/Constants.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/windows/Workspace.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/RenderAPI.h>

#include <QActionEvent>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Korvane::testing::LogCapture;
using W = wm::WindowManagerPrivate;

// Data-relative path of the sample world; cityGuid looks its GUID up by it, and the title test
// emits it as the moved path.
const QString CITY = QStringLiteral("levels/city.world");

// Where the lines are found in order; npos for the first one missing.
size_t indexOfInOrder(const std::vector<std::string> &lines, const std::vector<const char *> &fragments)
{
    // The scan never moves back: each fragment is searched from the line where the previous one
    // matched, so fragments must appear in order, and two fragments may match the same line. For
    // lines {"a x", "b", "c"} and fragments {"x", "c"} the result is 2; with {"c", "x"} the scan
    // runs past the end and gives npos. No fragments give 0.
    size_t at = 0;
    for (const char *fragment : fragments) {
        while (at < lines.size() && lines[at].find(fragment) == std::string::npos)
            ++at;
        if (at == lines.size())
            return std::string::npos;
    }
    // The index is that of the line the last fragment matched, not the first.
    return at;
}

// Texts of the menu's actions in their order; separators are actions too and appear among them.
QStringList actionTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text());
    return texts;
}

// Takes the Packages menu out of the main menu the moment it is added, as a main menu without
// one would be.
class PackagesMenuRemover : public QObject
{
protected:
    // Installed on the application, the filter sees events of every object; only ActionAdded on a
    // MainMenu is acted on.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ActionAdded && qobject_cast<MainMenu *>(watched)) {
            QAction *action = static_cast<QActionEvent *>(event)->action();
            // Only an action carrying a submenu with exactly the Packages text is removed; other
            // actions pass.
            if (action->menu() && action->text() == QLatin1String(KorvaneEditor::Constants::MM_PACKAGES))
                static_cast<QWidget *>(watched)->removeAction(action);
        }
        // Returning false lets every event, the removed action's one included, go on as usual.
        return false;
    }
};

// Adds helpers over the started editor; those reading globals need start to have run.
class PresenterGuiTest : public presentertest::StartedEditorTest
{
protected:
    void TearDown() override
    {
        // WindowTitle sets the render API override; it is put back to -1 here, before the base
        // class stops the editor, so no override carries into the next test.
        Korvane::testing::setRenderAPI(-1);
        StartedEditorTest::TearDown();
    }

    // Null when the menu bar is not a MainMenu.
    MainMenu *mainMenu() const { return qobject_cast<MainMenu *>(view_->menuBar()); }
    // First descendant of the main window with that object name, or null, also for a tool window
    // not yet made.
    QWidget *window(const char *name) const { return view_->findChild<QWidget *>(QLatin1String(name)); }
    // The pointer-to-member type admits only argument-free members of WindowManagerPrivate, called
    // on the global window manager, which exists only after start.
    static void command(void (W::*signal)()) { (depr::gui.window_manager->*signal)(); }

    // The project's user settings, written before the editor starts and read after it stops.
    QString userProjectFile() const
    {
        // The folder lies under the copy's data folder, so each test begins without one; a failed
        // mkpath is recorded but the path is still returned.
        const QString folder = project_.dataPath() + QStringLiteral(".editor2/settings");
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder + QStringLiteral("/user_project.json");
    }
    void storeLastWorld(const QString &path) const
    {
        // An empty path stores an empty last world, which the third PostInit case expects to open
        // nothing.
        ConfigFile(userProjectFile()).set(QStringLiteral("last_world"), path);
    }

    // Needs the asset manager, so only after start.
    static Korvane::KGUID cityGuid() { return depr::g.asset_manager->asset(CITY).getGUID(); }

    QToolButton *precompileButton() const
    {
        // Matched by visible text among all tool buttons sharing this object name; null if none
        // has it.
        for (QToolButton *button : view_->findChildren<QToolButton *>(QStringLiteral("ToolbarButton"))) {
            if (button->text() == QLatin1String("Precompile All Shaders"))
                return button;
        }
        return nullptr;
    }

    static QString expectedTitle(const QString &world_part, const char *api_part)
    {
        // world_part carries its own separator, e.g. path + " - ", or path + " * - " for a dirty
        // world; %1 takes the renderer part such as " (DX12)" and may be empty, %2 the build
        // revision.
        return world_part + QStringLiteral("KorvaneEditor - 2.19.1%1 (%2 | ver-2.19.1)")
                                .arg(QLatin1String(api_part), QLatin1String(KorvaneEditor::BUILD_REVISION));
    }
};

TEST_F(PresenterGuiTest, Init_GuiThenPluginsLogged_WindowsPublishedAndMenusFilled)
{
    // Made before start so it sees the initialization messages.
    LogCapture log;
    ASSERT_TRUE(start());

    // GUI header and timing, then plugins header and timing, then the overall timing must appear
    // in this order.
    EXPECT_NE(indexOfInOrder(log.texts(Korvane::Log::Message),
                             {"\n---- KorvaneEditor GUI Components ----\n", "KorvaneEditor GUI Components initialization: ",
                              "\n---- KorvaneEditor Plugins ----\n", "KorvaneEditor Plugins initialization: ",
                              "KorvaneEditor initialization: "}),
              std::string::npos);
    // Init publishes these through the shared globals, and the window manager becomes the main
    // window's central widget.
    EXPECT_NE(depr::g.asset_presenter, nullptr);
    EXPECT_NE(depr::g.manipulators, nullptr);
    EXPECT_NE(depr::gui.world_presenter, nullptr);
    EXPECT_NE(depr::gui.main_menu, nullptr);
    EXPECT_NE(depr::gui.settings_window, nullptr);
    EXPECT_NE(depr::gui.impostor_grabber, nullptr);
    EXPECT_NE(depr::gui.light_baking, nullptr);
    EXPECT_EQ(view_->centralWidget(), depr::gui.window_manager);

    QWidget *console = window("console_w");
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->windowTitle(), QStringLiteral("Console"));
    // The console is found both as a child of the main window and among the windows the
    // WindowManager knows by name.
    EXPECT_TRUE(KorvaneEditor::WindowManager::contains(QStringLiteral("console_w")));

    MainMenu *menu = mainMenu();
    ASSERT_NE(menu, nullptr);
    // The Packages menu holds exactly these three items in this order.
    EXPECT_EQ(actionTexts(menu->findMenu(QStringLiteral("Packages"))),
              QStringList({"Import Package", "Export Package", "Cratehold Package History"}));
    // The plugin manager item must be the last of the Windows menu.
    EXPECT_EQ(actionTexts(menu->findMenu(QStringLiteral("Windows"))).last(), QStringLiteral("Editor Plugin Manager"));
    // Without C# components the engine viewport item stays.
    EXPECT_TRUE(menu->findChildren<QAction *>(QStringLiteral("showEngineViewport")).size() == 1);

    const QList<QToolBar *> tool_bars = view_->findChildren<QToolBar *>(QStringLiteral("Tools"));
    // Exactly one toolbar carries this name.
    ASSERT_EQ(tool_bars.size(), 1);
    EXPECT_NE(tool_bars.first()->findChild<QWidget *>(QStringLiteral("light_backing_tool_widget")), nullptr);
    QToolButton *precompile = precompileButton();
    ASSERT_NE(precompile, nullptr);
    EXPECT_TRUE(precompile->isCheckable());
    // The tooltip is HTML; its start, a middle piece and its end are checked separately.
    EXPECT_TRUE(precompile->toolTip().startsWith("<p>Toggles forced compilation of all shaders"));
    EXPECT_TRUE(precompile->toolTip().contains("<font color=\"#ff887f\"><b>WARNING!</b></font> <b>Shader cache"));
    EXPECT_TRUE(precompile->toolTip().endsWith("<b>Create Build</b> tool.</p>"));
}

TEST_F(PresenterGuiTest, CSharpComponents_NoEngineViewportItem)
{
    // Run before start so init reads the changed project; its ASSERTs only end the helper, not the
    // test.
    project_.enableCSharpComponents();
    ASSERT_TRUE(start());
    EXPECT_TRUE(mainMenu()->findChildren<QAction *>(QStringLiteral("showEngineViewport")).isEmpty());
}

TEST_F(PresenterGuiTest, WindowCommands_EachShowsAHiddenWindowAndHidesAShownOne)
{
    ASSERT_TRUE(start());
    const struct
    {
        void (W::*command)();
        const char *window;
    } toggles[] = {
        {&W::toggleSettings, "settings_window"},
        {&W::toggleNodes, "nodes_w"},
        {&W::toggleMaterials, "materials_w"},
        {&W::toggleProperties, "properties_w"},
        {&W::toggleConsole, "console_w"},
        {&W::toggleImpostorGrabber, "ImpostorGrabberWindow"},
        {&W::toggleRandomizer, "RandomizerWidget"},
        {&W::toggleBatchRename, "batch_renamer"},
        {&W::toggleLightBaking, "light_baking"},
        {&W::toggleAbout, "AboutWindow"},
        {&W::toggleTracker, "Tracker"},
        {&W::toggleCleaner, "CleanerWindow"},
        {&W::toggleVideoGrabber, "VideoGrabberForm"},
        {&W::toggleContentProfiler, "ContentProfiler"},
        {&W::toggleAssembly, "AssemblyWindow"},
    };
    for (const auto &toggle : toggles) {
        SCOPED_TRACE(toggle.window);
        QWidget *widget = window(toggle.window);
        ASSERT_NE(widget, nullptr);
        // Each command runs twice, so every window ends in its starting state whether it began
        // shown or hidden.
        const bool shown = widget->isVisible();
        command(toggle.command);
        EXPECT_EQ(widget->isVisible(), !shown);
        command(toggle.command);
        EXPECT_EQ(widget->isVisible(), shown);
    }

    // No command reaches these two: the meta-object does.
    QWidget *tracker = window("Tracker");
    // invokeMethod finds the method by name and returns false if no invokable of that name exists.
    ASSERT_TRUE(QMetaObject::invokeMethod(presenter_.get(), "showTracker"));
    EXPECT_TRUE(tracker->isVisible());
    ASSERT_TRUE(QMetaObject::invokeMethod(presenter_.get(), "closeTracker"));
    EXPECT_FALSE(tracker->isVisible());
}

TEST_F(PresenterGuiTest, ViewportBrowserAndHelpCommands_AddShowAndHide)
{
    ASSERT_TRUE(start());
    ViewportManager *viewports = depr::gui.viewports;
    // Counts are taken relative to the start, so the test holds however many viewports the layout
    // opens with.
    const int scenes = viewports->getSceneNames().size();
    const int visible = int(viewports->getScenes(true).size());
    command(&W::addEditorViewport);
    EXPECT_EQ(viewports->getSceneNames().size(), scenes + 1);
    EXPECT_EQ(int(viewports->getScenes(true).size()), visible + 1);
    // getScenes(true) drops by one on hide while getSceneNames is not rechecked.
    command(&W::hideEditorViewport);
    EXPECT_EQ(int(viewports->getScenes(true).size()), visible);
    command(&W::showEditorViewport);
    EXPECT_EQ(int(viewports->getScenes(true).size()), visible + 1);

    const size_t browsers = depr::g.asset_presenter->getAssetBrowsersIds().size();
    command(&W::addAssetBrowser);
    EXPECT_EQ(depr::g.asset_presenter->getAssetBrowsersIds().size(), browsers + 1);

    // The toggle must leave the saved window state byte for byte unchanged.
    const QByteArray layout = depr::gui.window_manager->saveState().toByteArray();
    command(&W::toggleTerravok);
    EXPECT_EQ(depr::gui.window_manager->saveState().toByteArray(), layout);

    QWidget *help = window("HelpWindow");
    ASSERT_NE(help, nullptr);
    // Hidden first, so openHelp has to show it rather than find it shown.
    help->hide();
    command(&W::openHelp);
    EXPECT_TRUE(help->isVisible());
}

TEST_F(PresenterGuiTest, EngineAndEditorViewportCommands_FocusUntrackedWhileTheWindowIsMade)
{
    ASSERT_TRUE(start());
    auto *proxy = dynamic_cast<SystemProxyQt *>(Korvane::Engine::get()->getSystemProxy());
    ASSERT_NE(proxy, nullptr);
    std::vector<bool> tracked_while_made;
    // Records track_focus at the moment each window is made; both values must be false, while it
    // is true again after each command.
    const auto record = [&tracked_while_made, proxy] { tracked_while_made.push_back(proxy->track_focus); };
    QObject::connect(proxy, &SystemProxyQt::engineViewportWindowToggled, proxy, record);
    QObject::connect(depr::gui.viewports, &ViewportManager::viewportCreated, proxy, record);

    command(&W::toggleEngineViewport);
    EXPECT_TRUE(proxy->isEngineViewportWindowShown());
    EXPECT_TRUE(proxy->track_focus);
    command(&W::addEditorViewport);
    EXPECT_TRUE(proxy->track_focus);
    EXPECT_EQ(tracked_while_made, (std::vector<bool>{false, false}));

    // Focus reaches the engine again afterwards.
    const int gained = proxy->focusGainedCount();
    // A focus gain still counts once after both windows were made.
    proxy->focusGained();
    EXPECT_EQ(proxy->focusGainedCount(), gained + 1);
}

// The engine viewport window shows the engine's picture of the editor camera's view of the open
// world, rendered at the window's size when the view or the world changed and not otherwise, so
// that a shown window idles like the rest of the editor. Without a world it shows its note and
// nothing is rendered for it, nor once it is hidden.
TEST_F(PresenterGuiTest, EngineViewport_RenderedWhenTheViewOrTheWorldChanged_NoteWithoutAWorld)
{
    // -video_app software comes after the fixture's null option; the picture checks below need
    // real rendering.
    ASSERT_TRUE(start({QStringLiteral("-video_app"), QStringLiteral("software")}));
    auto *proxy = dynamic_cast<SystemProxyQt *>(Korvane::Engine::get()->getSystemProxy());
    ASSERT_NE(proxy, nullptr);
    // A frame before the command proves nothing is made on frames alone.
    presenter_->main_loop();
    EXPECT_EQ(proxy->engineViewportWindow(), nullptr) << "nothing is made before it is asked for";

    command(&W::toggleEngineViewport);
    EngineViewportWindow *window = proxy->engineViewportWindow();
    ASSERT_NE(window, nullptr);
    window->resize(320, 180);
    // The resize event is delivered before the frames that render.
    QCoreApplication::processEvents();
    presenter_->main_loop();
    presenter_->main_loop();
    EXPECT_TRUE(window->picture().isNull()) << "no world: the note, and no picture";

    // Needs the asset manager of the started editor.
    ASSERT_TRUE(depr::g.world_controls->openWorld(cityGuid()));
    // The second frame draws from the camera the world was framed in: the engine gets the
    // editor camera at the end of a frame.
    presenter_->main_loop();
    presenter_->main_loop();
    const QImage picture = window->picture();
    ASSERT_EQ(picture.size(), window->renderSize());
    std::set<QRgb> colours;
    // Every fourth pixel in both directions: a 320 by 180 picture gives 80 times 45 samples, and
    // more than five distinct colours rule out a flat fill.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 5u) << "the city, not one flat colour";

    // Whether the next two frames brought a picture of their own.
    const auto renderedAnew = [&] {
        // cacheKey changes when the image data is replaced, so equal keys mean the same picture
        // was kept.
        const qint64 before = window->picture().cacheKey();
        presenter_->main_loop();
        presenter_->main_loop();
        return window->picture().cacheKey() != before;
    };
    EXPECT_FALSE(renderedAnew()) << "nothing changed";
    depr::gui.viewports->currentScene()->camera().orbit(15.0, 0.0);
    EXPECT_TRUE(renderedAnew()) << "the camera moved";
    // Right after a render nothing changed, so no new picture.
    EXPECT_FALSE(renderedAnew());
    Korvane::Ptr<Korvane::Node> tree = Korvane::World::getNodeByName("tree");
    ASSERT_TRUE(tree);
    tree->setPosition(tree->getPosition() + Korvane::Math::dvec3{1.0, 0.0, 0.0});
    EXPECT_TRUE(renderedAnew()) << "a node moved";
    // Checked before the static_cast, which would be undefined on another node type.
    ASSERT_TRUE(Korvane::ObjectMesh::convertible(tree.get()));
    static_cast<Korvane::ObjectMesh *>(tree.get())->setEnabled(false, 0);
    EXPECT_TRUE(renderedAnew()) << "a surface was switched off";
    window->resize(200, 100);
    QCoreApplication::processEvents();
    // One frame after the resize already brings the picture to the new render size.
    presenter_->main_loop();
    EXPECT_EQ(window->picture().size(), window->renderSize()) << "the window's size changed";
    EXPECT_FALSE(renderedAnew());

    depr::g.world_controls->closeWorld();
    presenter_->main_loop();
    EXPECT_TRUE(window->picture().isNull()) << "the world closed: the note again";

    ASSERT_TRUE(depr::g.world_controls->openWorld(cityGuid()));
    command(&W::toggleEngineViewport);
    presenter_->main_loop();
    // The world is open, so only the hidden window explains the absent picture.
    EXPECT_TRUE(window->picture().isNull()) << "nothing is rendered for a hidden window";
    command(&W::toggleEngineViewport);
    presenter_->main_loop();
    // One frame after showing it again suffices.
    EXPECT_FALSE(window->picture().isNull()) << "shown again: rendered at once";
}

TEST_F(PresenterGuiTest, MaterialGraphWindows_PauseViewports_RememberedPerProject)
{
    const Korvane::KGUID graph = presentertest::showcase("b023"); // materials/glass.mgraph
    // Stored before start, so init reopens the graph's window from this list.
    ConfigFile(userProjectFile())
        .set(QStringLiteral("material_graph_windows"), QStringList{QString::fromLatin1(graph.makeString().get())});
    ASSERT_TRUE(start());
    MaterialEditor::UIMatGraphManager *windows = MaterialEditor::UIMatGraphManager::get();
    EXPECT_TRUE(MaterialGraph::MatGraphManager::get()->isPostInitialized());
    ASSERT_EQ(windows->openWindows().size(), 1);
    EXPECT_EQ(windows->openWindows()[0], graph);
    EXPECT_NE(windows->window(graph), nullptr);

    // The window manager pauses and resumes the editor viewports through this call.
    windows->setViewportsPaused(true);
    EXPECT_TRUE(depr::gui.viewports->isPaused());
    windows->setViewportsPaused(false);
    EXPECT_FALSE(depr::gui.viewports->isPaused());

    // The graph went, and its window with it: the next start reopens nothing.
    windows->graphRemoved(graph);
    // Writes the open windows list; stop follows, and the file is read after the editor is gone.
    presenter_->save_windows_state();
    stop();
    EXPECT_EQ(ConfigFile(userProjectFile()).getVariant(QStringLiteral("material_graph_windows")).toStringList(),
              QStringList());
}

TEST_F(PresenterGuiTest, WindowsLayout_ResetToOneViewportAndBrowser_SavedLayoutBackAtTheNextStart)
{
    // The docks of the left column from the top down.
    const auto left_column = [this] {
        // Pending layout events run first so dock positions are current.
        QCoreApplication::processEvents();
        QList<QDockWidget *> docks;
        for (QDockWidget *dock : view_->findChildren<QDockWidget *>())
            if (view_->dockWidgetArea(dock) == Qt::LeftDockWidgetArea && dock->isVisible() && !dock->isFloating())
                docks.append(dock);
        // Sorted by y to read the column top-down.
        std::sort(docks.begin(), docks.end(), [](QDockWidget *a, QDockWidget *b) { return a->y() < b->y(); });
        QStringList names;
        for (QDockWidget *dock : docks)
            names.append(dock->objectName());
        // A joined string makes a readable failure message.
        return names.join(' ').toStdString();
    };
    ASSERT_TRUE(start());
    const std::string first_start = left_column();
    command(&W::addEditorViewport);
    command(&W::addAssetBrowser);
    // A changed size, so the reset's return to the default geometry can be seen.
    view_->resize(640, 480);
    command(&W::resetWindowsLayout);
    // The reset makes a new asset browser; the column is the first start's all the same.
    EXPECT_EQ(left_column(), first_start);
    EXPECT_EQ(depr::gui.viewports->getSceneNames().size(), 1);
    EXPECT_EQ(depr::g.asset_presenter->getAssetBrowsersIds().size(), 1u);
    // A fresh View restored to the default geometry gives the expected size without fixed numbers.
    View defaults;
    defaults.restoreGeometry(workspace::getDefaultMainWindowGeometry());
    EXPECT_EQ(view_->size(), defaults.size());

    command(&W::toggleConsole);
    ASSERT_FALSE(window("console_w")->isVisible());
    // The layout and geometry land in settings_, a fixture member that outlives stop.
    presenter_->save_windows_state();
    EXPECT_TRUE(settings_.windows().layout.exists());
    EXPECT_TRUE(settings_.windows().mainWindowGeometry.exists());
    stop();

    // The second start restores the saved layout, the hidden console included.
    ASSERT_TRUE(start());
    EXPECT_FALSE(window("console_w")->isVisible());
}

TEST_F(PresenterGuiTest, SeldomOpenedToolWindows_WidgetsAtTheFirstShow_ALayoutThatHadThemOpenBringsThemBack)
{
    // These windows start empty and are filled at their first show.
    const char *const names[] = {"VideoGrabberForm", "RandomizerWidget", "CleanerWindow", "AboutWindow"};
    ASSERT_TRUE(start());
    for (const char *name : names) {
        SCOPED_TRACE(name);
        ASSERT_NE(window(name), nullptr);
        EXPECT_FALSE(window(name)->isVisible());
        EXPECT_TRUE(window(name)->findChildren<QWidget *>().isEmpty());
    }
    command(&W::toggleVideoGrabber);
    command(&W::toggleRandomizer);
    // 60 larger each way than the first size, so a restored size can be told apart.
    const QSize chosen = window("VideoGrabberForm")->size() + QSize(60, 60);
    window("VideoGrabberForm")->resize(chosen);
    presenter_->save_windows_state();
    stop();

    ASSERT_TRUE(start());
    QWidget *grabber = window("VideoGrabberForm");
    EXPECT_TRUE(grabber->isVisible());
    EXPECT_EQ(grabber->size(), chosen) << "the form does not undo the restored size";
    EXPECT_NE(grabber->findChild<QWidget *>(QStringLiteral("fps_le")), nullptr);
    EXPECT_TRUE(window("RandomizerWidget")->isVisible());
    EXPECT_NE(window("RandomizerWidget")->findChild<QWidget *>(QStringLiteral("button_replace")), nullptr);
    // The cleaner was never shown, so it is still not filled after the restart.
    EXPECT_TRUE(window("CleanerWindow")->findChildren<QWidget *>().isEmpty());
}

// Every tool window opens whole: at the size its form gives it, else at its layout's size hint
// as far as the screen allows (Qt gives a window at most two thirds of it at its first show),
// and never with a field hidden beside a scroll area's edge. So at the first start, and at the
// next one after a start that never showed it; a size the user gives it is its size at the
// start after.
TEST_F(PresenterGuiTest, ToolWindows_OpenWholeAtTheFirstAndTheNextStart_KeepTheUsersSize)
{
    const struct
    {
        void (W::*command)();
        const char *window;
        // E.g. {0, 500}: width from the layout, height 500; an empty size takes both from the
        // layout.
        QSize form_size;  // a dimension of 0 comes from the layout
    } tools[] = {
        {&W::toggleSettings, "settings_window", {560, 420}},
        {&W::toggleImpostorGrabber, "ImpostorGrabberWindow", {0, 500}},
        {&W::toggleRandomizer, "RandomizerWidget", {424, 573}},
        {&W::toggleLightBaking, "light_baking", {}},
        {&W::toggleTracker, "Tracker", {}},
        {&W::toggleCleaner, "CleanerWindow", {500, 0}},
        {&W::toggleVideoGrabber, "VideoGrabberForm", {286, 460}},
        {&W::toggleContentProfiler, "ContentProfiler", {}},
        {&W::toggleAssembly, "AssemblyWindow", {600, 800}},
    };
    // Overwritten by each pass of openEach; the final check uses the last pass's sizes.
    std::map<std::string, QSize> chosen;
    const auto openEach = [&] {
        for (const auto &tool : tools) {
            SCOPED_TRACE(tool.window);
            QWidget *widget = window(tool.window);
            ASSERT_NE(widget, nullptr);
            command(tool.command);
            QCoreApplication::processEvents();
            ASSERT_TRUE(widget->isVisible());
            // E.g. an available 1920 by 1080 gives at most 1280 by 720.
            const QSize screen = widget->screen()->availableGeometry().size() * 2 / 3;
            const QSize hint = widget->sizeHint().boundedTo(screen);
            // Per dimension the form size if above 0, else the bounded hint, then grown to the
            // minimum size hint; for {0, 500} with a minimum of 300 by 600 the height wanted is
            // 600.
            const QSize wanted = QSize(tool.form_size.width() > 0 ? tool.form_size.width() : hint.width(),
                                       tool.form_size.height() > 0 ? tool.form_size.height() : hint.height())
                                     .expandedTo(widget->minimumSizeHint());
            EXPECT_GE(widget->width(), wanted.width());
            EXPECT_GE(widget->height(), wanted.height());
            for (const QScrollArea *area : widget->findChildren<QScrollArea *>()) {
                if (area->isVisible() && area->widgetResizable() && area->widget()) {
                    // A resizable scroll area's content must not be wider than its viewport, or a
                    // field sits hidden past the edge.
                    EXPECT_LE(area->widget()->width(), area->viewport()->width()) << area->objectName().toStdString();
                }
            }
            // Each window is enlarged by 40 by 30, remembered and hidden again.
            chosen[tool.window] = widget->size() + QSize(40, 30);
            widget->resize(chosen[tool.window]);
            command(tool.command);
        }
    };
    // The layout is saved as the editor saves it at its end, before any tool window is shown.
    ASSERT_TRUE(start());
    // Saved before any tool window was shown, so the next start restores a layout that never
    // showed them.
    presenter_->save_windows_state();
    openEach();
    stop();
    ASSERT_TRUE(start());
    openEach();
    // Saved after the second pass, so the third start restores the sizes set there.
    presenter_->save_windows_state();
    stop();

    ASSERT_TRUE(start());
    for (const auto &tool : tools) {
        SCOPED_TRACE(tool.window);
        command(tool.command);
        // Each window shows at the size given to it in the second pass.
        EXPECT_EQ(window(tool.window)->size(), chosen[tool.window]);
    }
}

TEST_F(PresenterGuiTest, WindowTitle_RendererRevisionAndTheOpenWorldsPathAndMark)
{
    ASSERT_TRUE(start());
    EditorLogic *logic = depr::g.editor;
    const struct
    {
        int api;
        const char *part;
    } apis[] = {{1, " (DX11)"}, {2, " (DX12)"}, {3, " (Vulkan)"}, {0, ""}, {7, ""}};
    for (const auto &api : apis) {
        Korvane::testing::setRenderAPI(api.api);
        // The signal refreshes the title with no world open, under each render API value.
        emit logic->onWorldShutdown();
        // 1, 2 and 3 add their part; 0 and 7 add none.
        EXPECT_EQ(view_->windowTitle(), expectedTitle(QString(), api.part)) << api.api;
    }

    Korvane::testing::setRenderAPI(2);
    ASSERT_TRUE(depr::g.world_controls->openWorld(cityGuid()));
    const QString path = QString::fromUtf8(Korvane::World::getPath());
    EXPECT_EQ(view_->windowTitle(), expectedTitle(path + " - ", " (DX12)"));
    depr::g.world_controls->setWorldDirty(true);
    // A dirty world adds " *" after its path.
    EXPECT_EQ(view_->windowTitle(), expectedTitle(path + " * - ", " (DX12)"));

    // Only a moved world asset refreshes the title.
    view_->setWindowTitle(QStringLiteral("untouched"));
    // Moved is emitted for the first asset whose type is not 18 only; with no such asset nothing
    // is emitted.
    for (const as::Asset &asset : depr::g.asset_manager->assets()) {
        if (asset.getType() != 18) {
            emit depr::g.asset_manager->moved(asset.getGUID(), QString());
            break;
        }
    }
    EXPECT_EQ(view_->windowTitle(), QStringLiteral("untouched"));
    emit depr::g.asset_manager->moved(cityGuid(), CITY);
    // The city's move refreshes the title, keeping the dirty mark.
    EXPECT_EQ(view_->windowTitle(), expectedTitle(path + " * - ", " (DX12)"));
}

TEST_F(PresenterGuiTest, PostInit_LastWorldReopenedOnlyOnRequest_RequestUsedUp)
{
    const struct
    {
        bool reopen;
        QString last_world;
        bool opened;
    } cases[] = {{true, CITY, true}, {false, CITY, false}, {true, QString(), false}};
    // Each case runs a full start and stop; after the last stop presenter_ is empty, so TearDown
    // does not stop again.
    for (const auto &reopen : cases) {
        SCOPED_TRACE(reopen.reopen);
        SCOPED_TRACE(reopen.last_world.toStdString());
        storeLastWorld(reopen.last_world);
        settings_.editor().reopenLastWorld.set(reopen.reopen);
        ASSERT_TRUE(start());
        EXPECT_EQ(Korvane::World::isLoaded(), reopen.opened);
        // The default true is returned only if the value is missing, so false proves the request
        // was used up.
        EXPECT_FALSE(settings_.editor().reopenLastWorld.getBool(true));
        // The settings window, built before the request was used up, shows it used up.
        ASSERT_TRUE(depr::gui.settings_window);
        const auto *box = depr::gui.settings_window->findChild<QCheckBox *>(settings_.editor().reopenLastWorld.key);
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->isChecked());
        stop();
    }
}

TEST_F(PresenterGuiTest, ActivatedWorldAsset_Opened)
{
    ASSERT_TRUE(start());
    ASSERT_FALSE(Korvane::World::isLoaded());
    emit depr::g.asset_presenter->activateAsset(cityGuid());
    EXPECT_TRUE(Korvane::World::isLoaded());
}

TEST_F(PresenterGuiTest, PrecompileButton_WritesTheFlag_FollowsItWithoutEcho)
{
    ASSERT_TRUE(start());
    QToolButton *button = precompileButton();
    ASSERT_NE(button, nullptr);
    // The test reads and writes the flag through this object.
    const ConfigParameter flag = settings_.editor().precompileAllShaders;
    emit depr::g.editor->onUpdate();
    // One update syncs the button to the flag.
    EXPECT_EQ(button->isChecked(), flag.getBool(true));

    button->toggle();
    // The default is the opposite of the button's state, so a match proves the flag was written
    // and no default returned.
    EXPECT_EQ(flag.getBool(!button->isChecked()), button->isChecked());

    // The flag is flipped behind the button.
    flag.set(!button->isChecked());
    QSignalSpy toggled(button, &QToolButton::toggled);
    emit depr::g.editor->onUpdate();
    EXPECT_EQ(button->isChecked(), flag.getBool(!button->isChecked()));
    // The button follows the flag without emitting toggled.
    EXPECT_EQ(toggled.count(), 0);
}

TEST_F(PresenterGuiTest, NoWindowsMenu_SoftAssertion_NoPluginsTimingLine_StartEnds)
{
    LogCapture log;
    // At the plugins header, between the GUI step and the plugins step, the Windows menu is
    // deleted.
    const int listener = Korvane::Log::addListener([this](Korvane::Log::Level, const char *text) {
        if (std::strstr(text, "---- KorvaneEditor Plugins ----"))
            delete mainMenu()->findMenu(QStringLiteral("Windows"));
    });
    const bool started = start();
    // Removed before the assertion so the listener never outlives this test.
    Korvane::Log::removeListener(listener);
    ASSERT_TRUE(started);

    EXPECT_TRUE(log.contains("SOFT ASSERT: menu ("));
    EXPECT_TRUE(log.contains("PresenterPlugins.cpp"));
    EXPECT_TRUE(log.contains("\n---- KorvaneEditor Plugins ----\n"));
    // The plugins step logs no timing line, yet the overall one follows.
    EXPECT_FALSE(log.contains("KorvaneEditor Plugins initialization: "));
    EXPECT_TRUE(log.contains("KorvaneEditor initialization: "));
}

TEST_F(PresenterGuiTest, NoPackagesMenu_SoftAssertion_StartEnds)
{
    LogCapture log;
    PackagesMenuRemover remover;
    // The filter is installed for the start only.
    qApp->installEventFilter(&remover);
    const bool started = start();
    qApp->removeEventFilter(&remover);
    ASSERT_TRUE(started);

    // Removed as soon as it was added, so the start carried on without it.
    EXPECT_EQ(mainMenu()->findMenu(QStringLiteral("Packages")), nullptr);
    EXPECT_TRUE(log.contains("SOFT ASSERT: menu ("));
    EXPECT_TRUE(log.contains("PresenterGui.cpp"));
    EXPECT_TRUE(log.contains("KorvaneEditor GUI Components initialization: "));
}

} // namespace
