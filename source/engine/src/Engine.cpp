/*
 * Turns the command line into the engine's folders and settings, then brings up the log, file
 * system, console commands, editor, world and boot configuration in that order.
 * Engine_internal_init checks the interface version, the single running instance and the arguments
 * before it publishes the one Engine, and shutdown tears the services down roughly in reverse and
 * deletes it. Each iterate() runs the editor logics' hooks around the game update, lighting bake,
 * scene drawing and main-window presentation, then waits for the display refresh. The main
 * window's picture is rendered again only when a MainWindowView snapshot differs from the one last
 * presented. Plugins are recorded by path only, and testing helpers override the build
 * configuration or refuse plugin removal.
 */
#include <korvane/KorvaneEngine.h>

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneBootConfig.h>
#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneCustomSystemProxy.h>
#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneEditorLogic.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneLoadingScreen.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvanePlugin.h>
#include <korvane/KorvaneQt.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWindowManager.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/EnginePlugins.h>

#include "FileSystemInternal.h"
#include "RefreshPacer.h"
#include "SceneGraph.h"
#include "TextureStreaming.h"

#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Korvane {

namespace detail {

// What the main window's picture shows: the editor camera's view, at the window's render size,
// of the world as it stands. The picture is rendered again only when one of these changes.
struct MainWindowView
{
    Math::dmat4 modelview;
    float fov = 0.0f;
    float znear = 0.0f;
    float zfar = 0.0f;
    uint32_t viewport_mask = 0;
    Math::ivec2 size;
    // The nodes, their surfaces and attributes.
    uint64_t world_revision = 0;
    // Asset files the host wrote, added, moved or removed: materials, textures, meshes.
    int files_revision = 0;
    bool white_albedo = false;

    // Snapshots everything that decides the picture; World::getRevision() and indexRevision() turn
    // edits to nodes or asset files into numbers that change, so a plain comparison detects them.
    static MainWindowView of(const Camera &camera, const Math::ivec2 &size)
    {
        MainWindowView view;
        view.modelview = camera.getModelview();
        view.fov = camera.getFov();
        view.znear = camera.getZNear();
        view.zfar = camera.getZFar();
        view.viewport_mask = camera.getViewportMask();
        view.size = size;
        view.world_revision = World::getRevision();
        view.files_revision = indexRevision();
        // Switching the light-debugging material on or off changes the picture without touching
        // the camera or the world, so it is part of the snapshot.
        view.white_albedo = Render::hasDebugMaterial("Korvane::debug_lights");
        return view;
    }

    bool operator==(const MainWindowView &other) const
    {
        // Floats and the matrix are compared exactly, so any camera movement, however small,
        // causes a new render.
        return modelview == other.modelview && fov == other.fov && znear == other.znear && zfar == other.zfar &&
               viewport_mask == other.viewport_mask && size.x == other.size.x && size.y == other.size.y &&
               world_revision == other.world_revision && files_revision == other.files_revision &&
               white_albedo == other.white_albedo;
    }
};

} // namespace detail

namespace {

constexpr const char *Version = "2.19.0.3";
// The interface the callers of Engine_internal_init are built against.
constexpr int InterfaceVersion = 3;
// Indexed by build configuration 0 to 2; versionInfo() checks the range before indexing.
constexpr const char *BuildConfigurationNames[] = {"Debug", "Development", "Release"};

// Set only by Engine_internal_init after init() succeeds and cleared by shutdown(), so
// Engine::get() is null while init() runs.
Engine *runningEngine = nullptr;
// -1 means no override; testing::setBuildConfiguration stores into it.
std::atomic<int> buildConfigurationOverride{-1};
// While true, removePlugin() refuses every plugin.
std::atomic<bool> pluginRemovalRefused{false};

// The build passes KORVANE_BUILD_CONFIGURATION (0 Debug, 1 RelWithDebInfo, 2 Release); without it
// only the assertion switch is known, which tells Debug from the optimised builds.
int compiledBuildConfiguration()
{
#if defined(KORVANE_BUILD_CONFIGURATION)
    return KORVANE_BUILD_CONFIGURATION;
#elif defined(NDEBUG)
    // Any build defining NDEBUG without the explicit setting is reported as Release.
    return 2;
#else
    return 0;
#endif
}

// The start options the engine takes; everything else stays for Engine::getArguments().
struct Options
{
    // Relative values are resolved against the current folder in init(); the project folder is the
    // data folder's parent.
    std::string data_path = "./data/";
    std::string app_path;
    std::string cache_path;
    // Resolved against the project folder, not the current folder.
    std::string engine_log = "editor_log.txt";
    // "null" makes iterate() skip drawing, presenting and refresh pacing.
    std::string video_app = "software";
    std::string system_script;
    std::string boot_config;
    std::vector<std::string> mounts;
    std::vector<std::string> console_commands;
    std::vector<std::string> extern_plugins;
    uint64_t random_seed = 0;
    bool boot_config_autosave = false;
    // Tells an absent -auto_quit from an explicit 0, so the console variable is set only when the
    // option was given.
    bool has_auto_quit = false;
    int auto_quit = 0;
};

// strtoull would wrap "-1" to the largest value, so text starting with '-' is refused; empty text,
// trailing characters as in "12a" and out-of-range numbers fail too, and on failure value keeps
// its earlier content.
bool parseUnsigned(const char *text, uint64_t &value)
{
    char *end = nullptr;
    errno = 0;
    const unsigned long long number = std::strtoull(text, &end, 10);
    if (!*text || *end || errno == ERANGE || *text == '-')
        return false;
    value = number;
    return true;
}

bool parseFlag(const char *text, bool &value)
{
    // Only exactly "0" or "1" are accepted; "true" or "01" fail and leave value unchanged.
    if (std::strcmp(text, "0") != 0 && std::strcmp(text, "1") != 0)
        return false;
    value = *text == '1';
    return true;
}

bool parseInt(const char *text, int &value)
{
    char *end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    // The INT_MIN/INT_MAX check matters where long is wider than int: "3000000000" fits a 64-bit
    // long but is refused here.
    if (!*text || *end || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return false;
    value = int(number);
    return true;
}

void splitList(const char *text, std::vector<std::string> &items)
{
    // Each item is appended, so repeated -extern_plugin options accumulate; an empty piece, such
    // as one between doubled commas, adds nothing.
    const StringArray<> pieces = String::split(text, ",");
    for (int i = 0; i < pieces.size(); ++i)
        if (*pieces[i])
            items.emplace_back(pieces[i]);
}

// Each rule takes the option's value; false means the value is not valid.
struct OptionRule
{
    const char *name;
    bool (*apply)(Options &options, const char *value);
};

// Looked up by exact name after findOptionRule drops extra leading dashes; a name listed here
// consumes the next argument as its value.
const OptionRule OptionRules[] = {
    {"-data_path", [](Options &o, const char *v) { o.data_path = v; return true; }},
    {"-app_path", [](Options &o, const char *v) { o.app_path = v; return true; }},
    {"-cache_path", [](Options &o, const char *v) { o.cache_path = v; return true; }},
    {"-engine_log", [](Options &o, const char *v) { o.engine_log = v; return true; }},
    {"-mount", [](Options &o, const char *v) { o.mounts.emplace_back(v); return true; }},
    {"-video_app", [](Options &o, const char *v) { o.video_app = v; return true; }},
    {"-console_command", [](Options &o, const char *v) { o.console_commands.emplace_back(v); return true; }},
    {"-random_seed", [](Options &o, const char *v) { return parseUnsigned(v, o.random_seed); }},
    {"-system_script", [](Options &o, const char *v) { o.system_script = v; return true; }},
    {"-boot_config", [](Options &o, const char *v) { o.boot_config = v; return true; }},
    {"-boot_config_autosave", [](Options &o, const char *v) { return parseFlag(v, o.boot_config_autosave); }},
    {"-extern_plugin", [](Options &o, const char *v) { splitList(v, o.extern_plugins); return true; }},
    {"-auto_quit", [](Options &o, const char *v) { return o.has_auto_quit = parseInt(v, o.auto_quit); }},
};

// "--name" and "---name" read as "-name".
const OptionRule *findOptionRule(const char *argument)
{
    // An argument not starting with '-' is never an option and stays for getArguments().
    if (argument[0] != '-')
        return nullptr;
    // Leaves one leading dash: "---mount" is matched as "-mount"; a lone "-" matches no rule.
    while (argument[1] == '-')
        ++argument;
    for (const OptionRule &rule : OptionRules)
        if (std::strcmp(rule.name, argument) == 0)
            return &rule;
    return nullptr;
}

// `path` against `base`, cleaned, "\\" read as "/".
QString absolutePath(const std::string &path, const QString &base)
{
    // Backslashes become slashes first; an absolute path keeps its own root, and a relative one
    // joins base. With base "/home/p", "./data/" gives "/home/p/data" after cleaning.
    const QString native = QString::fromStdString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(base).absoluteFilePath(native));
}

QString asFolder(QString path)
{
    // The trailing slash lets init() append names directly, as in project + "bin/".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

std::string versionInfo()
{
    const int configuration = Engine::getBuildConfiguration();
    const bool known = configuration >= 0 && configuration <= 2;
    // The build date is the compiler's __DATE__, so it shows when this file was compiled.
    return std::string(Version) + " " + (known ? BuildConfigurationNames[configuration] : "Unknown") + " " +
           __DATE__;
}

// Calls `hook` on each logic registered now, skipping those that an earlier call removed.
void runHook(const Vector<EditorLogic *> &registered, void (EditorLogic::*hook)())
{
    // The hooks run over a copy, so a hook may add or remove logics without breaking the loop; the
    // contains() check skips a logic removed earlier in the same pass, and logics added during the
    // pass wait for the next call.
    const Vector<EditorLogic *> logics = registered;
    for (EditorLogic *logic : logics)
        if (registered.contains(logic))
            (logic->*hook)();
}

} // namespace

Engine *Engine::get()
{
    return runningEngine;
}

bool Engine::isInitialized()
{
    return runningEngine != nullptr;
}

const char *Engine::getVersion()
{
    return Version;
}

int Engine::getBuildConfiguration()
{
    const int configuration = buildConfigurationOverride.load();
    // Any negative override falls back to the compiled configuration.
    return configuration >= 0 ? configuration : compiledBuildConfiguration();
}

StringStack<256> Engine::getLibraryFlavour()
{
    // Configuration 0 gives "_double_x64d.so"; every other gives "_double_x64.so".
    StringStack<256> flavour("_double_x64");
    if (getBuildConfiguration() == 0)
        flavour += "d";
    flavour += ".so";
    return flavour;
}

Engine::~Engine()
{
    // The engine owns each Plugin object it created; entries whose file was missing hold no
    // object.
    for (const PluginLibrary &library : plugins_)
        delete library.plugin;
}

void Engine::addPlugin(const char *entry)
{
    // An entry with a slash is a path; a bare name "foo" becomes "plugins/foo_plugin" plus the
    // library flavour, and both forms are resolved against app_path_.
    const bool is_path = std::strchr(entry, '/') != nullptr;
    QString library = QString::fromUtf8(entry);
    if (!is_path)
        library = QStringLiteral("plugins/") + library + QStringLiteral("_plugin") + getLibraryFlavour().get();
    PluginLibrary plugin;
    plugin.path = toKorvaneString(absolutePath(library.toStdString(), QString::fromUtf8(app_path_.get())));
    // The entry is appended even when the file is missing, with no Plugin object, so its index
    // still lines up for getPluginPath() and getPluginInterface().
    if (QFileInfo(toQString(plugin.path)).isFile())
        plugin.plugin = new Plugin(is_path ? "" : entry);
    plugins_.append(std::move(plugin));
}

const char *Engine::getPluginPath(int index) const
{
    // Out-of-range indices give an empty string, not null.
    return index >= 0 && index < plugins_.size() ? plugins_[size_t(index)].path.get() : "";
}

Plugin *Engine::getPluginInterface(int index) const
{
    return index >= 0 && index < plugins_.size() ? plugins_[size_t(index)].plugin : nullptr;
}

bool Engine::removePlugin(Plugin *plugin)
{
    if (!plugin || pluginRemovalRefused.load())
        return false;
    for (int i = 0; i < plugins_.size(); ++i) {
        if (plugins_[size_t(i)].plugin == plugin) {
            // The entry leaves the list before the object is deleted, so ~Engine never deletes it
            // a second time.
            plugins_.remove(size_t(i));
            delete plugin;
            return true;
        }
    }
    return false;
}

const char *Engine::getEditorCache() const
{
    const char *name = BootConfig::getEditorCache();
    // A null or empty boot configuration value falls back to "editor.cache".
    return name && *name ? name : "editor.cache";
}

bool Engine::init(CustomSystemProxy *proxy, int argc, char **argv)
{
    system_proxy_ = proxy;
    Options options;
    // argv[0] is scanned too, so the program name lands in arguments_ unless it looks like an
    // option.
    for (int i = 0; i < argc; ++i) {
        const char *argument = argv[i] ? argv[i] : "";
        command_line_.append(String(argument));
        const OptionRule *rule = findOptionRule(argument);
        if (!rule) {
            arguments_.append(String(argument));
            continue;
        }
        // An option in last place has no value; it is logged and kept only in command_line_.
        if (i + 1 == argc) {
            Log::error("Engine: the option \"%s\" needs a value\n", argument);
            continue;
        }
        // The next argument is taken as the value even when it starts with '-', so "-mount
        // -data_path" mounts "-data_path".
        const char *value = argv[++i] ? argv[i] : "";
        command_line_.append(String(value));
        // A rejected value is logged; parse-based rules leave the option's earlier value or
        // default in place.
        if (!rule->apply(options, value))
            Log::error("Engine: \"%s\" is not a valid value of \"%s\"\n", value, argument);
    }

    const QString current = QDir::currentPath();
    const QString data = asFolder(absolutePath(options.data_path, current));
    // The project folder is the data folder's parent: "/p/data/" plus ".." cleans to "/p", then
    // "/p/".
    const QString project = asFolder(QDir::cleanPath(data + QStringLiteral("..")));
    data_path_ = toKorvaneString(data);
    // Without -app_path or -cache_path the folders are "bin/" and "cache/" under the project
    // folder.
    app_path_ = toKorvaneString(options.app_path.empty() ? project + QStringLiteral("bin/")
                                                         : asFolder(absolutePath(options.app_path, current)));
    cache_path_ = toKorvaneString(options.cache_path.empty() ? project + QStringLiteral("cache/")
                                                             : asFolder(absolutePath(options.cache_path, current)));
    system_cache_ = String(cache_path_);
    system_cache_ += "korvane.cache";
    video_app_ = options.video_app.c_str();
    system_script_ = options.system_script.c_str();
    random_seed_ = options.random_seed;
    // The game is seeded before any other service starts.
    Game::init(random_seed_);
    boot_config_autosave_ = options.boot_config_autosave;

    Console::init();
    const QString log = absolutePath(options.engine_log, project);
    // The file system is not up yet, so the project's folders are named here. A refused log
    // file stays closed (an earlier one too); the lines still reach the listeners.
    if (!mayWriteFile(log, "Engine:", QStringList{project, data}))
        Log::close();
    else if (!Log::open(log.toUtf8().constData()))
        Log::error("Engine: can't open the log file \"%s\"\n", qUtf8Printable(log));
    // Written after the log file decision, so the version line is the first message in the new
    // log.
    Log::message("Korvane Engine %s\n", versionInfo().c_str());

    LoadingScreen::render("Filesystem initialization", 0);
    // A failing file system is the only case where init() returns false; the log is closed because
    // Engine_internal_init then deletes the engine.
    if (!FileSystem::init(data_path_.get())) {
        Log::fatal("Engine: can't use the data folder \"%s\"\n", data_path_.get());
        Log::close();
        return false;
    }
    for (const std::string &mount : options.mounts)
        FileSystem::addMountArgument(mount.c_str());

    LoadingScreen::render("Engine initialization", 50);
    addConsoleCommands();
    Editor::init();
    World::init();
    // Set after addConsoleCommands() has created "auto_quit" with 0, so the command-line value
    // overrides that default.
    if (options.has_auto_quit)
        Console::setInt("auto_quit", options.auto_quit);

    // The path is set even when empty, so a previous run's path never stays; only a given path is
    // loaded.
    BootConfig::reset();
    BootConfig::setPath(options.boot_config.c_str());
    if (!options.boot_config.empty())
        BootConfig::load();

    // The system script is only checked for existence here, never run.
    if (!options.system_script.empty() && !FileSystem::isFileExist(options.system_script.c_str()))
        Log::error("Engine: can't find the system script \"%s\"\n", options.system_script.c_str());
    for (const std::string &plugin : options.extern_plugins) {
        extern_plugins_.append(String(plugin.c_str()));
        addPlugin(plugin.c_str());
        Log::message("Engine: plugin \"%s\" is recorded; plugin libraries are not loaded\n", plugin.c_str());
    }
    // Console commands run last, in command-line order, so they see the boot configuration, the
    // world and the recorded plugins.
    for (const std::string &command : options.console_commands)
        Console::run(command.c_str());

    LoadingScreen::render("Engine initialization", 100);
    return true;
}

void Engine::addConsoleCommands()
{
    Console::addVariable("engine_version_info", "engine version, build configuration and build date",
                         versionInfo().c_str());
    Console::addVariable("auto_quit", "quit when the main window closes", 0);
    // The visualizer's switches: it draws nothing here, but hosts set them like any variable.
    Console::addVariable("show_visualizer", "draw the debug visualizer, node icons included", 0);
    Console::addVariable("visualizer_fix_flicker", "keep visualizer lines steady between frames", 0);
    Console::addCommand("render_streaming_textures_list", "lists the streamed textures and their memory",
                        MakeCallback([](int, char **) { detail::TextureStreaming::printList(); }));
    // Only raises quit_requested_; ending the program is left to whoever reads that flag.
    Console::addCommand("quit", "asks the host to end the program", MakeCallback([this](int, char **) {
                            quit_requested_ = true;
                        }));
}

void Engine::runLogicHook(void (EditorLogic::*hook)())
{
    runHook(logics_, hook);
}

void Engine::shutdown()
{
    Engine *engine = runningEngine;
    if (!engine)
        return;
    // The world closes while its logics still listen; the logics go next and may still use the
    // whole engine.
    World::shutdown();
    // A bake of the world ends with it.
    BakeLighting::update();
    // The editor camera is dropped so presentMainWindow() stops rendering from it.
    Render::setEditorCamera(Ptr<Camera>());
    detail::TextureStreaming::reset();
    // The list is moved out first, so hooks called during shutdown see no registered logics and
    // removeEditorLogic() only logs.
    Vector<EditorLogic *> logics = std::move(engine->logics_);
    for (EditorLogic *logic : logics)
        logic->shutdown();
    Editor::shutdown();
    // Saved after the editor is down but before the console and file system go.
    if (engine->boot_config_autosave_)
        BootConfig::save();
    Log::message("Engine shutdown\n");
    Console::clear();
    FileSystem::shutdown();
    // The log closes last among the services, so messages up to here still reach the file.
    Log::close();
    // Cleared before the delete, so Engine::get() is already null while the destructor runs.
    runningEngine = nullptr;
    delete engine;
}

void Engine::iterate()
{
    // Counted first, so drawFrame and TextureStreaming::update see the same frame number.
    ++frame_;
    Console::flush();
    Game::update();
    runHook(logics_, &EditorLogic::update);
    BakeLighting::update();
    if (video_app_ != "null") {
        detail::SceneGraph::drawFrame(frame_);
        presentMainWindow();
    }
    detail::TextureStreaming::update(frame_);
    runHook(logics_, &EditorLogic::postUpdate);
    Render::deliverAsyncTransfers();
    // Pacing comes last, after every hook and transfer of this frame.
    waitForRefresh();
}

void Engine::presentMainWindow()
{
    const Ptr<EngineWindow> window = WindowManager::getMainWindow();
    if (!system_proxy_ || !window || window->isHidden()) {
        // The host may drop its picture while the window is hidden: it gets a new one when shown.
        presented_view_.reset();
        return;
    }
    const Ptr<Camera> camera = Render::getEditorCamera();
    if (!World::isLoaded() || !camera || !camera->isValid()) {
        // The empty image goes to the host only once; afterwards presented_view_ is null and no
        // further empty images are sent.
        if (presented_view_) {
            presented_view_.reset();
            system_proxy_->presentMainWindow(Ptr<Image>());
        }
        return;
    }
    const Math::ivec2 size = window->getRenderSize();
    const detail::MainWindowView view = detail::MainWindowView::of(*camera.get(), size);
    // An unchanged snapshot skips both the render and the transfer.
    if (presented_view_ && *presented_view_ == view)
        return;
    // The snapshot is stored before rendering; the image reaches the proxy later through the
    // callback passed to transferTextureToImage.
    presented_view_ = std::make_unique<detail::MainWindowView>(view);
    const Ptr<Texture> texture = Texture::create();
    Render::renderTexture2D(camera, texture, size.x, size.y, 0, 0);
    Render::transferTextureToImage(MakeCallback(system_proxy_, &CustomSystemProxy::presentMainWindow), texture);
}

void Engine::waitForRefresh()
{
    // Frames reach a display only with a video back end and a windowing system that shows them.
    const QString platform = QGuiApplication::platformName();
    // The "offscreen" and "minimal" platforms show no frames, so waiting for a refresh there would
    // only slow the loop.
    const bool presented = !platform.isEmpty() && platform != QLatin1String("offscreen")
                           && platform != QLatin1String("minimal");
    if (video_app_ == "null" || !presented)
        return;
    // presentFrame decides the wake-up time from now and next_refresh_.
    std::this_thread::sleep_until(detail::presentFrame(detail::RefreshClock::now(), next_refresh_));
}

void Engine::addEditorLogic(EditorLogic *logic)
{
    // A null or already added logic is refused with a log line; init() runs right after the
    // append, so it already finds itself registered.
    if (!logic || logics_.contains(logic)) {
        Log::error("Engine::addEditorLogic(): %s\n", logic ? "the logic is added already" : "no logic");
        return;
    }
    logics_.append(logic);
    logic->init();
}

void Engine::removeEditorLogic(EditorLogic *logic)
{
    const int64_t index = logics_.findIndex(logic);
    if (index < 0) {
        Log::error("Engine::removeEditorLogic(): the logic is not added\n");
        return;
    }
    // The logic leaves the list before its shutdown() runs, so it no longer receives hooks from
    // within that call.
    logics_.remove(size_t(index));
    logic->shutdown();
}

Engine *Engine_internal_init(int version, CustomSystemProxy *proxy, const char *reserved0, const char *reserved1,
                             const char *reserved2, const char *reserved3, const char *reserved4,
                             const char *reserved5, int argc, char **argv)
{
    if (version != InterfaceVersion) {
        Log::fatal("Engine_internal_init(): interface version %d is not supported (expected %d)\n", version,
                   InterfaceVersion);
        return nullptr;
    }
    if (runningEngine) {
        Log::fatal("Engine_internal_init(): the engine is already initialized\n");
        return nullptr;
    }
    // argc 0 with a null argv is accepted; a positive count needs an array.
    if (argc < 0 || (argc > 0 && !argv)) {
        Log::fatal("Engine_internal_init(): no arguments (count %d)\n", argc);
        return nullptr;
    }
    const char *reserved[] = {reserved0, reserved1, reserved2, reserved3, reserved4, reserved5};
    // Reserved texts are ignored; each non-null one gives a warning with its index.
    for (size_t i = 0; i < sizeof(reserved) / sizeof(reserved[0]); ++i)
        if (reserved[i])
            Log::warning("Engine_internal_init(): reserved text %zu is ignored\n", i);

    auto *engine = new Engine;
    if (!engine->init(proxy, argc, argv)) {
        delete engine;
        return nullptr;
    }
    // Published only after a successful init(), so a failed start leaves no running engine and
    // allows another attempt.
    runningEngine = engine;
    return engine;
}

namespace testing {

void setBuildConfiguration(int configuration)
{
    // A negative value returns getBuildConfiguration() to the compiled configuration.
    buildConfigurationOverride.store(configuration);
}

ScopedPluginRemovalRefusal::ScopedPluginRemovalRefusal()
    : previous_(pluginRemovalRefused.exchange(true))
{
}

ScopedPluginRemovalRefusal::~ScopedPluginRemovalRefusal()
{
    pluginRemovalRefused.store(previous_);
}

} // namespace testing

} // namespace Korvane
