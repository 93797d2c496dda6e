#pragma once

#include <build_tool_core/AssetWildcard.h>

#include <QAbstractTableModel>

namespace build {

// The force-include list as a table: column 0 the pattern ("Force-Include List"), column 1 the
// runtime flag ("Runtime") and column 2 the source flag ("Source") as check boxes. Patterns are
// kept as typed; nothing is checked.
class AssetWildcardsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int { PatternColumn = 0, RuntimeColumn = 1, SourceColumn = 2, ColumnCount = 3 };

    explicit AssetWildcardsModel(QObject *parent = nullptr);

    // Shows `wildcards`, resetting the model.
    void setWildcards(const AssetWildcardList &wildcards);
    const AssetWildcardList &wildcards() const { return wildcards_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The pattern by the edit role (in any column), a flag by the check-state role (an int, 2
    // for set). False without a change; a change gives one dataChanged of that cell.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isLine(const QModelIndex &index) const;

    AssetWildcardList wildcards_;
};

} // namespace build
