#pragma once

#include <launcher_utils/LauncherSettings.h>

#include <QByteArray>
#include <QStringList>

// The launcher settings file (".lconfig") and the argument list a launcher passes on.

namespace build::SettingsSerialization {

// Indented UTF-8 JSON: one object under "main".
QByteArray toJson(const LauncherSettings &settings);
// False for bytes that are not JSON or lack the "main" object; `settings` then keeps its values.
// Members that are missing keep or reset values as the format says; damaged ones give the
// defaults with a warning.
bool fromJson(const QByteArray &json, LauncherSettings &settings);
// The chosen arguments of every parameter, in order, then the fixed arguments.
QStringList convertToArgs(const LauncherCommandLine &cmd);

} // namespace build::SettingsSerialization
