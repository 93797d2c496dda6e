/*
 * Holds a path string and maps a path in the runtimes folder back to the source asset named in the
 * meta file beside it. The input's form is kept: an absolute path gives an absolute path, and a
 * data-relative path gives a data-relative one.
 */
#include <editor_core/fs/FilePath.h>

#include "MountLookup.h"

#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneAssetMeta.h>

#include <QDir>
#include <QFileInfo>

namespace fs {

namespace {
const QLatin1String runtimesFolder(".runtimes/");
} // namespace

FilePath::FilePath(const char *path)
    : path_(QString::fromUtf8(path))
{
}

FilePath::FilePath(const QString &path)
    : path_(path)
{
}

FilePath FilePath::toSource() const
{
    const bool absolute = QDir::isAbsolutePath(path_);
    const QString virtualPath = absolute ? detail::findMount(path_).virtualPath : path_;
    // Paths outside the runtimes folder come back unchanged, including absolute paths that lie in
    // no mount.
    if (!virtualPath.startsWith(runtimesFolder))
        return *this;
    const QString metaPath = (absolute ? path_ : realPath(path_)) + QStringLiteral(".meta");
    Korvane::RuntimeMeta meta;
    // A missing or unloadable meta file leaves the path as it is, and so does an asset that
    // resolves to an empty path.
    if (!QFileInfo(metaPath).isFile() || !meta.load(metaPath.toUtf8().constData()))
        return *this;
    const QString source = absolute ? realPath(meta.asset) : relDataPath(meta.asset);
    return source.isEmpty() ? *this : FilePath(source);
}

QString FilePath::getExtensionLower() const
{
    return core::getExtensionLowercase(path_);
}

} // namespace fs
