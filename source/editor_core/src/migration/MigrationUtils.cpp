#include <editor_core/migration/MigrationUtils.h>

#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>

namespace migration::utils {

namespace {

struct SetUp
{
    std::unique_ptr<SettingsInterface> settings;
    Korvane::String current_version;
    Korvane::String asset_extension;
    Korvane::Vector<Korvane::String> versioned_files_extensions;
    Korvane::Vector<Korvane::String> supported_extensions;
    Korvane::Vector<Korvane::String> ignored_dirs;
};

SetUp &setUp()
{
    static SetUp instance;
    return instance;
}

} // namespace

bool initSettings(std::unique_ptr<SettingsInterface> settings)
{
    if (!settings || setUp().settings)
        return false;
    setUp().settings = std::move(settings);
    return true;
}

void shutdownSettings()
{
    setUp() = SetUp();
}

SettingsInterface *getSettings()
{
    return setUp().settings.get();
}

void setCurrentVersion(Korvane::String version)
{
    setUp().current_version = std::move(version);
}

const Korvane::String &getCurrentVersion()
{
    return setUp().current_version;
}

void setAssetExtension(Korvane::String extension)
{
    setUp().asset_extension = std::move(extension);
}

const Korvane::String &getAssetExtension()
{
    return setUp().asset_extension;
}

void setVersionedFilesExtensions(Korvane::Vector<Korvane::String> extensions)
{
    setUp().versioned_files_extensions = std::move(extensions);
}

const Korvane::Vector<Korvane::String> &getVersionedFilesExtensions()
{
    return setUp().versioned_files_extensions;
}

void setSupportedExtensions(Korvane::Vector<Korvane::String> extensions)
{
    setUp().supported_extensions = std::move(extensions);
}

const Korvane::Vector<Korvane::String> &getSupportedExtensions()
{
    return setUp().supported_extensions;
}

void setIgnoredDirs(Korvane::Vector<Korvane::String> dirs)
{
    setUp().ignored_dirs = std::move(dirs);
}

const Korvane::Vector<Korvane::String> &getIgnoredDirs()
{
    return setUp().ignored_dirs;
}

bool isEnabled()
{
    return false;
}

Korvane::String getMigrationDir()
{
    const Korvane::Ptr<Korvane::FileSystemMount> root = Korvane::FileSystem::getRootMount();
    if (!root)
        return Korvane::String();
    return Korvane::String(Korvane::String::joinPaths(root->getDataPath(), ".editor2/migration/"));
}

bool cleanMigrationDir()
{
    const Korvane::String dir = getMigrationDir();
    if (dir.empty() || !Korvane::Dir::isDir(dir.get()))
        return true;
    if (Korvane::Dir::rmdir(dir.get(), true))
        return true;
    Korvane::Log::warning("Migration: can't remove the folder %s\n", dir.get());
    return false;
}

} // namespace migration::utils
