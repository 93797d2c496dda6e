/*
 * Holds three string lists, one per ExcludeType, each in an Entry with its own StringListModel and
 * table, stacked in main_layout_ in enum order. The model is handed the entry's list by pointer,
 * so every change to a list is followed by setStrings on that same list. Model edits and removals
 * emit dataChanged with the type; setExcludes and addLine do not. Every public method checks the
 * type with assertType before indexing entries_.
 */
#include <build_tool/ui/PackExcludesWidget.h>

#include <build_tool/models/StringListModel.h>
#include <build_tool/ui/ListEditorTable.h>
#include <build_tool/ui/PathDelegate.h>

#include <korvane/Assert.h>

#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace build {

namespace {

void assertType(int exclude_type)
{
    // The valid types are 0, 1 and 2; SIZE itself is out of range.
    KORVANE_ASSERT_MSG(exclude_type >= 0 && exclude_type < PackExcludesWidget::ExcludeType::SIZE,
                       "exclude_type >= 0 && exclude_type < ExcludeType::SIZE");
}

} // namespace

PackExcludesWidget::PackExcludesWidget(QWidget *parent)
    : QWidget(parent)
    , main_layout_(new QVBoxLayout(this))
{
    // createTable must run first for each type: createSection places the entry's view, which
    // createTable makes.
    for (int type = 0; type < SIZE; ++type) {
        createTable(type);
        createSection(type);
    }
}

PackExcludesWidget::~PackExcludesWidget()
{
    // The tables outlive the lists (Qt children go last): they must not read them meanwhile.
    for (Entry &entry : entries_)
        entry.model->setStrings(nullptr);
}

void PackExcludesWidget::createTable(int exclude_type)
{
    // Indexed by ExcludeType, so the order must match the enum; QT_TR_NOOP only marks the titles,
    // and tr translates them below.
    static const char *const headers[SIZE] = {
        QT_TR_NOOP("Exclude Extensions"),
        QT_TR_NOOP("Exclude Dirs"),
        QT_TR_NOOP("Exclude Files"),
    };
    Entry &entry = entries_[size_t(exclude_type)];
    entry.model = new StringListModel(this);
    entry.model->setHeader(tr(headers[exclude_type]));
    // The captured type tells the one dataChanged signal which of the three lists changed.
    connect(entry.model, &QAbstractItemModel::dataChanged, this,
            [this, exclude_type] { emit dataChanged(exclude_type); });

    entry.view = createListEditorTable(entry.model);
    // Extensions stay plain text with no browse button; Dirs get a folder chooser and Files a file
    // chooser.
    if (exclude_type != Extensions)
        PathDelegate::install(entry.view, exclude_type == Files);
    connect(entry.view, &QWidget::customContextMenuRequested, this,
            [this, exclude_type](const QPoint &pos) { showContextMenu(pos, exclude_type); });
}

void PackExcludesWidget::createSection(int exclude_type)
{
    auto *section = new QVBoxLayout();
    QPushButton *add_button = addButtonRow(section, tr("Add Line"));
    section->addWidget(entries_[size_t(exclude_type)].view);
    main_layout_->addLayout(section);
    connect(add_button, &QPushButton::clicked, this, [this, exclude_type] { addLine(exclude_type); });
}

void PackExcludesWidget::setExcludes(int exclude_type, const Strings &list)
{
    assertType(exclude_type);
    Entry &entry = entries_[size_t(exclude_type)];
    entry.list = list;
    // The model is handed the stored copy, never the caller's list, so the list is assigned before
    // this call.
    entry.model->setStrings(&entry.list);
}

const PackExcludesWidget::Strings &PackExcludesWidget::excludes(int exclude_type) const
{
    assertType(exclude_type);
    return entries_[size_t(exclude_type)].list;
}

void PackExcludesWidget::addLine(int exclude_type)
{
    assertType(exclude_type);
    Entry &entry = entries_[size_t(exclude_type)];
    // The empty string is appended before setStrings so the new row exists when it is selected: a
    // list of four gets row 4 selected.
    entry.list.append(Korvane::String());
    entry.model->setStrings(&entry.list);
    selectTableRow(entry.view, entry.list.size() - 1);
}

void PackExcludesWidget::removeLine(int exclude_type, int pos)
{
    assertType(exclude_type);
    Entry &entry = entries_[size_t(exclude_type)];
    // A row number from an older menu, or a negative one, returns before anything changes or is
    // announced.
    if (pos < 0 || pos >= entry.list.size())
        return;
    // The cast comes after the range check, so pos is never negative here.
    entry.list.remove(size_t(pos));
    entry.model->setStrings(&entry.list);
    emit dataChanged(exclude_type);
}

bool PackExcludesWidget::fillContextMenu(QMenu &menu, const QPoint &viewport_pos, int exclude_type)
{
    assertType(exclude_type);
    // Each type has its own view, so the hit test and the selection are read from that type's
    // table only.
    QTableView *view = entries_[size_t(exclude_type)].view;
    if (!view->indexAt(viewport_pos).isValid())
        return false;
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return false;
    const int row = selected.first().row();
    connect(menu.addAction(tr("Remove")), &QAction::triggered, this,
            [this, exclude_type, row] { removeLine(exclude_type, row); });
    return true;
}

void PackExcludesWidget::showContextMenu(const QPoint &viewport_pos, int exclude_type)
{
    QMenu menu;
    if (fillContextMenu(menu, viewport_pos, exclude_type))
        menu.exec(entries_[size_t(exclude_type)].view->viewport()->mapToGlobal(viewport_pos));
}

} // namespace build
