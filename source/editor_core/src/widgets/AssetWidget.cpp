#include <editor_core/widgets/AssetWidget.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetFilter.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

AssetWidget::AssetWidget(QWidget *parent)
    : QWidget(parent)
    , path_(new QLineEdit())
    , browse_button_(new QToolButton())
    , postfix_(new QLabel())
{
    path_->setReadOnly(true);
    path_->setPlaceholderText(tr("None"));
    browse_button_->setText(QStringLiteral("..."));
    browse_button_->setToolTip(tr("Select an asset"));
    postfix_->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(path_, 1);
    layout->addWidget(browse_button_);
    layout->addWidget(postfix_);

    connect(browse_button_, &QToolButton::clicked, this, &AssetWidget::browse);
}

AssetWidget::~AssetWidget() = default;

void AssetWidget::setFilter(std::shared_ptr<as::AssetFilter> filter)
{
    filter_ = std::move(filter);
}

void AssetWidget::setPostfixText(const QString &text)
{
    postfix_->setText(text);
    postfix_->setVisible(!text.isEmpty());
}

void AssetWidget::setGUID(const Korvane::KGUID &guid)
{
    if (guid == guid_)
        return;
    guid_ = guid;
    updatePath();
    emit valueChanged();
}

void AssetWidget::browse()
{
    as::Presenter *presenter = depr::g.asset_presenter;
    SOFT_ASSERT(presenter);
    QPointer<AssetWidget> self(this);
    presenter->showBrowseDialog(
        [self](const Korvane::KGUID &asset, const Korvane::KGUID &) {
            if (self)
                self->setGUID(asset);
        },
        filter_, tr("Select an asset"), guid_, false);
}

void AssetWidget::updatePath()
{
    const QString path = guid_.isValid() ? QString::fromUtf8(Korvane::FileSystem::guidToPath(guid_).get()) : QString();
    // An asset that is gone still shows what the field holds.
    path_->setText(path.isEmpty() && guid_.isValid() ? QString::fromLatin1(guid_.makeString().get()) : path);
    path_->setToolTip(path_->text());
}
