#pragma once

#include <korvane/KorvaneGUID.h>

#include <QHash>
#include <QSet>
#include <QString>

namespace as {

// A snapshot of what the project holds, taken on the GUI thread and read on any: the asset
// GUIDs, the runtime GUIDs (sources included) and every indexed file with its GUID. Package
// imports test their content against it while the project may change underneath.
class AssetStorageState
{
public:
    AssetStorageState() = default;

    bool hasAsset(const Korvane::KGUID &guid) const { return asset_paths_.contains(guid); }
    // A runtime that an asset's meta lists, its source included.
    bool hasRuntime(const Korvane::KGUID &guid) const { return runtime_assets_.contains(guid); }
    // An indexed file: an asset file (by its source runtime GUID), a runtime file or a plain file.
    bool hasFile(const Korvane::KGUID &guid) const { return file_paths_.contains(guid); }
    // An indexed file at the absolute path.
    bool hasPath(const QString &path) const { return guid_by_path_.contains(path); }

    // The absolute path of the asset's file; "" for an unknown asset.
    QString assetPath(const Korvane::KGUID &asset) const { return asset_paths_.value(asset); }
    // The absolute path of an indexed file; "" for an unknown GUID.
    QString filePath(const Korvane::KGUID &file) const { return file_paths_.value(file); }
    // The asset a runtime belongs to; empty for other GUIDs.
    Korvane::KGUID assetOfRuntime(const Korvane::KGUID &runtime) const { return runtime_assets_.value(runtime); }
    int numAssets() const { return asset_paths_.size(); }

    void addAsset(const Korvane::KGUID &asset, const QString &path) { asset_paths_.insert(asset, path); }
    void addRuntime(const Korvane::KGUID &runtime, const Korvane::KGUID &asset) { runtime_assets_.insert(runtime, asset); }
    void addFile(const Korvane::KGUID &file, const QString &path)
    {
        file_paths_.insert(file, path);
        guid_by_path_.insert(path, file);
    }

private:
    QHash<Korvane::KGUID, QString> asset_paths_;
    QHash<Korvane::KGUID, Korvane::KGUID> runtime_assets_;
    QHash<Korvane::KGUID, QString> file_paths_;
    QHash<QString, Korvane::KGUID> guid_by_path_;
};

} // namespace as
