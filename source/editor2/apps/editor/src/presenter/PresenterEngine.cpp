/*
 * Starts the engine underneath the editor and prepares it for editor use. init_engine_arguments
 * builds the argument list from editor defaults plus the command line, and init_engine passes that
 * list to apps_utils::initEngine. While the engine starts, on_loading_screen_render copies
 * loading-screen progress onto the splash. Once the engine is up, init_engine attaches the editor
 * logic, loads the editor script, removes the commands listed in REMOVED_COMMANDS, and sets
 * visualizer and world options. ensureDefaultBootConfig writes a stock boot config next to the
 * editor's own config.
 */
#include <presenter/Presenter.h>

#include <presenter/Splash.h>
#include <splash/SplashWidget.h>
#include <tracker/Tracker.h>

#include <apps_utils/EngineArguments.h>
#include <apps_utils/EngineInitializer.h>

#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/engine/SystemProxyQt.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/windows/View.h>

#include <korvane/KorvaneBootConfig.h>
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLoadingScreen.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneVisualizer.h>
#include <korvane/KorvaneWindowManager.h>
#include <korvane/KorvaneWorld.h>

namespace KorvaneEditor {

namespace {

constexpr char DEFAULT_BOOT_CONFIG[] = "configs/default.boot";
// Commands that would end or reload the engine behind the editor's back.
const char *const REMOVED_COMMANDS[] = {"editor_quit", "editor_load", "editor_reload", "quit"};

// The value after `option`, when the option is there and has one.
Korvane::String *optionValue(Korvane::Vector<Korvane::String> &arguments, const char *option)
{
    // findArgument gives -1 when the option is absent. The value is the next element: for
    // {"-vr_app", "openxr"} the index is 0 and the result is &arguments[1]. When the option is the
    // last element, there is no value and the result is null.
    const int index = apps_utils::findArgument(arguments, option);
    if (index == -1 || index + 1 >= int(arguments.size()))
        return nullptr;
    // The result points into the vector, so callers can overwrite the value in place. The pointer
    // stays valid only while the vector is not resized.
    return &arguments[size_t(index) + 1];
}

// Writes the engine's default boot configuration once, for the user to copy settings from; the
// editor's own configuration stays current.
void ensureDefaultBootConfig()
{
    // This existence check is what limits the write to one time; a default.boot that already
    // exists is never touched.
    if (Korvane::FileSystem::isFileExist(DEFAULT_BOOT_CONFIG))
        return;
    // The current path is saved so it can be restored at the end. A null path becomes an empty
    // string.
    const char *current = Korvane::BootConfig::getPath();
    const Korvane::String path(current ? current : "");
    // The current config is saved under its own path first. The reset that follows clears the
    // values in memory, and this save keeps them from being lost.
    Korvane::BootConfig::save();
    Korvane::BootConfig::setPath(DEFAULT_BOOT_CONFIG);
    // Reset followed by save writes the engine's defaults to default.boot.
    Korvane::BootConfig::reset();
    Korvane::BootConfig::save();
    Korvane::BootConfig::setPath(path.get());
    // After switching back to the editor's path, load reads the editor's saved values back into
    // memory, replacing the defaults left by the reset.
    Korvane::BootConfig::load();
}

} // namespace

bool Presenter::init_engine(int argc, char **argv)
{
    setSplashMessage(tr("Initializing engine..."), QString());
    system_proxy_ = std::make_unique<SystemProxyQt>();
    system_proxy_->force = false;

    Korvane::LoadingScreen::getEventRenderBegin().connect(Korvane::MakeCallback(&Presenter::on_loading_screen_render));
    // This must run before initEngine, which reads engine_arguments_.
    init_engine_arguments(argc, argv);
    engine_ = apps_utils::initEngine(system_proxy_.get(), engine_arguments_);
    Korvane::LoadingScreen::getEventRenderBegin().disconnect(Korvane::callbackId(&Presenter::on_loading_screen_render));
    if (!engine_) {
        // The engine logged why (a wrong or missing data folder, most often).
        Korvane::Log::error("KorvaneEditor: the engine could not be initialized\n");
        return false;
    }
    // The proxy is told about the engine only after initialization has succeeded.
    system_proxy_->engineInitialized();

    editor_logic_ = std::make_unique<EditorLogic>(app_);
    // The global pointer is set before addEditorLogic hands the logic to the engine.
    depr::g.editor = editor_logic_.get();
    engine_->addEditorLogic(editor_logic_.get());

    tracker_ = new Tracker(main_window_);
    Korvane::Editor::load("editor2/editor.ypk");
    // The commands are removed after the editor script has loaded, so the editor console never
    // offers them.
    for (const char *command : REMOVED_COMMANDS)
        Korvane::Console::removeCommand(command);
    console_widget_ = new ConsoleWidget(main_window_);

    Korvane::Console::setInt("show_visualizer", 1);
    Korvane::Console::setInt("visualizer_fix_flicker", 1);
    Korvane::Visualizer::setSize(96);
    Korvane::Visualizer::setTextureName("editor2/gui/nodes_icons_big.png");
    Korvane::World::setAutoReloadNodeReferences(true);
    ensureDefaultBootConfig();

    // The engine's own main window, if there is one, is hidden. init_engine_arguments has already
    // set main_window to off.
    if (Korvane::Ptr<Korvane::EngineWindow> window = Korvane::WindowManager::getMainWindow())
        window->hide();
    return true;
}

void Presenter::init_engine_arguments(int argc, char **argv)
{
    // Editor defaults are passed into buildEngineArguments together with argc and argv.
    EngineArguments arguments;
    arguments.engine_log = Korvane::String("editor_log.txt");
    arguments.system_script = Korvane::String("core/korvane.ypk");
    arguments.boot_config = Korvane::String("configs/editor.boot");
    arguments.extern_plugins = apps_utils::getDefaultExternPlugins();
    arguments.boot_config_autosave = EngineArguments::TRI_STATE_OFF;
    arguments.main_window = EngineArguments::TRI_STATE_OFF;
    arguments.auto_quit = EngineArguments::TRI_STATE_OFF;
    arguments.skip_guidsdb = true;
    engine_arguments_ = apps_utils::buildEngineArguments(argc, argv, std::move(arguments));

    // For example, "-video_offscreen 1" becomes "-video_offscreen 0". Any other value is left as
    // it is.
    if (Korvane::String *offscreen = optionValue(engine_arguments_, "-video_offscreen"); offscreen && *offscreen == "1") {
        Korvane::Log::error("KorvaneEditor does not support offscreen rendering, resetting offscreen to 0\n");
        *offscreen = "0";
    }
    // "openvr", "openxr" and "auto" are all rewritten to "null", even though the message names
    // only the first two.
    if (Korvane::String *vr = optionValue(engine_arguments_, "-vr_app");
        vr && (*vr == "openvr" || *vr == "openxr" || *vr == "auto")) {
        Korvane::Log::warning("KorvaneEditor does not support 'openvr' and 'openxr'  VR modes, resetting mode to null\n");
        *vr = "null";
    }
}

void Presenter::on_loading_screen_render()
{
    // The splash must exist before init_engine runs, because this callback fires during
    // initEngine.
    KORVANE_ASSERT(g_splash && "SplashWidget isn't initialized.");
    const QString message = filterLoadingMessage(QString::fromUtf8(Korvane::LoadingScreen::getMessage()));
    // The message is compared after filterLoadingMessage. Only the shader stage shows a percentage
    // and the materials_loading_mode hint.
    if (message == QLatin1String("Shaders compilation")) {
        g_splash->setDetailText(
            tr("If it's too slow, open data/configs/default.boot and change materials_loading_mode to 1."));
        g_splash->setStageText(tr("Shaders Compilation... %1%").arg(Korvane::LoadingScreen::getProgress()));
    } else {
        g_splash->setDetailText(QStringLiteral("..."));
        g_splash->setStageText(message);
    }
    // The progress is repainted from inside the callback, so each loading step is drawn as it is
    // reported.
    g_splash->repaintProgress();
}

} // namespace KorvaneEditor
