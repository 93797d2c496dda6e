/*
 * Lists folders as source/destination pairs and picks names for files the build writes.
 * collectDirectory makes both roots end in a slash, then walks the folder. Each file's destination
 * is the destination root plus the part of its absolute path after the source root. makeUniquePath
 * probes names upward from a clock-seeded number. createTemporaryFile leaves random naming and
 * exclusive creation to QTemporaryFile.
 */
#include "FileListing.h"

#include <launcher_utils/BuildLog.h>

#include <editor_core/fs/FileUtils.h>

#include <korvane/Assert.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdint>
#include <ctime>

namespace build {

namespace {

// Both roots need a trailing slash, so cutting from.size() characters leaves a relative path with
// no leading '/'. For example, "/a/b" with the file "/a/b/c.txt" gives "c.txt".
QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

void listFiles(const QDir &dir, const QString &from, const QString &to, QDir::Filters hidden, FileList &out)
{
    const QFileInfoList files =
        dir.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot | hidden, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        const QString abs_file_path = file.absoluteFilePath();
        KORVANE_ASSERT(abs_file_path.startsWith(from, Qt::CaseInsensitive));
        // Example: from "/p/data/", to "data/" and the file "/p/data/x/y.png" give the destination
        // "data/x/y.png".
        out.append(FilePair{abs_file_path, to + abs_file_path.mid(from.size())});
    }
}

void listRecursively(const QDir &dir, const QString &from, const QString &to, QDir::Filters hidden, FileList &out)
{
    listFiles(dir, from, to, hidden, out);
    // Subfolders use the same filters, so linked folders are never entered, and hidden folders are
    // entered only when listed.
    const QStringList folders =
        dir.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | hidden, QDir::Unsorted);
    for (const QString &name : folders)
        listRecursively(QDir(dir.absoluteFilePath(name)), from, to, hidden, out);
}

} // namespace

void collectDirectory(const QString &folder, const QString &dest_prefix, bool recursive, FileList &out,
                      HiddenEntries hidden)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        logLine(Korvane::Log::Message, "[Build Tool] Directory doesn't exist (" + folder + ").");
        return;
    }
    const QString from = withSlash(folder);
    const QString to = withSlash(dest_prefix);
    const QDir::Filters hidden_filter = hidden == HiddenEntries::Listed ? QDir::Hidden : QDir::Filters();
    if (recursive)
        listRecursively(dir, from, to, hidden_filter, out);
    else
        listFiles(dir, from, to, hidden_filter, out);
}

QString makeUniquePath(const QString &folder, const QString &prefix, const QString &suffix)
{
    // Seconds since the epoch, truncated to 32 bits. Two calls in the same second start from the
    // same number; the loop below moves past names that are already taken.
    const auto seed = uint32_t(std::time(nullptr));
    // One step of the Numerical Recipes generator, reduced to 31 bits.
    uint32_t counter = (seed * 1664525u + 1013904223u) & 0x7fffffffu;
    const QDir dir(folder);
    QString name = prefix + QString::number(counter) + suffix;
    // A link that leads nowhere holds its name too.
    while (fs::isNameTaken(dir.filePath(name)))
        name = prefix + QString::number(++counter) + suffix;
    return dir.absoluteFilePath(name);
}

std::unique_ptr<QTemporaryFile> createTemporaryFile(const QString &prefix, const QString &suffix)
{
    // QTemporaryFile replaces the XXXXXX run with random characters. The file is placed in
    // QDir::tempPath().
    auto file = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(prefix + QStringLiteral("XXXXXX") + suffix));
    // Auto-removal is off so the file outlives the QTemporaryFile object. Callers queue its
    // removal, as createIcoFile does.
    file->setAutoRemove(false);
    if (!file->open()) {
        logLine(Korvane::Log::Error, "[Build Tool] Can't create a temporary file in", QDir::tempPath(), ":",
                file->errorString());
        return nullptr;
    }
    return file;
}

} // namespace build
