#pragma once

namespace Korvane {

// The boot configuration: the one set of named start-up parameters of the process, read from
// and written to a ".boot" file:
//
//   <boot version="2.19.0.3">
//       <param name="window_title">Korvane</param>
//   </boot>
//
// Paths are virtual (absolute and GUID paths work too). Parameters and elements it does not
// know are kept from load to save. Returned texts stay valid until that parameter changes or
// the configuration is loaded or reset. Thread-safe.
class BootConfig
{
public:
    // The current file, or null when none is set.
    static const char *getPath();
    // Null or "" forgets the file.
    static void setPath(const char *path);

    // Replaces the parameters by the file's. False (logged) for no path, a missing file or one
    // that is no boot configuration: the parameters stay as they were.
    static bool load();
    // Writes every parameter to the current file, creating its folder when needed.
    static bool save();
    // The defaults: title "Korvane", icon, editor script and editor cache empty, materials
    // loading mode 0, nothing else.
    static void reset();

    // Any parameter by name: null when absent. Setting null removes the parameter.
    static const char *get(const char *name);
    static void set(const char *name, const char *value);

    static const char *getWindowTitle();
    static void setWindowTitle(const char *title);
    static const char *getWindowIconPath();
    static void setWindowIconPath(const char *path);
    static const char *getEditorScript();
    static void setEditorScript(const char *path);
    static const char *getEditorCache();
    static void setEditorCache(const char *path);
    // 0 when absent.
    static int getMaterialsLoadingMode();
    static void setMaterialsLoadingMode(int mode);
};

} // namespace Korvane
