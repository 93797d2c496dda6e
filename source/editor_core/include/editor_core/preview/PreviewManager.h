#pragma once

#include <QObject>

class PreviewSettingsInterface;

namespace as {
class AssetManager;
} // namespace as

// The asset preview's shared state: which asset manager previews come from and the settings
// the preview keeps between runs (held by reference; the caller keeps them alive longer).
class PreviewManager : public QObject
{
    Q_OBJECT

public:
    PreviewManager(as::AssetManager *asset_manager, PreviewSettingsInterface &settings, QObject *parent = nullptr);
    ~PreviewManager() override;

    as::AssetManager *assetManager() const { return asset_manager_; }
    PreviewSettingsInterface &settings() const { return settings_; }

private:
    as::AssetManager *asset_manager_;
    PreviewSettingsInterface &settings_;
};
