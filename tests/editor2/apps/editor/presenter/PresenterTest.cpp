/*
 * Tests that drive the editor presenter through the fixture's start() and stop(). They check the
 * ordered log line of each start-up phase, the editor globals that are filled and then cleared,
 * and the splash texts. They also cover how the frame tick reacts to loop and application states,
 * the tooltip hook, and how asset manager signals reach the C# and material graph managers. Most
 * tests use PresenterTest, whose TearDown drops any forced application state. The two splash tests
 * at the end use no fixture and build their own SplashWidget in the global g_splash.
 */
#include "PresenterFixture.h"

#include <app/Application.h>
#include <presenter/ApplicationState.h>
#include <presenter/Splash.h>
#include <splash/SplashWidget.h>

#include <testsupport/ScriptedDialogs.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ProgressFormatter.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/reflection/ReflectedType.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLoadingScreen.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneNode.h>
#include <korvane/testing/EngineWork.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/ThreadStart.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Korvane::testing::LogCapture;

// The services the auxiliary systems publish in the editor globals.
std::vector<const void *> auxiliaryServices()
{
    // The pointers become const void * so that services of unrelated types fit one vector. Only
    // whether each one is null is ever checked. The list holds thirteen entries.
    return {depr::g.cs_manager,       depr::g.frame_thread_manager, depr::g.shortcut_manager,
            depr::g.clipboard,        depr::g.node_controls,        depr::g.world_controls,
            depr::g.render_controls,  depr::g.editor_shortcuts,     depr::g.node_refs_controls,
            depr::g.cluster_controls, depr::g.thumbnails,           depr::g.runtime_model,
            depr::gui.curve_editor};
}

// Every field the presenter fills, to check that the shutdown left none behind.
std::vector<const void *> editorGlobals()
{
    // The globals are read at call time, so a call made after stop() sees the values the shutdown
    // left. Calling it once before stop() and keeping the result would check nothing.
    std::vector<const void *> fields = {depr::g.editor,   depr::g.property_notifier, depr::g.asset_manager,
                                        depr::g.settings, depr::gui.window_manager,  depr::gui.main_menu};
    for (const void *service : auxiliaryServices())
        fields.push_back(service);
    return fields;
}

// Counts the entries that are not null. When every auxiliary service is published, the result
// equals auxiliaryServices().size(), which is 13.
int countSet(const std::vector<const void *> &fields)
{
    return int(std::count_if(fields.begin(), fields.end(), [](const void *field) { return field != nullptr; }));
}

// The presenter started as in the other presenter tests, with the application state left to Qt
// again at the end.
class PresenterTest : public presentertest::StartedEditorTest
{
protected:
    // Runs for every test, including those that never force a state, so the next test reads Qt's
    // own application state. The override is cleared before the base teardown runs.
    void TearDown() override
    {
        KorvaneEditor::testing::overrideApplicationState(std::nullopt);
        StartedEditorTest::TearDown();
    }
    // The static_cast relies on the engine holding a SystemProxyQt. It is only usable between
    // start() and stop(), while Engine::get() exists.
    SystemProxyQt *proxy() const { return static_cast<SystemProxyQt *>(Korvane::Engine::get()->getSystemProxy()); }
};

// rfind(prefix, 0) only matches at position 0, so this finds the first line at or after from that
// begins with prefix. For lines {"a", "Binary: Linux x"} and prefix "Binary: ", from 0 gives 1 and
// from 2 gives npos.
size_t indexOf(const std::vector<std::string> &lines, const std::string &prefix, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0)
            return i;
    }
    return std::string::npos;
}

// Every detail line the splash showed long enough for one event to pass, in order.
class SplashDetails : public QObject
{
public:
    // The filter sits on qApp, so it sees events sent to any object. The destructor removes it, so
    // this object must not outlive qApp.
    SplashDetails() { qApp->installEventFilter(this); }
    ~SplashDetails() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    // Samples the splash on every event but appends only when the detail text differs from the
    // last entry, so a text held across many events is recorded once. Returning false lets every
    // event go on to its target.
    bool eventFilter(QObject *, QEvent *) override
    {
        if (g_splash && (texts.isEmpty() || texts.last() != g_splash->detailText()))
            texts.append(g_splash->detailText());
        return false;
    }
};

TEST_F(PresenterTest, Init_PhasesLoggedInOrderWithTimings_MainWindowShown_ShutdownClearsEveryGlobal)
{
    LogCapture log;
    SplashDetails details;
    QElapsedTimer clock;
    clock.start();
    // start() reports failure through its result; ASSERT ends the test there.
    ASSERT_TRUE(start());
    // The figure people feel: from the start to a main window ready for work.
    RecordProperty("start_to_main_window_ms", int(clock.elapsed()));

    // Only Message-level lines are matched against the phases.
    const std::vector<std::string> lines = log.texts(Korvane::Log::Message);
    // Each entry is a prefix that must begin some log line, and the entries must appear in this
    // order.
    const char *const phases[] = {"---- KorvaneEditor ----\n",
                                  "Version: 2.19.0.3 ver-2.19.1-",
                                  "Binary: Linux ",
                                  // The steps before the banner, so that the lines add up to the start.
                                  "KorvaneEditor Process start: ",
                                  "KorvaneEditor Splash initialization: ",
                                  "KorvaneEditor Engine initialization: ",
                                  "\n---- KorvaneEditor Material Editor ----\n",
                                  "KorvaneEditor Material Editor initialization: ",
                                  "\n---- KorvaneEditor Asset Manager ----\n",
                                  "KorvaneEditor Asset Manager initialization: Assets ",
                                  "\n---- KorvaneEditor Auxiliary Systems ----\n",
                                  "KorvaneEditor Auxiliary Systems initialization: ",
                                  "\n---- KorvaneEditor GUI Components ----\n",
                                  "KorvaneEditor GUI Components initialization: ",
                                  "KorvaneEditor Post-initialization: ",
                                  "KorvaneEditor Main window initialization: ",
                                  "KorvaneEditor initialization: "};
    size_t at = 0;
    // Each search starts at the previous match, inclusive. This enforces the order without
    // requiring the lines to be adjacent.
    for (const char *phase : phases) {
        at = indexOf(lines, phase, at);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << phase;
    }
    // The loop above already found this line, so the index here is not npos.
    const std::string &assets = lines[indexOf(lines, "KorvaneEditor Asset Manager initialization: ")];
    // The asset line must not report zero assets, and it must carry both a time and a size.
    EXPECT_EQ(assets.find("Assets 0 "), std::string::npos) << assets;
    EXPECT_NE(assets.find("(Time: "), std::string::npos) << assets;
    EXPECT_NE(assets.find(", Size: "), std::string::npos) << assets;
    // The line ends with a closing parenthesis and a blank line. The prefix guarantees at least
    // three characters, so substr is in range.
    EXPECT_EQ(assets.substr(assets.size() - 3), ")\n\n");

    // By the end of a successful start the splash is deleted and the global reset.
    EXPECT_EQ(g_splash, nullptr);
    // The project's first index is one word on the splash, as the asset manager reports it.
    EXPECT_TRUE(details.texts.contains(QStringLiteral("Indexing..."))) << details.texts.join('|').toStdString();
    // The word must not be doubled, as in a prefix added twice.
    for (const QString &detail : details.texts)
        EXPECT_FALSE(detail.startsWith(QStringLiteral("Indexing Indexing"))) << detail.toStdString();
    EXPECT_TRUE(view_->isVisible());
    EXPECT_TRUE(presenter_->isFrameTimerActive());
    // The streamed message is only built when the check fails, that is, when the vector has at
    // least one entry.
    EXPECT_TRUE(log.texts(Korvane::Log::Error).empty()) << log.texts(Korvane::Log::Error).front();
    // The presenter registers what the signals and variants carry; this program's main leaves
    // it to it, as the editor's entry does.
    for (const char *type : {"Korvane::KGUID", "Korvane::String", "Korvane::Vector<Korvane::KGUID>", "as::Asset",
                             "as::FileInfo", "tbb::JobPtr", "deps::NodeDependenciesHierarchy",
                             "KorvaneEditor::PluginInfo*", "QAction*", "QMenu*", "ViewportWindowScene*",
                             "as::ActionType", "Qt::ApplicationState"})
        EXPECT_NE(QMetaType::type(type), QMetaType::UnknownType) << type;
    // The presenter publishes these three globals during the start.
    EXPECT_NE(depr::g.editor, nullptr);
    EXPECT_NE(depr::g.asset_manager, nullptr);
    EXPECT_NE(depr::g.property_notifier, nullptr);
    EXPECT_TRUE(MaterialGraph::MatGraphManager::get()->isInitialized());
    // Neither console command is registered once the editor has started.
    EXPECT_FALSE(Korvane::Console::isCommand("quit"));
    EXPECT_FALSE(Korvane::Console::isCommand("editor_reload"));
    // The node icons of the engine's visualizer are on, without a warning about its variables.
    EXPECT_EQ(Korvane::Console::getInt("show_visualizer"), 1);
    EXPECT_EQ(Korvane::Console::getInt("visualizer_fix_flicker"), 1);
    for (const std::string &warning : log.texts(Korvane::Log::Warning))
        EXPECT_EQ(warning.find("visualizer"), std::string::npos) << warning;
    // With nothing modified, the presenter allows the window to close.
    EXPECT_TRUE(presenter_->can_close());

    // After stop, editorGlobals() is read again and every field must be null.
    stop();
    for (const void *field : editorGlobals())
        EXPECT_EQ(field, nullptr);
    // The shutdown also tears down the engine and both material graph singletons.
    EXPECT_FALSE(Korvane::Engine::isInitialized());
    EXPECT_FALSE(MaterialGraph::MatGraphManager::hasInstance());
    EXPECT_FALSE(MaterialEditor::UIMatGraphManager::hasInstance());
}

// The help window is no part of what the editor needs to be ready: it opens over the main
// window once the start is over and that window is on screen.
TEST_F(PresenterTest, HelpWindow_OpensOverTheMainWindowAfterTheStart)
{
    LogCapture log;
    // For each Show event on an object whose Qt class inherits HelpWindow, records whether the
    // start had finished at that moment. That means the final initialization line was logged, the
    // splash was gone, and the main window had a native window that was exposed.
    struct ShowSpy : QObject
    {
        explicit ShowSpy(const LogCapture &log) : log(log) {}
        const LogCapture &log;
        std::vector<bool> start_over_at_each_show;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && watched->inherits("HelpWindow")) {
                // windowHandle() can be null before the widget has a native window, hence the
                // check below.
                const QWindow *main_window = depr::gui.main_window->windowHandle();
                start_over_at_each_show.push_back(
                    indexOf(log.texts(Korvane::Log::Message), "KorvaneEditor initialization: ") != std::string::npos
                    && !g_splash && main_window && main_window->isExposed());
            }
            return false;
        }
    } spy(log);
    // Installed before start() so that a show during the start is seen too.
    qApp->installEventFilter(&spy);
    ASSERT_TRUE(start());
    qApp->removeEventFilter(&spy);
    // Exactly one show, and it happened after the start was over.
    EXPECT_EQ(spy.start_over_at_each_show, std::vector<bool>{true});
}

TEST_F(PresenterTest, AuxiliarySystems_ServicesPublishedWithinThePhase_ReleasedByTheShutdown)
{
    // How many auxiliary services exist when each of the phase's two lines is logged.
    std::vector<int> published;
    // The phase logs two lines containing this text: its banner and its timing line. With 13
    // services the expected counts are {0, 13}: none before the phase and all by its end.
    const int listener = Korvane::Log::addListener([&published](Korvane::Log::Level, const char *text) {
        if (std::string(text).find("KorvaneEditor Auxiliary Systems") != std::string::npos)
            published.push_back(countSet(auxiliaryServices()));
    });
    // The listener is removed before any ASSERT can return from the test. Otherwise it would keep
    // writing into `published` after the vector is gone.
    const bool started = start();
    Korvane::Log::removeListener(listener);
    ASSERT_TRUE(started);
    const int all = int(auxiliaryServices().size());
    EXPECT_EQ(published, (std::vector<int>{0, all}));
    // The phase also creates the undo and selection singletons, initializes reflection and
    // registers the hotkey list command.
    EXPECT_NE(KorvaneEditor::Undo::instance(), nullptr);
    EXPECT_NE(KorvaneEditor::Selection::instance(), nullptr);
    EXPECT_NE(depr::g.undo, nullptr);
    EXPECT_TRUE(ReflectedType::isInitialized());
    EXPECT_TRUE(Korvane::Console::isCommand("editor_hotkey_list"));
    // Each frame tick steps the per-frame services.
    presenter_->engine_loop_iteration_from_timer();

    // The shutdown releases every auxiliary service and undoes each of those steps.
    stop();
    EXPECT_EQ(countSet(auxiliaryServices()), 0);
    EXPECT_EQ(KorvaneEditor::Selection::instance(), nullptr);
    EXPECT_FALSE(ReflectedType::isInitialized());
    EXPECT_FALSE(Korvane::Console::isCommand("editor_hotkey_list"));
}

TEST_F(PresenterTest, ThumbnailSize_ProjectSettingElseDefault)
{
    ASSERT_TRUE(start());
    // With no project setting, the default size is used.
    EXPECT_EQ(depr::g.thumbnails->thumbnailSize(), 240);
    // The project setting survives stop(), so the second start picks it up.
    KorvaneEditor::SettingManager::projectSettings("KorvaneEditor.Generic")->setInt("thumbnail_size", 128);
    stop();

    ASSERT_TRUE(start());
    EXPECT_EQ(depr::g.thumbnails->thumbnailSize(), 128);
}

TEST_F(PresenterTest, ApplicationLeavesTheActiveState_HeldShortcutsForgotten)
{
    ASSERT_TRUE(start());
    sh::ShortcutManager *shortcuts = depr::g.shortcut_manager;
    // The presets bind "undo" to Ctrl+Z, the key pressed below.
    shortcuts->loadPresets();
    QWidget widget;
    QTest::keyPress(&widget, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(shortcuts->isShortcutHeld("undo"));

    // Staying active keeps the held shortcut; only leaving the active state forgets it.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(shortcuts->isShortcutHeld("undo"));
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(shortcuts->isShortcutHeld("undo"));

    // Releases the key and returns to active, so the test leaves no held key or inactive state
    // behind.
    QTest::keyRelease(&widget, Qt::Key_Z, Qt::ControlModifier);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

TEST_F(PresenterTest, NodeRemoved_LeavesTheNodeSelection)
{
    ASSERT_TRUE(start());
    using KorvaneEditor::Selection;
    // Nothing selected: nothing to do.
    emit depr::g.editor->onNodeRemoved(0);

    const Korvane::Ptr<Korvane::Node> removed = Korvane::NodeDummy::create();
    const Korvane::Ptr<Korvane::Node> kept = Korvane::NodeDummy::create();
    Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector({removed, kept}));
    // The sum of both IDs plus one matches neither node. For IDs 5 and 7 it is 13, so both nodes
    // stay selected.
    emit depr::g.editor->onNodeRemoved(kept->getID() + removed->getID() + 1);
    ASSERT_EQ(Selection::getSelectorNodes()->getNodes().size(), 2u);

    // Removing one selected node drops only that node from the selector.
    emit depr::g.editor->onNodeRemoved(removed->getID());
    ASSERT_EQ(Selection::getSelectorNodes()->getNodes().size(), 1u);
    EXPECT_TRUE(Selection::getSelectorNodes()->contains(kept));

    // A world shutdown drops the selector entirely.
    emit depr::g.editor->onWorldShutdown();
    EXPECT_EQ(Selection::getSelector(), nullptr);
}

TEST_F(PresenterTest, CSharpComponents_FollowTheAssetManagerOnlyOnceStarted)
{
    // Showcase keeps its component system off: the manager stays unwired.
    ASSERT_TRUE(start());
    // Read from the first start so that the same GUID can be used after the restart.
    const Korvane::KGUID source = depr::g.asset_manager->asset(QStringLiteral("components/Spinner.cs")).getGUID();
    ASSERT_FALSE(source == Korvane::KGUID::empty);
    // With the component system off, the manager is never initialized, and a changed source queues
    // nothing.
    EXPECT_FALSE(depr::g.cs_manager->initialized());
    emit depr::g.asset_manager->changed(source);
    EXPECT_EQ(depr::g.cs_manager->pendingCount(), 0);
    stop();

    // Switched on for the second start only.
    project_.enableCSharpComponents();
    ASSERT_TRUE(start());
    as::AssetManager *assets = depr::g.asset_manager;
    cs::Manager *components = depr::g.cs_manager;
    ASSERT_TRUE(components->initialized());
    // Nothing failed its check at start-up: the replay was empty and its flush left nothing.
    EXPECT_EQ(components->pendingCount(), 0);
    const QString path = assets->filePath(source);
    // The manager keeps each C# source under its file path, in native separators.
    EXPECT_EQ(components->csharpAssets().value(source), QDir::toNativeSeparators(path));

    // A move is passed on with the path the asset has now, not the signal's.
    emit assets->moved(source, QStringLiteral("elsewhere/Spinner.cs"));
    // The stored path still equals the asset manager's filePath(), and one entry is pending.
    EXPECT_EQ(components->csharpAssets().value(source), QDir::toNativeSeparators(path));
    EXPECT_EQ(components->pendingCount(), 1);
    // end() flushes the pending entry.
    emit assets->end();
    EXPECT_EQ(components->pendingCount(), 0);

    // Other asset types are not C# sources.
    const Korvane::KGUID property = assets->asset(QStringLiteral("csharp_components.prop")).getGUID();
    emit assets->changed(property);
    EXPECT_EQ(components->pendingCount(), 0);
    EXPECT_FALSE(components->csharpAssets().contains(property));
    EXPECT_FALSE(components->presets().contains(property));

    // Moving the source's folder rewrites the stored path to lie under the new folder.
    const QString folder = QFileInfo(path).absolutePath();
    emit assets->dirMoved(folder, folder + QStringLiteral("_moved"));
    EXPECT_TRUE(components->csharpAssets().value(source).startsWith(QDir::toNativeSeparators(folder + "_moved/")));
    // A source about to be removed leaves the map.
    emit assets->aboutToBeRemoved(source);
    EXPECT_FALSE(components->csharpAssets().contains(source));
}

TEST_F(PresenterTest, EngineArguments_UnsupportedModesReplacedWithOneMessage)
{
    // expected is the value found right after the option among the engine's arguments. messages is
    // the number of "does not support" lines.
    struct Case
    {
        QStringList options;
        const char *option;
        const char *expected;  // the value the engine receives; null: the option is last, alone
        int messages;
    };
    // Only the exact value "1" for -video_offscreen becomes "0", with one message; "01" and "true"
    // pass unchanged. Any -vr_app value other than "OpenVR", here compared case-sensitively,
    // becomes "null". Two -vr_app options still give a single message.
    const Case cases[] = {
        {{"-video_offscreen", "1"}, "-video_offscreen", "0", 1},
        {{"-video_offscreen", "01"}, "-video_offscreen", "01", 0},
        {{"-video_offscreen", "true"}, "-video_offscreen", "true", 0},
        {{"-video_offscreen"}, "-video_offscreen", nullptr, 0},
        {{"-vr_app", "openxr"}, "-vr_app", "null", 1},
        {{"-vr_app", "auto", "-vr_app", "openvr"}, "-vr_app", "null", 1},
        {{"-vr_app", "OpenVR"}, "-vr_app", "OpenVR", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // A fresh capture per case, so messages are not counted twice.
        LogCapture log;
        ASSERT_TRUE(start(c.options));
        const Korvane::Vector<Korvane::String> &arguments = presenter_->engineArguments();
        // index ends at the first occurrence of the option, which is the one checked.
        int index = -1;
        for (int i = 0; i < int(arguments.size()); ++i) {
            if (arguments[size_t(i)] == c.option) {
                index = i;
                break;
            }
        }
        ASSERT_NE(index, -1);
        if (c.expected)
            EXPECT_STREQ(arguments[size_t(index) + 1].get(), c.expected);
        else
            EXPECT_NE(std::string(arguments[size_t(index) + 1].get()).rfind("-", 0), std::string::npos);
        int messages = 0;
        for (const auto &line : log.lines()) {
            if (line.text.find("does not support") != std::string::npos)
                ++messages;
        }
        EXPECT_EQ(messages, c.messages);
        // Each case needs its own start, since the arguments are fixed at start.
        stop();
    }
}

TEST_F(PresenterTest, DefaultBootConfig_WrittenOnlyWhenMissing)
{
    const QString boot = project_.dataPath() + QStringLiteral("configs/default.boot");
    // Removing the file first makes the first start write it.
    QFile::remove(boot);
    ASSERT_TRUE(start());
    stop();
    ASSERT_TRUE(QFile::exists(boot));

    QFile file(boot);
    // The file is overwritten with a marker. The second start must leave it unchanged because the
    // file now exists.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("kept");
    file.close();
    ASSERT_TRUE(start());
    stop();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
}

TEST_F(PresenterTest, MissingDataFolder_OneMessageNoCrash_InitFails)
{
    // One critical box titled KorvaneEditor is scripted and answered with Ok.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(testsupport::Kind::Critical, "KorvaneEditor").answer(QMessageBox::Ok);
    LogCapture log;
    // The second argument points start() at a data folder that does not exist.
    EXPECT_FALSE(start({}, project_.dataPath() + QStringLiteral("missing/")));
    EXPECT_EQ(g_splash, nullptr);
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_TRUE(log.contains("no such folder"));
    // stop() after a failed start must still leave every global null.
    stop();
    for (const void *field : editorGlobals())
        EXPECT_EQ(field, nullptr);
}

TEST_F(PresenterTest, NoEngineThreadCanStart_TheProjectOpensAllTheSame)
{
    // The data folder is read on the thread that starts the engine, which is always there.
    testsupport::ScriptedDialogs dialogs;
    {
        // While this object lives, thread starts fail; it ends before the checks below.
        const Korvane::testing::ScopedThreadStartFailure no_threads(0);
        EXPECT_TRUE(start());
    }
    // No dialog appears, and the file system still resolves a file from the data folder.
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(Korvane::FileSystem::getGUID("configs/editor.boot").isValid());
}

TEST_F(PresenterTest, AutoQuit_ResetWithOneWarningByTheNextFrame)
{
    ASSERT_TRUE(start());
    LogCapture log;
    // Qt warnings reach the engine log through the application's message handler.
    const QtMessageHandler previous = qInstallMessageHandler(KorvaneEditor::qtMessageHandler);
    Korvane::Console::setInt("auto_quit", 1);
    presenter_->main_loop();
    qInstallMessageHandler(previous);
    // The presenter resets auto_quit and logs exactly one warning.
    EXPECT_EQ(Korvane::Console::getInt("auto_quit"), 0);
    EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 1u);
}

// The frame tick: what it does for each loop state, application state and baking.
TEST_F(PresenterTest, FrameTick_TableOfLoopAndApplicationStates)
{
    ASSERT_TRUE(start());
    struct Case
    {
        bool background;  // a claim outstanding: loop state 1
        bool stopped;     // an import runs: loop state 0
        bool active;
        bool baking;
        // frame: whether the engine frame counter advanced. timer: whether the frame timer runs
        // afterwards. gained and lost: the focus notifications the proxy counted during the tick.
        bool frame;
        bool timer;
        int gained;
        int lost;
    };
    // Active: a frame is drawn. Inactive: no frame, the timer stops and focus is lost once.
    // Inactive while baking or with a background claim: a frame is drawn and focus is gained once.
    // Stopped: no frame, but the timer keeps running whether or not the application is active.
    const Case cases[] = {
        {false, false, true, false, true, true, 0, 0},   {false, false, false, false, false, false, 0, 1},
        {false, false, false, true, true, true, 1, 0},   {true, false, false, false, true, true, 1, 0},
        {false, true, false, false, false, true, 0, 0},  {false, true, true, false, false, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "background " << c.background << " stopped " << c.stopped << " active "
                                        << c.active << " baking " << c.baking);
        KorvaneEditor::testing::overrideApplicationState(c.active ? Qt::ApplicationActive : Qt::ApplicationInactive);
        // The forced state and the handler run before every row, so each row starts from the same
        // point and not from what the previous row left.
        presenter_->on_application_state_changed(Qt::ApplicationActive);
        if (c.background)
            engine::LoopState::claimUpdateInBackground();
        if (c.stopped)
            engine::LoopState::stopUpdate();
        Korvane::testing::setBaking(c.baking);
        // Baselines read just before the tick; the checks compare against them.
        const uint64_t frame = Korvane::Engine::get()->getFrame();
        const int gained = proxy()->focusGainedCount();
        const int lost = proxy()->focusLostCount();

        presenter_->engine_loop_iteration_from_timer();

        EXPECT_EQ(Korvane::Engine::get()->getFrame() != frame, c.frame);
        EXPECT_EQ(presenter_->isFrameTimerActive(), c.timer);
        EXPECT_EQ(proxy()->focusGainedCount() - gained, c.gained);
        EXPECT_EQ(proxy()->focusLostCount() - lost, c.lost);
        // The engine loop may report itself stopped only in the stopped rows.
        EXPECT_FALSE(presenter_->is_engine_loop_stopped() && !c.stopped);
        // The claims are undone in reverse order, so the next row starts unclaimed.
        Korvane::testing::setBaking(false);
        if (c.stopped)
            engine::LoopState::releaseUpdate();
        if (c.background)
            engine::LoopState::disclaimUpdateInBackground();
    }
}

TEST_F(PresenterTest, BackgroundClaims_IdempotentAndOnlyWhileInactive)
{
    ASSERT_TRUE(start());
    KorvaneEditor::testing::overrideApplicationState(Qt::ApplicationInactive);
    // An inactive tick with no claim stops the timer.
    presenter_->engine_loop_iteration_from_timer();
    ASSERT_FALSE(presenter_->isFrameTimerActive());

    // A disclaim without a claim changes nothing.
    presenter_->disclaim_update_in_background();
    EXPECT_FALSE(presenter_->isFrameTimerActive());
    // Qt hands drag events only to widgets that take drops.
    view_->setAcceptDrops(true);
    QMimeData dragged;
    // The mime data is empty; entering the view is enough.
    QDragEnterEvent drag_enter(QPoint(1, 1), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_.get(), &drag_enter);
    // A drag entering while inactive claims background updates and restarts the timer.
    EXPECT_TRUE(presenter_->isFrameTimerActive());
    // A second claim changes nothing; the state is UpdateInBackground once.
    presenter_->claim_update_in_background();
    EXPECT_TRUE(presenter_->isFrameTimerActive());
    EXPECT_EQ(engine::LoopState::getState(), engine::LoopState::UpdateInBackground);

    // Qt sends a drag-leave only to the widget that accepted the drag; the filter sees it there.
    QDragLeaveEvent drag_leave;
    presenter_->eventFilter(view_.get(), &drag_leave);
    // One drag leave ends the background state even after two claims, so claims do not stack.
    EXPECT_FALSE(presenter_->isFrameTimerActive());
    EXPECT_NE(engine::LoopState::getState(), engine::LoopState::UpdateInBackground);
    // A further disclaim keeps the state as it is.
    presenter_->disclaim_update_in_background();
    EXPECT_NE(engine::LoopState::getState(), engine::LoopState::UpdateInBackground);

    // Active again: drags change nothing, the timer runs.
    KorvaneEditor::testing::overrideApplicationState(Qt::ApplicationActive);
    presenter_->on_application_state_changed(Qt::ApplicationActive);
    // While active, a drag entering does not switch the loop to background updates.
    QApplication::sendEvent(view_.get(), &drag_enter);
    EXPECT_NE(engine::LoopState::getState(), engine::LoopState::UpdateInBackground);
    EXPECT_TRUE(presenter_->isFrameTimerActive());
}

TEST_F(PresenterTest, SavedWindowsState_NextStartRestoresTheGeometry)
{
    ASSERT_TRUE(start());
    view_->resize(700, 500);
    // The layout is written at save time. The next start reads it back to restore the size.
    presenter_->save_windows_state();
    stop();
    EXPECT_TRUE(settings_.windows().layout.exists());

    ASSERT_TRUE(start());
    EXPECT_EQ(view_->size(), QSize(700, 500));
}

// The tooltip hook: placeholders of shortcuts filled in and shown, other texts left to Qt, and
// no tooltip at all while the settings switch them off.
TEST_F(PresenterTest, Tooltips_ShortcutsFilledIn_OtherTextsLeftToQt_NoneWhenSwitchedOff)
{
    ASSERT_TRUE(start());
    QWidget plain;
    plain.setToolTip(QStringLiteral("Opens the world"));
    QWidget with_shortcut;
    with_shortcut.setToolTip(QStringLiteral("Undo ({shortcut:undo})"));
    // Without a text, an action has no tooltip of its own.
    QAction action;
    QWidget button;
    button.setToolTip(QStringLiteral("Redo ({shortcut:redo})"));
    button.addAction(&action);
    // Sends a tooltip help event straight to the presenter's filter. The result tells whether the
    // filter consumed it (true) or left it to Qt (false).
    const auto hover = [this](QObject *watched) {
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), QPoint(30, 40));
        return presenter_->eventFilter(watched, &event);
    };

    // No placeholder: left to Qt.
    EXPECT_FALSE(hover(&plain));
    // The placeholder is replaced with the shortcut's keys and the tooltip is shown.
    EXPECT_TRUE(hover(&with_shortcut));
    EXPECT_EQ(QToolTip::text(), "Undo (Ctrl+Z)");
    QToolTip::hideText();
    // An action without a tooltip of its own speaks through its first widget that has one.
    EXPECT_TRUE(hover(&action));
    EXPECT_EQ(QToolTip::text(), "Redo (Ctrl+Y)");
    QToolTip::hideText();

    // With tooltips switched off, every tooltip event is consumed and nothing is shown.
    settings_.editor().showTooltips.set(false);
    EXPECT_TRUE(hover(&plain));
    EXPECT_TRUE(hover(&with_shortcut));
    EXPECT_NE(QToolTip::text(), "Undo (Ctrl+Z)") << "consumed, not shown";
    // Whether the application is active or not.
    KorvaneEditor::testing::overrideApplicationState(Qt::ApplicationInactive);
    EXPECT_TRUE(hover(&plain));
}

// Material graph assets reach the graph manager; removals, changes and moves reach the graph
// windows too; other assets reach neither.
TEST_F(PresenterTest, MaterialGraphAssets_RoutedToTheGraphManagers)
{
    ASSERT_TRUE(start());
    // GUIDs come from the fixture's showcase helper: one graph, one subgraph and one material.
    const Korvane::KGUID graph = presentertest::showcase("a023");
    const Korvane::KGUID subgraph = presentertest::showcase("a024");
    const Korvane::KGUID material = presentertest::showcase("a020");
    MaterialGraph::MatGraphManager *graphs = MaterialGraph::MatGraphManager::get();
    MaterialEditor::UIMatGraphManager *windows = MaterialEditor::UIMatGraphManager::get();
    // Call counts before the signals, so that only the calls made here are compared.
    const int graph_calls = graphs->calls().size();
    const int window_calls = windows->calls().size();
    as::AssetManager *assets = depr::g.asset_manager;
    // Each asset receives the four signals, in the order added, removed, changed, moved.
    for (const Korvane::KGUID &guid : {graph, subgraph, material}) {
        emit assets->added(guid);
        emit assets->aboutToBeRemoved(guid);
        emit assets->changed(guid);
        emit assets->moved(guid, QStringLiteral("elsewhere"));
    }

    const Korvane::KGUID graph_source = presentertest::showcase("b023");
    const Korvane::KGUID subgraph_source = presentertest::showcase("b024");
    // The managers are called with the helper's b-prefixed GUIDs, not the signalled ones, and the
    // material produces no calls. The graph windows get no "added" call, and subgraphs reach them
    // as graphRemoved, graphChanged and graphMoved.
    const MaterialGraph::GraphCallLog expected_graphs = {
        {"graphAdded", graph_source},       {"graphRemoved", graph_source},       {"graphChanged", graph_source},
        {"graphMoved", graph_source},       {"subgraphAdded", subgraph_source},   {"subgraphRemoved", subgraph_source},
        {"subgraphChanged", subgraph_source}, {"subgraphMoved", subgraph_source}};
    EXPECT_EQ(graphs->calls().mid(graph_calls), expected_graphs);
    const MaterialGraph::GraphCallLog expected_windows = {
        {"graphRemoved", graph_source},    {"graphChanged", graph_source},    {"graphMoved", graph_source},
        {"graphRemoved", subgraph_source}, {"graphChanged", subgraph_source}, {"graphMoved", subgraph_source}};
    EXPECT_EQ(windows->calls().mid(window_calls), expected_windows);
}

// The splash's two changing lines through the start: the engine's loading messages (the shader
// compilation with its percentage and hint), the presenter's stages and the assets' progress,
// before any pipeline action is known too.
TEST(PresenterSplashTest, Lines_EngineMessagesStagesAndAssetProgress)
{
    // No fixture here: the test sets the global splash itself and must delete and reset it at the
    // end.
    g_splash = new SplashWidget();
    const auto lines = [] { return std::make_pair(g_splash->stageText(), g_splash->detailText()); };
    // The marker becomes the given percentage. This shader message is also title-cased and gets a
    // hint on the detail line. Other messages are only stripped of tags, with "..." as their
    // detail.
    const std::pair<const char *, std::pair<QString, QString>> loading[] = {
        {"<b>Shaders compilation</b> LOADING_PROGRESS%",
         {"Shaders Compilation... 42%",
          "If it's too slow, open data/configs/default.boot and change materials_loading_mode to 1."}},
        {"<b><i></i></b>", {"", "..."}},
        {"<b>shaders compilation</b>", {"shaders compilation", "..."}},
        {"Shaders compilation of world", {"Shaders compilation of world", "..."}},
    };
    for (const auto &[message, expected] : loading) {
        // The engine holds the message and percentage; the presenter's callback reads them into
        // the splash.
        Korvane::LoadingScreen::render(message, 42);
        KorvaneEditor::Presenter::on_loading_screen_render();
        EXPECT_EQ(lines(), expected) << message;
    }

    KorvaneEditor::setSplashMessage(QStringLiteral("Initializing assets..."), QString());
    EXPECT_EQ(lines(), std::make_pair(QStringLiteral("Initializing assets..."), QString()));
    as::ProgressFormatter formatter;
    // At 30% the stage gains " 30%" and the detail becomes "...".
    formatter.setProgress(30);
    KorvaneEditor::setSplashAssetProgress(formatter);
    EXPECT_EQ(lines(), std::make_pair(QStringLiteral("Initializing assets... 30%"), QStringLiteral("...")));
    // The project's first index names no file; an import names its file.
    const std::pair<std::pair<as::ActionType, QString>, QString> actions[] = {
        {{as::ActionType::Index, QString()}, "Indexing..."},
        {{as::ActionType::Import, "textures/rock.png"}, "Importing rock.png..."},
    };
    // Each action is dequeued after its check, so the next case sees only its own action.
    for (const auto &[action, detail] : actions) {
        formatter.enqueue(action.first, action.second);
        KorvaneEditor::setSplashAssetProgress(formatter);
        EXPECT_EQ(g_splash->detailText(), detail);
        formatter.dequeue(action.first, action.second);
    }

    delete g_splash;
    g_splash = nullptr;
    // Clears the engine's loading message, so no later test sees it.
    Korvane::LoadingScreen::render("", 0);
}

TEST(PresenterSplashTest, LoadingMessageFilter_TagsAndProgressMarkerRemoved)
{
    // Tags are removed even with spaces inside them, along with the marker and the space before
    // it. "a < b" is no tag and stays as it is, and a marker with nothing before it is kept.
    const std::pair<const char *, const char *> cases[] = {
        {"<b><i></i></b>", ""},
        {"<b>Shaders compilation</b> LOADING_PROGRESS%", "Shaders compilation"},
        {"< font color=red >Loading world</font>", "Loading world"},
        {"<b>shaders compilation</b>", "shaders compilation"},
        {"a < b", "a < b"},
        {"LOADING_PROGRESS%", "LOADING_PROGRESS%"},
    };
    for (const auto &[message, filtered] : cases)
        EXPECT_EQ(KorvaneEditor::filterLoadingMessage(QString::fromUtf8(message)), QString::fromUtf8(filtered))
            << message;
}

} // namespace
