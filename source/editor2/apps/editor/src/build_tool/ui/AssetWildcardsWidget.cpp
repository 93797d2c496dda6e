/*
 * Keeps the force-include list in an AssetWildcardsModel shown by a table with two check-box
 * columns. Structural edits all go one way: copy the list from the model, change the copy and pass
 * it to setWildcards, which ignores an equal list and otherwise loads the model and calls
 * onWildcardsEdited. Cell edits arrive through the model's dataChanged and take the same
 * onWildcardsEdited path, which empties any open check list before emitting wildcardsChanged. The
 * check list window is created on demand and tracked by a QPointer, so after closing deletes it
 * the next Check builds a new one.
 */
#include <build_tool/ui/AssetWildcardsWidget.h>

#include <build_tool/models/AssetWildcardsModel.h>
#include <build_tool/ui/AssetListWindow.h>
#include <build_tool/ui/CenteredCheckBoxDelegate.h>
#include <build_tool/ui/ListEditorTable.h>

#include <editor_core/widgets/LabelFieldLayout.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/Assert.h>

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace build {

AssetWildcardsWidget::AssetWildcardsWidget(as::AssetManager *asset_manager, const AssetWildcardList &defaults,
                                           QWidget *parent)
    : QWidget(parent)
    , asset_manager_(asset_manager)
    , default_wildcards_(defaults)
    , model_(new AssetWildcardsModel(this))
    , table_(new QTableView())
{
    createTable();

    auto *layout = new QVBoxLayout(this);
    QPushButton *add_button = addButtonRow(layout, tr("Add Line"));
    add_button->setToolTip(tr("<p>Add a new line to the table below.</p>"));
    layout->addWidget(table_);

    // "Restore Defaults" and "Check" share one row, split half and half.
    auto *buttons = new LabelFieldLayout();
    buttons->setLabelPercents(50);
    auto *restore_button = new QPushButton(tr("Restore Defaults"));
    restore_button->setToolTip(tr("<p>Reset the list back to its initial state</p>"));
    auto *check_button = new QPushButton(tr("Check"));
    check_button->setToolTip(
        tr("<p>Check the list for possible mistakes and inconsistencies (the results are displayed in the "
           "<b>Check List</b> window).</p><p>For each type of assets in the list you can specify whether to "
           "include a <em>runtime</em> or a <em>source</em> file. But be careful, as checking only Runtime for "
           "<b>.png</b> textures will result in ignoring the ones with the <b>Unchanged</b> option enabled (i.e. "
           "having no runtime), they simply won't be included.</p>"));
    buttons->addRow(restore_button, check_button);
    layout->addLayout(buttons);

    // The selection is read at click time, so the new line goes below the lowest selected line.
    connect(add_button, &QPushButton::clicked, this,
            [this] { addLine(table_->selectionModel()->selectedIndexes()); });
    connect(restore_button, &QPushButton::clicked, this, &AssetWildcardsWidget::restoreDefaults);
    connect(check_button, &QPushButton::clicked, this, &AssetWildcardsWidget::showCheckList);
    // Cell edits such as ticking a box arrive here; added, removed and restored lines call
    // onWildcardsEdited through setWildcards instead.
    connect(model_, &QAbstractItemModel::dataChanged, this, &AssetWildcardsWidget::onWildcardsEdited);
}

AssetWildcardsWidget::~AssetWildcardsWidget() = default;

void AssetWildcardsWidget::createTable()
{
    table_->setModel(model_);
    table_->setAlternatingRowColors(true);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->setShowGrid(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView *header = table_->horizontalHeader();
    // The pattern column takes the spare width while both check-box columns keep a fixed size.
    header->setSectionResizeMode(header->logicalIndex(AssetWildcardsModel::PatternColumn), QHeaderView::Stretch);
    header->setSectionResizeMode(header->logicalIndex(AssetWildcardsModel::RuntimeColumn), QHeaderView::Fixed);
    header->setSectionResizeMode(header->logicalIndex(AssetWildcardsModel::SourceColumn), QHeaderView::Fixed);
    const QString header_runtime = model_->headerData(AssetWildcardsModel::RuntimeColumn, Qt::Horizontal).toString();
    const QString header_source = model_->headerData(AssetWildcardsModel::SourceColumn, Qt::Horizontal).toString();
    KORVANE_ASSERT_MSG(!header_runtime.isEmpty() && !header_source.isEmpty(),
                       "!header_runtime.isEmpty() && !header_source.isEmpty()");
    // This minimum applies to every column: the wider of the two check column titles plus 20
    // pixels, so neither title is cut.
    header->setMinimumSectionSize(std::max(core::calculateTextWidth(header, header_runtime),
                                           core::calculateTextWidth(header, header_source)) +
                                  20);

    // One delegate serves both check columns; the table is its parent and owner.
    auto *delegate = new CenteredCheckBoxDelegate(table_);
    table_->setItemDelegateForColumn(AssetWildcardsModel::RuntimeColumn, delegate);
    table_->setItemDelegateForColumn(AssetWildcardsModel::SourceColumn, delegate);
    // The position arrives in viewport coordinates, and the menu opens at screen coordinates.
    connect(table_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showContextMenu(table_->viewport()->mapToGlobal(pos)); });
}

AssetWildcardList AssetWildcardsWidget::wildcards() const
{
    return model_->wildcards();
}

void AssetWildcardsWidget::setWildcards(const AssetWildcardList &wildcards)
{
    // An equal list returns before any model change or signal, so restoring defaults that are
    // already shown emits nothing.
    if (wildcards == model_->wildcards())
        return;
    model_->setWildcards(wildcards);
    onWildcardsEdited();
}

void AssetWildcardsWidget::clearCheckList()
{
    if (check_list_)
        check_list_->clear();
}

void AssetWildcardsWidget::onWildcardsEdited()
{
    clearCheckList();
    emit wildcardsChanged();
}

void AssetWildcardsWidget::addLine(const QModelIndexList &selected)
{
    AssetWildcardList wildcards = model_->wildcards();
    // Example: cells selected in rows 2 and 5 insert at row 6; with no selection the line is
    // appended at wildcards.size().
    const int row = selected.isEmpty() ? wildcards.size()
                                       : std::max_element(selected.begin(), selected.end())->row() + 1;
    // Only primary is set; every other field keeps AssetWildcard's default.
    AssetWildcard line;
    line.primary = true;
    wildcards.insert(row, line);
    setWildcards(wildcards);

    // Inserting always changes the list's length, so setWildcards never returns early here and the
    // model has a row at `row`.
    const QModelIndex cell = model_->index(row, AssetWildcardsModel::PatternColumn);
    table_->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
    // A model reset lays the rows out later; scrolling before that would stop at the old end.
    table_->doItemsLayout();
    table_->scrollTo(cell, QAbstractItemView::EnsureVisible);
}

void AssetWildcardsWidget::removeLines(const QModelIndexList &selected)
{
    AssetWildcardList wildcards = model_->wildcards();
    QModelIndexList sorted = selected;
    // QModelIndex ordering compares rows first, so walking backwards visits the rows from the
    // bottom up.
    std::sort(sorted.begin(), sorted.end());
    // From the last line up, so the rows still to remove keep their positions.
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        const int line_idx = it->row();
        KORVANE_ASSERT_MSG((line_idx >= 0) && (line_idx < wildcards.size()),
                           "(line_idx >= 0) && (line_idx < wildcards.size())");
        wildcards.removeAt(line_idx);
    }
    setWildcards(wildcards);
}

void AssetWildcardsWidget::restoreDefaults()
{
    setWildcards(default_wildcards_);
}

void AssetWildcardsWidget::showCheckList()
{
    // check_list_ reads null both before the first Check and after the window was closed and
    // deleted.
    const bool is_new = !check_list_;
    if (is_new) {
        check_list_ = new AssetListWindow(asset_manager_, this);
        // Closing deletes the window, and the QPointer then reads null.
        check_list_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Filled before it is shown, so a new window opens with its results.
    check_list_->check(model_->wildcards());
    if (is_new) {
        // Placed only on first showing; a window already open keeps its position.
        core::moveToScreenCenter(this, check_list_);
        check_list_->show();
    } else {
        // A window already open may be behind others, so it is raised and given focus.
        check_list_->show();
        check_list_->raise();
        check_list_->activateWindow();
    }
}

void AssetWildcardsWidget::fillContextMenu(QMenu &menu)
{
    // The selection is copied into the lambdas, so each action works on the lines selected when
    // the menu was built, even if the selection changes before it is triggered.
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    QAction *add = menu.addAction(tr("Add Line"));
    // An empty shortcut, so the menu shows no key for this action.
    add->setShortcut(QKeySequence());
    connect(add, &QAction::triggered, this, [this, selected] { addLine(selected); });
    if (selected.isEmpty())
        return;
    QAction *remove = menu.addAction(selected.size() == 1 ? tr("Remove Line") : tr("Remove Lines"));
    remove->setShortcut(QKeySequence());
    connect(remove, &QAction::triggered, this, [this, selected] { removeLines(selected); });
}

void AssetWildcardsWidget::showContextMenu(const QPoint &global_pos)
{
    QMenu menu;
    fillContextMenu(menu);
    // exec blocks until the menu closes, so the menu on the stack and its actions outlive any
    // action triggered from it.
    menu.exec(global_pos);
}

} // namespace build
