#pragma once

#include <editor_core/settings/ConfigFile.h>

#include <QWidget>

#include <functional>
#include <vector>

class AsyncEngineFileLoader;
class QCheckBox;
class EditorLogic;
class EditorSettings;
class PreviewManager;
class QLineEdit;
class QTabWidget;
class UserProjectSettings;
class WorldControls;

namespace as {
class AssetManager;
class Presenter;
} // namespace as

namespace as_deps {
class IDependenciesPresenterSettings;
}

namespace sh {
class ShortcutManager;
}

// The editor's settings window: the editor-wide choices of the editor settings' sections and
// the project's text-file extensions, each shown with its stored value and written through as
// soon as it is changed.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    SettingsWindow(as::AssetManager *asset_manager, as::Presenter *asset_presenter,
                   UserProjectSettings *user_project_settings, QWidget *parent);

    // Builds the pages from the settings; once.
    void init(sh::ShortcutManager *shortcut_manager, EditorSettings *editor_settings,
              as_deps::IDependenciesPresenterSettings *dependencies_settings, WorldControls *world_controls,
              EditorLogic *editor, AsyncEngineFileLoader *async_file_loader, PreviewManager *preview_manager);
    // Keeps the window's geometry for the next run.
    void shutdown(EditorSettings &settings);
    // Reads the settings again, without writing them: other parts of the editor change some of
    // them after the pages were built (the start clears a one-shot flag, the help window has its
    // own box). Done on every show too.
    void showStoredValues();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Flag
    {
        QCheckBox *box;
        ConfigParameter parameter;
        bool default_value;
    };
    struct Folder
    {
        QLineEdit *edit;
        std::function<QString()> read;
    };

    QWidget *addPage(const QString &title);
    // A check box over a boolean setting; ticking it stores the value at once.
    void addFlag(QWidget *page, const QString &text, const ConfigParameter &parameter, bool default_value);
    // The stored folder, read-only: it takes effect at the next start.
    void addFolder(QWidget *page, const QString &text, std::function<QString()> read);
    void addTextFileExtensions(QWidget *page);
    void applyTextFileExtensions();

    QTabWidget *pages_;
    as_deps::IDependenciesPresenterSettings *dependencies_settings_ = nullptr;
    QLineEdit *extensions_edit_ = nullptr;
    std::vector<Flag> flags_;
    std::vector<Folder> folders_;
};
