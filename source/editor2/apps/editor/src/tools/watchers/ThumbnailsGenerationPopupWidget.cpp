#include <tools/watchers/ThumbnailsGenerationPopupWidget.h>

#include <editor_core/widgets/ElidedLabel.h>

#include <QBoxLayout>
#include <QLabel>

ThumbnailsGenerationPopupWidget::ThumbnailsGenerationPopupWidget(QWidget *parent)
    : WatcherPopupWidget(tr("Generating thumbnails"), parent)
    , name_(new ElidedLabel(QString(), Qt::ElideMiddle, this))
{
    setFixedSize(295, 83);
    name_->setTextFormat(Qt::PlainText);
    contentLayout()->addWidget(name_);
}

void ThumbnailsGenerationPopupWidget::setAssetName(const QString &name)
{
    name_->setText(name);
}

QString ThumbnailsGenerationPopupWidget::assetName() const
{
    return name_->text();
}

void ThumbnailsGenerationPopupWidget::resetContents()
{
    name_->clear();
}
