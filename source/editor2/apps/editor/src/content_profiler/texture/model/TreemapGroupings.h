#pragma once

#include "TreemapTraits.h"

#include <content_profiler/texture/data/TextureItem.h>

#include <core_base/widgets/TreemapGrouping.h>
#include <core_base/widgets/TreemapPathGrouping.h>

#include <QString>

#include <memory>

namespace as {
class AssetManager;
}

namespace tprof {

using TextureGroupAlgo = widgets::ITreemapGroupAlgo<TextureItem>;

// The import postfix of the file name ("_n", "_alb", ...); without one, the lower-case
// extension.
class GroupByPostfix : public widgets::GroupByKey<TextureItem, QString>
{
public:
    QString key(const TextureItem &item) const override;
};

// The import preset of the texture's asset.
class GroupByPreset : public widgets::GroupByKey<TextureItem, QString>
{
public:
    explicit GroupByPreset(as::AssetManager *asset_manager);
    QString key(const TextureItem &item) const override;

private:
    as::AssetManager *asset_manager_;
};

// The pixel count: 512 x 256 and 256 x 512 share a group.
class GroupByResolution : public widgets::GroupByKey<TextureItem, long long>
{
public:
    long long key(const TextureItem &item) const override;
};

// The format text as the engine printed it ("not loaded" textures have none).
class GroupByFormat : public widgets::GroupByKey<TextureItem, QString>
{
public:
    QString key(const TextureItem &item) const override;
};

// The groupings of the "Group By" list, by index: "Default", "Postfix", "Texture Preset",
// "Extension", "Path", "Resolution", "Format". Null for any other index.
std::unique_ptr<TextureGroupAlgo> createGroupBy(int index, as::AssetManager *asset_manager);

} // namespace tprof

namespace widgets {
extern template std::unique_ptr<ITreemapGroupAlgo<tprof::TextureItem>> createGroupByExt<tprof::TextureItem>();
}
