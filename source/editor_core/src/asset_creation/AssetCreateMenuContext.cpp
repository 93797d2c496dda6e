/*
 * Holds the folder that asset creation targets, kept as UTF-8 bytes.
 */
#include <editor_core/asset_creation/AssetCreateMenuContext.h>

namespace KorvaneEditor {

AssetCreateMenuContext::AssetCreateMenuContext(const QString &target_folder)
    : target_folder_(target_folder.toUtf8())
{
}

} // namespace KorvaneEditor
