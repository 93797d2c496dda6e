/*
 * Shows the results of dependency searches as a two-level tree: one bold group row per searched
 * asset, with file, node or lost rows below it, and a placeholder row when a group has none. Each
 * row keeps its kind and GUID as item data on the name column, and describe() fills its text, type
 * and icon from the file system as it is at that moment. Subclass constructors call addGroup, then
 * addFileRow or addNodeRow, and finish last. Afterwards assetChanged and assetRemoved patch the
 * rows in place, and the context menu sends the selected file rows out again as new search
 * requests.
 */
#include <editor_core/as_deps/DependencyWindows.h>

#include <editor_core/asset_browser/AssetIcons.h>
#include <editor_core/assets/AssetTypes.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using Korvane::KGUID;

namespace as_deps {

namespace {

// What a row stands for.
enum class RowKind { File, Lost, Node, Placeholder };

// The asset a row is about (a runtime's asset), else the file GUID itself.
constexpr int GuidRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;

RowKind kindOf(const QTreeWidgetItem *row)
{
    // Every row sets its kind when it is made, so this reads back what was stored.
    return RowKind(row->data(DependencyWindow::NameColumn, KindRole).toInt());
}

KGUID guidOf(const QTreeWidgetItem *row)
{
    // Node and placeholder rows store no GUID, so for them this gives a default KGUID.
    return row->data(DependencyWindow::NameColumn, GuidRole).value<KGUID>();
}

// The asset a file or runtime belongs to, else the file itself: what a row is about.
KGUID assetOrFile(const KGUID &guid)
{
    // A runtime's GUID resolves to its asset, so an asset and its runtimes share one row. A plain
    // file resolves to nothing and stands for itself.
    const KGUID asset = Korvane::FileSystemAssets::resolveAsset(guid);
    return asset.isValid() ? asset : guid;
}

void setRowFont(QTreeWidgetItem *row, bool bold, bool italic)
{
    // Only bold and italic are changed on each column's current font, so every other font property
    // stays as it was.
    for (int column = 0; column < row->columnCount(); ++column) {
        QFont font = row->font(column);
        font.setBold(bold);
        font.setItalic(italic);
        row->setFont(column, font);
    }
}

// Name, path, type and icon of a row, read from the file system as it is now. A GUID that names
// nothing makes a lost row.
void describe(QTreeWidgetItem *row)
{
    const KGUID guid = guidOf(row);
    const QString path = QString::fromUtf8(Korvane::FileSystem::getVirtualPath(guid).get());
    // An empty virtual path means the GUID names nothing. The path column then shows the raw GUID
    // so it can still be looked up, and the icon is cleared because describe may run again on a
    // row that had one.
    if (path.isEmpty()) {
        row->setData(DependencyWindow::NameColumn, KindRole, int(RowKind::Lost));
        row->setText(DependencyWindow::NameColumn, DependencyWindow::tr("Lost"));
        row->setText(DependencyWindow::PathColumn, QString::fromLatin1(guid.makeString().get()));
        row->setText(DependencyWindow::TypeColumn, DependencyWindow::tr("Missing"));
        row->setToolTip(DependencyWindow::NameColumn, DependencyWindow::tr("No asset or file has this GUID."));
        row->setIcon(DependencyWindow::NameColumn, QIcon());
        for (int column = 0; column < row->columnCount(); ++column)
            row->setForeground(column, QColor(0xff, 0x88, 0x7f));
        return;
    }
    const bool is_asset = Korvane::FileSystemAssets::resolveAsset(guid).isValid();
    // Only assets take a type from their path; a plain file uses as::BEGIN for its icon and reads
    // "File".
    const int type = is_asset ? as::typeFromPath(path) : int(as::BEGIN);
    row->setText(DependencyWindow::NameColumn, QFileInfo(path).fileName());
    row->setText(DependencyWindow::PathColumn, path);
    row->setText(DependencyWindow::TypeColumn, is_asset ? as::typeToPrettyString(type) : DependencyWindow::tr("File"));
    row->setIcon(DependencyWindow::NameColumn, as::assetTypeIcon(type));
}

} // namespace

DependencyWindow::DependencyWindow(const QString &title, const QString &description, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , description_(new QLabel(description, this))
    , table_(new QTreeWidget(this))
{
    setWindowTitle(title);
    description_->setWordWrap(true);
    table_->setHeaderLabels({tr("Name"), tr("Path"), tr("Type")});
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setUniformRowHeights(true);
    table_->setAlternatingRowColors(true);
    // Name and path keep to their contents as rows change (bold groups, moved assets).
    table_->header()->setSectionResizeMode(NameColumn, QHeaderView::ResizeToContents);
    table_->header()->setSectionResizeMode(PathColumn, QHeaderView::ResizeToContents);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(description_);
    layout->addWidget(table_);
    addContextMenu();
    resize(760, 420);
}

Korvane::Vector<KGUID> DependencyWindow::selectedGuids() const
{
    Korvane::Vector<KGUID> guids;
    // Group rows count, since they are file rows too. Duplicates are dropped because one asset can
    // appear under several groups, and order follows selectedItems.
    for (const QTreeWidgetItem *row : table_->selectedItems()) {
        const KGUID guid = guidOf(row);
        if (kindOf(row) == RowKind::File && std::find(guids.begin(), guids.end(), guid) == guids.end())
            guids.append(guid);
    }
    return guids;
}

void DependencyWindow::assetChanged(const KGUID &guid)
{
    for (QTreeWidgetItem *row : allRows()) {
        if (kindOf(row) == RowKind::Node || kindOf(row) == RowKind::Placeholder || guidOf(row) != guid)
            continue;
        // Any matching row, a lost one included, becomes a file row again and is re-read. Italic
        // marks it as changed since the search, while a group row (no parent) stays bold.
        row->setData(NameColumn, KindRole, int(RowKind::File));
        describe(row);
        setRowFont(row, row->parent() == nullptr, true);
        for (int column = 0; column < row->columnCount(); ++column)
            row->setToolTip(column, tr("Changed since the search."));
    }
}

void DependencyWindow::assetRemoved(const KGUID &guid)
{
    // Deepest first, so a group goes after its rows.
    for (QTreeWidgetItem *row : allRows())
        if (kindOf(row) == RowKind::File && guidOf(row) == guid)
            delete row;
}

// Rows added later go under this group until the next addGroup. Clearing group_rows_ makes
// duplicate checks apply within one group only.
void DependencyWindow::addGroup(const KGUID &guid)
{
    group_ = new QTreeWidgetItem(table_);
    group_->setData(NameColumn, GuidRole, QVariant::fromValue(assetOrFile(guid)));
    group_->setData(NameColumn, KindRole, int(RowKind::File));
    describe(group_);
    setRowFont(group_, true, false);
    group_rows_.clear();
}

void DependencyWindow::addFileRow(const KGUID &guid)
{
    const KGUID shown = assetOrFile(guid);
    // Two runtimes of one asset, or an asset and its runtime, map to the same shown GUID, so the
    // second call adds nothing.
    if (group_rows_.contains(shown))
        return;
    group_rows_.insert(shown);
    auto *row = new QTreeWidgetItem(group_);
    row->setData(NameColumn, GuidRole, QVariant::fromValue(shown));
    row->setData(NameColumn, KindRole, int(RowKind::File));
    describe(row);
}

void DependencyWindow::addNodeRow(const QString &name, int id, const KGUID &world)
{
    // Node rows are not deduplicated and store no GUID, so selectedGuids, assetChanged and
    // assetRemoved all skip them. The path column shows the world's path.
    auto *row = new QTreeWidgetItem(group_);
    row->setData(NameColumn, KindRole, int(RowKind::Node));
    row->setText(NameColumn, name);
    row->setText(PathColumn, QString::fromUtf8(Korvane::FileSystem::getVirtualPath(world).get()));
    row->setText(TypeColumn, tr("World Node"));
    row->setToolTip(NameColumn, tr("Node ID %1").arg(id));
    row->setIcon(NameColumn, as::assetTypeIcon(as::NODE));
}

void DependencyWindow::finish(const QString &empty_text)
{
    for (int i = 0; i < table_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = table_->topLevelItem(i);
        // The placeholder's only flag is enabled, so it can't be selected and never feeds
        // selectedGuids.
        if (group->childCount() == 0) {
            auto *placeholder = new QTreeWidgetItem(group, {empty_text});
            placeholder->setData(NameColumn, KindRole, int(RowKind::Placeholder));
            placeholder->setFlags(Qt::ItemIsEnabled);
            setRowFont(placeholder, false, true);
        }
    }
    // Groups are expanded at the end, so every row added before finish is visible.
    table_->expandAll();
}

void DependencyWindow::addContextMenu()
{
    using Request = void (DependencyWindow::*)(const Korvane::Vector<KGUID> &);
    // Each entry pairs a menu text with the request signal it emits.
    const std::pair<QString, Request> requests[] = {
        {tr("Show Assets Using This One"), &DependencyWindow::showWhoUsesAssets},
        {tr("Show Nodes Using This One"), &DependencyWindow::showWhatNodesUseAssets},
        {tr("Show Assets Used"), &DependencyWindow::showWhatAssetsUsed},
    };
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const auto &[text, request] : requests) {
        auto *action = new QAction(text, table_);
        table_->addAction(action);
        // The request is captured by value because the array is local to this method. The signal
        // is not emitted when the selection holds only node, lost or placeholder rows.
        connect(action, &QAction::triggered, this, [this, request = request] {
            const Korvane::Vector<KGUID> guids = selectedGuids();
            if (!guids.empty())
                emit(this->*request)(guids);
        });
    }
}

QList<QTreeWidgetItem *> DependencyWindow::allRows() const
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < table_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = table_->topLevelItem(i);
        for (int j = 0; j < group->childCount(); ++j)
            rows.append(group->child(j));
        // Children are listed before their group, so assetRemoved never meets a child that was
        // already deleted together with its group.
        rows.append(group);
    }
    return rows;
}

UsingThisOneWindow::UsingThisOneWindow(std::unique_ptr<UsingThisOneData> data, QWidget *parent)
    : DependencyWindow(tr("Assets Using This One"), tr("The assets and files of the project that reference each asset."),
                       parent)
{
    for (const KGUID &target : data->getTargets()) {
        addGroup(target);
        for (const deps::FileDependencies *user : data->getUsers(target))
            addFileRow(user->getAssetId().isValid() ? user->getAssetId() : user->getFileId());
    }
    finish(tr("Nothing uses it."));
}

NodesUsingThisOneWindow::NodesUsingThisOneWindow(std::unique_ptr<NodesUsingThisOneData> data, QWidget *parent)
    : DependencyWindow(tr("World Nodes Using This One"),
                       data->getWorld().isValid()
                           ? tr("The nodes of the open world that reference each asset.")
                           : tr("No world is open: open a world to see which of its nodes use the assets."),
                       parent)
{
    for (const KGUID &target : data->getTargets()) {
        addGroup(target);
        // A node that references several targets shows up under each of their groups.
        for (const NodesUsingThisOneData::Node &node : data->getNodes())
            if (std::find(node.targets.begin(), node.targets.end(), target) != node.targets.end())
                addNodeRow(QString::fromUtf8(node.name.get()), node.id, data->getWorld());
    }
    finish(tr("No node of the world uses it."));
}

UsedWindow::UsedWindow(std::unique_ptr<UsedData> data, QWidget *parent)
    : DependencyWindow(tr("Assets Used"), tr("The assets and files that each asset references; lost references are marked."),
                       parent)
{
    for (const KGUID &target : data->getTargets()) {
        addGroup(target);
        for (const KGUID &used : data->getUsed(target))
            addFileRow(used);
        // Lost GUIDs go through addFileRow too, and describe turns them into lost rows because
        // they have no virtual path.
        for (const KGUID &lost : data->getLost(target))
            addFileRow(lost);
    }
    finish(tr("It uses nothing."));
}

} // namespace as_deps
