#include <packages/PackagePaths.h>

#include <editor_core/fs/FileUtils.h>

#include <QStringList>

namespace pkg {

bool isSafeRelativePath(const QString &path)
{
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QChar(0)))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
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
    const QString plugins_dir = core::getDefaultPluginsDir();
    return !plugins_dir.isEmpty() && path.startsWith(plugins_dir) && path.endsWith(core::getPluginEditorSuffix());
}

} // namespace pkg
