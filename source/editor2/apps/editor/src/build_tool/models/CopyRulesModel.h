#pragma once

#include <build_tool_core/UserOptions.h>

#include <QAbstractTableModel>

namespace build {

// The copy rules table: column 0 the source path ("From"), column 1 the destination relative to
// the build folder ("To"). It edits the list of its owner in place and owns nothing.
class CopyRulesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CopyRulesModel(QObject *parent = nullptr);

    // Shows `rules` (owned by the caller, who resets the model with it after replacing rows).
    void setRules(CopyRuleList *rules);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Writes the text into the rule; dataChanged only when the text differs.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    bool isRuleCell(const QModelIndex &index) const;

    CopyRuleList *rules_ = nullptr;
};

} // namespace build
