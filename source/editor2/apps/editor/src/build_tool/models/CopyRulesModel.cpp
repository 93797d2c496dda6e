/*
 * Shows copy rules, each a pair of an absolute source path and a relative destination path, as a
 * two-column editable table that writes edits straight into the list. The model holds only a
 * pointer to the caller's list, set by setRules. Without a list it has no rows, and the list must
 * stay alive while the model points at it.
 */
#include <build_tool/models/CopyRulesModel.h>

#include <korvane/Assert.h>

namespace build {

CopyRulesModel::CopyRulesModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// The reset makes views drop their indexes into the previous list; passing nullptr empties the
// table.
void CopyRulesModel::setRules(CopyRuleList *rules)
{
    beginResetModel();
    rules_ = rules;
    endResetModel();
}

int CopyRulesModel::rowCount(const QModelIndex &) const
{
    return rules_ ? rules_->size() : 0;
}

int CopyRulesModel::columnCount(const QModelIndex &) const
{
    return 2;
}

bool CopyRulesModel::isRuleCell(const QModelIndex &index) const
{
    return rules_ && index.isValid() && index.row() < rules_->size() && (index.column() == 0 || index.column() == 1);
}

QVariant CopyRulesModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !isRuleCell(index))
        return QVariant();
    const QPair<QString, QString> &rule = rules_->at(index.row());
    return index.column() == 0 ? rule.first : rule.second;
}

Qt::ItemFlags CopyRulesModel::flags(const QModelIndex &index) const
{
    // Both columns are editable; setData still refuses any cell that isRuleCell rejects.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant CopyRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    KORVANE_ASSERT_MSG(section == 0 || section == 1, "CopyRulesModel::headerData(): bad section");
    return section == 0 ? tr("From (Absolute Path)") : tr("To (Relative Path)");
}

bool CopyRulesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !isRuleCell(index))
        return false;
    QPair<QString, QString> &rule = (*rules_)[index.row()];
    QString &text = index.column() == 0 ? rule.first : rule.second;
    const QString new_text = value.toString();
    // Unchanged text is still accepted with true but emits no dataChanged; because the write goes
    // into the caller's list, the caller sees the edit with no copy back.
    if (text != new_text) {
        text = new_text;
        emit dataChanged(index, index, {});
    }
    return true;
}

} // namespace build
