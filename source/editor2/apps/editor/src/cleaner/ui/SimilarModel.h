#pragma once

#include <core_base/depr/TreeModel.h>

#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QIcon>

class Thumbnails;

namespace as {
class AssetManager;
}

namespace cleaner {

// The result tree of the similar-assets tab: one row per asset with its base name and its
// thumbnail (materials drawn on the editor's preview mesh). A thumbnail that arrives repaints
// its row's icon only.
class Model : public depr::TreeModel<Korvane::KGUID>
{
public:
    Model(as::AssetManager *asset_manager, Thumbnails *thumbnails);
    ~Model() override;

protected:
    QIcon &icon(const Item &item) override;

private:
    void onThumbnailUpdated(const Korvane::KGUID &guid);

    as::AssetManager *asset_manager_;
    ThumbnailProvider thumbnail_provider_;
    // What icon() hands out, per asset.
    QHash<Korvane::KGUID, QIcon> icons_;
};

} // namespace cleaner
