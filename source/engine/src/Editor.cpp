/*
 * Keeps the path of the chosen editor script in one process-wide state guarded by a mutex, next to
 * a player handle meant for the GUI thread only. load checks that the file exists and records the
 * path. It registers the built-in EditorScript functions only when the path equals
 * EditorScript::PATH, and removes them for any other path. reload repeats load with the recorded
 * path, and quit clears the path and removes the functions. init exposes these as console
 * commands, and shutdown quits and then drops the player.
 */
#include <korvane/KorvaneEditor.h>

#include "EditorScript.h"

#include <korvane/KorvaneBootConfig.h>
#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>

#include <mutex>
#include <string>

namespace Korvane {

namespace {

struct EditorState
{
    std::mutex mutex;
    std::string path;
    // GUI thread only.
    Ptr<Player> player;
};

EditorState &state()
{
    static EditorState *instance = new EditorState; // never destroyed, like the other services
    return *instance;
}

std::string recordedPath()
{
    EditorState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.path;
}

} // namespace

bool Editor::load(const char *path)
{
    // A null or empty name fails before the lock, so a failed load keeps whatever script was
    // recorded before; the same holds for a missing file.
    if (!path || !*path) {
        Log::error("Editor::load(): no file name\n");
        return false;
    }
    if (!FileSystem::isFileExist(path)) {
        Log::error("Editor::load(): can't find \"%s\" file\n", path);
        return false;
    }
    {
        EditorState &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        // The path is recorded even for a script that registers no functions, so isLoaded() is
        // true for any existing file.
        s.path = path;
    }
    Log::message("Editor::load(): \"%s\" is the editor script (scripts are not interpreted)\n", path);
    // The editor's own script is stood in for by C++: its functions come with it.
    if (std::string(path) == detail::EditorScript::PATH)
        detail::EditorScript::load();
    else
        detail::EditorScript::unload();
    return true;
}

bool Editor::reload()
{
    // The copy is taken under the lock and released before load() runs, because load() locks the
    // same non-recursive mutex and would deadlock if it were still held.
    const std::string path = recordedPath();
    if (path.empty()) {
        Log::error("Editor::reload(): no editor script is loaded\n");
        return false;
    }
    return load(path.c_str());
}

void Editor::quit()
{
    {
        EditorState &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.path.clear();
    }
    detail::EditorScript::unload();
}

bool Editor::isLoaded()
{
    return !recordedPath().empty();
}

const char *Editor::getPath()
{
    EditorState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An empty path gives nullptr rather than an empty string, so callers can test the result for
    // null.
    return s.path.empty() ? nullptr : s.path.c_str();
}

void Editor::init()
{
    // Without an argument "editor_load" takes the boot configuration's editor script.
    Console::addCommand("editor_load", "loads the editor script: editor_load [path]",
                        MakeCallback([](int argc, char **argv) {
                            // Only the first argument is used; any further words after the path
                            // are ignored.
                            Editor::load(argc > 1 ? argv[1] : BootConfig::getEditorScript());
                        }));
    Console::addCommand("editor_reload", "loads the editor script again",
                        MakeCallback([](int, char **) { Editor::reload(); }));
    Console::addCommand("editor_quit", "unloads the editor script",
                        MakeCallback([](int, char **) { Editor::quit(); }));
}

Ptr<Player> Editor::getPlayer()
{
    return state().player;
}

void Editor::setPlayer(const Ptr<Player> &player)
{
    state().player = player;
}

void Editor::shutdown()
{
    quit();
    // The player is dropped after quit() so the script functions are already unregistered when it
    // goes.
    state().player.clear();
}

} // namespace Korvane
