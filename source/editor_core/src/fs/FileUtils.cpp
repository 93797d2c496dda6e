#include <editor_core/fs/FileUtils.h>

#include "MountLookup.h"

#include <editor_core/fs/FilePath.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace fs {

namespace {

// The project form of a path in the data folder.
const QLatin1String dataPrefix("/data/");

QString fromEngine(const Korvane::String &text)
{
    return QString::fromUtf8(text.get(), text.size());
}

const char *const LogPrefix = "File system:";

// Where a path of any form is on disk; "" when it cannot be placed.
QString onDisk(const QString &path)
{
    return QDir::isAbsolutePath(path) ? path : realPath(path);
}

bool refuseCopy(const QString &from, const QString &to, const QString &reason)
{
    Korvane::Log::warning("%s cannot copy %s to %s: %s\n", LogPrefix, qUtf8Printable(from), qUtf8Printable(to),
                          qUtf8Printable(reason));
    return false;
}

// The permission bits of the open file `from` given to the open file `to`; the reason when it
// fails.
bool copyPermissions(const QFile &from, const QFile &to, QString &reason)
{
    struct stat info;
    if (::fstat(from.handle(), &info) == 0 && ::fchmod(to.handle(), info.st_mode & 0777) == 0)
        return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// Copies what is left to read of `from` to `to`; the reason when it fails.
bool copyData(QFile &from, QFile &to, QString &reason)
{
    constexpr qint64 ChunkSize = 1 << 16;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(ChunkSize);
        if (chunk.isEmpty() && from.error() != QFileDevice::NoError) {
            reason = from.errorString();
            return false;
        }
        if (to.write(chunk) != chunk.size()) {
            reason = to.errorString();
            return false;
        }
    }
    return true;
}

} // namespace

QString getDataPath()
{
    if (Korvane::FileSystem::isInitialized()) {
        const Korvane::Ptr<Korvane::FileSystemMount> root = Korvane::FileSystem::getRootMount();
        if (root)
            return QString::fromUtf8(root->getDataPath());
    }
    if (const Korvane::Engine *engine = Korvane::Engine::get())
        return QString::fromUtf8(engine->getDataPath());
    return {};
}

QString getProjectPath()
{
    return core::getDirectoryPath(getDataPath());
}

QString absDataPath(const QString &relative)
{
    const QString data = getDataPath();
    return data.isEmpty() ? QString() : core::appendPath(data, relative);
}

QString relDataPath(const QString &path)
{
    if (!QDir::isAbsolutePath(path))
        return path;
    const detail::MountPlace place = detail::findMount(path);
    if (place.isValid())
        return place.virtualPath;
    const QString data = getDataPath();
    return data.isEmpty() ? path : core::relname(data, path);
}

QString relDataPath(const Korvane::KGUID &guid)
{
    return fromEngine(Korvane::FileSystem::getVirtualPath(guid));
}

QString relProjectPath(const QString &path)
{
    const QString project = getProjectPath();
    if (project.isEmpty() || !QDir::isAbsolutePath(path))
        return path;
    return core::relname(project, path);
}

QString virtualPathAsAbsolute(const QString &path)
{
    const QString data = getDataPath();
    if (path.isEmpty() || core::isNestedPath(data, path))
        return path;
    QString virtualPath = path;
    if (path == dataPrefix.left(5) || path.startsWith(dataPrefix))
        virtualPath = path.mid(dataPrefix.size());
    else if (QDir::isAbsolutePath(path))
        return path;
    if (virtualPath.isEmpty())
        return data;
    const QString absolute = realPath(virtualPath);
    // The engine answers a folder without its trailing "/"; the caller's form is kept.
    return !absolute.isEmpty() && virtualPath.endsWith(QLatin1Char('/')) ? absolute + QLatin1Char('/') : absolute;
}

QString realPath(const Korvane::KGUID &guid)
{
    return fromEngine(Korvane::FileSystem::getAbsolutePath(guid));
}

QString realPath(const QString &path)
{
    return fromEngine(realPath(path.toUtf8().constData()));
}

Korvane::StringStack<256> realPath(const char *path)
{
    if (!Korvane::FileSystem::isInitialized() || !path || !*path)
        return {};
    return Korvane::FileSystem::getAbsolutePath(path);
}

Korvane::KGUID convertToFileGuid(const Korvane::KGUID &guid)
{
    const Korvane::StringStack<256> path = Korvane::FileSystem::getVirtualPath(guid);
    if (path.empty())
        return guid;
    const Korvane::KGUID file = Korvane::FileSystem::getGUID(path.get());
    return file.isValid() ? file : guid;
}

QString toSourcePath(const QString &path)
{
    return FilePath(path).toSource().path();
}

bool isFileExist(const QString &path)
{
    const QString real = onDisk(path);
    return !real.isEmpty() && QFileInfo(real).isFile();
}

bool isWritable(const QString &path)
{
    const QString real = onDisk(path);
    if (real.isEmpty() || detail::isInReadOnlyMount(real))
        return false;
    // A file that does not exist yet is writable where its nearest existing folder is.
    QFileInfo info(real);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        info = QFileInfo(parent);
    }
    return info.isWritable();
}

bool isNameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool removeFile(const QString &path)
{
    const QString real = onDisk(path);
    return !real.isEmpty() && Korvane::mayRemoveFile(real, LogPrefix) && QFile::remove(real);
}

bool renameEntry(const QString &from, const QString &to)
{
    const QString source = onDisk(from);
    const QString target = onDisk(to);
    return !source.isEmpty() && !target.isEmpty()
           && Korvane::Dir::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData());
}

bool copyFile(const QString &from, const QString &to)
{
    const QString target = onDisk(to);
    if (target.isEmpty())
        return refuseCopy(from, to, QStringLiteral("the path is in no mount"));
    if (!Korvane::mayWriteFile(target, LogPrefix))
        return false;
    // Looked at first so that no bytes are copied in vain; the rename below refuses the name too.
    if (isNameTaken(target))
        return refuseCopy(from, to, QStringLiteral("the name is taken"));
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return refuseCopy(from, to, source.errorString());
    // A short name of its own beside the target, so that any name the file system takes can be
    // copied to: the copy's name is no longer than the target's.
    QTemporaryFile copy(QFileInfo(target).absolutePath() + QStringLiteral("/.copy-XXXXXX"));
    if (!copy.open())
        return refuseCopy(from, to, copy.errorString());
    QString reason;
    if (!copyData(source, copy, reason) || !copyPermissions(source, copy, reason) || !copy.flush())
        return refuseCopy(from, to, reason.isEmpty() ? copy.errorString() : reason);
    copy.close();
    // Qt may make the copy without a name and give it one only when asked: a name it can't give
    // leaves nothing to rename, and the rename would refuse an empty path without a word.
    const QString made = copy.fileName();
    if (made.isEmpty())
        return refuseCopy(from, to, copy.errorString());
    // Refused, the rename names why; the copy beside goes with `copy`.
    if (!renameEntry(made, target))
        return false;
    copy.setAutoRemove(false);
    return true;
}

QByteArray readFSFileToByteArray(const char *path)
{
    const QString real = onDisk(QString::fromUtf8(path));
    QByteArray bytes;
    QString reason;
    if (real.isEmpty() || !Korvane::readWholeFile(real, Korvane::MaxDocumentFileSize, bytes, reason))
        return {};
    return bytes;
}

bool writeStringToFSFile(const char *path, const char *data, size_t size, bool createFolders)
{
    const QString real = onDisk(QString::fromUtf8(path));
    if (real.isEmpty() || !Korvane::mayWriteFile(real, LogPrefix))
        return false;
    if (createFolders && !QDir().mkpath(QFileInfo(real).absolutePath()))
        return false;
    QString reason;
    if (!Korvane::writeWholeFile(real, QByteArray::fromRawData(data, int(size)), reason)) {
        Korvane::Log::warning("%s cannot write %s: %s\n", LogPrefix, qUtf8Printable(real), qUtf8Printable(reason));
        return false;
    }
    return true;
}

} // namespace fs

namespace core {

bool ensureDirWritable(const QString &dir)
{
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("write_probe_XXXXXX")));
    return probe.open();
}

QString getDefaultPluginsDir()
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    return engine ? appendPath(QString::fromUtf8(engine->getAppPath()), QStringLiteral("plugins/")) : QString();
}

QString buildFlavour()
{
    return QString::fromUtf8(Korvane::Engine::getLibraryFlavour().get());
}

QString getPluginEditorSuffix()
{
    return QStringLiteral("_editorplugin") + buildFlavour();
}

} // namespace core
