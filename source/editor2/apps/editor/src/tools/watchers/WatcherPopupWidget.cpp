/*
 * Creates each pop-up hidden, holding its spinner. showPopup empties the subclass's contents,
 * shows the pop-up and then starts the spinner. hidePopup stops the spinner before hiding.
 */
#include <tools/watchers/WatcherPopupWidget.h>

#include <editor_core/widgets/ProcessingSpinnerWidget.h>

WatcherPopupWidget::WatcherPopupWidget(QWidget *parent)
    : QWidget(parent)
    , spinner_(new ProcessingSpinnerWidget(this))
{
    setMinimumSize(295, 83);
    resize(295, 83);
    // The pop-up stays hidden until showPopup is called.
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
