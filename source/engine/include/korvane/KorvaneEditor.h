#pragma once

#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

namespace Korvane {

// The editor script: the script file that runs the editor's part inside the engine. The file is
// only found and recorded here; scripts are not interpreted. The editor's own script,
// "editor2/editor.ypk", is stood in for by C++ whose script functions (Interpreter) are there
// while it is the loaded script.
class Editor
{
public:
    // Records `path` (a virtual path) as the editor script when the file exists; false and a
    // logged error otherwise, keeping the script recorded before.
    static bool load(const char *path);
    // Loads the recorded script again; false when none is recorded.
    static bool reload();
    // Forgets the recorded script.
    static void quit();
    static bool isLoaded();
    // The recorded script's path, or null.
    static const char *getPath();

    // The player the editor looks through: the editor core keeps it in step with the current
    // scene viewport. Empty when none is set.
    static Ptr<Player> getPlayer();
    static void setPlayer(const Ptr<Player> &player);

private:
    friend class Engine;

    // Adds the console commands "editor_load", "editor_reload" and "editor_quit".
    static void init();
    static void shutdown();
};

} // namespace Korvane
