#pragma once

#include <QStyledItemDelegate>

namespace build {

// Draws a check-state cell as a check box centred in the cell, without text, background or
// focus frame, and toggles it on a mouse release inside the box or on Space or Select. Other
// cells are drawn and edited as QStyledItemDelegate does.
class CenteredCheckBoxDelegate : public QStyledItemDelegate
{
public:
    // `parent` is the view: its style draws the boxes (the application's without one).
    explicit CenteredCheckBoxDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Where the check box of the cell lies, in the cell's coordinates.
    QRect checkBoxRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    QStyle *style() const;

    QWidget *view_;
};

} // namespace build
