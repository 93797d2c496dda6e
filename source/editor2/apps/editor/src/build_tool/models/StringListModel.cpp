/*
 * Exposes a caller-owned vector of engine strings as a one-column table, converting between UTF-8
 * and QString on every read and write. The pointer is swapped only under a model reset in
 * setStrings, and a null pointer shows zero rows.
 */
#include <build_tool/models/StringListModel.h>

#include <QByteArray>

namespace build {

StringListModel::StringListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void StringListModel::setStrings(Strings *strings)
{
    beginResetModel();
    strings_ = strings;
    endResetModel();
}

void StringListModel::setHeader(const QString &header)
{
    header_ = header;
}

int StringListModel::rowCount(const QModelIndex &) const
{
    return strings_ ? strings_->size() : 0;
}

int StringListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool StringListModel::isRow(const QModelIndex &index) const
{
    return strings_ && index.isValid() && index.row() < strings_->size();
}

QVariant StringListModel::data(const QModelIndex &index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !isRow(index))
        return QVariant();
    // isRow has checked the row against the size, so the index lies inside the vector.
    const Korvane::String &text = (*strings_)[size_t(index.row())];
    // Built from pointer and byte count, so the engine string needs no terminating zero.
    return QString::fromUtf8(text.get(), text.size());
}

Qt::ItemFlags StringListModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant StringListModel::headerData(int, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // The same title serves any horizontal section, which here is the single column.
    return header_;
}

bool StringListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !isRow(index))
        return false;
    const QByteArray utf8 = value.toString().toUtf8();
    const Korvane::String new_text(utf8.constData(), utf8.size());
    Korvane::String &text = (*strings_)[size_t(index.row())];
    // Compares engine strings, so retyping the same text writes nothing and emits no signal.
    if (text != new_text) {
        text = new_text;
        emit dataChanged(index, index, {});
    }
    return true;
}

} // namespace build
