/*
 * Draws check-state cells as a bare check box centred in the cell, measured with the view's style.
 * A mouse release inside that box, or Space or Select, writes the opposite state to the model.
 * paint and editorEvent both go through checkBoxRect, so the drawn box and the clickable area
 * match.
 */
#include <build_tool/ui/CenteredCheckBoxDelegate.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace build {

CenteredCheckBoxDelegate::CenteredCheckBoxDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , view_(qobject_cast<QWidget *>(parent))
{
}

QStyle *CenteredCheckBoxDelegate::style() const
{
    return view_ ? view_->style() : QApplication::style();
}

QRect CenteredCheckBoxDelegate::checkBoxRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item_option(option);
    // Loads the cell's check state and features into the option, so the style measures a real
    // check indicator.
    initStyleOption(&item_option, index);
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item_option, view_);
    // Only the indicator's size is kept; alignedRect centres it in the cell and honours the layout
    // direction.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, box.size(), option.rect);
}

void CenteredCheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyleOptionButton button;
    button.rect = checkBoxRect(option, index);
    // Any state other than Checked, partly checked included, is drawn as off.
    button.state = index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &button, painter, view_);
    style()->drawControl(QStyle::CE_CheckBoxLabel, &button, painter, view_);
}

bool CenteredCheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                           const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const Qt::ItemFlags flags = model->flags(index);
    const QVariant state = index.data(Qt::CheckStateRole);
    // Cells that are not checkable and enabled, or have no check state, are not handled here.
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled) || !state.isValid())
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // Only a release inside the box toggles; clicks elsewhere in the cell are left to the
        // view.
        if (!checkBoxRect(option, index).contains(static_cast<QMouseEvent *>(event)->pos()))
            return false;
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    // Example: Checked (2) becomes Unchecked (0), and Unchecked or partly checked becomes Checked.
    const int toggled = state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    return model->setData(index, toggled, Qt::CheckStateRole);
}

} // namespace build
