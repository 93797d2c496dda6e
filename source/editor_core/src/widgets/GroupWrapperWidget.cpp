/*
 * Lines up the added widgets in one row, with no outer margin and one pixel between neighbours.
 */
#include <editor_core/widgets/GroupWrapperWidget.h>

#include <QHBoxLayout>

GroupWrapperWidget::GroupWrapperWidget(QWidget *parent)
    : QWidget(parent)
    , layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(1);
}

void GroupWrapperWidget::addWidget(QWidget *widget)
{
    layout_->addWidget(widget);
}
