/*
 * A row of fields followed by a reset button, whose clicks are passed on as resetClicked.
 */
#include <editor_core/widgets/ResettableWidget.h>

#include <QHBoxLayout>
#include <QToolButton>

ResettableWidget::ResettableWidget(QWidget *parent)
    : QWidget(parent)
    , layout_(new QHBoxLayout(this))
    , reset_button_(new QToolButton())
{
    layout_->setContentsMargins(0, 0, 0, 0);
    reset_button_->setText(QStringLiteral("×"));
    reset_button_->setToolTip(tr("Reset"));
    layout_->addWidget(reset_button_);
    connect(reset_button_, &QToolButton::clicked, this, &ResettableWidget::resetClicked);
}

// Adding A and then B gives A, B and then the button; stretch and alignment go straight to the
// layout.
void ResettableWidget::addWidget(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    // The fields go left of the reset button, which stays last.
    layout_->insertWidget(layout_->count() - 1, widget, stretch, alignment);
}
