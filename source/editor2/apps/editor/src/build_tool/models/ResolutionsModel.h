#pragma once

#include <build_tool_core/Resolution.h>

#include <QAbstractListModel>
#include <QString>
#include <QVector>

namespace build {

// The launcher resolutions of the build window, one checkable row each, labelled
// "1920x1080 [16:9]"; the row's resolution travels under Qt::UserRole + 1.
class ResolutionsModel : public QAbstractListModel
{
public:
    static constexpr int ResolutionRole = Qt::UserRole + 1;

    explicit ResolutionsModel(QObject *parent = nullptr);

    // Replaces every row; the new rows are unchecked. Every resolution must be valid.
    void setResolutions(const QVector<Resolution> &resolutions);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only the check state is written: 2 checks the row, any other number unchecks it.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct ResolutionItem
    {
        Resolution resolution;
        QString label;
        bool checked = false;
    };

    bool isRow(const QModelIndex &index) const;

    QVector<ResolutionItem> items_;
};

} // namespace build
