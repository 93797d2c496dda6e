#pragma once

#include <korvane/KorvaneGUID.h>

#include <QModelIndex>

#include <cstdint>
#include <functional>

class QAbstractItemModel;

// Walks of the package trees by their check states. They read and write roles through the
// model interface only, on column 0, so they work on a tree model or on a proxy in front of it
// (and then see only the rows it lets through). A directory is checked as soon as one
// user-checkable row below it is; there is no partial state.

namespace pkg {

// Answers false to stop the walk.
using IndexVisitor = std::function<bool(const QModelIndex &index)>;

// An asset or plain-file row; false for folders and for indexes without a kind (the root).
bool isItemIndex(const QModelIndex &index);
bool isDirIndex(const QModelIndex &index);
// The row's asset GUID; empty for rows without one or with a value of another type.
Korvane::KGUID itemGuid(const QModelIndex &index);

// Visits the rows below `parent` whose effective state is checked, each before its children,
// skipping unchecked rows with their subtrees. False when `visit` stopped the walk.
bool forEachCheckedItem(const QAbstractItemModel &model, const QModelIndex &parent, const IndexVisitor &visit);
// The same over every row.
bool forEachItem(const QAbstractItemModel &model, const QModelIndex &parent, const IndexVisitor &visit);
// The bytes of the checked rows below `parent`.
uint64_t checkedSize(const QAbstractItemModel &model, const QModelIndex &parent);
// Whether an asset or file row below `parent` is checked (always-included and defective rows
// count).
bool hasChecked(const QAbstractItemModel &model, const QModelIndex &parent);

// Checks or unchecks a row, or every user-checkable row of a folder; the folder itself then
// follows its children.
void setCheckStateRecursive(QAbstractItemModel &model, const QModelIndex &index, int state);
// Brings the folders above `index` in line with their children.
void updateParentCheckState(QAbstractItemModel &model, const QModelIndex &index);
// Recomputes every folder below `parent`, bottom-up; returns the state `parent` would have
// without storing it.
int updateCheckStates(QAbstractItemModel &model, const QModelIndex &parent);

} // namespace pkg
