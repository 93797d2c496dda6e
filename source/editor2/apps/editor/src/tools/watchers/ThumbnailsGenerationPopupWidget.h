#pragma once

#include <tools/watchers/WatcherPopupWidget.h>

class QLabel;

// Shown on a scene viewport while asset thumbnails are being made, naming the asset at hand.
class ThumbnailsGenerationPopupWidget : public WatcherPopupWidget
{
    Q_OBJECT

public:
    explicit ThumbnailsGenerationPopupWidget(QWidget *parent);

    void setAssetName(const QString &name);
    QString assetName() const;

protected:
    void resetContents() override;

private:
    QLabel *asset_label_;
};
