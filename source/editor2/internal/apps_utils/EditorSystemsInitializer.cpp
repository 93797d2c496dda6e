#include <apps_utils/EditorSystemsInitializer.h>

#include <apps_utils/PrefixedUserSettings.h>

#include <editor_core/assets/AssetTypes.h>
#include <editor_core/migration/Migration.h>
#include <editor_core/migration/MigrationUtils.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneQt.h>

#include <QStringList>

namespace apps_utils {

using Korvane::Dir;

namespace {

constexpr const char *MIGRATION_PREFIX = "KorvaneEditor/Migration/";

// The asset types whose files the migration may upgrade, in the order their extensions go in.
constexpr as::AssetType MIGRATED_ASSET_TYPES[] = {
    as::NODE, as::MESH, as::MESH_ANIMATION, as::MATERIAL, as::PROPERTY, as::SCRIPT,
    as::NODE_LAYER, as::TRACK, as::PATH, as::RENDER_SETTINGS, as::SOUND_SETTINGS, as::PHYSICS_SETTINGS,
    as::LANDSCAPE_LAYER_MAP, as::WORLD, as::GUI, as::CSHARP_COMPONENT_PRESET, as::MATERIAL_GRAPH,
    as::MATERIAL_SUBGRAPH,
};

// The migration's values among the user settings of the project.
class MigrationProjectSettings final : public migration::utils::SettingsInterface
{
public:
    void setBool(const char *name, bool value) override
    {
        PrefixedUserSettings(MIGRATION_PREFIX).setBool(name, value);
    }

    bool getBool(const char *name, bool default_value) const override
    {
        return PrefixedUserSettings(MIGRATION_PREFIX).getBool(name, default_value);
    }

    void setString(const char *name, const char *value) override
    {
        PrefixedUserSettings(MIGRATION_PREFIX).setString(name, value);
    }

    Korvane::String getString(const char *name, const char *default_value) const override
    {
        return PrefixedUserSettings(MIGRATION_PREFIX).getString(name, default_value);
    }
};

void appendAll(Korvane::Vector<Korvane::String> &list, const QStringList &texts)
{
    for (const QString &text : texts)
        list.append(Korvane::toKorvaneString(text));
}

Korvane::Vector<Korvane::String> singleEntry(Korvane::String entry)
{
    Korvane::Vector<Korvane::String> list;
    list.append(std::move(entry));
    return list;
}

// Every extension of the migrated asset types, then those of the configs folder, then the
// files the engine writes itself; an extension that two sources give is listed twice.
Korvane::Vector<Korvane::String> supportedExtensions()
{
    Korvane::Vector<Korvane::String> extensions;
    for (const as::AssetType type : MIGRATED_ASSET_TYPES)
        appendAll(extensions, as::getRegisteredExtensions(type));
    appendAll(extensions, as::getAllowedExtensionsForConfigsDirectory());
    for (const char *extension : {"texture", "proj", "sync"})
        extensions.append(Korvane::String(extension));
    return extensions;
}

} // namespace

void initializeSettings(EditorSettings &settings, const char *data_path)
{
    const Korvane::StringStack<256> storage = Korvane::String::joinPaths(data_path, ".editor2/settings");
    settings::initialize(settings.config(), storage.get());
}

std::unique_ptr<EditorSettings> createEditorSettings(const char *data_path)
{
    KORVANE_ASSERT(Dir::isDir(data_path));
    auto settings = std::make_unique<EditorSettings>();
    initializeSettings(*settings, data_path);
    return settings;
}

void shutdownSettings()
{
    settings::shutdown();
}

void destroyEditorSettings(std::unique_ptr<EditorSettings> settings)
{
    KORVANE_ASSERT(settings);
    settings::shutdown();
    settings.reset();
}

void removeUserCacheDir(EditorSettings &settings)
{
    const QByteArray folder = settings.editor().getUserCacheDir().toUtf8();
    const Korvane::StringStack<256> path = Korvane::String::normalizeDirPath(folder.constData());
    // Scratch files only: what cannot be removed now is removed at the next start or exit.
    static_cast<void>(Dir::rmdir(path.get(), true));
}

bool initializeMigration(const char *current_version, Korvane::String &error)
{
    namespace utils = migration::utils;
    if (!utils::initSettings(std::make_unique<MigrationProjectSettings>())) {
        error = "Can't init migration settings.";
        return false;
    }
    utils::setCurrentVersion(Korvane::String(current_version));
    utils::setAssetExtension(Korvane::toKorvaneString(as::META_EXTENSION));
    utils::setVersionedFilesExtensions(singleEntry(Korvane::toKorvaneString(as::META_EXTENSION)));
    utils::setSupportedExtensions(supportedExtensions());
    utils::setIgnoredDirs(singleEntry(Korvane::String(".runtimes/")));
    utils::cleanMigrationDir();

    if (!migration::Migration::hasMigrateScripts()) {
        error = "Can't find migration scripts.";
        return false;
    }
    Korvane::String found;
    if (migration::Migration::checkCoreAssets(found))
        return true;
    error = Korvane::String::format("Bad asset version in core assets.\nGot: %s, Expected %s\n", found.get(),
                                    current_version);
    return false;
}

void shutdownMigration()
{
    migration::utils::cleanMigrationDir();
    migration::utils::shutdownSettings();
}

} // namespace apps_utils
