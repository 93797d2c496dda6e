/*
 * Dialog that lists the assets an AssetFilter accepts, optionally with their non-source runtimes
 * as child rows, and lets the user pick one. The first column of each row holds the owning asset
 * GUID in AssetRole and the pickable GUID in PickedRole: the asset itself for an asset row, the
 * runtime for a runtime row. The search box filters by the path column through a recursive proxy.
 * Picking follows the view's current index, and the OK button and double-click accept only when
 * that row has a valid picked GUID.
 */
#include <editor_core/asset_browser/AssetPickerDialog.h>

#include <editor_core/asset_browser/AssetIcons.h>
#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneMetaTypes.h>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

using Korvane::KGUID;

namespace as {

namespace {

// Both roles are set on column 0 only; picked and pickedAsset read them through
// siblingAtColumn(0).
constexpr int AssetRole = Qt::UserRole;
constexpr int PickedRole = Qt::UserRole + 1;

// Builds a three-column, non-editable row: the name with its icon and both GUIDs, then the path,
// then the type.
QList<QStandardItem *> makeRow(const QString &name, const QString &path, const QString &type, const QIcon &icon,
                               const KGUID &asset, const KGUID &picked)
{
    auto *first = new QStandardItem(icon, name);
    first->setData(QVariant::fromValue(asset), AssetRole);
    first->setData(QVariant::fromValue(picked), PickedRole);
    QList<QStandardItem *> row{first, new QStandardItem(path), new QStandardItem(type)};
    for (QStandardItem *item : row)
        item->setEditable(false);
    return row;
}

} // namespace

AssetPickerDialog::AssetPickerDialog(const AssetManager &manager, const AssetFilter &filter, bool runtimes_selectable,
                                     QWidget *parent)
    : QDialog(parent)
    , search_(new QLineEdit(this))
    , model_(new QStandardItemModel(this))
    , proxy_(new QSortFilterProxyModel(this))
    , view_(new QTreeView(this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("asset_picker"));
    search_->setPlaceholderText(tr("Search by path"));
    search_->setClearButtonEnabled(true);
    model_->setHorizontalHeaderLabels({tr("Name"), tr("Path"), tr("Type")});
    proxy_->setSourceModel(model_);
    // Column 1 holds the path, so the search matches paths only, ignoring case.
    proxy_->setFilterKeyColumn(1);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Recursive filtering keeps an asset row shown when one of its runtime rows matches.
    proxy_->setRecursiveFilteringEnabled(true);
    view_->setModel(proxy_);
    view_->setUniformRowHeights(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(view_);
    layout->addWidget(buttons_);

    fill(manager, filter, runtimes_selectable);
    view_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    connect(search_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
    // The view has a selection model only after setModel above, so this connect must come after
    // it.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, &AssetPickerDialog::updateOkButton);
    connect(view_, &QTreeView::doubleClicked, this, [this] {
        if (picked().isValid())
            accept();
    });
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the OK button's starting state from the current index.
    updateOkButton();
    resize(680, 480);
}

AssetPickerDialog::~AssetPickerDialog() = default;

// Looks through two levels, the top-level asset rows and their runtime children, for the row whose
// picked GUID matches, and stops at the first hit. It returns false for an invalid GUID, for a
// GUID that is not listed, or for a row the search filter hides.
bool AssetPickerDialog::select(const KGUID &asset_or_rt_guid)
{
    if (!asset_or_rt_guid.isValid())
        return false;
    QModelIndex index;
    const auto isPicked = [&](const QStandardItem *item) { return item->data(PickedRole).value<KGUID>() == asset_or_rt_guid; };
    for (int i = 0; i < model_->rowCount() && !index.isValid(); ++i) {
        const QStandardItem *asset = model_->item(i);
        if (isPicked(asset))
            index = asset->index();
        for (int j = 0; j < asset->rowCount() && !index.isValid(); ++j)
            if (isPicked(asset->child(j)))
                index = asset->child(j)->index();
    }
    // An invalid or filtered-out source index maps to an invalid proxy index, which the next check
    // turns into false.
    index = proxy_->mapFromSource(index);
    if (!index.isValid())
        return false;
    view_->setCurrentIndex(index);
    view_->scrollTo(index);
    return true;
}

KGUID AssetPickerDialog::pickedAsset() const
{
    // The asset of the current row, which for a runtime row is the asset that owns it.
    return view_->currentIndex().siblingAtColumn(0).data(AssetRole).value<KGUID>();
}

KGUID AssetPickerDialog::picked() const
{
    // The asset GUID for an asset row and the runtime GUID for a runtime row.
    return view_->currentIndex().siblingAtColumn(0).data(PickedRole).value<KGUID>();
}

// Counts every row of the source model, assets plus runtimes, whatever the search filter shows;
// for example, 2 assets with 3 runtimes between them give 5.
int AssetPickerDialog::rowCount() const
{
    int rows = model_->rowCount();
    for (int i = 0; i < model_->rowCount(); ++i)
        rows += model_->item(i)->rowCount();
    return rows;
}

void AssetPickerDialog::fill(const AssetManager &manager, const AssetFilter &filter, bool runtimes_selectable)
{
    // The manager gives its assets sorted by path, the order the list shows.
    for (const Asset &asset : manager.assets()) {
        // Hidden assets, and assets the filter refuses by type or by GUID, are left out together
        // with their runtimes.
        if (asset.isHidden() || !filter.acceptsType(asset.getType()) || !filter.acceptsAsset(asset.getGUID()))
            continue;
        const QString path = QString::fromUtf8(Korvane::FileSystem::getVirtualPath(asset.getGUID()).get());
        const QList<QStandardItem *> row = makeRow(QFileInfo(path).fileName(), path, typeToPrettyString(asset.getType()),
                                                   assetTypeIcon(asset.getType()), asset.getGUID(), asset.getGUID());
        model_->appendRow(row);
        // Without runtimes_selectable, only asset rows are added.
        if (!runtimes_selectable)
            continue;
        for (const Runtime &runtime : asset.getRuntimes()) {
            // Source runtimes are never listed.
            if (runtime.isSource())
                continue;
            const int type = typeFromRuntimeType(runtime.getType());
            // Runtime rows reuse the asset's path, so a path search matches them together with
            // their asset; the asset GUID goes in AssetRole and the runtime's GUID in PickedRole.
            row.first()->appendRow(makeRow(runtime.getName(), path, typeToPrettyString(type), assetTypeIcon(type),
                                           asset.getGUID(), runtime.getGUID()));
        }
    }
}

void AssetPickerDialog::updateOkButton()
{
    // OK is enabled only while the current row has a valid picked GUID.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(picked().isValid());
}

} // namespace as
