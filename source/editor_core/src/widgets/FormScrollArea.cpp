#include <editor_core/widgets/FormScrollArea.h>

#include <QScrollBar>

FormScrollArea::FormScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize FormScrollArea::sizeHint() const
{
    QSize size = QScrollArea::sizeHint();
    size.setWidth(qMax(size.width(), formWidth()));
    return size;
}

QSize FormScrollArea::minimumSizeHint() const
{
    QSize size = QScrollArea::minimumSizeHint();
    size.setWidth(qMax(size.width(), formWidth()));
    return size;
}

int FormScrollArea::formWidth() const
{
    // Asked while the window is laid out, so the fonts and the bar's width are the styled ones.
    if (!widget())
        return 0;
    return widget()->sizeHint().width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}
