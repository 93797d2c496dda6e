/*
 * Keeps the copy rules in rules_ and shows them through a CopyRulesModel in a list-editor table
 * whose first column gets a path browse button. setRules, add_line and remove_line each change
 * rules_, hand the same list to the model again with setRules, then emit dataChanged. Edits made
 * in the table's cells reach dataChanged through the model's own signal. The context menu is built
 * by fillContextMenu, so a caller can fill a menu without showing it.
 */
#include <build_tool/ui/CopyRulesWidget.h>

#include <build_tool/models/CopyRulesModel.h>
#include <build_tool/ui/ListEditorTable.h>
#include <build_tool/ui/PathDelegate.h>

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace build {

CopyRulesWidget::CopyRulesWidget(QWidget *parent)
    : QWidget(parent)
    , model_(new CopyRulesModel(this))
    , table_(createListEditorTable(model_))
{
    table_->horizontalHeader()->setMinimumSectionSize(100);
    // true makes column 0's browse button open a file chooser rather than a folder chooser.
    PathDelegate::install(table_, true);
    connect(table_, &QWidget::customContextMenuRequested, this, &CopyRulesWidget::showContextMenu);

    auto *layout = new QVBoxLayout(this);
    QPushButton *add_button = addButtonRow(layout, tr("Add Line"));
    layout->addWidget(table_);

    connect(add_button, &QPushButton::clicked, this, &CopyRulesWidget::add_line);
    connect(model_, &QAbstractItemModel::dataChanged, this, &CopyRulesWidget::dataChanged);
}

CopyRulesWidget::~CopyRulesWidget()
{
    // The table outlives the rules (Qt children go last): it must not read them meanwhile.
    model_->setRules(nullptr);
}

void CopyRulesWidget::setRules(const CopyRuleList &rules)
{
    rules_ = rules;
    model_->setRules(&rules_);
    emit dataChanged();
}

void CopyRulesWidget::add_line()
{
    // The new rule has an empty source and destination and goes last: two rules become three and
    // row 2 is selected once the model holds it.
    rules_.append({QString(), QString()});
    model_->setRules(&rules_);
    emit dataChanged();
    select_line(rules_.size() - 1);
}

void CopyRulesWidget::remove_line(int num)
{
    // A row number from an older menu, or a negative one, returns before the list or the signal is
    // touched.
    if (num < 0 || num >= rules_.size())
        return;
    rules_.remove(num);
    model_->setRules(&rules_);
    emit dataChanged();
}

void CopyRulesWidget::select_line(int num)
{
    selectTableRow(table_, num);
}

bool CopyRulesWidget::fillContextMenu(QMenu &menu, const QPoint &viewport_pos)
{
    if (!table_->indexAt(viewport_pos).isValid())
        return false;
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return false;
    // The row is taken from the selection when the menu is built and captured by value in the
    // action.
    const int row = selected.first().row();
    connect(menu.addAction(tr("Remove")), &QAction::triggered, this, [this, row] { remove_line(row); });
    return true;
}

void CopyRulesWidget::showContextMenu(const QPoint &viewport_pos)
{
    QMenu menu;
    // The viewport position is turned into a screen position for exec, which blocks until the menu
    // closes; the menu and its action go when this returns.
    if (fillContextMenu(menu, viewport_pos))
        menu.exec(table_->viewport()->mapToGlobal(viewport_pos));
}

} // namespace build
