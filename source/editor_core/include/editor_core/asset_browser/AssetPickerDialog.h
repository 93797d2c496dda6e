#pragma once

#include <korvane/KorvaneGUID.h>

#include <QDialog>

#include <memory>

class QDialogButtonBox;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTreeView;

namespace as {

class AssetFilter;
class AssetManager;

// The editor's asset picker: the assets the filter offers, by path, with a search field; when
// runtimes may be picked, each asset's runtimes below it. OK takes the current row.
class AssetPickerDialog : public QDialog
{
    Q_OBJECT

public:
    AssetPickerDialog(const AssetManager &manager, const AssetFilter &filter, bool runtimes_selectable, QWidget *parent);
    ~AssetPickerDialog() override;

    // Makes the row of an asset or runtime the current one; false when the dialog has none.
    bool select(const Korvane::KGUID &asset_or_rt_guid);
    // The current row's asset, and what was picked: the asset's GUID or a runtime's.
    Korvane::KGUID pickedAsset() const;
    Korvane::KGUID picked() const;
    // Rows offered, the runtime rows included.
    int rowCount() const;

private:
    void fill(const AssetManager &manager, const AssetFilter &filter, bool runtimes_selectable);
    void updateOkButton();

    QLineEdit *search_;
    QStandardItemModel *model_;
    QSortFilterProxyModel *proxy_;
    QTreeView *view_;
    QDialogButtonBox *buttons_;
};

} // namespace as
