/*
 * Supplies the row icons of the similar-assets tree through a thumbnail provider and repaints a
 * row when its thumbnail arrives. icon() asks the provider again on every call and keeps the
 * answer per asset. When the provider reports an update, the asset is mapped back to its row, and
 * only the decoration of that row is reported as changed, so the view calls icon() again and gets
 * the new image.
 */
#include <cleaner/ui/SimilarModel.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>

namespace cleaner {

Model::Model(as::AssetManager *asset_manager, Thumbnails *thumbnails)
    : asset_manager_(asset_manager)
{
    // Without the service every row keeps a null icon.
    if (thumbnails)
        thumbnail_provider_.init(thumbnails);
    // The provider is the context object, so this connection ends with the provider, which is a
    // member destroyed along with the model.
    QObject::connect(&thumbnail_provider_, &ThumbnailProvider::updateThumbnail, &thumbnail_provider_,
                     [this](const Korvane::KGUID &guid, const QIcon &) { onThumbnailUpdated(guid); });
}

Model::~Model() = default;

QIcon &Model::icon(const Item &item)
{
    // Materials and material graphs are drawn on the preview mesh. A missing manager or an unknown
    // asset gives a null asset, which takes the plain icon request.
    const as::Asset asset = asset_manager_ ? asset_manager_->asset(item.key) : as::Asset::null;
    const bool material = !asset.isNull() && (asset.getType() == as::MATERIAL || asset.getType() == as::MATERIAL_GRAPH);
    // The answer is kept in the hash because the override returns a reference, and that reference
    // must stay valid after the call returns.
    QIcon &kept = icons_[item.key];
    kept = material ? thumbnail_provider_.requestMaterialCustomIcon(item.key, "editor2/meshes/custom_material_preview.mesh")
                    : thumbnail_provider_.requestIcon(item.key);
    return kept;
}

void Model::onThumbnailUpdated(const Korvane::KGUID &guid)
{
    // An asset that is no longer in the tree gives an invalid index, and no row is repainted.
    const QModelIndex index = indexOfGuid(guid);
    if (index.isValid())
        emit dataChanged(index, index, {Qt::DecorationRole});
}

} // namespace cleaner
