/*
 * Keeps the user text file extensions in one project setting. The setter normalizes each entry,
 * drops invalid names and joins the rest, each followed by "/". The reader splits the stored text
 * at "/" again. Both need the settings storage that the constructor looks up once; without it they
 * do nothing.
 */
#include <apps_utils/DependenciesPresenterSettings.h>

#include <editor_core/fs/PathUtils.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/KorvaneLog.h>

namespace apps_utils {

namespace {

constexpr const char *GROUP = "KorvaneEditor.Generic";
constexpr const char *KEY = "user_text_file_extensions";

// The entry as it is stored: trimmed, without "/", ASCII letters in lower case.
Korvane::String normalizeEntry(const Korvane::String &entry)
{
    // Trimmed first, so inner spaces stay: " Js/On " becomes "Js/On", and then "json" once the
    // loop has dropped "/" and lowered the letters.
    const Korvane::StringStack<256> trimmed = entry.trim();
    Korvane::String result;
    for (int i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c != '/')
            result += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return result;
}

} // namespace

DependenciesPresenterSettings::DependenciesPresenterSettings()
{
    if (!KorvaneEditor::SettingManager::isInitialized()) {
        Korvane::Log::fatal("KorvaneEditor::SettingManager must be initialized\n");
        return;
    }
    settings_ = KorvaneEditor::SettingManager::projectSettings(GROUP);
}

DependenciesPresenterSettings::~DependenciesPresenterSettings() = default;

void DependenciesPresenterSettings::setUserTextFileExtensions(const Korvane::Vector<Korvane::String> &extensions)
{
    if (!settings_)
        return;
    // ["TXT", "json"] ends as "txt/json/"; every kept entry is followed by "/", so the text also
    // ends with one.
    Korvane::String stored;
    for (const Korvane::String &extension : extensions) {
        const Korvane::String entry = normalizeEntry(extension);
        if (!core::isValidFileName(QString::fromLatin1(entry.get(), entry.size())))
            continue;
        stored += entry;
        stored += '/';
    }
    // When no entry survives, the key is removed rather than stored as an empty text.
    if (stored.empty())
        settings_->remove(KEY);
    else
        settings_->setString(KEY, stored.get());
}

Korvane::VectorStack<Korvane::String, 128> DependenciesPresenterSettings::userTextFileExtensions() const
{
    Korvane::VectorStack<Korvane::String, 128> entries;
    if (!settings_)
        return entries;
    // A missing key reads as an empty text.
    const Korvane::String stored = settings_->getString(KEY, "");
    const auto pieces = Korvane::String::split(stored.get(), "/");
    for (int i = 0; i < pieces.size(); ++i)
        entries.append(Korvane::String(pieces[i]));
    return entries;
}

} // namespace apps_utils
