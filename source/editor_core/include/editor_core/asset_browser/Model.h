#pragma once

#include <korvane/KorvaneGUID.h>

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QVector>

namespace as {

class AssetManager;
class DirIconStorage;

// The asset browsers' look of the project for other windows: the folders and assets of the
// project that were asked for by path, each a row with its name, GUID, path and the icon a
// browser shows for it. Rows are added on demand, so the model stays as small as its use.
class Model : public QAbstractListModel
{
    Q_OBJECT

public:
    // `data_path`: the data folder, whose "core" folder gets the core folder icons.
    Model(AssetManager &manager, const QString &data_path, QObject *parent = nullptr);

    // The folder icons; without them folders have no icon.
    void setDirIcons(const DirIconStorage *dir_icons) { dir_icons_ = dir_icons; }

    // The row of a folder or asset given by its absolute path, added when asked for the first
    // time; invalid for a path that is neither.
    QModelIndex indexByPath(const QString &path);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Entry
    {
        QString path;
        Korvane::KGUID guid; // empty for a folder
    };

    QVariant icon(const Entry &entry) const;

    AssetManager &manager_;
    QString data_path_;
    const DirIconStorage *dir_icons_ = nullptr;
    QVector<Entry> entries_;
    QHash<QString, int> rows_;
};

} // namespace as
