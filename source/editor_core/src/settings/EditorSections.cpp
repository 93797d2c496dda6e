/*
 * Binds each editor settings section to its keys in one shared ConfigFile, building every key as a
 * section name and a setting name and holding it in a ConfigParameter with a pointer to that file.
 * Sections keep no values of their own, apart from the language read at startup. The windows
 * section also builds per-window keys on demand. Cache directories fall back to the engine's cache
 * path, or to the platform cache location when there is no engine, and are always returned ending
 * with a slash.
 */
#include <editor_core/settings/EditorSections.h>

#include <korvane/KorvaneEngine.h>

#include <QDir>
#include <QStandardPaths>

namespace {

// Keys of the editor settings file read "<section>/<name>".
ConfigParameter parameter(ConfigFile &config, const char *section, const char *name)
{
    // For example, section "editor" and name "show_fps" give the key "editor/show_fps".
    return ConfigParameter{&config, QLatin1String(section) + QLatin1Char('/') + QLatin1String(name)};
}

QString asDirectory(const QString &path)
{
    // cleanPath drops a trailing slash and collapses repeated ones before one slash is appended,
    // so "/tmp/cache//" and "/tmp/cache" both become "/tmp/cache/".
    return QDir::cleanPath(path) + QLatin1Char('/');
}

} // namespace

// startup_language_ reads language during construction, which relies on its being declared after
// language, since members initialize in declaration order. It keeps the startup value even after
// language changes.
EditorSection::EditorSection(ConfigFile &config)
    : language(parameter(config, "editor", "language"))
    , editorCacheDir(parameter(config, "editor", "editor_cache_dir"))
    , userTerrainCacheDir(parameter(config, "editor", "terrain_cache_dir"))
    , reopenLastWorld(parameter(config, "editor", "reopen_last_world"))
    , showTooltips(parameter(config, "editor", "show_tooltips"))
    , precompileAllShaders(parameter(config, "editor", "precompile_all_shaders"))
    , externalCSharpEditor(parameter(config, "editor", "external_csharp_editor"))
    , advancedNodeView(parameter(config, "editor", "advanced_node_view"))
    , consoleMaxLines(parameter(config, "editor", "console_max_lines"))
    , consoleWordWrap(parameter(config, "editor", "console_word_wrap"))
    , confirmOnQuit(parameter(config, "editor", "confirm_on_quit"))
    , autosaveMinutes(parameter(config, "editor", "autosave_minutes"))
    , showFps(parameter(config, "editor", "show_fps"))
    , uiScale(parameter(config, "editor", "ui_scale"))
    , backgroundUpdate(parameter(config, "editor", "background_update"))
    , startup_language_(language.getString())
{
}

QString EditorSection::getLanguageName() const
{
    // This can differ from startup_language_ once setLanguageName has stored a new name.
    return language.getString();
}

void EditorSection::setLanguageName(const QString &name)
{
    language.set(name);
}

void EditorSection::resetLanguageNameCompletely()
{
    language.remove();
    // Unlike setLanguageName, this also forgets the language read at startup.
    startup_language_.clear();
}

QString EditorSection::getDefaultCacheDirectory()
{
    // When Engine::get() returns null, the platform's writable cache location is used instead.
    if (const Korvane::Engine *engine = Korvane::Engine::get())
        return asDirectory(QString::fromUtf8(engine->getCachePath()));
    return asDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QString EditorSection::getEditorCacheDir() const
{
    const QString stored = editorCacheDir.getString();
    // An empty stored path means the default; any other path is normalized to end with a slash.
    return stored.isEmpty() ? getDefaultCacheDirectory() : asDirectory(stored);
}

QString EditorSection::getUserCacheDir() const
{
    // For example, an editor cache directory of "/tmp/cache/" gives "/tmp/cache/user/".
    return getEditorCacheDir() + QStringLiteral("user/");
}

QString EditorSection::getEditorTerrainCacheDir() const
{
    const QString stored = userTerrainCacheDir.getString();
    // Falls back to the same default directory as the editor cache.
    return stored.isEmpty() ? getDefaultCacheDirectory() : asDirectory(stored);
}

void EditorSection::setUserTerrainCacheDir(const QString &path)
{
    userTerrainCacheDir.set(path);
}

AssetsSection::AssetsSection(ConfigFile &config)
    : gpuCompression(parameter(config, "assets", "gpu_compression"))
    , autoImport(parameter(config, "assets", "auto_import"))
{
}

WindowsSection::WindowsSection(ConfigFile &config)
    : layout(parameter(config, "windows", "layout"))
    , mainWindowGeometry(parameter(config, "windows", "main_window_geometry"))
    , showHelpAtStartup(parameter(config, "windows", "show_help_at_startup"))
    , config_(&config)
{
}

// config_ is kept so that keys can be built after construction; window_name "Console" gives
// "windows/geometry/Console".
ConfigParameter WindowsSection::geometry(const QString &window_name) const
{
    return ConfigParameter{config_, QStringLiteral("windows/geometry/") + window_name};
}

ConfigParameter WindowsSection::visibility(const QString &window_name) const
{
    return ConfigParameter{config_, QStringLiteral("windows/visible/") + window_name};
}

PreviewSection::PreviewSection(ConfigFile &config)
    : showEnvironment(parameter(config, "preview", "show_environment"))
    , autoRotate(parameter(config, "preview", "auto_rotate"))
    , view(parameter(config, "preview", "view"))
{
}

ControlsSection::ControlsSection(ConfigFile &config)
    : layoutIndependentKeys(parameter(config, "controls", "layout_independent_keys"))
    , activePreset(parameter(config, "controls", "active_preset"))
    , userPresets(parameter(config, "controls", "user_presets"))
{
}

ViewportsSection::ViewportsSection(ConfigFile &config)
    : layout(parameter(config, "viewports", "layout"))
    , state(parameter(config, "viewports", "state"))
    , cameraSpeed(parameter(config, "viewports", "camera_speed"))
    , cameraFov(parameter(config, "viewports", "camera_fov"))
    , showGrid(parameter(config, "viewports", "show_grid"))
    , showGizmos(parameter(config, "viewports", "show_gizmos"))
    , renderMode(parameter(config, "viewports", "render_mode"))
    , showIcons(parameter(config, "viewports", "show_icons"))
    , showStatistics(parameter(config, "viewports", "show_statistics"))
    , snapToGrid(parameter(config, "viewports", "snap_to_grid"))
    , snapRotation(parameter(config, "viewports", "snap_rotation"))
    , snapScale(parameter(config, "viewports", "snap_scale"))
    , localSpace(parameter(config, "viewports", "local_space"))
    , showBounds(parameter(config, "viewports", "show_bounds"))
    , showWireframe(parameter(config, "viewports", "show_wireframe"))
    , showHelpers(parameter(config, "viewports", "show_helpers"))
    , gridStep(parameter(config, "viewports", "grid_step"))
    , invertMouseY(parameter(config, "viewports", "invert_mouse_y"))
    , mouseSensitivity(parameter(config, "viewports", "mouse_sensitivity"))
{
}

WorldSection::WorldSection(ConfigFile &config)
    : selectCreatedNodes(parameter(config, "world", "select_created_nodes"))
{
}

TextureProfilerSection::TextureProfilerSection(ConfigFile &config)
    : geometry(parameter(config, "texture_profiler", "geometry"))
    , displayCoreAssets(parameter(config, "texture_profiler", "display_core_assets"))
    , location(parameter(config, "texture_profiler", "location"))
{
}
