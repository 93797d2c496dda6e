/*
 * Fills a table of pretty type names for codes 0 to MATERIAL_SUBGRAPH once, then compares two
 * assets by the type and base name the asset manager gives for each.
 */
#include "SortAssetsByTypeAndName.h"

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>

#include <korvane/Assert.h>

namespace {

constexpr int LastTypeCode = as::MATERIAL_SUBGRAPH;

} // namespace

SortAssetsByTypeAndName::SortAssetsByTypeAndName(const as::AssetManager *asset_manager)
    : asset_manager_(asset_manager)
{
    pretty_names_.reserve(LastTypeCode + 1);
    for (int type = 0; type <= LastTypeCode; ++type)
        pretty_names_.append(as::typeToPrettyString(type));
    // prettyName falls back to entry 0 for unknown codes, so that entry must be empty for them to
    // sort first.
    KORVANE_ASSERT(pretty_names_[0].isEmpty());
}

const QString &SortAssetsByTypeAndName::prettyName(int type) const
{
    return type >= 0 && type <= LastTypeCode ? pretty_names_[size_t(type)] : pretty_names_[0];
}

bool SortAssetsByTypeAndName::operator()(const Korvane::KGUID &a, const Korvane::KGUID &b) const
{
    return less(asset_manager_->asset(a).getType(), asset_manager_->baseName(a), asset_manager_->asset(b).getType(),
                asset_manager_->baseName(b));
}

bool SortAssetsByTypeAndName::less(int type_a, const QString &name_a, int type_b, const QString &name_b) const
{
    if (type_a == type_b)
        return QString::compare(name_a, name_b, Qt::CaseSensitive) < 0;
    const int by_type = QString::compare(prettyName(type_a), prettyName(type_b), Qt::CaseSensitive);
    // Different codes with equal pretty names, such as two unknown codes, fall back to the code,
    // so two distinct types never compare as equivalent.
    return by_type != 0 ? by_type < 0 : type_a < type_b;
}
