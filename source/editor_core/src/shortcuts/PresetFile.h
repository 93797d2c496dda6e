#pragma once

#include <editor_core/shortcuts/ShortcutManager.h>

namespace sh {

// Reads a preset file: a JSON object with a "name" text and a "controls" array of bindings.
// False, with a warning naming the file, for a file that can't be opened or is no preset;
// bindings without a name are skipped.
bool readPreset(const QString &path, Preset &preset);

} // namespace sh
