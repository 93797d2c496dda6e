#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <memory>

// The set-up of the asset migration, which upgrades project files written by older engine
// versions: where it keeps its values, which version is current, which files it may touch and
// which folders it skips, and its temporary folder. Set up once at start-up, on the GUI thread,
// and undone by shutdownSettings.

namespace migration::utils {

// Where the migration keeps its values between runs.
class SettingsInterface
{
public:
    virtual ~SettingsInterface() = default;
    virtual void setBool(const char *name, bool value) = 0;
    virtual bool getBool(const char *name, bool default_value) const = 0;
    virtual void setString(const char *name, const char *value) = 0;
    virtual Korvane::String getString(const char *name, const char *default_value) const = 0;
};

// Installs the settings and keeps them until shutdownSettings. False for a null object or when
// settings are installed already (the object is dropped).
bool initSettings(std::unique_ptr<SettingsInterface> settings);
// Drops the settings and forgets every value set below.
void shutdownSettings();
// Null when none are installed.
SettingsInterface *getSettings();

void setCurrentVersion(Korvane::String version);
const Korvane::String &getCurrentVersion();
// The extension of asset meta files, without the dot.
void setAssetExtension(Korvane::String extension);
const Korvane::String &getAssetExtension();
// Extensions of the files that carry a version of their own.
void setVersionedFilesExtensions(Korvane::Vector<Korvane::String> extensions);
const Korvane::Vector<Korvane::String> &getVersionedFilesExtensions();
// Extensions of the files that the migration may change.
void setSupportedExtensions(Korvane::Vector<Korvane::String> extensions);
const Korvane::Vector<Korvane::String> &getSupportedExtensions();
// Data-relative folders, each ending in "/", whose files are never touched.
void setIgnoredDirs(Korvane::Vector<Korvane::String> dirs);
const Korvane::Vector<Korvane::String> &getIgnoredDirs();

// Whether imports migrate the assets they bring in: never in this editor.
bool isEnabled();

// The temporary folder, "<data folder>/.editor2/migration/"; "" while no file system runs.
Korvane::String getMigrationDir();
// Removes the temporary folder with everything in it. True when it is gone (or never was);
// a failure is logged. A folder that a link on the way down from the data folder puts
// elsewhere is left alone.
bool cleanMigrationDir();

} // namespace migration::utils
