/*
 * Builds the editor's contributions to the asset browser's Create menu. init_gui_add_menu_creators
 * registers four extender methods with AssetCreatorRegistry and keeps their handles. Each extender
 * adds submenus and items to a MenuBase. Each item holds a Creator that runs with the target
 * folder the AssetCreateMenuContext reports at click time. Separately, every time the asset
 * presenter fills a Create QMenu, a handler is attached to it. After the items listed in
 * RenamedAfterCreation, that handler opens the browser's in-place name editor on the new asset.
 * Labels and the rename list share the "KorvaneEditor::Presenter" translation context, so a
 * translated action text can be matched against them.
 */
#include <presenter/Presenter.h>

#include <editor_core/asset_browser/Browser.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/Collection.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/materials/Presenter.h>
#include <editor_core/properties/Presenter.h>
#include <editor_core/terrain/LandscapeLayerMap.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneCallback.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <iterator>
#include <utility>

namespace KorvaneEditor {

namespace {

// Runs with the folder the Create menu was opened on.
using Creator = std::function<void(const QString &folder)>;

// `text` is the untranslated label, marked for translation only. `type` is the number the item
// passes to its creator.
struct NumberedItem
{
    const char *text;
    int type;
};

// The order here is the order of the items in the Mesh submenu.
const NumberedItem MeshBaseMaterials[] = {
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Opaque"), mat::BASE_MATERIAL_MESH_OPAQUE},
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Opaque Tessellated"), mat::BASE_MATERIAL_MESH_OPAQUE_TESSELLATED},
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Transparent"), mat::BASE_MATERIAL_MESH_TRANSPARENT},
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Transparent Tessellated"),
     mat::BASE_MATERIAL_MESH_TRANSPARENT_TESSELLATED},
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Unlit"), mat::BASE_MATERIAL_MESH_UNLIT},
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Unlit Tessellated"), mat::BASE_MATERIAL_MESH_UNLIT_TESSELLATED},
};

const NumberedItem Shaders[] = {
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Compute"), mat::SHADER_COMPUTE},
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Fragment"), mat::SHADER_FRAGMENT},
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Geometry"), mat::SHADER_GEOMETRY},
    {QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Vertex"), mat::SHADER_VERTEX},
};

// The items after which the new asset's name is edited in place.
const char *const RenamedAfterCreation[] = {
    QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "YPK"),
    QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Create World"),
    QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Create Landscape Layer Map"),
    QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Material Graph"),
    QT_TRANSLATE_NOOP("KorvaneEditor::Presenter", "Material Subgraph"),
};

// The context matches the one the QT_TRANSLATE_NOOP markers name, so the result equals the text tr
// put on the menu action.
QString translated(const char *text)
{
    return QCoreApplication::translate("KorvaneEditor::Presenter", text);
}

// MenuBase takes a UTF-8 C string, and the temporary byte array lives until this call returns.
MenuBase *addSubMenu(MenuBase *menu, const QString &text)
{
    return menu->addSubMenu(text.toUtf8().constData());
}

// The context outlives the menu that owns the callback, so the folder is asked when the item
// runs.
void addCreateItem(MenuBase *menu, const QString &text, AssetCreateMenuContext *context, Creator create)
{
    // The same UTF-8 conversion applies here. The item handle returned is used at once to attach
    // the callback.
    const MenuBase::Item item = menu->addItem(text.toUtf8().constData());
    // The callback owns the creator, moved in. The menu and item arguments it receives are not
    // used.
    menu->setCallback(item, Korvane::MakeCallback([context, create = std::move(create)](MenuBase *, MenuBase::Item) {
                          create(QString::fromUtf8(context->getTargetFolder()));
                      }));
}

// The comparison is with translated labels, because the QAction shows translated text. Any action
// with a matching label counts, in whatever submenu it sits; for example "Material Graph" triggers
// the rename.
bool startsRename(const QString &action_text)
{
    for (const char *text : RenamedAfterCreation) {
        if (action_text == translated(text))
            return true;
    }
    return false;
}

// Walks up the QObject parents and stops at the first as::Browser. It asserts when there is none.
as::Browser *browserOf(const QMenu *menu)
{
    as::Browser *browser = nullptr;
    for (QObject *parent = menu->parent(); parent && !browser; parent = parent->parent())
        browser = qobject_cast<as::Browser *>(parent);
    KORVANE_ASSERT(browser && "Editor::Presenter::init_gui_add_menu_creators: invalid parent.");
    return browser;
}

// After some items the new asset, which the browser selects, gets its name edited in place, in
// the view the menu came from; later, once the creator has returned.
void editNameAfterCreation(QMenu *menu, as::Browser::View view)
{
    as::Browser *browser = browserOf(menu);
    // With the browser as context object, the connection ends if the browser is destroyed before
    // the menu is.
    QObject::connect(menu, &QMenu::triggered, browser, [browser, view](QAction *action) {
        if (!startsRename(action->text()))
            return;
        // The menu tells of the item before the item's creator runs, and the browser selects
        // the new asset in a call it queues while the creator runs: the name editor opens one
        // pass after that.
        QTimer::singleShot(0, browser, [browser, view] {
            QTimer::singleShot(0, browser, [browser, view] {
                const QModelIndexList indexes = browser->selectedSourceIndexes();
                // With no selection, or with several assets selected, no name editor opens.
                if (indexes.size() == 1)
                    browser->edit(indexes.first(), view);
            });
        });
    });
}

} // namespace

// Each MakeCallback binds `this` to one extender. The handles the registry returns are kept in
// menu_extenders_.
void Presenter::init_gui_add_menu_creators()
{
    using Extender = void (Presenter::*)(MenuBase *, AssetCreateMenuContext *);
    const Extender extenders[] = {&Presenter::create_material_menu_extender, &Presenter::create_code_menu_extender,
                                  &Presenter::create_landscape_layer_map_menu_extender,
                                  &Presenter::create_world_menu_extender};
    menu_extenders_.reserve(std::size(extenders));
    for (Extender extender : extenders)
        menu_extenders_.append(AssetCreatorRegistry::addAssetCreateMenuExtender(Korvane::MakeCallback(this, extender)));
    // Each fill of a Create menu adds one triggered connection to that menu, for the view it was
    // opened in.
    connect(as_presenter_.get(), &as::Presenter::fillAssetCreateMenu, this,
            [](const QString &, QMenu *menu, as::Browser::View view) { editNameAfterCreation(menu, view); });
}

void Presenter::create_material_menu_extender(MenuBase *menu, AssetCreateMenuContext *context)
{
    // The three material items sit in one "Create Material" submenu. The two graph items are in
    // the rename list.
    MenuBase *material = addSubMenu(menu, tr("Create Material"));
    addCreateItem(material, tr("Material Graph"), context,
                  [](const QString &folder) { MaterialGraph::MatGraphManager::get()->createGraph(folder); });
    addCreateItem(material, tr("Material Subgraph"), context,
                  [](const QString &folder) { MaterialGraph::MatGraphManager::get()->createSubgraph(folder); });
    addCreateItem(material, tr("Inherit From Base Material"), context,
                  [this](const QString &folder) { mat_presenter_->createMaterial(folder); });
}

void Presenter::create_code_menu_extender(MenuBase *menu, AssetCreateMenuContext *context)
{
    // One item per entry, each passing its number to the materials presenter's `create`.
    const auto add_numbered = [this, context](MenuBase *submenu, const auto &items, auto create) {
        for (const NumberedItem &item : items) {
            // The label is translated when the menu is built, and the entry's number is copied
            // into the creator.
            addCreateItem(submenu, tr(item.text), context, [this, create, type = item.type](const QString &folder) {
                std::invoke(create, *mat_presenter_, folder, type);
            });
        }
    };

    MenuBase *code = addSubMenu(menu, tr("Create Code"));
    // The C# item appears only when a C# manager exists and reports itself initialized. Otherwise
    // the Create Code submenu lacks it.
    if (cs::Manager *cs_manager = depr::g.cs_manager; cs_manager && cs_manager->initialized()) {
        addCreateItem(code, tr("C# Component"), context,
                      [cs_manager](const QString &folder) { cs_manager->createComponent(folder); });
    }

    // Decal and Custom Post have creators of their own. The Mesh entries all share
    // createBaseMaterial with their numbers.
    MenuBase *base_material = addSubMenu(code, tr("Base Material"));
    addCreateItem(base_material, tr("Decal"), context, [this](const QString &folder) {
        mat_presenter_->createBaseMaterial(folder, mat::BASE_MATERIAL_DECAL);
    });
    add_numbered(addSubMenu(base_material, tr("Mesh")), MeshBaseMaterials, &mat::Presenter::createBaseMaterial);
    addCreateItem(base_material, tr("Custom Post"), context,
                  [this](const QString &folder) { mat_presenter_->createPostMaterial(folder); });

    add_numbered(addSubMenu(code, tr("Shader")), Shaders, &mat::Presenter::createShader);

    addCreateItem(code, tr("Property"), context,
                  [this](const QString &folder) { prop_presenter_->createProperty(folder); });
    // "YPK" is in the rename list, so the name editor opens on the new asset after this runs.
    addCreateItem(code, tr("YPK"), context,
                  [](const QString &folder) { depr::g.world_controls->createYPK(folder); });
}

void Presenter::create_landscape_layer_map_menu_extender(MenuBase *menu, AssetCreateMenuContext *context)
{
    addCreateItem(menu, tr("Create Landscape Layer Map"), context, [this](const QString &folder) {
        // The map always starts with the same file name in the target folder. The path returned is
        // what gets imported.
        const QString path = terrain::createEmptyLandscapeMap(folder, QStringLiteral("LandscapeLayerMap.lmap"));
        // An empty path: nothing was made (the writer logged why).
        if (!path.isEmpty())
            as_manager_->importSync(path, as::Collection());
    });
}

void Presenter::create_world_menu_extender(MenuBase *menu, AssetCreateMenuContext *context)
{
    // "Create World" is in the rename list as well.
    addCreateItem(menu, tr("Create World"), context,
                  [](const QString &folder) { depr::g.world_controls->createWorld(folder); });
}

} // namespace KorvaneEditor
