/*
 * Keeps the asset manager and a reference to the preview settings; the settings object must
 * outlive this one.
 */
#include <editor_core/preview/PreviewManager.h>

PreviewManager::PreviewManager(as::AssetManager *asset_manager, PreviewSettingsInterface &settings, QObject *parent)
    : QObject(parent)
    , asset_manager_(asset_manager)
    , settings_(settings)
{}

PreviewManager::~PreviewManager() = default;
