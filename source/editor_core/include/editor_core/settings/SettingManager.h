#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>

#include <QString>

#include <memory>

class ConfigFile;

namespace KorvaneEditor {

// Typed values of one settings file under a key prefix, with 8-bit keys as the engine-side
// callers hold them. A missing key, or one holding another kind of value, reads as the default.
class SettingsParameters
{
public:
    SettingsParameters(std::shared_ptr<ConfigFile> file, QString prefix);

    bool contains(const char *key) const;
    bool getBool(const char *key, bool default_value) const;
    void setBool(const char *key, bool value);
    int getInt(const char *key, int default_value) const;
    void setInt(const char *key, int value);
    float getFloat(const char *key, float default_value) const;
    void setFloat(const char *key, float value);
    Korvane::KGUID getGUID(const char *key, const Korvane::KGUID &default_value) const;
    void setGUID(const char *key, const Korvane::KGUID &value);
    // A null default reads as "".
    Korvane::String getString(const char *key, const char *default_value) const;
    void setString(const char *key, const char *value);
    void remove(const char *key);

private:
    QString fullKey(const char *key) const;

    std::shared_ptr<ConfigFile> file_;
    QString prefix_;
};

// The user's values inside one project, under flat keys such as "KorvaneEditor/VideoGrabber/fps".
class UserSettings final : public SettingsParameters
{
public:
    explicit UserSettings(std::shared_ptr<ConfigFile> file);
};

// The settings storage of the open project, under "<data>/.editor2/settings": project settings
// by group in "project.json", the user's values in "user.json". Started by settings::initialize
// and ended by settings::shutdown, on the GUI thread.
class SettingManager
{
public:
    static constexpr const char *PROJECT_FILE = "project.json";
    static constexpr const char *USER_FILE = "user.json";

    static bool isInitialized();
    // The settings folder given to settings::initialize; "" before it.
    static QString storagePath();
    // The values of one group, keys stored as "<group>/<key>"; null before initialisation.
    static std::shared_ptr<SettingsParameters> projectSettings(const char *group);
    // Null before initialisation.
    static UserSettings *userSettings();
};

} // namespace KorvaneEditor

namespace settings {

// Opens the settings storage in `path` (UTF-8); an earlier storage is shut down first.
// `editor_config` is the editor settings' file, written out again at shutdown.
void initialize(ConfigFile &editor_config, const char *path);
// Writes what is pending and closes the storage; groups still held keep working on their file.
void shutdown();

} // namespace settings
