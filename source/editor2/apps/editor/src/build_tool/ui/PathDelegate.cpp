/*
 * Adds a browse button to column 0 of a table: paint draws the folder icon in buttonRect on the
 * hovered row, editorEvent turns a press on that square into a chooser, and eventFilter on the
 * viewport tracks which cell, and whether its button, is under the mouse so the affected cells
 * repaint. sizeHint widens column-0 cells by one row height so the square does not cover the text.
 * The chooser's answer is written back through setData with EditRole.
 */
#include <build_tool/ui/PathDelegate.h>

#include <editor_core/dialogs/PathDialogs.h>

#include <QAbstractItemView>
#include <QCursor>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTableView>

namespace build {

PathDelegate::PathDelegate(bool browse_files, QObject *parent)
    : QItemDelegate(parent)
    , browse_files_(browse_files)
{
    // Touching the icon here loads it while the GUI application runs, before any cell is painted.
    folderIcon(); // the first delegate loads the shared icon
}

const QIcon &PathDelegate::folderIcon()
{
    // A function-local static: built on the first call and shared by every later caller.
    static const QIcon icon(QStringLiteral(":/images/icon_folder.png"));
    return icon;
}

PathDelegate *PathDelegate::install(QTableView *table, bool browse_files)
{
    auto *delegate = new PathDelegate(browse_files, table);
    // The delegate is the table's child, so it lasts as long as the table; the viewport filter
    // delivers the mouse moves, and mouse tracking makes them arrive with no button pressed.
    table->setItemDelegate(delegate);
    table->viewport()->installEventFilter(delegate);
    table->setMouseTracking(true);
    return delegate;
}

QRect PathDelegate::buttonRect(const QRect &cell)
{
    // For a cell at x 10 to 109 and y 20 to 39 (height 20), right() is 109 and the square covers x
    // 89 to 108, y 20 to 39.
    return QRect(cell.right() - cell.height(), cell.top(), cell.height(), cell.height());
}

bool PathDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    // A double click on the button also browses instead of passing to the base handling.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The column check comes first, and press limits the event to mouse types before the cast to
    // QMouseEvent.
    if (index.column() == 0 && press
        && buttonRect(option.rect).contains(static_cast<QMouseEvent *>(event)->pos())) {
        browse(model, index);
        return true;
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}

void PathDelegate::browse(QAbstractItemModel *model, const QModelIndex &index) const
{
    // The chooser may run an event loop: a model reset meanwhile makes the index invalid, and
    // the answer is then dropped rather than written into another row.
    const QString current = index.data(Qt::EditRole).toString();
    // The QPointer turns null if the model is destroyed and the persistent index follows row
    // moves; an empty path, as a cancel gives, writes nothing.
    const auto write = [model = QPointer<QAbstractItemModel>(model), index = QPersistentModelIndex(index)](
                           const QString &path) {
        if (model && index.isValid() && !path.isEmpty())
            model->setData(index, path, Qt::EditRole);
    };
    // Both choosers start at the cell's current text and hand their answer to write.
    if (browse_files_)
        core::PathDialogs::browseFile(write, tr("Select file"), current, tr("All Files (*)"));
    else
        core::PathDialogs::browseDirectory(write, tr("Select directory"), current);
}

bool PathDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        // Only a viewport, whose parent is an item view, is handled; any other watched object
        // passes straight through.
        auto *view = qobject_cast<QAbstractItemView *>(static_cast<QWidget *>(watched)->parentWidget());
        if (view) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->pos();
            const QModelIndex index = view->indexAt(pos);
            // Moves over other columns, or off the rows, leave the hover state as it was.
            if (index.column() == 0) {
                const bool hovered = buttonRect(view->visualRect(index)).contains(pos);
                // Moving to another cell repaints the old and the new one, to hide and show the
                // button; within one cell only crossing the button's edge repaints, to switch the
                // icon between greyed and normal.
                if (index != hovered_index_) {
                    view->update(hovered_index_);
                    view->update(index);
                } else if (hovered != button_hovered_) {
                    view->update(index);
                }
                button_hovered_ = hovered;
                hovered_index_ = index;
            }
        }
    }
    // The base result is returned, so the mouse move still reaches the viewport.
    return QItemDelegate::eventFilter(watched, event);
}

void PathDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item_option(option);
    // A selected row keeps its colour when the table loses the focus; no focus frame.
    if (item_option.state & QStyle::State_Selected) {
        // Copying the active highlight brush into the inactive group keeps the selection colour
        // when the table is not focused.
        item_option.palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                                     item_option.palette.brush(QPalette::Active, QPalette::Highlight));
    }
    item_option.state &= ~QStyle::State_HasFocus;
    QItemDelegate::paint(painter, item_option, index);

    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (index.column() != 0 || !(option.state & QStyle::State_MouseOver) || !view)
        return;
    const QRect button = buttonRect(option.rect);
    // The option carries no mouse position, so the cursor is read directly; outside the square the
    // icon is drawn Disabled, greyed.
    const QPoint cursor = view->viewport()->mapFromGlobal(QCursor::pos());
    const QIcon::Mode mode = button.contains(cursor) ? QIcon::Normal : QIcon::Disabled;
    folderIcon().paint(painter, button, Qt::AlignCenter, mode, QIcon::Off);
}

QSize PathDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize hint = QItemDelegate::sizeHint(option, index);
    if (index.column() != 0)
        return hint;
    // Adds the button's width, equal to the option's height: with a height of 20, an 80 by 20 hint
    // becomes 100 by 20.
    return QSize(hint.width() + option.rect.height(), hint.height());
}

} // namespace build
