/*
 * A read-only field showing an asset's path, with a browse button and an optional postfix label,
 * that edits one KGUID. The value changes through the browse dialog or a drop, and both go through
 * changeGUID, which emits valueChanged only for a new value, while setGUID sets it silently. Drops
 * are taken only while a replacer delegate is set, and the global asset manager and presenter are
 * checked for null at each use.
 */
#include <editor_core/widgets/AssetWidget.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/widgets/AssetReplacerDelegate.h>

#include <korvane/KorvaneFileSystem.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

AssetWidget::AssetWidget(QWidget *parent)
    : QWidget(parent)
    , path_(new QLineEdit(this))
    , browse_(new QToolButton(this))
    , postfix_(new QLabel(this))
{
    path_->setReadOnly(true);
    // The field's own drops would paste text; drops go to the widget.
    path_->setAcceptDrops(false);
    browse_->setText(QStringLiteral("..."));
    browse_->setToolTip(tr("Choose an asset"));
    postfix_->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(path_, 1);
    layout->addWidget(browse_);
    layout->addWidget(postfix_);
    connect(browse_, &QToolButton::clicked, this, &AssetWidget::browse);
}

AssetWidget::~AssetWidget() = default;

void AssetWidget::setFilter(std::shared_ptr<as::AssetFilter> filter)
{
    filter_ = std::move(filter);
}

void AssetWidget::setReplacerDelegate(std::shared_ptr<AssetReplacerDelegate> delegate)
{
    replacer_ = std::move(delegate);
    // Drop acceptance follows the delegate, so clearing it also stops drops.
    setAcceptDrops(replacer_ != nullptr);
}

void AssetWidget::setPostfixText(const QString &text)
{
    postfix_->setText(text);
    postfix_->setVisible(!text.isEmpty());
}

void AssetWidget::setGUID(const Korvane::KGUID &guid)
{
    guid_ = guid;
    path_->setText(text());
    path_->setToolTip(path_->text());
}

QString AssetWidget::text() const
{
    // An invalid KGUID shows an empty field.
    if (!guid_.isValid())
        return {};
    const QString path = QString::fromUtf8(Korvane::FileSystem::guidToPath(guid_).get());
    const as::AssetManager *manager = depr::g.asset_manager;
    // A KGUID that is an asset's own, or any KGUID with no manager, shows as its plain path.
    if (!manager || manager->hasAsset(guid_))
        return path;
    // Otherwise it is looked up as a runtime's KGUID and shown as the owning asset's path, " : "
    // and the runtime's name, unless no asset owns it or the runtime is the source.
    const as::Asset asset = manager->assetByRuntimeGUID(guid_);
    const as::Runtime runtime = asset.findRuntime(guid_);
    if (asset.isNull() || runtime.isSource())
        return path;
    return QString::fromUtf8(Korvane::FileSystem::guidToPath(asset.getGUID()).get()) + QStringLiteral(" : ") +
           runtime.getName();
}

void AssetWidget::browse()
{
    as::Presenter *presenter = depr::g.asset_presenter;
    if (!presenter)
        return;
    presenter->showBrowseDialog(
        [this](const Korvane::KGUID &asset, const Korvane::KGUID &picked) {
            // Picking the asset itself goes through valueOfAsset; picking one of its runtimes
            // keeps that runtime's KGUID.
            changeGUID(picked == asset ? valueOfAsset(asset) : picked);
        },
        filter_, tr("Choose an asset"), guid_, false);
}

void AssetWidget::dragEnterEvent(QDragEnterEvent *event)
{
    const as::AssetManager *manager = depr::g.asset_manager;
    // The same replacement test as dropEvent, so a drop is offered only when dropEvent will take
    // it.
    if (replacer_ && manager && replacer_->replacement(event->mimeData(), *manager).isValid())
        event->acceptProposedAction();
}

void AssetWidget::dropEvent(QDropEvent *event)
{
    const as::AssetManager *manager = depr::g.asset_manager;
    if (!replacer_ || !manager)
        return;
    const Korvane::KGUID asset = replacer_->replacement(event->mimeData(), *manager);
    if (!asset.isValid())
        return;
    event->acceptProposedAction();
    changeGUID(valueOfAsset(asset));
}

Korvane::KGUID AssetWidget::valueOfAsset(const Korvane::KGUID &asset) const
{
    const as::AssetManager *manager = depr::g.asset_manager;
    // Without holds_runtime_ the asset's KGUID stands; with it, the asset's first runtime is used
    // when there is one.
    if (!holds_runtime_ || !manager)
        return asset;
    const as::Runtime first = manager->asset(asset).getRuntime(0);
    return first.isNull() ? asset : first.getGUID();
}

void AssetWidget::changeGUID(const Korvane::KGUID &guid)
{
    if (guid == guid_)
        return;
    setGUID(guid);
    emit valueChanged(guid_);
}
