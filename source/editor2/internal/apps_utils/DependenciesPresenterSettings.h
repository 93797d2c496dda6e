#pragma once

#include <editor_core/as_deps/IDependenciesPresenterSettings.h>

#include <memory>

namespace KorvaneEditor {
class SettingsParameters;
}

namespace apps_utils {

// The project setting "user_text_file_extensions" of the group "KorvaneEditor.Generic", stored
// as one text of entries each followed by "/" ("txt/json/"). Needs the settings storage
// (initializeSettings) when it is made.
class DependenciesPresenterSettings final : public as_deps::IDependenciesPresenterSettings
{
public:
    DependenciesPresenterSettings();
    ~DependenciesPresenterSettings() override;

    // Stores each entry trimmed, without "/" and in ASCII lower case; entries that are no valid
    // file name are dropped. Without a surviving entry the setting is removed.
    void setUserTextFileExtensions(const Korvane::Vector<Korvane::String> &extensions) override;
    // The stored entries in stored order.
    Korvane::VectorStack<Korvane::String, 128> userTextFileExtensions() const override;

private:
    // Null when the storage was not initialised: then nothing is read or written.
    std::shared_ptr<KorvaneEditor::SettingsParameters> settings_;
};

} // namespace apps_utils
