#pragma once

#include <QJsonObject>
#include <QString>

// The user options file ".editor2/.assemblytool" of a project's data folder: one JSON object,
// rewritten whole at every save.

namespace build::OptionsFile {

// The file's absolute path below the project's data folder.
QString path(const QString &data_dir_path);
// The file's object; an empty object when there is no file or it cannot be used (with a warning
// when it exists but is unreadable, not a regular file, larger than Korvane::MaxSettingsFileSize,
// not JSON or not an object).
QJsonObject read(const QString &path);
// Writes the indented document through a temporary file that replaces the old one only when
// complete, so a crash never leaves half a file. False, with the soft assertion, on failure; false
// with a warning, writing nothing, where a link to a device or a dangling link stands.
bool write(const QString &path, const QJsonObject &object);

} // namespace build::OptionsFile
