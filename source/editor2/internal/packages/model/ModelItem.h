#pragma once

#include <editor_core/models/TreeItem.h>

#include <korvane/KorvaneGUID.h>

#include <QIcon>
#include <QString>

#include <cstdint>
#include <functional>

namespace pkg {

// The roles every row of the package trees answers, besides label (0), icon (1), foreground
// (9) and check box (10).
enum ModelRole : int {
    GuidRole = Qt::UserRole + 1,  // the asset's GUID (KGUID); asset rows only
    DependencyRole,               // bool: a dependency of the user's choice
    PathRole,                     // QString: the row's path as the window gave it
    SizeRole,                     // quint64 bytes; asset and plain-file rows that can be imported
    StateRole,                    // int: 2 when checked or always included, else 0
    CheckableRole,                // write only: whether the row offers a check box
    KindRole,                     // int: a RowKind
};

enum RowKind : int { ItemKind = 0, DirKind = 1 };

// The icon of a row, asked for with the row's own index the first time a view shows it.
using IconProvider = std::function<QIcon(const QModelIndex &index)>;

// A row of the export and import trees: a path with a label, a lazily asked icon and a
// two-valued check. A row is checked and checkable when made; an always-included row counts as
// checked whatever its check says and cannot be changed.
class ModelItem : public core::TreeItem
{
public:
    ~ModelItem() override;

    QVariant data(int column, int role) const override;
    bool setData(int column, const QVariant &value, int role) override;
    Qt::ItemFlags flags(int column) const override;

    // The label becomes "<base name> [<text>]".
    void setNote(const QString &text);

    const QString &path() const { return path_; }
    const QString &label() const { return label_; }
    bool isDependency() const { return dependency_; }

    // These change the row only and tell the model nothing: for building a tree.
    void setLabel(const QString &label) { label_ = label; }
    void setKind(int kind) { kind_ = kind; }
    void setCheckable(bool checkable) { checkable_ = checkable; }
    void setDependency(bool dependency) { dependency_ = dependency; }
    void setAlwaysIncluded(bool always_included) { always_included_ = always_included; }

protected:
    ModelItem(const QString &path, IconProvider icon_provider);

    QString path_;
    IconProvider icon_provider_;
    QString label_;
    mutable QIcon icon_;
    int kind_ = ItemKind;
    bool checked_ = true;
    bool checkable_ = true;
    bool dependency_ = false;
    bool always_included_ = false;
};

// A folder row.
class DirModelItem : public ModelItem
{
public:
    DirModelItem(const QString &path, IconProvider icon_provider);
    ~DirModelItem() override;
};

// An asset row, or a plain-file row with an empty GUID; its label ends in " [<size>]".
class AssetModelItem : public ModelItem
{
public:
    AssetModelItem(const QString &path, IconProvider icon_provider, const Korvane::KGUID &guid, uint64_t size,
                   bool dependency);
    ~AssetModelItem() override;

    QVariant data(int column, int role) const override;

    // The label becomes "<base name> [<size>, <text>]".
    void setNote(const QString &text);

    const Korvane::KGUID &guid() const { return guid_; }
    uint64_t size() const { return size_; }

protected:
    Korvane::KGUID guid_;
    uint64_t size_;
};

// An import row that cannot be imported: drawn red, without check box and size, refusing every
// change.
class DefectiveAssetModelItem : public AssetModelItem
{
public:
    DefectiveAssetModelItem(const QString &path, IconProvider icon_provider, const Korvane::KGUID &guid,
                            bool dependency);
    ~DefectiveAssetModelItem() override;

    QVariant data(int column, int role) const override;
    bool setData(int column, const QVariant &value, int role) override;
    Qt::ItemFlags flags(int column) const override;
};

// An import row that will be imported with a change: drawn yellow unless it is a dependency.
class WarningAssetModelItem : public AssetModelItem
{
public:
    WarningAssetModelItem(const QString &path, IconProvider icon_provider, const Korvane::KGUID &guid, uint64_t size,
                          bool dependency);
    ~WarningAssetModelItem() override;

    QVariant data(int column, int role) const override;
};

} // namespace pkg
