/*
 * Sets up the Parameters dock, a FieldsView with the asset request actions attached, and turns
 * every asset change it is told of into a refresh of that view. Batch rename of the selected
 * assets goes through the asset browser presenter and covers property assets only.
 */
#include <editor_core/properties/Presenter.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/creation/AssetFileWriters.h>
#include <editor_core/properties/AssetRequestActions.h>
#include <editor_core/properties/FieldsView.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>

#include <korvane/Assert.h>

#include <QMainWindow>

using Korvane::KGUID;

namespace prop {

namespace {

const char windowName[] = "properties_w";

} // namespace

Presenter::Presenter(as::AssetManager *manager, as::Presenter *asset_presenter, sh::ShortcutManager * /*shortcuts*/,
                     QObject *parent)
    : AssetRequests(parent)
    , manager_(manager)
    , asset_presenter_(asset_presenter)
{
    KORVANE_ASSERT(manager_ && asset_presenter_);
}

Presenter::~Presenter() = default;

void Presenter::init(QMainWindow *main_window)
{
    auto *view = new FieldsView(*manager_, main_window);
    view->setObjectName(QLatin1String(windowName));
    view->setWindowTitle(tr("Parameters"));
    // The actions act on the asset the view shows, not on the whole selection: one GUID, or none
    // when a node or nothing is shown.
    addAssetRequestActions(view, this, [view]() {
        Korvane::Vector<KGUID> guids;
        if (view->shownAsset().isValid())
            guids.append(view->shownAsset());
        return guids;
    });
    window_.add(view, KorvaneEditor::WindowManager::RightDockArea);
}

void Presenter::shutdown()
{
    window_.release();
}

FieldsView *Presenter::view() const
{
    // The widget added in init is a FieldsView, which makes this cast exact.
    return static_cast<FieldsView *>(window_.widget());
}

QStringList Presenter::batchRenameTriggered(const std::function<Korvane::String(const char *)> &name)
{
    const KorvaneEditor::SelectorGUIDs *selected = KorvaneEditor::Selection::getSelectorAssets();
    if (!selected)
        return {};
    Korvane::Vector<KGUID> properties;
    for (const KGUID &guid : selected->getGUIDs()) {
        // Other asset types in the selection are left out; the returned list is whatever the asset
        // browser's rename reports.
        if (manager_->assetType(guid) == as::PROPERTY)
            properties.append(guid);
    }
    return asset_presenter_->renameAssets(properties, name);
}

// Every asset notice refreshes the shown fields, whatever GUID it carries, because the shown
// asset's links may point at the changed one.
void Presenter::added(const KGUID & /*guid*/)
{
    refresh();
}

void Presenter::removed(const KGUID & /*guid*/)
{
    refresh();
}

void Presenter::moved(const KGUID & /*guid*/)
{
    refresh();
}

void Presenter::changed(const KGUID & /*guid*/)
{
    refresh();
}

void Presenter::reloaded(const KGUID & /*guid*/)
{
    refresh();
}

void Presenter::replaced(const KGUID & /*old_guid*/, const KGUID & /*new_guid*/)
{
    refresh();
}

void Presenter::reparented(const KGUID & /*guid*/, const KGUID & /*old_parent*/, const KGUID & /*new_parent*/)
{
    refresh();
}

void Presenter::refresh()
{
    if (FieldsView *fields = view())
        fields->refresh();
}

QString Presenter::createProperty(const QString &folder)
{
    return creation::createProperty(manager_, folder);
}

} // namespace prop
