#pragma once

#include <editor_core/settings/ConfigFile.h>

#include <memory>

class EditorSettings;

// The user's editor state inside one project.
struct UserProjectSection
{
    explicit UserProjectSection(ConfigFile &config);

    ConfigParameter lastWorld;             // QString, the open world's path at the last exit
    ConfigParameter defenderPrompt;        // bool, true: measure the start-up and offer the exclusion
    ConfigParameter batchRename;           // QVariantHash, the batch renamer's parameters
    ConfigParameter materialGraphWindows;  // QVariant, the material graph windows left open
    ConfigParameter viewportState;         // QByteArray
    ConfigParameter viewportValues;        // QVariantHash of texts
    ConfigParameter assetBrowserState;     // QByteArray
    ConfigParameter inspectorState;        // QByteArray
    ConfigParameter selectedAssets;        // QStringList
    ConfigParameter worldPresenterState;   // QByteArray
};

// The per-project user settings: "user_project.json" in the settings storage of the project
// (KorvaneEditor::SettingManager::storagePath). Opened by init, closed by shutdown.
class UserProjectSettings
{
public:
    static constexpr const char *FILE_NAME = "user_project.json";

    UserProjectSettings();
    ~UserProjectSettings();
    UserProjectSettings(const UserProjectSettings &) = delete;
    UserProjectSettings &operator=(const UserProjectSettings &) = delete;

    // Needs the settings storage (settings::initialize). The editor settings are not read: the
    // project's own file holds every value, whatever the user's editor-wide choices.
    void init(EditorSettings &settings);
    void shutdown(EditorSettings &settings);

    // Only between init and shutdown.
    UserProjectSection &editor();

private:
    std::unique_ptr<ConfigFile> config_;
    std::unique_ptr<UserProjectSection> editor_;
};
