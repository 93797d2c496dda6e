#include <cleaner/ui/CleanerWindow.h>

#include <editor_core/widgets/PlaceholderText.h>

#include <korvane/Assert.h>

namespace cleaner {

CleanerWindow::CleanerWindow(as::AssetManager *, Thumbnails *, as::DirIconStorage *, as_deps::DependenciesPresenter *,
                             QWidget *, WorldControls *, const char *, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cleaner_window"));
    widgets::setPlaceholderContent(this, tr("Asset Cleaner"));
}

CleanerWindow::~CleanerWindow() = default;

void CleanerWindow::clearUsedAssets(const char *tool_name)
{
    used_assets_.remove(QByteArray(tool_name));
}

void CleanerWindow::addUsedAsset(const char *tool_name, const Korvane::KGUID &asset_id)
{
    KORVANE_ASSERT(asset_id.isValid());
    used_assets_[QByteArray(tool_name)].append(asset_id);
}

bool CleanerWindow::isUsedAsset(const Korvane::KGUID &asset_id) const
{
    for (const Korvane::Vector<Korvane::KGUID> &assets : used_assets_) {
        for (const Korvane::KGUID &asset : assets) {
            if (asset == asset_id)
                return true;
        }
    }
    return false;
}

Korvane::Vector<Korvane::KGUID> CleanerWindow::usedAssets(const char *tool_name) const
{
    return used_assets_.value(QByteArray(tool_name));
}

} // namespace cleaner
