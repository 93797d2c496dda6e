#include <korvane/KorvaneWholeFile.h>

#include <korvane/KorvaneFileReplacement.h>

#include <QFile>
#include <QFileInfo>

#include <new>

namespace Korvane {

bool readWholeFile(const QString &path, qint64 max_size, QByteArray &bytes, QString &reason)
{
    // A missing file is left to the opening below, which names it as the system does.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        reason = QStringLiteral("not a regular file");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    // The size of the file opened, which may have changed since the path was looked at.
    const qint64 size = file.size();
    if (size > max_size) {
        reason = QStringLiteral("%1 bytes, more than the %2 read").arg(size).arg(max_size);
        return false;
    }
    try {
        QByteArray read(int(size), Qt::Uninitialized);
        const qint64 count = size > 0 ? file.read(read.data(), size) : 0;
        if (count < 0) {
            reason = file.errorString();
            return false;
        }
        read.truncate(int(count));
        bytes.swap(read);
    } catch (const std::bad_alloc &) {
        reason = QStringLiteral("out of memory");
        return false;
    }
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &reason)
{
    try {
        FileReplacement file(path);
        if (file.open() && file.write(bytes) && file.commit())
            return true;
        reason = file.errorString();
    } catch (const std::bad_alloc &) {
        reason = QStringLiteral("out of memory");
    }
    return false;
}

} // namespace Korvane
