#include <content_profiler/texture/Window.h>

#include <content_profiler/texture/data/Location.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/widgets/PlaceholderText.h>

#include <korvane/Assert.h>

namespace tprof {

Window::Window(as::AssetManager *, Thumbnails *, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Texture Profiler"));
    setObjectName(QStringLiteral("TextureProfiler"));
    widgets::setPlaceholderContent(this, windowTitle());
}

void Window::restoreSettings(EditorSettings &settings)
{
    TextureProfilerSection &section = settings.textureProfiler();
    const QByteArray geometry = section.geometry.getBytes();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    display_core_assets_ = section.displayCoreAssets.getBool(display_core_assets_);
    const int location = section.location.getInt(location_);
    if (location >= Location::FIRST && location < Location::SIZE)
        location_ = location;
}

void Window::saveSettings(EditorSettings &settings) const
{
    TextureProfilerSection &section = settings.textureProfiler();
    section.geometry.set(saveGeometry());
    section.displayCoreAssets.set(display_core_assets_);
    section.location.set(location_);
}

void Window::assetChanged(Korvane::KGUID asset_guid)
{
    KORVANE_ASSERT(asset_guid.isValid());
}

void Window::assetRemoved(Korvane::KGUID asset_guid)
{
    KORVANE_ASSERT(asset_guid.isValid());
}

} // namespace tprof
