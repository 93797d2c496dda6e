/*
 * Validates the paths a package entry may carry. Length is checked first in UTF-16 units, then in
 * UTF-8 bytes for the whole path and for each component. The component rules for relative paths
 * follow, and asset paths must also start with "/data/". The plug-in test compares a path with the
 * engine's plug-in folder and the editor plug-in ending.
 */
#include <packages/PackagePaths.h>

#include <editor_core/fs/FileUtils.h>

#include <QStringList>

namespace pkg {

bool isWithinPathLimits(const QString &path)
{
    // A UTF-16 unit is at least one UTF-8 byte: a longer text needs no encoding to tell.
    if (path.size() > MaxRelativePathBytes)
        return false;
    const QByteArray utf8 = path.toUtf8();
    if (utf8.size() > MaxRelativePathBytes)
        return false;
    // Counts the bytes since the last '/': for "ab/cde" it reaches 2, drops to 0 at the '/', then
    // reaches 3. A multi-byte character adds each of its bytes.
    int component = 0;
    for (const char c : utf8) {
        component = c == '/' ? 0 : component + 1;
        if (component > MaxPathComponentBytes)
            return false;
    }
    return true;
}

bool isSafeRelativePath(const QString &path)
{
    if (path.isEmpty() || !isWithinPathLimits(path) || path.contains(QLatin1Char('\\')) || path.contains(QChar(0)))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    // Only the first component is tested for ':', so "C:/x" and "guid:x" are refused.
    if (parts.first().contains(QLatin1Char(':')))
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool isSafeAssetPath(const QString &asset_path)
{
    static const QString data_prefix = QStringLiteral("/data/");
    return asset_path.startsWith(data_prefix) && isSafeRelativePath(asset_path.mid(data_prefix.size()));
}

bool isEditorPluginPath(const QString &path)
{
    // Every path starts with an empty string, so an empty plug-in folder is refused before the
    // prefix test.
    const QString plugins_dir = core::getDefaultPluginsDir();
    return !plugins_dir.isEmpty() && path.startsWith(plugins_dir) && path.endsWith(core::getPluginEditorSuffix());
}

} // namespace pkg
