#include <tools/watchers/WatcherPopupWidget.h>

#include <tools/watchers/SpinnerWidget.h>

WatcherPopupWidget::WatcherPopupWidget(QWidget *parent)
    : QFrame(parent)
    , spinner_(new SpinnerWidget(this))
{
    // The pop-ups lie over the rendered picture: a dark ground keeps their texts readable on any.
    setStyleSheet(QStringLiteral("WatcherPopupWidget { background-color: rgba(30, 30, 30, 220);"
                                 " border: 1px solid #505050; border-radius: 4px; } QLabel { color: white; }"));
    setMinimumSize(295, 83);
    resize(295, 83);
    hide();
}

void WatcherPopupWidget::showPopup()
{
    resetContents();
    show();
    spinner_->start();
}

void WatcherPopupWidget::hidePopup()
{
    spinner_->stop();
    hide();
}

bool WatcherPopupWidget::isSpinning() const
{
    return spinner_->isSpinning();
}

void WatcherPopupWidget::setTitleFont(QWidget *label)
{
    QFont font = label->font();
    font.setPointSize(13);
    label->setFont(font);
}
