/*
 * Reads and writes the build tool's options as one JSON object in the project's data folder. read
 * turns every failure into an empty object after a warning, so callers get defaults rather than an
 * error. write refuses paths that mayWriteFile rejects, creates the parent folder, then writes the
 * indented document whole.
 */
#include "OptionsFile.h"

#include <launcher_utils/BuildLog.h>

#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace build::OptionsFile {

QString path(const QString &data_dir_path)
{
    return QDir(data_dir_path).filePath(QStringLiteral(".editor2/.assemblytool"));
}

QJsonObject read(const QString &path)
{
    // A missing file is not an error and logs nothing.
    if (!QFileInfo::exists(path))
        return QJsonObject();
    QByteArray bytes;
    QString reason;
    if (!Korvane::readWholeFile(path, Korvane::MaxSettingsFileSize, bytes, reason)) {
        logWarning("[Build Tool] Can't read the options file (", path, "):", reason);
        return QJsonObject();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        logWarning("[Build Tool] The options file is not JSON (", path, "):", error.errorString(), "at offset",
                   error.offset);
        return QJsonObject();
    }
    if (!document.isObject()) {
        logWarning("[Build Tool] The options file does not hold a JSON object (", path, ").");
        return QJsonObject();
    }
    return document.object();
}

bool write(const QString &path, const QJsonObject &object)
{
    if (!Korvane::mayWriteFile(path, "[Build Tool]"))
        return false;
    // Creates the ".editor2" folder and any missing parents. If that fails, the write below fails
    // and reports it.
    QDir(QFileInfo(path).path()).mkpath(QStringLiteral("."));
    QString reason;
    if (!Korvane::writeWholeFile(path, QJsonDocument(object).toJson(QJsonDocument::Indented), reason)) {
        logLine(Korvane::Log::Error, "[Build Tool] Can't write the options file (", path, "):", reason);
        return false;
    }
    return true;
}

} // namespace build::OptionsFile
