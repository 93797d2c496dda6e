#pragma once

namespace Korvane::detail {

// What stands in for the editor script "editor2/editor.ypk": the script functions the editor
// calls by name, registered while that script is loaded.
class EditorScript
{
public:
    // The script file the module stands in for.
    static constexpr const char *PATH = "editor2/editor.ypk";

    static void load();
    static void unload();
};

} // namespace Korvane::detail
