#include <editor_core/widgets/ToolbarRow.h>

#include <QBoxLayout>

ToolbarRow::ToolbarRow(QBoxLayout *row, QWidget *parent)
    : QWidget(parent)
{
    // Unparented, the layout reports the margins it would have inside another layout; a
    // widget's own layout would take the style's window margins instead.
    row->setContentsMargins(row->contentsMargins());
    setLayout(row);
}

QSize ToolbarRow::minimumSizeHint() const
{
    return {sizeHint().width(), QWidget::minimumSizeHint().height()};
}
