/*
 * Builds the "Materials" dock: a list view over a QStandardItemModel with one row per visible
 * material, material graph or material subgraph asset. Each row carries its GUID in AssetGuidRole.
 * The model is rebuilt whenever the asset manager initializes or emits end, and thumbnail updates
 * replace row icons by GUID. Selection flows both ways: picking rows sets the editor's asset
 * selector, and editor selection changes are mirrored into the view. syncing_ keeps a mirrored
 * change from being sent back. The create methods pass the folder on to the asset file writers.
 */
#include <editor_core/materials/Presenter.h>

#include <editor_core/asset_browser/AssetItem.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/creation/AssetFileWriters.h>
#include <editor_core/properties/AssetRequestActions.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <korvane/Assert.h>

#include <QItemSelectionModel>
#include <QListView>
#include <QScopedValueRollback>
#include <QMainWindow>
#include <QStandardItemModel>

#include <algorithm>

using Korvane::KGUID;

namespace mat {

namespace {

const char windowName[] = "materials_w";

bool isMaterialType(int type)
{
    return type == as::MATERIAL || type == as::MATERIAL_GRAPH || type == as::MATERIAL_SUBGRAPH;
}

} // namespace

Presenter::Presenter(EditorLogic * /*editor_logic*/, as::AssetManager *manager, as::Presenter *asset_presenter,
                     sh::ShortcutManager * /*shortcuts*/, QMainWindow *main_window, UserProjectSettings * /*user_settings*/,
                     ThumbnailProvider *thumbnails, std::function<QString()> /*save_path*/, QObject *parent)
    : prop::AssetRequests(parent)
    , manager_(manager)
    , asset_presenter_(asset_presenter)
    , thumbnails_(thumbnails)
    , model_(new QStandardItemModel(this))
    , view_(new QListView(main_window))
{
    KORVANE_ASSERT(manager_ && asset_presenter_);
    view_->setObjectName(QLatin1String(windowName));
    view_->setWindowTitle(tr("Materials"));
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The actions get a callback rather than a list, so they read the selection at the moment they
    // run.
    prop::addAssetRequestActions(view_, this, [this] { return selectedMaterials(); });

    connect(view_, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { emit activateMaterialRequest(index.data(as::AssetGuidRole).value<KGUID>()); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &Presenter::onViewSelectionChanged);
    // The view is a child of the main window, which may go first: it bounds the connections.
    connect(manager_, &as::AssetManager::end, view_, [this] { rebuild(); });
    connect(manager_, &as::AssetManager::initialized, view_, [this] { rebuild(); });
    if (Thumbnails *service = thumbnails_ ? thumbnails_->thumbnails() : nullptr) {
        connect(service, &Thumbnails::updateThumbnail, view_, [this](const KGUID &guid, const QIcon &icon) {
            // match searches only the top-level rows of column 0 and stops at the first hit; a
            // GUID that has no row, such as a hidden asset, is ignored.
            const QModelIndexList found = model_->match(model_->index(0, 0), as::AssetGuidRole, QVariant::fromValue(guid), 1, Qt::MatchExactly);
            if (!found.isEmpty())
                model_->setData(found.first(), icon, Qt::DecorationRole);
        });
    }
    if (KorvaneEditor::Selection *selection = KorvaneEditor::Selection::instance())
        connect(selection, &KorvaneEditor::Selection::changed, view_, [this] { syncViewSelection(); });

    window_.add(view_, KorvaneEditor::WindowManager::LeftDockArea);
    rebuild();
}

Presenter::~Presenter() = default;

void Presenter::syncViewSelection()
{
    const KorvaneEditor::SelectorGUIDs *assets = KorvaneEditor::Selection::getSelectorAssets();
    QItemSelection selection;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row, 0);
        const KGUID guid = index.data(as::AssetGuidRole).value<KGUID>();
        // A row stays selected only if its GUID is in the current asset selector. With no asset
        // selector, every row ends up deselected.
        if (assets && std::find(assets->getGUIDs().begin(), assets->getGUIDs().end(), guid) != assets->getGUIDs().end())
            selection.select(index, index);
    }
    // Set before select so onViewSelectionChanged ignores the change this call makes; the old
    // value returns when the scope ends.
    const QScopedValueRollback<bool> syncing(syncing_, true);
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QStringList Presenter::batchRenameTriggered(const std::function<Korvane::String(const char *)> &name)
{
    return asset_presenter_->renameAssets(selectedMaterials(), name);
}

Korvane::Vector<KGUID> Presenter::selectedMaterials() const
{
    QModelIndexList indexes = view_->selectionModel()->selectedIndexes();
    // Sorting puts the GUIDs in row order rather than click order: selecting row 3 and then row 1
    // yields row 1's GUID first.
    std::sort(indexes.begin(), indexes.end());
    Korvane::Vector<KGUID> guids;
    for (const QModelIndex &index : indexes)
        guids.append(index.data(as::AssetGuidRole).value<KGUID>());
    return guids;
}

void Presenter::rebuild()
{
    Thumbnails *service = thumbnails_ ? thumbnails_->thumbnails() : nullptr;
    {
        // Held across the reset so that selection signals raised while rows vanish and return are
        // not forwarded to the editor.
        const QScopedValueRollback<bool> syncing(syncing_, true);
        model_->clear();
        for (const as::Asset &asset : manager_->assets()) {
            if (!isMaterialType(asset.getType()) || asset.isHidden())
                continue;
            // Rows for which makeAssetItem returns null are skipped, so the model can hold fewer
            // rows than there are material assets.
            if (QStandardItem *item = as::makeAssetItem(*manager_, asset.getGUID())) {
                if (service)
                    item->setIcon(service->requestIcon(asset.getGUID()));
                model_->appendRow(item);
            }
        }
    }
    // Called after the block so the rebuilt rows regain the editor's selection; it sets syncing_
    // on its own.
    syncViewSelection();
}

void Presenter::onViewSelectionChanged()
{
    if (syncing_)
        return;
    const Korvane::Vector<KGUID> guids = selectedMaterials();
    // An empty view selection leaves the editor selection alone, so deselecting every row here
    // never clears it.
    if (!guids.empty())
        KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createAssetsSelector(guids));
}

QString Presenter::createMaterial(const QString &folder)
{
    return creation::createInheritedMaterial(manager_, folder);
}

QString Presenter::createBaseMaterial(const QString &folder, int type)
{
    return creation::createBaseMaterial(manager_, folder, type);
}

QString Presenter::createPostMaterial(const QString &folder)
{
    return creation::createPostMaterial(manager_, folder);
}

QString Presenter::createShader(const QString &folder, int type)
{
    return creation::createShader(manager_, folder, type);
}

} // namespace mat
