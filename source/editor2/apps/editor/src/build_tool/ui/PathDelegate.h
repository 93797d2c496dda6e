#pragma once

#include <QItemDelegate>
#include <QPersistentModelIndex>

class QIcon;
class QTableView;

namespace build {

// Draws a browse button at the right end of the cells of column 0 and opens a file or folder
// chooser from it, starting at the cell's path; the chosen path replaces the cell's text. The
// button shows on the row under the cursor, greyed until the cursor is on it.
class PathDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // `browse_files`: a file chooser, else a folder chooser.
    PathDelegate(bool browse_files, QObject *parent = nullptr);

    // Makes a delegate the table's item delegate (a child of the table) with the event filter and
    // the mouse tracking that the hover drawing needs.
    static PathDelegate *install(QTableView *table, bool browse_files);
    // The browse button of a cell: the square as high as the cell at its right end.
    static QRect buttonRect(const QRect &cell);
    // The browse button's icon, which every delegate and the build window's browse buttons share;
    // loaded once per process, by the first call (which needs the GUI application).
    static const QIcon &folderIcon();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void browse(QAbstractItemModel *model, const QModelIndex &index) const;

    bool button_hovered_ = false;
    bool browse_files_;
    QPersistentModelIndex hovered_index_;
};

} // namespace build
