/*
 * Handles activation of an item in the asset views, usually a double click. activate_asset picks
 * an action by asset type. Depending on the type, it opens a mesh animation preview, a material or
 * material graph window, the shell's default application, a world-control setting, the C# external
 * editor or play process, or the package opener. A GUID that is not an asset is also checked as a
 * runtime inside an asset, so an animation within an imported model still gets its preview.
 * open_base_material_graph and show_mesh_animation are helpers of that dispatch. close_editor is
 * the callback the package opener is given.
 */
#include <presenter/Presenter.h>

#include <packages/PackageActions.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/materials/MaterialUtils.h>
#include <editor_core/preview/MeshAnimationsWidget.h>
#include <editor_core/shell/Shell.h>
#include <editor_core/widgets/EventFilterHelper.h>
#include <editor_core/windows/View.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>
#include <korvane/KorvaneMeshAnimation.h>

#include <QCoreApplication>

namespace KorvaneEditor {

namespace {

// The runtime GUID is turned into a real file path, and the shell opens it with whatever
// application it associates with that file.
void openInDefaultApplication(const Korvane::KGUID &file)
{
    fs::openByGraphicalShell(fs::realPath(file));
}

} // namespace

// Most cases act on the GUID of the asset's S runtime, held in `file`. The world case uses the
// asset's own GUID instead, and the C# preset case uses the GUID passed in.
void Presenter::activate_asset(const Korvane::KGUID &guid)
{
    const as::Asset asset = as_manager_->asset(guid);
    const Korvane::KGUID file = asset.findSRuntime().getGUID();
    switch (asset.getType()) {
    case as::MESH_ANIMATION:
        show_mesh_animation(file);
        return;
    case as::MATERIAL:
        // A material first tries its base material's graph. When that graph can't be opened, the
        // material file goes to the shell.
        if (!open_base_material_graph(file))
            openInDefaultApplication(file);
        return;
    case as::TEXTURE:
    case as::GUI:
    case as::SHADER:
        openInDefaultApplication(file);
        return;
    // Activating a script does nothing.
    case as::SCRIPT:
        return;
    case as::RENDER_SETTINGS:
        depr::g.world_controls->setRenderSettings(file, false);
        return;
    case as::SOUND_SETTINGS:
        depr::g.world_controls->setSoundSettings(file, false);
        return;
    case as::PHYSICS_SETTINGS:
        depr::g.world_controls->setPhysicsSettings(file, false);
        return;
    case as::WORLD:
        // A world is opened by its asset GUID, not by its runtime's.
        depr::g.world_controls->openWorld(asset.getGUID());
        return;
    case as::CSHARP_COMPONENT:
        // The shell is the fallback both when there is no C# manager and when the manager fails to
        // open its external editor.
        if (!depr::g.cs_manager || !depr::g.cs_manager->openInExternalEditor(fs::realPath(file)))
            openInDefaultApplication(file);
        return;
    case as::CSHARP_COMPONENT_PRESET:
        // Without a C# manager, activating a preset does nothing.
        if (depr::g.cs_manager)
            depr::g.cs_manager->startPlayProcess(guid);
        return;
    case as::PACKAGE:
        // The package opener can ask the editor to close. That request goes through close_editor,
        // so can_close still has the last word.
        pkg::openPackageAsset(as_manager_, depr::g.thumbnails, main_window_, file, [this] { close_editor(); });
        return;
    case as::MATERIAL_GRAPH:
    case as::MATERIAL_SUBGRAPH:
        // An edit-blocked graph or subgraph is not opened, and nothing else happens in its place.
        if (!asset.isEditBlocked())
            MaterialEditor::UIMatGraphManager::get()->openWindow(file);
        return;
    default:
        break;
    }
    // Not an asset: an animation inside an imported model opens its preview.
    const as::Asset owner = as_manager_->assetByRuntimeGUID(guid);
    // The null check comes first, so findRuntime is only asked of an asset that owns this runtime
    // GUID.
    if (!owner.isNull() && owner.findRuntime(guid).getType() == as::RUNTIME_MESH_ANIMATION)
        show_mesh_animation(guid);
}

// `guid` is a material's runtime. The graph is looked up by the runtime GUID of the material's
// base. A false result (edit blocked, not a material graph, or no P runtime) tells activate_asset
// to fall back to the shell.
bool Presenter::open_base_material_graph(const Korvane::KGUID &guid)
{
    const as::Asset graph = as_manager_->assetByRuntimeGUID(core::utils::getBaseMaterialGUID(guid));
    if (graph.isEditBlocked() || graph.getType() != as::MATERIAL_GRAPH || !graph.hasPRuntime())
        return false;
    MaterialEditor::UIMatGraphManager::get()->openWindow(graph.findSRuntime().getGUID());
    return true;
}

// Nothing opens when the GUID has no path, the file fails to load, or it has no frames. The window
// title is the virtual path of the asset that owns the runtime, so an animation inside a model is
// titled by the model.
void Presenter::show_mesh_animation(const Korvane::KGUID &guid)
{
    const Korvane::Ptr<Korvane::MeshAnimation> animation = Korvane::MeshAnimation::create();
    const auto path = Korvane::FileSystem::guidToPath(guid);
    if (path.empty() || !animation->load(path.get()) || animation->getNumFrames() <= 0)
        return;
    const Korvane::KGUID owner = Korvane::FileSystemAssets::resolveAsset(guid);
    const QString title = QString::fromUtf8(Korvane::FileSystem::getVirtualPath(owner).get());
    auto *preview = new MeshAnimationsWidget(animation, title);
    // The preview is a window of its own: it goes when the main window closes, or when the
    // user closes it.
    auto *closer = new EventFilterHelper(main_window_, preview);
    closer->addCallback(QEvent::Close, [preview](QEvent *) { preview->deleteLater(); });
    // This attribute covers a close by the user. The callback above covers the main window
    // closing.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
}

// When can_close refuses, the editor keeps running untouched. Otherwise the window layout is saved
// before the event loop is asked to quit.
void Presenter::close_editor()
{
    if (!can_close())
        return;
    save_windows_state();
    QCoreApplication::quit();
}

} // namespace KorvaneEditor
