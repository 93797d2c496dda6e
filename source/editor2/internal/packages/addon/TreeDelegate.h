#pragma once

#include <QItemDelegate>
#include <QModelIndex>

namespace pkg::addon {

// Draws the rows of an add-on's file tree. The row of an editor plug-in library gets a small
// button to the right of its content; clicking it with the left button asks to show the plug-in
// in the editor's plug-in manager. Installed as event filter on the view's viewport too, so a
// release anywhere ends a press.
class TreeDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit TreeDelegate(QObject *parent = nullptr);

    // Where the row's show button is; a null rectangle on rows that have none.
    QRect showRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void showClicked(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void drawShowButton(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // The row whose button the left button pressed and has not released yet.
    QModelIndex pressed_;
    // The row whose button the mouse was last seen over.
    QModelIndex hovered_;
};

} // namespace pkg::addon
