/*
 * Helpers that write project files directly. writeAsset writes an asset together with its .meta
 * file, adding the asset's own runtime first. writeTextureRuntime places runtime files under
 * .runtimes in subfolders named by their GUID's first two characters. writeFile and copyFolder
 * report any failure as false.
 */
#include <support/ProjectFiles.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

namespace bench {

bool writeFile(const QByteArray &path, const QByteArray &content)
{
    std::FILE *file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
    // fclose is checked because buffered data can still fail to write at close. The file is closed
    // even when fwrite has already failed.
    return std::fclose(file) == 0 && ok;
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Each entry keeps its path relative to `from`. QFile::copy fails if the target already
        // exists, which ends the whole copy with false.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

QByteArray guidPath(const Korvane::KGUID &guid)
{
    return QByteArray("guid://") + guid.makeString().get();
}

bool writeAsset(const QByteArray &file, Korvane::AssetMeta &meta, const QByteArray &content)
{
    const QString name = QString::fromUtf8(file.mid(file.lastIndexOf('/') + 1));
    // The new runtime goes in at index 0, and callers read it back from meta.runtimes.front()
    // after this returns.
    meta.runtimes.insert(meta.runtimes.begin(),
                         Korvane::AssetMetaRuntime{Korvane::KGUID::generate(), 0, name, true, false, QString(), {}});
    return writeFile(file, content) && writeFile(file + ".meta", meta.toXml());
}

bool writeTextureRuntime(const QByteArray &data, const Korvane::KGUID &guid, const QByteArray &meta)
{
    const QByteArray text = guid.makeString().get();
    const QByteArray folder = data + ".runtimes/" + text.left(2) + '/';
    const QByteArray file = folder + text + ".texture";
    // The runtime file always holds 256 placeholder bytes; its .meta is written only when meta is
    // non-empty.
    return QDir().mkpath(QString::fromUtf8(folder)) && writeFile(file, QByteArray(256, 'x'))
           && (meta.isEmpty() || writeFile(file + ".meta", meta));
}

} // namespace bench
