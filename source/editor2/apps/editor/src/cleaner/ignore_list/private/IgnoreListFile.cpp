/*
 * Reads, stores and deletes the ignore-list file, whose absolute path is rebuilt from the data
 * folder on every call. Text is cut at the first NUL both when it is read and when it is written.
 */
#include <cleaner/ignore_list/private/IgnoreListFile.h>

#include <cleaner/ignore_list/IgnoreListCommon.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneFile.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>

#include <QByteArray>
#include <QDir>

#include <algorithm>

namespace IgnoreListFile {

namespace {

QString filePath()
{
    return fs::absDataPath(IgnoreListCommon::FilePath);
}

// The bytes up to the first NUL, if any.
QByteArray cutAtNul(const QByteArray &bytes)
{
    // qstrnlen is bounded by the array's size, so bytes without a NUL are kept whole; "ab\0cd"
    // gives "ab".
    return bytes.left(int(qstrnlen(bytes.constData(), uint(bytes.size()))));
}

} // namespace

bool read(QString &text)
{
    const QString path = filePath();
    if (!fs::isFileExist(path))
        return false;
    const Korvane::Ptr<Korvane::File> file = Korvane::File::create(path.toUtf8().constData(), "rb", true);
    if (file.isNull() || !file->isOpened())
        return false;
    // Example: a 3 MB file yields only its first 1048576 bytes, the MaxReadSize of 1 << 20.
    const int size = int(std::min<uint64_t>(file->getSize(), uint64_t(IgnoreListCommon::MaxReadSize)));
    QByteArray bytes(size, '\0');
    if (size > 0)
        bytes.truncate(int(file->read(bytes.data(), size_t(size))));
    text = QString::fromUtf8(cutAtNul(bytes));
    return true;
}

bool write(const QString &text)
{
    const QString path = filePath();
    // Both the write check and making the file's folder chain must succeed before anything is
    // written.
    if (!Korvane::mayWriteFile(path, "Cleaner:") || !QDir(core::pathname(path)).mkpath(QStringLiteral(".")))
        return false;
    QString reason;
    if (!Korvane::writeWholeFile(path, cutAtNul(text.toUtf8()), reason)) {
        Korvane::Log::warning("Cleaner: can't write %s: %s\n", qUtf8Printable(path), qUtf8Printable(reason));
        return false;
    }
    return true;
}

bool remove()
{
    const QString path = filePath();
    // A missing file counts as removed, so removing twice still returns true.
    return !fs::isFileExist(path) || (Korvane::mayRemoveFile(path, "Cleaner:") && fs::removeFile(path));
}

} // namespace IgnoreListFile
