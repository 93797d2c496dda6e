#pragma once

#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSections.h>

#include <QString>

class QWidget;

// The user's editor settings, shared by every project: "editor.json" in
// $KORVANE_EDITOR_CONFIG_DIR, else in the application's config location. Each section is a
// set of parameters of that one file; forms keep their inputs under "forms/<key>/<objectName>".
class EditorSettings
{
public:
    EditorSettings();
    EditorSettings(const EditorSettings &) = delete;
    EditorSettings &operator=(const EditorSettings &) = delete;

    // Where the settings of a new EditorSettings live.
    static QString filePath();

    ConfigFile &config() { return config_; }
    EditorSection &editor() { return editor_; }
    AssetsSection &assets() { return assets_; }
    WindowsSection &windows() { return windows_; }
    PreviewSection &preview() { return preview_; }
    ControlsSection &shortcuts() { return shortcuts_; }
    ViewportsSection &viewports() { return viewports_; }
    WorldSection &world() { return world_; }
    TextureProfilerSection &textureProfiler() { return texture_profiler_; }

    // Stores, or puts back, the state of every named input below `widget` (line edits, check
    // boxes and other checkable buttons, checkable group boxes, combo boxes, spin boxes, sliders,
    // plain text edits). Widgets without an object name and Qt's internal ones are skipped.
    void saveForm(const QWidget *widget, const QString &key);
    void restoreForm(QWidget *widget, const QString &key) const;

private:
    ConfigFile config_;
    EditorSection editor_;
    AssetsSection assets_;
    WindowsSection windows_;
    PreviewSection preview_;
    ControlsSection shortcuts_;
    ViewportsSection viewports_;
    WorldSection world_;
    TextureProfilerSection texture_profiler_;
};
