#include <tools/watchers/WatcherPopupWidget.h>

#include <tools/watchers/SpinnerWidget.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WatcherPopupWidget::WatcherPopupWidget(const QString &title, QWidget *parent)
    : QFrame(parent)
    , spinner_(new SpinnerWidget(this))
    , content_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("WatcherPopupWidget"));
    setStyleSheet(QStringLiteral("#WatcherPopupWidget { background-color: rgba(30, 30, 30, 220);"
                                 " border: 1px solid #505050; border-radius: 4px; } QLabel { color: white; }"));
    auto *title_label = new QLabel(title, this);
    QFont font = title_label->font();
    font.setBold(true);
    title_label->setFont(font);

    auto *header = new QHBoxLayout;
    header->addWidget(spinner_);
    header->addWidget(title_label, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addLayout(header);
    layout->addLayout(content_);
    layout->addStretch();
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
