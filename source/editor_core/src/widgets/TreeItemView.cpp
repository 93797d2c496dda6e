/*
 * A read-only tree view with rows of one height and focus drawn across the whole row.
 */
#include <editor_core/widgets/TreeItemView.h>

TreeItemView::TreeItemView(QWidget *parent)
    : QTreeView(parent)
{
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}
