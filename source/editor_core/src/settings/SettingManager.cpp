/*
 * Keeps one process-wide settings store. `initialize` opens a project file and a user file under a
 * folder, remembers the editor config it is handed, and wraps the user file in a `UserSettings`;
 * `shutdown` flushes all three and drops the store. `SettingsParameters` forwards typed reads and
 * writes to a shared `ConfigFile`, prefixing every key so that several groups can share one file.
 * The `SettingManager` accessors read the store and give null or empty results before `initialize`
 * has run, so `initialize` has to come first.
 */
#include <editor_core/settings/SettingManager.h>

#include <editor_core/settings/ConfigFile.h>

#include <korvane/Assert.h>

#include <QDir>

namespace KorvaneEditor {

namespace {

struct Storage
{
    QString path;
    // Not owned: the caller's config must stay alive until `shutdown`, which flushes it through
    // this pointer.
    ConfigFile *editor_config;
    // Shared rather than owned so that a `SettingsParameters` handed out by `projectSettings`
    // keeps its file alive even after `shutdown` has reset the store.
    std::shared_ptr<ConfigFile> project;
    std::shared_ptr<ConfigFile> user;
    std::unique_ptr<UserSettings> user_settings;
};

std::unique_ptr<Storage> &storage()
{
    // A function-local static is created on first use, so the store does not depend on the order
    // in which static objects are initialized; null means not initialized.
    static std::unique_ptr<Storage> instance;
    return instance;
}

} // namespace

SettingsParameters::SettingsParameters(std::shared_ptr<ConfigFile> file, QString prefix)
    : file_(std::move(file))
    , prefix_(std::move(prefix))
{
}

QString SettingsParameters::fullKey(const char *key) const
{
    // Example: prefix "viewport/" and key "grid" give "viewport/grid"; `UserSettings` has an empty
    // prefix, so its keys reach the file unchanged.
    return prefix_ + QString::fromUtf8(key);
}

bool SettingsParameters::contains(const char *key) const
{
    return file_->exists(fullKey(key));
}

bool SettingsParameters::getBool(const char *key, bool default_value) const
{
    return file_->getBool(fullKey(key), default_value);
}

void SettingsParameters::setBool(const char *key, bool value)
{
    file_->set(fullKey(key), value);
}

int SettingsParameters::getInt(const char *key, int default_value) const
{
    return file_->getInt(fullKey(key), default_value);
}

void SettingsParameters::setInt(const char *key, int value)
{
    file_->set(fullKey(key), value);
}

float SettingsParameters::getFloat(const char *key, float default_value) const
{
    return file_->getFloat(fullKey(key), default_value);
}

void SettingsParameters::setFloat(const char *key, float value)
{
    file_->set(fullKey(key), value);
}

Korvane::KGUID SettingsParameters::getGUID(const char *key, const Korvane::KGUID &default_value) const
{
    const QString text = file_->getString(fullKey(key));
    Korvane::KGUID guid;
    // Any text that `setString` rejects yields `default_value`, so a value that is stored but
    // cannot be parsed reads the same as one that is absent.
    return guid.setString(text.toLatin1().constData()) ? guid : default_value;
}

void SettingsParameters::setGUID(const char *key, const Korvane::KGUID &value)
{
    file_->set(fullKey(key), QString::fromLatin1(value.makeString().get()));
}

Korvane::String SettingsParameters::getString(const char *key, const char *default_value) const
{
    const QString full_key = fullKey(key);
    // A missing key returns the caller's default directly, without converting it to a `QString`
    // and back.
    if (!file_->exists(full_key))
        return Korvane::String(default_value);
    const QByteArray text = file_->getString(full_key, QString::fromUtf8(default_value)).toUtf8();
    // The byte count is passed along with the pointer, so the string is built from the converted
    // UTF-8 bytes at their exact length.
    return Korvane::String(text.constData(), text.size());
}

void SettingsParameters::setString(const char *key, const char *value)
{
    file_->set(fullKey(key), QString::fromUtf8(value));
}

void SettingsParameters::remove(const char *key)
{
    file_->remove(fullKey(key));
}

UserSettings::UserSettings(std::shared_ptr<ConfigFile> file)
    : SettingsParameters(std::move(file), QString())
{
}

bool SettingManager::isInitialized()
{
    return storage() != nullptr;
}

QString SettingManager::storagePath()
{
    return storage() ? storage()->path : QString();
}

std::shared_ptr<SettingsParameters> SettingManager::projectSettings(const char *group)
{
    SOFT_ASSERT_RETURN(isInitialized(), nullptr);
    // Every call builds a new object over the same project file; group "viewport" gets the prefix
    // "viewport/", so groups cannot collide on the same key.
    return std::make_shared<SettingsParameters>(storage()->project, QString::fromUtf8(group) + QLatin1Char('/'));
}

UserSettings *SettingManager::userSettings()
{
    return storage() ? storage()->user_settings.get() : nullptr;
}

} // namespace KorvaneEditor

namespace settings {

void initialize(ConfigFile &editor_config, const char *path)
{
    using KorvaneEditor::SettingManager;
    // Calling `initialize` again first flushes and discards the previous store, so the earlier
    // files are written before the new folder takes over.
    shutdown();
    // `cleanPath` folds duplicate separators and drops a trailing one, so the joins below produce
    // exactly one "/" between folder and file name.
    const QString folder = QDir::cleanPath(QString::fromUtf8(path));
    auto storage = std::make_unique<KorvaneEditor::Storage>();
    storage->path = folder;
    storage->editor_config = &editor_config;
    storage->project = std::make_shared<ConfigFile>(folder + QLatin1Char('/') + SettingManager::PROJECT_FILE);
    storage->user = std::make_shared<ConfigFile>(folder + QLatin1Char('/') + SettingManager::USER_FILE);
    storage->user_settings = std::make_unique<KorvaneEditor::UserSettings>(storage->user);
    // The store is published only once it is complete, so `isInitialized` never sees a half-built
    // store.
    KorvaneEditor::storage() = std::move(storage);
}

void shutdown()
{
    auto &storage = KorvaneEditor::storage();
    if (!storage)
        return;
    storage->editor_config->flush();
    storage->project->flush();
    storage->user->flush();
    // Resetting destroys the `UserSettings` and releases the store's hold on both files; a file
    // stays open only while a `SettingsParameters` from `projectSettings` still shares it.
    storage.reset();
}

} // namespace settings
