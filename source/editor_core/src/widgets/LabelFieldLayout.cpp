/*
 * A two-column grid of label-and-field rows: column 0 holds labels, column 1 holds fields, and a
 * lone widget can span both. rows_ counts the rows handed out, so rows are only ever appended.
 * setVisibleRow finds a row by any widget nested in its cells and shows or hides every widget in
 * both cells. setLabelPercents splits the spare width between the columns through their stretch
 * factors.
 */
#include <editor_core/widgets/LabelFieldLayout.h>

#include <QWidget>

namespace {

// Looks through nested layouts too, so a field given as a layout is found by any widget inside it.
bool holds(QLayoutItem *item, const QWidget *widget)
{
    if (!item)
        return false;
    if (item->widget() == widget)
        return true;
    if (QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (holds(layout->itemAt(i), widget))
                return true;
        }
    }
    return false;
}

// Only widgets are shown or hidden; layouts are walked for the widgets they hold.
void setItemVisible(QLayoutItem *item, bool visible)
{
    if (!item)
        return;
    if (QWidget *widget = item->widget())
        widget->setVisible(visible);
    if (QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            setItemVisible(layout->itemAt(i), visible);
    }
}

} // namespace

LabelFieldLayout::LabelFieldLayout(QWidget *parent)
    : QGridLayout(parent)
{
    // Applies the default share, so both column stretches are set before any row is added.
    setLabelPercents(labelPercents_);
}

void LabelFieldLayout::addRow(QWidget *label, QWidget *field)
{
    // The next free row index: rows are never reused, even after widgets leave the grid.
    const int row = rows_++;
    addWidget(label, row, 0);
    addWidget(field, row, 1);
}

void LabelFieldLayout::addRow(QWidget *label, QLayout *field)
{
    const int row = rows_++;
    addWidget(label, row, 0);
    addLayout(field, row, 1);
}

void LabelFieldLayout::addRow(QWidget *widget)
{
    addWidget(widget, rows_++, 0, 1, 2);
}

void LabelFieldLayout::setVisibleRow(QWidget *widget, bool visible)
{
    for (int row = 0; row < rows_; ++row) {
        QLayoutItem *label = itemAtPosition(row, 0);
        QLayoutItem *field = itemAtPosition(row, 1);
        if (!holds(label, widget) && !holds(field, widget))
            continue;
        setItemVisible(label, visible);
        // A spanning row gives back the same item at both positions, so it is toggled only once.
        if (field != label)
            setItemVisible(field, visible);
        return;
    }
}

void LabelFieldLayout::setLabelPercents(int percents)
{
    // Clamped, so an input of 130 gives stretches 100 and 0, and -5 gives 0 and 100.
    labelPercents_ = qBound(0, percents, 100);
    setColumnStretch(0, labelPercents_);
    setColumnStretch(1, 100 - labelPercents_);
}
