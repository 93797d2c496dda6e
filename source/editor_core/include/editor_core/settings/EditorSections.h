#pragma once

#include <editor_core/settings/ConfigFile.h>

#include <QString>

// The sections of the editor settings. A section is a small set of stored values, each a
// ConfigParameter (file and key) read with a default and written with set(). Callers number
// the parameters of a section in declaration order, so new ones go at the end.

// Editor-wide choices: language, cache folders, start-up and frame-loop behaviour.
class EditorSection
{
public:
    explicit EditorSection(ConfigFile &config);

    ConfigParameter language;                // QString, "" = English
    ConfigParameter editorCacheDir;          // QString, "" = getDefaultCacheDirectory()
    ConfigParameter userTerrainCacheDir;     // QString, "" = getDefaultCacheDirectory()
    ConfigParameter reopenLastWorld;         // bool, false; one-shot, cleared when used
    ConfigParameter showTooltips;            // bool, true
    ConfigParameter precompileAllShaders;    // bool, true
    ConfigParameter externalCSharpEditor;    // string, "": the program C# sources open in
    ConfigParameter advancedNodeView;        // bool, false: the node view's expert rows
    ConfigParameter consoleMaxLines;         // int
    ConfigParameter consoleWordWrap;         // bool
    ConfigParameter confirmOnQuit;           // bool
    ConfigParameter autosaveMinutes;         // int, 0 = off
    ConfigParameter showFps;                 // bool
    ConfigParameter uiScale;                 // float
    ConfigParameter backgroundUpdate;        // bool, false: render while the editor is inactive

    QString getLanguageName() const;
    void setLanguageName(const QString &name);
    // Forgets the language both in the file and as the one the editor started with.
    void resetLanguageNameCompletely();
    // The language the running editor was started with: the stored one when the settings were made.
    const QString &getStartupLanguageName() const { return startup_language_; }

    // The engine's cache folder when an engine runs, else the user's cache location; ends in "/".
    static QString getDefaultCacheDirectory();
    QString getEditorCacheDir() const;
    // Scratch files of one run, removed at every start and exit: "user/" in the editor cache.
    QString getUserCacheDir() const;
    QString getEditorTerrainCacheDir() const;
    void setUserTerrainCacheDir(const QString &path);

private:
    QString startup_language_;
};

// The asset pipeline's choices.
struct AssetsSection
{
    explicit AssetsSection(ConfigFile &config);

    ConfigParameter gpuCompression;   // bool, true
    ConfigParameter autoImport;       // bool, true: import files that have no meta at start
};

// The main window and the tool windows: docking layout, geometries, visibility.
struct WindowsSection
{
    explicit WindowsSection(ConfigFile &config);

    ConfigParameter layout;              // QVariant, the window manager's saved state
    ConfigParameter mainWindowGeometry;  // QByteArray
    ConfigParameter showHelpAtStartup;   // bool, true

    // The geometry (QByteArray) and visibility (bool) kept for one window, by its object name.
    ConfigParameter geometry(const QString &window_name) const;
    ConfigParameter visibility(const QString &window_name) const;

private:
    ConfigFile *config_;
};

// The asset preview's view.
struct PreviewSection
{
    explicit PreviewSection(ConfigFile &config);

    ConfigParameter showEnvironment;  // bool
    ConfigParameter autoRotate;       // bool
    ConfigParameter view;             // QByteArray, the saved camera
};

// Shortcut presets.
struct ControlsSection
{
    explicit ControlsSection(ConfigFile &config);

    ConfigParameter layoutIndependentKeys;  // bool
    ConfigParameter activePreset;           // QString
    ConfigParameter userPresets;            // QStringList
};

// The viewports' display and navigation choices.
struct ViewportsSection
{
    explicit ViewportsSection(ConfigFile &config);

    ConfigParameter layout;            // int
    ConfigParameter state;             // QByteArray
    ConfigParameter cameraSpeed;       // float
    ConfigParameter cameraFov;         // float
    ConfigParameter showGrid;          // bool
    ConfigParameter showGizmos;        // bool
    ConfigParameter renderMode;        // QString
    ConfigParameter showIcons;         // bool
    ConfigParameter showStatistics;    // bool
    ConfigParameter snapToGrid;        // bool
    ConfigParameter snapRotation;      // bool
    ConfigParameter snapScale;         // bool
    ConfigParameter localSpace;        // bool
    ConfigParameter showBounds;        // bool
    ConfigParameter showWireframe;     // bool
    ConfigParameter showHelpers;       // bool
    ConfigParameter gridStep;          // float
    ConfigParameter invertMouseY;      // bool
    ConfigParameter mouseSensitivity;  // float
};

// The world presenter's choices.
struct WorldSection
{
    explicit WorldSection(ConfigFile &config);

    ConfigParameter selectCreatedNodes;  // bool, false
};

// The texture profiler tab.
struct TextureProfilerSection
{
    explicit TextureProfilerSection(ConfigFile &config);

    ConfigParameter geometry;           // QByteArray
    ConfigParameter displayCoreAssets;  // bool, true
    ConfigParameter location;           // int, 0
};
