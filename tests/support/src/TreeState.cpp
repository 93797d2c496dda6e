#include "testsupport/TreeState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace testsupport {

QStringList treeState(const QString &root)
{
    QStringList state;
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        QString line = QDir(root).relativeFilePath(path);
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            state << line + QStringLiteral(" gone");
            continue;
        }
        line += QStringLiteral(" mode ") + QString::number(info.st_mode, 8);
        if (S_ISLNK(info.st_mode)) {
            line += QStringLiteral(" to ") + entries.fileInfo().symLinkTarget();
        } else if (S_ISREG(info.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
                line += QStringLiteral(" bytes ") + QString::fromLatin1(hash.toHex());
            } else {
                line += QStringLiteral(" unreadable");
            }
        }
        state << line;
    }
    state.sort();
    return state;
}

} // namespace testsupport
