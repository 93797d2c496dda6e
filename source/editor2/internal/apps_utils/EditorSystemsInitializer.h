#pragma once

#include <korvane/KorvaneString.h>

#include <memory>

class EditorSettings;

// Start and stop of the editor-core services that the project's start-up needs before the
// asset manager runs: the settings storage in "<data folder>/.editor2/settings", the user
// cache folder, which is removed at every start and exit, and the asset migration.

namespace apps_utils {

// Opens the settings storage of the project whose data folder (UTF-8) is given; the path is
// not checked.
void initializeSettings(EditorSettings &settings, const char *data_path);
// A new EditorSettings with the storage opened as initializeSettings does; the data folder
// must exist.
std::unique_ptr<EditorSettings> createEditorSettings(const char *data_path);
void shutdownSettings();
// Closes the storage and deletes the settings, which must exist.
void destroyEditorSettings(std::unique_ptr<EditorSettings> settings);

// Deletes the user cache folder with everything in it; a missing folder or a failed removal
// is no error (the next start tries again).
void removeUserCacheDir(EditorSettings &settings);

// Sets the asset migration up for the project (needs the settings storage): its settings among
// the user settings under "KorvaneEditor/Migration/", the current version, the files it may
// touch and the folders it skips; clears its temporary folder and checks its scripts and the
// version of the engine's core assets. False with the reason in `error` when the project must
// not be indexed; nothing is logged and nothing set up is undone (shutdownMigration does).
bool initializeMigration(const char *current_version, Korvane::String &error);
// Clears the temporary folder and ends the set-up; no migration may start afterwards.
void shutdownMigration();

} // namespace apps_utils
