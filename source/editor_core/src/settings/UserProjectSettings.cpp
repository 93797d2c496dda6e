/*
 * Holds per-user project state in its own config file inside the settings storage folder. `init`
 * opens that file and builds a section whose members each bind one key in it; `shutdown` flushes
 * the file and releases both objects. `init` expects `SettingManager` to have been initialized,
 * because it takes the folder from there.
 */
#include <editor_core/settings/UserProjectSettings.h>

#include <editor_core/settings/SettingManager.h>

#include <korvane/Assert.h>

// Every member keeps a pointer to `config`, so the file must outlive the section.
UserProjectSection::UserProjectSection(ConfigFile &config)
    : lastWorld{&config, QStringLiteral("last_world")}
    , defenderPrompt{&config, QStringLiteral("defender_prompt")}
    , batchRename{&config, QStringLiteral("batch_rename")}
    , materialGraphWindows{&config, QStringLiteral("material_graph_windows")}
    , viewportState{&config, QStringLiteral("viewport_state")}
    , viewportValues{&config, QStringLiteral("viewport_values")}
    , assetBrowserState{&config, QStringLiteral("asset_browser_state")}
    , inspectorState{&config, QStringLiteral("inspector_state")}
    , selectedAssets{&config, QStringLiteral("selected_assets")}
    , worldPresenterState{&config, QStringLiteral("world_presenter_state")}
{
}

UserProjectSettings::UserProjectSettings() = default;

UserProjectSettings::~UserProjectSettings() = default;

void UserProjectSettings::init(EditorSettings &)
{
    // A soft assert only reports the failure; the file is opened under whatever `storagePath`
    // returns.
    SOFT_ASSERT(KorvaneEditor::SettingManager::isInitialized());
    config_ = std::make_unique<ConfigFile>(KorvaneEditor::SettingManager::storagePath() + QLatin1Char('/') +
                                           FILE_NAME);
    editor_ = std::make_unique<UserProjectSection>(*config_);
}

void UserProjectSettings::shutdown(EditorSettings &)
{
    if (config_)
        config_->flush();
    // The section goes first because its parameters point into `config_`.
    editor_.reset();
    config_.reset();
}

UserProjectSection &UserProjectSettings::editor()
{
    // Calling this before `init` or after `shutdown` hits the assert, because `editor_` is null
    // then.
    KORVANE_ASSERT(editor_ && "UserProjectSettings::editor(): not initialized");
    return *editor_;
}
