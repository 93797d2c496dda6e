/*
 * Lists the assets that a ContentExaminer built from the force-include wildcards marks as source,
 * runtime or both. Each mark is combined with the asset's own runtime flag into an AssetCheckState
 * per row. The asset manager's change, move and removal signals clear the whole table as soon as
 * one listed GUID is involved. Selecting a row hands its GUID to the editor's selection as a
 * runtimes selector.
 */
#include <build_tool/ui/AssetListWindow.h>

#include <build_tool/models/AssetsListModel.h>

#include <build_tool_utils/ContentExaminer.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/widgets/OverrideCursor.h>

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace build {

namespace {

// What the examiner's answer means for the asset; false when the build takes nothing of it.
bool checkState(const AssetPathExaminer::Flags &flags, bool has_runtime, AssetCheckState &state)
{
    // Example: an asset marked runtime only but with no runtime of its own gets NoRuntime, and one
    // marked source only that has a runtime gets SourceWithRuntime. With neither mark, state is
    // left unwritten and the caller must not read it.
    if (flags.source && flags.runtime)
        state = AssetCheckState::SourceAndRuntime;
    else if (flags.source)
        state = has_runtime ? AssetCheckState::SourceWithRuntime : AssetCheckState::Source;
    else if (flags.runtime)
        state = has_runtime ? AssetCheckState::Runtime : AssetCheckState::NoRuntime;
    else
        return false;
    return true;
}

} // namespace

AssetListWindow::AssetListWindow(as::AssetManager *asset_manager, QWidget *parent)
    : QWidget(parent)
    , asset_manager_(asset_manager)
    , model_(new AssetsListModel(this))
    , table_(new QTableView())
{
    table_->setModel(model_);
    table_->setAlternatingRowColors(true);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setContextMenuPolicy(Qt::NoContextMenu);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setMinimumSectionSize(100);
    table_->setShowGrid(true);
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AssetListWindow::onSelectionChanged);

    // Qt::Dialog makes this a window of its own over the parent; the help button bit is cleared
    // from those flags next.
    setWindowFlags(Qt::Dialog);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Check List"));
    setObjectName(QStringLiteral("CheckList"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding table_ to the layout makes this window its parent, as it was created without one.
    layout->addWidget(table_);

    // At least 100 pixels per column, matching the table's minimum section size.
    setMinimumSize(100 * model_->columnCount(), 80);
    resize(600, 500);

    // Only the model's membership decides, so a change to an asset that is not listed leaves the
    // results alone.
    const auto clear_when_listed = [this](const Korvane::KGUID &guid) {
        if (model_->contains(guid))
            clear();
    };
    // model_ is the context object, so these connections end when the model is destroyed with this
    // window.
    connect(asset_manager_, &as::AssetManager::changed, model_, clear_when_listed);
    // The new path is dropped; the GUID alone decides.
    connect(asset_manager_, &as::AssetManager::moved, model_,
            [clear_when_listed](const Korvane::KGUID &guid, const QString &) { clear_when_listed(guid); });
    connect(asset_manager_, &as::AssetManager::aboutToBeRemoved, model_, clear_when_listed);
}

AssetListWindow::~AssetListWindow() = default;

void AssetListWindow::check(const AssetWildcardList &wildcards)
{
    // The wait cursor is restored when the function returns.
    core::OverrideCursor wait_cursor;
    const ContentExaminer examiner(wildcards);
    Korvane::Vector<AssetsListItem> items;
    for (const as::Asset &asset : asset_manager_->assets()) {
        // Core assets are never listed, whatever the wildcards match.
        if (asset.isCore())
            continue;
        // The path relative to the data folder is both what the examiner matches and the row's
        // text.
        const QString path = fs::relDataPath(asset_manager_->filePath(asset.getGUID()));
        AssetCheckState state;
        if (checkState(examiner.examine(path), asset.hasPRuntime(), state))
            items.append({path, asset.getGUID(), state});
    }
    // Example: "Textures/b.png" sorts before "textures/a.png", since QString comparison is by
    // character code and case-sensitive.
    std::sort(items.begin(), items.end(),
              [](const AssetsListItem &a, const AssetsListItem &b) { return a.text < b.text; });
    model_->setItems(std::move(items));
}

void AssetListWindow::clear()
{
    model_->setItems({});
}

void AssetListWindow::onSelectionChanged()
{
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Selection is single and by rows, so the first selected cell identifies the row; its GUID is
    // read through GuidRole.
    const Korvane::KGUID guid = selected.first().data(AssetsListModel::GuidRole).value<Korvane::KGUID>();
    if (!guid.isValid())
        return;
    KorvaneEditor::SelectionAction::applySelection(
        KorvaneEditor::SelectorGUIDs::createRuntimesSelector(Korvane::Vector<Korvane::KGUID>{guid}));
}

} // namespace build
