/*
 * Keeps a ComboBox's popup open while check-box items are toggled. The delegate turns a left click
 * on an item's check box, or Space or Select, into a new check state and signals it. The combo box
 * then records the time, and hidePopup swallows one close request that arrives soon after.
 * Disabled or uncheckable items, and other events, are not handled by the delegate.
 */
#include <build_tool/ui/ComboBoxWithCheckboxes.h>

#include <korvane/KorvaneTime.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace build {

namespace private_impl {

ComboBoxWithCheckboxesDelegate::ComboBoxWithCheckboxesDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

bool ComboBoxWithCheckboxesDelegate::isToggleEvent(QEvent *event, const QStyleOptionViewItem &option) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // The check box where QItemDelegate draws it for this row.
        QRect check_rect = doCheck(option, option.rect, Qt::Checked);
        QRect empty_rect;
        // With hint false, doLayout places the check rectangle inside option.rect where
        // QItemDelegate paints it; the text and decoration rectangles are unused.
        doLayout(option, &check_rect, &empty_rect, &empty_rect, false);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only the left button counts, and only inside the box; other clicks on the row are not
        // handled here.
        return mouse->button() == Qt::LeftButton && check_rect.contains(mouse->pos());
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    default:
        return false;
    }
}

bool ComboBoxWithCheckboxesDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const Qt::ItemFlags flags = model->flags(index);
    // Also refuses when the view draws the row disabled, not only when the model's flags disable
    // it.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled))
        return false;
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid() || !isToggleEvent(event, option))
        return false;

    int new_state;
    // Tristate cycles by value: Unchecked 0, PartiallyChecked 1, Checked 2, then back to 0.
    if (flags & Qt::ItemIsUserTristate)
        new_state = (state.toInt() + 1) % 3;
    else
        new_state = state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    const bool result = model->setData(index, new_state, Qt::CheckStateRole);
    // Emitted even when setData refuses, so the popup is kept open either way.
    emit dataChanged();
    return result;
}

} // namespace private_impl

ComboBoxWithCheckboxes::ComboBoxWithCheckboxes(QWidget *parent)
    : ComboBox(parent)
{
    auto *delegate = new private_impl::ComboBoxWithCheckboxesDelegate(this);
    setItemDelegate(delegate);
    // toggled_at_ holds the last toggle time; hidePopup reads it and resets it.
    connect(delegate, &private_impl::ComboBoxWithCheckboxesDelegate::dataChanged, this,
            [this] { toggled_at_ = Korvane::Time::get(); });
}

void ComboBoxWithCheckboxes::hidePopup()
{
    constexpr uint64_t keep_open_us = 1'000'000;
    // Example: a toggle followed by a hide request less than 1'000'000 Korvane::Time::get() units
    // later keeps the popup open and clears the stamp, so the next request closes it. A request
    // after a longer gap closes it at once.
    if (toggled_at_ && Korvane::Time::get() - *toggled_at_ < keep_open_us) {
        toggled_at_.reset();
        return;
    }
    ComboBox::hidePopup();
}

} // namespace build
