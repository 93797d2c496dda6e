/*
 * Builds the Content Profiler window shell at once and its two tabs only when first needed.
 * Showing the window or calling texturesTab() runs ensureTabs, which builds the tabs, connects the
 * asset manager and the presenter to the textures tab, and restores that tab's settings. init()
 * has to come before that point, because the presenter pointer is captured when connecting and the
 * settings are read only then. A null textures_ means the tabs have not been made yet.
 */
#include <content_profiler/Window.h>

#include <content_profiler/surface/SurfaceProfiler.h>
#include <content_profiler/texture/Window.h>
#include <presenter/Presenter.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>

#include <QTabWidget>
#include <QVBoxLayout>

namespace prof {

Window::Window(as::AssetManager *asset_manager, Thumbnails *thumbnails, QWidget *parent)
    : QWidget(parent)
    , asset_manager_(asset_manager)
    , thumbnails_(thumbnails)
{
    setupWindow();
}

void Window::setupWindow()
{
    setWindowTitle(tr("Content Profiler"));
    setObjectName(QStringLiteral("ContentProfiler"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt::Tool makes this a tool window that floats over its parent.
    setWindowFlag(Qt::Tool, true);
}

void Window::setupUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget;
    tabs->addTab(new SurfaceProfiler(asset_manager_, thumbnails_), tr("Surfaces"));
    // The tab is made without a parent, and adding it to the tab widget gives it one.
    textures_ = new tprof::Window(asset_manager_, thumbnails_, nullptr);
    tabs->addTab(textures_, tr("Textures"));
    layout->addWidget(tabs);
}

void Window::init(KorvaneEditor::Presenter *presenter, EditorSettings &settings)
{
    presenter_ = presenter;
    settings_ = &settings;
}

void Window::saveSettings(EditorSettings &settings) const
{
    if (textures_)
        textures_->saveSettings(settings);
}

tprof::Window *Window::texturesTab()
{
    ensureTabs();
    return textures_;
}

void Window::setVisible(bool visible)
{
    if (visible)
        ensureTabs();
    // The tabs are built before the base class shows the window, so the first show already
    // contains them.
    QWidget::setVisible(visible);
}

void Window::ensureTabs()
{
    // Only setupUi sets textures_, so every later call returns here.
    if (textures_)
        return;
    setupUi();
    connectSignals();
    if (settings_)
        textures_->restoreSettings(*settings_);
}

void Window::connectSignals()
{
    // Copied into a local so that each lambda captures the presenter pointer by value.
    KorvaneEditor::Presenter *presenter = presenter_;
    using Presenter = KorvaneEditor::Presenter;
    using Guids = Korvane::Vector<Korvane::KGUID>;
    connect(asset_manager_, &as::AssetManager::changed, textures_, &tprof::Window::assetChanged);
    // With textures_ as the context, these connections end when the textures tab is destroyed.
    connect(asset_manager_, &as::AssetManager::moved, textures_,
            [this](const Korvane::KGUID &guid, const QString &) { textures_->assetChanged(guid); });
    connect(asset_manager_, &as::AssetManager::removed, textures_,
            [this](const as::Asset &asset, const QString &) { textures_->assetRemoved(asset.getGUID()); });
    connect(textures_, &tprof::Window::showWhoUsesAssets, presenter,
            [presenter](const Guids &guids) { presenter->show_asset_dependencies(Presenter::UsingThisOne, guids); });
    connect(textures_, &tprof::Window::showWhatNodesUseAssets, presenter,
            [presenter](const Guids &guids) { presenter->show_asset_dependencies(Presenter::NodesUsingThisOne, guids); });
    connect(textures_, &tprof::Window::showWhatAssetsUsed, presenter,
            [presenter](const Guids &guids) { presenter->show_asset_dependencies(Presenter::Used, guids); });
}

} // namespace prof
