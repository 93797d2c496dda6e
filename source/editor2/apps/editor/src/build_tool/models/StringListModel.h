#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QAbstractTableModel>
#include <QString>

namespace build {

// A one-column table over a list of UTF-8 engine strings that its owner keeps; edits go into
// that list in place.
class StringListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Strings = Korvane::Vector<Korvane::String>;

    explicit StringListModel(QObject *parent = nullptr);

    // Shows `strings` (owned by the caller, who resets the model with it after replacing rows).
    void setStrings(Strings *strings);
    void setHeader(const QString &header);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Writes the text as UTF-8; dataChanged only when the text differs.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    bool isRow(const QModelIndex &index) const;

    Strings *strings_ = nullptr;
    QString header_;
};

} // namespace build
