#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneVector.h>

#include <QAbstractTableModel>

#include <cstdint>

namespace build {

// What a build takes of a listed asset.
enum class AssetCheckState : uint8_t {
    SourceAndRuntime = 0,
    Source = 1,            // the source file only; the asset has no primary runtime
    SourceWithRuntime = 2, // the source file only, though the asset has a primary runtime
    Runtime = 3,           // the primary runtime only
    NoRuntime = 4,         // the runtime only, but the asset has none
};

struct AssetsListItem
{
    // The data-relative path; in the model followed by the state's label.
    QString text;
    Korvane::KGUID guid;
    AssetCheckState state = AssetCheckState::SourceAndRuntime;
};

// The rows of the check list: one column of paths with their state labels, the states that
// look like mistakes in red, the asset's GUID under the role Qt::UserRole + 1. Read-only.
class AssetsListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int GuidRole = Qt::UserRole + 1;

    explicit AssetsListModel(QObject *parent = nullptr);

    // Takes the items over as the rows, in their order, appending each one's state label.
    void setItems(Korvane::Vector<AssetsListItem> items);
    bool contains(const Korvane::KGUID &guid) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Korvane::Vector<AssetsListItem> items_;
    // The GUIDs of the rows, so an asset notification is one lookup.
    Korvane::Hash<Korvane::KGUID> guids_;
};

} // namespace build
