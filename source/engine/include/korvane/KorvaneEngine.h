#pragma once

#include <chrono>

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVariable.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>
#include <memory>

namespace Korvane {

namespace detail {
struct MainWindowView;
}

class CustomSystemProxy;
class EditorLogic;
class Plugin;

// The running engine: the folders it works in, the options it was started with, its editor
// logics and its frames. There is at most one; Engine_internal_init starts it and shutdown()
// ends it.
//
// Start options (a leading "--" reads as "-"; the rest stay for getArguments()):
//   -data_path <dir>            root mount; default "./data/"; its parent is the project folder
//   -app_path <dir>             default <project>/bin/
//   -cache_path <dir>           default <project>/cache/
//   -engine_log <file>          default "editor_log.txt", relative to the project folder
//   -mount <dir>[,ro]           another mount, read-only with ",ro"; may repeat
//   -video_app <name>           default "software"; "null" renders nothing
//   -console_command <line>     queued to the console after the start; may repeat
//   -random_seed <n>            default 0
//   -system_script <path>       must exist; a missing one is logged
//   -boot_config <path>         the boot configuration, loaded at the start
//   -boot_config_autosave 0|1   save the boot configuration at shutdown
//   -extern_plugin <a,b,...>    engine plugins, by name or library path (see getNumPlugins); may repeat
//   -auto_quit 0|1              the console variable "auto_quit"
class Engine
{
public:
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // The running engine, or null.
    static Engine *get();
    static bool isInitialized();
    // Shuts the editor logics down, saves the boot configuration when asked to, closes the file
    // system and the log. Does nothing when no engine runs.
    static void shutdown();

    // "2.19.0.3".
    static const char *getVersion();
    // 0 Debug, 1 Development (optimised with debug information), 2 Release.
    static int getBuildConfiguration();
    // The part of a library file name that tells its build: "_double_x64", "d" for a Debug
    // engine, then ".so". Engine and editor plug-in libraries carry it after their kind.
    static StringStack<256> getLibraryFlavour();

    // One frame: the frame counter, the console queue and output, the editor logics' update
    // and post-update. While frames are presented on a display, a frame ends at the display's
    // next refresh (60 Hz), as a swap with vertical sync does, so a host that iterates on every
    // pass of its event loop does not spin.
    void iterate();
    uint64_t getFrame() const { return frame_; }

    // Absolute folders, each ending in "/".
    const char *getAppPath() const { return app_path_.get(); }
    const char *getDataPath() const { return data_path_.get(); }
    const char *getCachePath() const { return cache_path_.get(); }
    // The engine's own cache file: "korvane.cache" in the cache folder.
    const char *getSystemCache() const { return system_cache_.get(); }
    // The editor cache file: the boot configuration's "editor_cache", else "editor.cache";
    // a name that is no virtual path lives in the cache folder.
    const char *getEditorCache() const;

    const char *getVideoApp() const { return video_app_.get(); }
    const char *getSystemScript() const { return system_script_.get(); }
    uint64_t getRandomSeed() const { return random_seed_; }
    const Vector<String> &getExternPlugins() const { return extern_plugins_; }

    // The engine plug-ins, one per "-extern_plugin" entry in order. A name stands for the library
    // <app path>plugins/<name>_plugin<library flavour>; an entry with a "/" is the library's
    // path itself (relative ones start at the app path) and its plug-in tells no name. Libraries
    // are not opened: a plug-in whose library file exists has an object, any other none.
    int getNumPlugins() const { return plugins_.size(); }
    // The library's absolute path; "" outside the list.
    const char *getPluginPath(int index) const;
    // The plug-in object; null outside the list or when the library could not be loaded.
    Plugin *getPluginInterface(int index) const;
    // Unloads the plug-in and drops its entry; false (nothing changes) for an unknown object or
    // when the plug-in refuses.
    bool removePlugin(Plugin *plugin);
    // The arguments the engine did not take, in order.
    const Vector<String> &getArguments() const { return arguments_; }
    // Every argument the engine received, in order.
    const Vector<String> &getCommandLine() const { return command_line_; }
    CustomSystemProxy *getSystemProxy() const { return system_proxy_; }
    // Set by the console command "quit": the host should end the program.
    bool isQuitRequested() const { return quit_requested_; }

    // 1: engine frames keep running while the host's windows are in the background (a capture
    // that must not stall when the user switches away); 0: the host pauses them. 0 at the start.
    int getBackgroundUpdate() const { return background_update_; }
    void setBackgroundUpdate(int mode) { background_update_ = mode; }

    // The functions of the loaded scripts (Interpreter): the handle of a name and argument
    // count, and calls with the function given by handle (an int) or by name (a text). A call
    // to a function no loaded script defines is logged and gives nothing.
    int getFunctionHandle(const char *name, int num_args) const;
    Variable runFunction(const Variable &function) const;
    Variable runFunction(const Variable &function, const Variable &a0) const;
    Variable runFunction(const Variable &function, const Variable &a0, const Variable &a1) const;
    Variable runFunction(const Variable &function, const Variable &a0, const Variable &a1, const Variable &a2,
                         const Variable &a3) const;

    // The engine does not own its logics. Adding calls the logic's init(), removing its
    // shutdown(); adding one twice or removing an unknown one is logged and ignored.
    void addEditorLogic(EditorLogic *logic);
    void removeEditorLogic(EditorLogic *logic);

private:
    friend class World;
    friend Engine *Engine_internal_init(int, CustomSystemProxy *, const char *, const char *, const char *,
                                        const char *, const char *, const char *, int, char **);

    // One entry of the engine plug-ins; the engine owns the object.
    struct PluginLibrary
    {
        String path;
        Plugin *plugin = nullptr;
    };

    Engine() = default;
    ~Engine();

    bool init(CustomSystemProxy *proxy, int argc, char **argv);
    void addConsoleCommands();
    void addPlugin(const char *entry);
    Variable callFunction(const Variable &function, const Variable *args, int num_args) const;
    // Runs a hook (such as worldInit) of every editor logic.
    void runLogicHook(void (EditorLogic::*hook)());
    void waitForRefresh();
    // Renders the editor camera's view of the open world for the engine's main window while
    // the host shows it, when the view or the world changed since the picture it has; with no
    // world it renders nothing and takes the picture back.
    void presentMainWindow();

    uint64_t frame_ = 0;
    std::chrono::steady_clock::time_point next_refresh_;
    String app_path_;
    String data_path_;
    String cache_path_;
    String system_cache_;
    String video_app_;
    String system_script_;
    uint64_t random_seed_ = 0;
    bool boot_config_autosave_ = false;
    bool quit_requested_ = false;
    int background_update_ = 0;
    Vector<String> extern_plugins_;
    Vector<PluginLibrary> plugins_;
    Vector<String> arguments_;
    Vector<String> command_line_;
    CustomSystemProxy *system_proxy_ = nullptr;
    Vector<EditorLogic *> logics_;
    // What the host's main-window picture shows; null while it has none.
    std::unique_ptr<detail::MainWindowView> presented_view_;
};

// Starts the engine. `version` is the interface version the caller was built against (3); the
// six texts are reserved and must be null; `argv` holds `argc` arguments. Returns the running
// engine, or null (logged) when the version is wrong, an engine already runs or the data folder
// cannot be used.
Engine *Engine_internal_init(int version, CustomSystemProxy *proxy, const char *reserved0, const char *reserved1,
                             const char *reserved2, const char *reserved3, const char *reserved4,
                             const char *reserved5, int argc, char **argv);

} // namespace Korvane
