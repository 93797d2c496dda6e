#include <cleaner/ui/CleanerWindow.h>

#include <cleaner/ui/SimilarTab.h>

#include <korvane/Assert.h>

#include <QTabWidget>
#include <QVBoxLayout>

namespace cleaner {

CleanerWindow::CleanerWindow(as::AssetManager *asset_manager, Thumbnails *thumbnails, as::DirIconStorage *,
                             as_deps::DependenciesPresenter *, QWidget *, WorldControls *, const char *, QWidget *parent)
    : QWidget(parent)
    , similar_tab_(std::make_unique<SimilarTab>(asset_manager, thumbnails))
{
    setObjectName(QStringLiteral("cleaner_window"));
    setWindowTitle(tr("Asset Cleaner"));
    auto *tabs = new QTabWidget;
    tabs->addTab(similar_tab_->widget(), tr("Similar Assets"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    connect(similar_tab_.get(), &SimilarTab::showWhoUsesAssets, this, &CleanerWindow::showWhoUsesAssets);
    connect(similar_tab_.get(), &SimilarTab::showWhatNodesUseAssets, this, &CleanerWindow::showWhatNodesUseAssets);
    connect(similar_tab_.get(), &SimilarTab::showWhatAssetsUsed, this, &CleanerWindow::showWhatAssetsUsed);
    connect(similar_tab_.get(), &SimilarTab::replaceAssets, this, &CleanerWindow::replaceAssets);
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
