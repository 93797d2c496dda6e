/*
 * Implements the check-state walks on column 0 through the plain model interface. walk() visits
 * rows in preorder, can skip unchecked subtrees, and stops at the first false from the visitor;
 * the public visits, checkedSize and hasChecked are built on it. setCheckStateRecursive,
 * updateParentCheckState and updateCheckStates each derive a folder as checked when any
 * user-checkable child is, and write that back with Qt::CheckStateRole.
 */
#include <packages/model/ModelUtils.h>

#include <packages/model/ModelItem.h>

#include <QAbstractItemModel>

namespace pkg {

namespace {

// StateRole is the effective state, so always-included rows count as checked even without a check
// box.
bool isChecked(const QModelIndex &index)
{
    return index.data(StateRole).toInt() == Qt::Checked;
}

bool isUserCheckable(const QModelIndex &index)
{
    return index.flags().testFlag(Qt::ItemIsUserCheckable);
}

int stateOf(bool checked)
{
    return checked ? Qt::Checked : Qt::Unchecked;
}

// A row is visited before its subtree. With checked_only, an unchecked row is skipped together
// with everything below it. A false from visit at any depth unwinds the whole recursion.
bool walk(const QAbstractItemModel &model, const QModelIndex &parent, const IndexVisitor &visit, bool checked_only)
{
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (checked_only && !isChecked(index))
            continue;
        if (!visit(index) || !walk(model, index, visit, checked_only))
            return false;
    }
    return true;
}

} // namespace

bool isItemIndex(const QModelIndex &index)
{
    // Rows without a kind, such as the invalid root index, answer an invalid QVariant, so
    // isDirIndex counts them as folders.
    const QVariant kind = index.data(KindRole);
    return kind.isValid() && kind.toInt() == ItemKind;
}

bool isDirIndex(const QModelIndex &index)
{
    return !isItemIndex(index);
}

Korvane::KGUID itemGuid(const QModelIndex &index)
{
    const QVariant guid = index.data(GuidRole);
    // The match is on the exact stored type; a GUID stored as another type gives an empty GUID.
    return guid.userType() == qMetaTypeId<Korvane::KGUID>() ? guid.value<Korvane::KGUID>() : Korvane::KGUID();
}

bool forEachCheckedItem(const QAbstractItemModel &model, const QModelIndex &parent, const IndexVisitor &visit)
{
    return walk(model, parent, visit, true);
}

bool forEachItem(const QAbstractItemModel &model, const QModelIndex &parent, const IndexVisitor &visit)
{
    return walk(model, parent, visit, false);
}

uint64_t checkedSize(const QAbstractItemModel &model, const QModelIndex &parent)
{
    uint64_t size = 0;
    // Folder rows answer no SizeRole, which converts to 0, so only asset and file rows add bytes.
    forEachCheckedItem(model, parent, [&size](const QModelIndex &index) {
        size += index.data(SizeRole).toULongLong();
        return true;
    });
    return size;
}

bool hasChecked(const QAbstractItemModel &model, const QModelIndex &parent)
{
    // The visitor answers false at the first checked item row, which stops the walk, and the
    // negation turns that stop into true. Checked folders alone do not count.
    return !forEachCheckedItem(model, parent,
                               [](const QModelIndex &index) { return !(isChecked(index) && isItemIndex(index)); });
}

void setCheckStateRecursive(QAbstractItemModel &model, const QModelIndex &index, int state)
{
    // Item rows take the state directly; always-included and defective rows refuse the write and
    // stay as they are.
    if (isItemIndex(index)) {
        model.setData(index, state, Qt::CheckStateRole);
        return;
    }
    bool any_checked = false;
    const int rows = model.rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model.index(row, 0, index);
        // Rows without a check box are neither changed nor counted, so an always-included child
        // does not keep its folder checked.
        if (!isUserCheckable(child))
            continue;
        setCheckStateRecursive(model, child, state);
        // The child is read after the write, so a child that refused the write still counts with
        // its actual state.
        any_checked = isChecked(child) || any_checked;
    }
    // For example, checking a folder with no user-checkable children leaves it Unchecked.
    model.setData(index, stateOf(any_checked), Qt::CheckStateRole);
}

void updateParentCheckState(QAbstractItemModel &model, const QModelIndex &index)
{
    // Each ancestor is recomputed from its direct children only. This is enough because the child
    // on the path below was updated on the previous step.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
        bool any_checked = false;
        const int rows = model.rowCount(parent);
        for (int row = 0; row < rows && !any_checked; ++row) {
            const QModelIndex child = model.index(row, 0, parent);
            any_checked = isUserCheckable(child) && isChecked(child);
        }
        // The invalid root index ends the loop and is never written.
        model.setData(parent, stateOf(any_checked), Qt::CheckStateRole);
    }
}

int updateCheckStates(QAbstractItemModel &model, const QModelIndex &parent)
{
    bool any_checked = false;
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        if (!isUserCheckable(child))
            continue;
        // Item rows give their effective state. Folders give the state recomputed from below,
        // which is also stored on them before their parent uses it.
        int state = child.data(StateRole).toInt();
        if (!isItemIndex(child)) {
            state = updateCheckStates(model, child);
            model.setData(child, state, Qt::CheckStateRole);
        }
        any_checked = any_checked || state == Qt::Checked;
    }
    return stateOf(any_checked);
}

} // namespace pkg
