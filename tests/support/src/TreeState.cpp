#include "testsupport/TreeState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>

namespace testsupport {

namespace {

// One entry's line: `name`, then its type and permission bits, and a hash of its bytes or where
// it points.
QString entryLine(const QString &path, const QString &name)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return name + QStringLiteral(" gone");
    QString line = name + QStringLiteral(" mode ") + QString::number(info.st_mode, 8);
    if (S_ISLNK(info.st_mode)) {
        line += QStringLiteral(" to ") + QFile::symLinkTarget(path);
    } else if (S_ISREG(info.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
            line += QStringLiteral(" bytes ") + QString::fromLatin1(hash.toHex());
        } else {
            line += QStringLiteral(" unreadable");
        }
    }
    return line;
}

} // namespace

QStringList treeState(const QString &root, const QStringList &left_out)
{
    // The folder itself too: replaced by a link to a copy, or re-permissioned, it differs.
    QStringList state{entryLine(root, QStringLiteral("."))};
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString name = QDir(root).relativeFilePath(path);
        const bool skipped = std::any_of(left_out.begin(), left_out.end(), [&name](const QString &out) {
            return name == out || name.startsWith(out + QLatin1Char('/'));
        });
        if (!skipped)
            state << entryLine(path, name);
    }
    state.sort();
    return state;
}

} // namespace testsupport
