/*
 * Builds the thumbnail pop-up and keeps its asset label. The title and a "Current Asset:" row
 * stack to the left of the spinner. setAssetName and assetName write and read the label, and
 * resetContents empties it before each showing.
 */
#include <tools/watchers/ThumbnailsGenerationPopupWidget.h>

#include <editor_core/widgets/ElidedLabel.h>
#include <editor_core/widgets/ProcessingSpinnerWidget.h>

#include <QBoxLayout>
#include <QLabel>

ThumbnailsGenerationPopupWidget::ThumbnailsGenerationPopupWidget(QWidget *parent)
    : WatcherPopupWidget(parent)
    , asset_label_(new ElidedLabel(QString(), Qt::ElideMiddle, this))
{
    setObjectName(QStringLiteral("ThumbnailsGenerationPopupWidget"));
    setAttribute(Qt::WA_StyledBackground);
    // Asset names come from the project: shown as they are, never as markup.
    asset_label_->setTextFormat(Qt::PlainText);
    auto *title = new QLabel(tr("Thumbnails Generation"), this);
    setTitleFont(title);

    auto *asset_row = new QHBoxLayout;
    asset_row->addWidget(new QLabel(tr("Current Asset:"), this), 0, Qt::AlignLeft);
    // The asset label gets the row's stretch, so spare width goes to the name rather than to the
    // caption.
    asset_row->addWidget(asset_label_, 1, Qt::AlignLeft);
    auto *texts = new QVBoxLayout;
    texts->addWidget(title, 0, Qt::AlignLeft);
    texts->addLayout(asset_row);
    auto *row = new QHBoxLayout;
    row->addLayout(texts);
    row->addWidget(spinner());
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
}

void ThumbnailsGenerationPopupWidget::setAssetName(const QString &name)
{
    asset_label_->setText(name);
}

QString ThumbnailsGenerationPopupWidget::assetName() const
{
    return asset_label_->text();
}

void ThumbnailsGenerationPopupWidget::resetContents()
{
    asset_label_->clear();
}
