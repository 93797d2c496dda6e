#include "BuildFolderMark.h"

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWholeFile.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace build {

namespace {

// Read by whoever wonders what the file is for.
const QByteArray MarkText = "This folder holds a build of the Korvane Editor. The next build into it deletes "
                            "everything in it.\n";

bool isMark(const QFileInfo &entry)
{
    return entry.fileName() == BuildFolderMarkName && !entry.isSymLink() && entry.isFile();
}

} // namespace

BuildFolderContent inspectBuildFolder(const QString &folder)
{
    bool marked = false;
    bool others = false;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (isMark(entries.fileInfo()))
            marked = true;
        else
            others = true;
    }
    if (!others)
        return BuildFolderContent::Nothing;
    return marked ? BuildFolderContent::EarlierBuild : BuildFolderContent::Foreign;
}

bool markBuildFolder(const QString &folder)
{
    // Only a plain file is replaced: the save would write through a link to its target, and a
    // folder of that name is nothing a build made.
    const QString path = QDir(folder).filePath(BuildFolderMarkName);
    const QFileInfo existing(path);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        return false;
    QString reason;
    if (!Korvane::writeWholeFile(path, MarkText, reason)) {
        Korvane::Log::warning("[Build Tool] Can't write %s: %s\n", qUtf8Printable(path), qUtf8Printable(reason));
        return false;
    }
    return true;
}

} // namespace build
