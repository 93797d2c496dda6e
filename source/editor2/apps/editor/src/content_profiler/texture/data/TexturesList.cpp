/*
 * Builds rows by looking up each printed path as an asset. Asset rows take their data-relative
 * path, extension and core flag from the asset's file. Rows for files without an asset keep the
 * printed path and an empty GUID. Rows are kept in append order: removeAsset compacts them in
 * place, and updateAsset rewrites path and extension after an asset changes or moves.
 */
#include "TexturesList.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <korvane/Assert.h>

#include <QFile>

namespace tprof {

TexturesList::TexturesList(as::AssetManager *asset_manager)
    : asset_manager_(asset_manager)
{
    KORVANE_ASSERT(asset_manager_);
}

bool TexturesList::addFromLog(const QString &path, const QString &format, uint64_t ram_usage, uint64_t vram_usage,
                              int texture_width, int texture_height)
{
    // The engine prints virtual paths, so the path is made absolute before the asset lookup.
    const as::Asset asset = asset_manager_->asset(fs::virtualPathAsAbsolute(path));
    if (!asset.isNull()) {
        const QString file = asset_manager_->fileInfo(asset.getGUID()).filePath();
        append(asset.getGUID(), fs::relDataPath(file), core::getExtensionLowercase(file), format, ram_usage,
               vram_usage, texture_width, texture_height, asset.isCore());
        return true;
    }
    // Fallback for a file that exists but is no asset: empty GUID and never core.
    if (QFile::exists(path)) {
        append(Korvane::KGUID::empty, path, core::getExtensionLowercase(path), format, ram_usage, vram_usage,
               texture_width, texture_height, false);
        return true;
    }
    // Neither an asset nor a file: the texture is not added.
    return false;
}

bool TexturesList::addNotLoaded(const QString &path)
{
    // An empty format and all-zero numbers make isLoaded false for this row.
    return addFromLog(path, QString(), 0, 0, 0, 0);
}

void TexturesList::append(const Korvane::KGUID &guid, const QString &path, const QString &extension,
                          const QString &format, uint64_t ram_usage, uint64_t vram_usage, int texture_width,
                          int texture_height, bool is_core)
{
    items_.append(
        TextureItem{guid, path, extension, format, ram_usage, vram_usage, texture_width, texture_height, is_core});
}

bool TexturesList::removeAsset(const Korvane::KGUID &guid)
{
    // Stable compaction, for example on [A,B,A,C] removing A: B and C move to slots 0 and 1, kept
    // ends at 2, and the two tail slots are erased.
    size_t kept = 0;
    for (size_t i = 0; i < size_t(items_.size()); ++i) {
        if (items_[i].guid == guid)
            continue;
        if (kept != i)
            items_[kept] = items_[i];
        ++kept;
    }
    // No row matched, so the list is unchanged.
    if (kept == size_t(items_.size()))
        return false;
    items_.remove(kept, size_t(items_.size()) - kept);
    return true;
}

bool TexturesList::updateAsset(const Korvane::KGUID &guid)
{
    bool changed = false;
    for (TextureItem &item : items_) {
        if (item.guid != guid)
            continue;
        // The asset's current file is read again for each of its rows.
        const QString file = asset_manager_->fileInfo(guid).filePath();
        const QString path = fs::relDataPath(file);
        const QString extension = core::getExtensionLowercase(file);
        // changed is set only when a value actually differs, so an unchanged asset reports false.
        if (item.path != path) {
            item.path = path;
            changed = true;
        }
        if (item.extension != extension) {
            item.extension = extension;
            changed = true;
        }
    }
    return changed;
}

void TexturesList::clear()
{
    items_.clear();
}

} // namespace tprof
