/*
 * Parses a shortcut preset from JSON. The file is read with a size limit, checked for a "name"
 * string and a "controls" array, and then each control becomes a `Shortcut`. Any failure logs a
 * warning that names the file.
 */
#include "PresetFile.h"

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWholeFile.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sh {

bool readPreset(const QString &path, Preset &preset)
{
    QByteArray bytes;
    QString reason;
    // The read is capped at the settings file size limit; a file that is too large or unreadable
    // fails here with the reason in the warning.
    if (!Korvane::readWholeFile(path, Korvane::MaxSettingsFileSize, bytes, reason)) {
        Korvane::Log::warning("Shortcuts: can't open preset \"%s\" (%s)\n", qUtf8Printable(path), qUtf8Printable(reason));
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // `object()` of a document that failed to parse is empty, so the checks below reject it along
    // with any file of the wrong shape.
    const QJsonObject root = document.object();
    if (error.error != QJsonParseError::NoError || !root.value("name").isString()
        || !root.value("controls").isArray()) {
        Korvane::Log::warning("Shortcuts: \"%s\" is not a shortcut preset\n", qUtf8Printable(path));
        return false;
    }
    // `preset` is touched only after validation, so a rejected file leaves the caller's preset
    // unchanged.
    preset.name = root.value("name").toString();
    preset.path = path;
    preset.shortcuts.clear();
    for (const QJsonValue &value : root.value("controls").toArray()) {
        const QJsonObject control = value.toObject();
        Shortcut shortcut;
        shortcut.name = control.value("name").toString();
        // A missing field reads as 0, which leaves that part of the binding unset; the modifiers
        // are read from the singular key "modifier".
        shortcut.key = control.value("key").toInt();
        shortcut.modifiers = control.value("modifier").toInt();
        shortcut.buttons = control.value("button").toInt();
        shortcut.wheel = control.value("wheel").toInt();
        // An entry that is not an object reads as an empty object with an empty name, so it is
        // dropped too.
        if (!shortcut.name.isEmpty())
            preset.shortcuts.append(shortcut);
    }
    return true;
}

} // namespace sh

