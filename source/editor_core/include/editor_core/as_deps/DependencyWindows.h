#pragma once

#include <editor_core/as_deps/NodesUsingThisOneData.h>
#include <editor_core/as_deps/UsedData.h>
#include <editor_core/as_deps/UsingThisOneData.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneMetaTypes.h>
#include <korvane/KorvaneVector.h>

#include <QWidget>

#include <memory>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace as_deps {

// A result window of a dependency search: one group per asset searched for, holding the rows
// the search found for it, each with its name, path and type. GUIDs that name nothing show as
// lost rows. Rows follow the assets they show: a change or move updates them (and marks them as
// changed since the search), a removal drops them. The context menu asks the same three
// searches about the selected rows.
class DependencyWindow : public QWidget
{
    Q_OBJECT

public:
    // Columns of the table.
    enum Column { NameColumn, PathColumn, TypeColumn };

    // The GUIDs of the rows that name an asset or file (neither lost ones nor world nodes).
    Korvane::Vector<Korvane::KGUID> selectedGuids() const;

public slots:
    void assetChanged(const Korvane::KGUID &guid);
    void assetRemoved(const Korvane::KGUID &guid);

signals:
    void showWhoUsesAssets(const Korvane::Vector<Korvane::KGUID> &guids);
    void showWhatNodesUseAssets(const Korvane::Vector<Korvane::KGUID> &guids);
    void showWhatAssetsUsed(const Korvane::Vector<Korvane::KGUID> &guids);

protected:
    DependencyWindow(const QString &title, const QString &description, QWidget *parent);

    // The group of one searched asset; its row itself is the asset. The rows below go to the
    // group added last.
    void addGroup(const Korvane::KGUID &guid);
    // A row of an asset, runtime or file; one row per asset in a group.
    void addFileRow(const Korvane::KGUID &guid);
    void addNodeRow(const QString &name, int id, const Korvane::KGUID &world);
    // Opens the groups; `empty_text` tells what an empty group means.
    void finish(const QString &empty_text);

private:
    void addContextMenu();
    // Each row and the group it is in, deepest first.
    QList<QTreeWidgetItem *> allRows() const;

    QLabel *description_;
    QTreeWidget *table_;
    QTreeWidgetItem *group_ = nullptr;
    // What the group added last shows.
    Korvane::Hash<Korvane::KGUID> group_rows_;
};

// "Assets Using This One": the assets and files that reference each searched asset.
class UsingThisOneWindow : public DependencyWindow
{
    Q_OBJECT

public:
    UsingThisOneWindow(std::unique_ptr<UsingThisOneData> data, QWidget *parent);
};

// "World Nodes Using This One": the nodes of the world open at the search's end that
// reference each searched asset.
class NodesUsingThisOneWindow : public DependencyWindow
{
    Q_OBJECT

public:
    NodesUsingThisOneWindow(std::unique_ptr<NodesUsingThisOneData> data, QWidget *parent);
};

// "Assets Used": what each searched asset references, its lost references last.
class UsedWindow : public DependencyWindow
{
    Q_OBJECT

public:
    UsedWindow(std::unique_ptr<UsedData> data, QWidget *parent);
};

} // namespace as_deps
