/*
 * Holds the migration settings in one function-local SetUp value. It keeps a settings object that
 * can be installed only once, plus the current version, the asset extension and the extension and
 * folder lists; each setter replaces its field wholesale. shutdownSettings resets everything at
 * once. The migration folder is ".editor2/migration/" under the root mount's data path, and
 * cleaning it is refused when the folder does not sit where that path puts it.
 */
#include <editor_core/migration/MigrationUtils.h>

#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <QString>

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

Korvane::String migrationDirOf(const char *data_path)
{
    return Korvane::String(Korvane::String::joinPaths(data_path, ".editor2/migration/"));
}

} // namespace

bool initSettings(std::unique_ptr<SettingsInterface> settings)
{
    // Rejects a null object and a second install; only shutdownSettings frees the slot again.
    if (!settings || setUp().settings)
        return false;
    setUp().settings = std::move(settings);
    return true;
}

void shutdownSettings()
{
    // Assigning a fresh SetUp destroys the held settings object and empties every field, so
    // callers must not keep pointers from getSettings past this point.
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
    // Without a root mount there is no data path, so an empty string is returned rather than a
    // relative path.
    if (!root)
        return Korvane::String();
    return migrationDirOf(root->getDataPath());
}

bool cleanMigrationDir()
{
    const Korvane::Ptr<Korvane::FileSystemMount> root = Korvane::FileSystem::getRootMount();
    // With nothing mounted, or no folder yet, there is nothing to remove, and that counts as
    // success.
    if (!root)
        return true;
    const Korvane::String dir = migrationDirOf(root->getDataPath());
    if (!Korvane::Dir::isDir(dir.get()))
        return true;
    // Named from the data folder: one that a link on the way puts elsewhere is no folder of ours.
    if (!Korvane::mayRemoveFixedFolder(QString::fromUtf8(root->getDataPath()), QString::fromUtf8(dir.get()),
                                       "Migration:"))
        return false;
    if (Korvane::Dir::rmdir(dir.get(), true))
        return true;
    Korvane::Log::warning("Migration: can't remove the folder %s\n", dir.get());
    return false;
}

} // namespace migration::utils
