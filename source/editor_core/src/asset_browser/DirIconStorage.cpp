/*
 * Picks one of four folder icons, each loaded from Qt resources when the storage is built. The
 * choice depends on whether the folder lies in the data root's core folder and whether it is
 * empty.
 */
#include <editor_core/asset_browser/DirIconStorage.h>

namespace as {

bool isCoreFolder(const QString &root, const QString &path)
{
    const QString core = root + QLatin1String("/core");
    // The added slash keeps a sibling such as root + "/coreX" out, while root + "/core/a" matches.
    return path == core || path.startsWith(core + QLatin1Char('/'));
}

DirIconStorage::DirIconStorage()
    : folder_(QStringLiteral(":/images/assets/folder.png"))
    , folder_empty_(QStringLiteral(":/images/assets/folder_empty.png"))
    , core_(QStringLiteral(":/images/assets/folder_core.png"))
    , core_empty_(QStringLiteral(":/images/assets/folder_core_empty.png"))
{
}

const QIcon &DirIconStorage::folder(bool is_core, bool is_empty) const
{
    if (is_core)
        return is_empty ? core_empty_ : core_;
    return is_empty ? folder_empty_ : folder_;
}

} // namespace as
