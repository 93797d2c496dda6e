/*
 * Drives one impostor bake, from a chosen node to a material and node in the world. setNode()
 * stores the source and picks what is rendered. start() runs a camera set-up thread whose end
 * leads to startGrab(), which hands the fitted cameras and atlas geometry to a master thread with
 * one task per named output. When the master finishes, the imported texture GUIDs fill textures_,
 * a material copied from a base is pointed at them, and a grass or billboards node enters the
 * world as one undo step. step_ guards this order, and claim()/disclaim() hold background updating
 * only while a thread runs.
 */
#include <tools/impostor_grabber/GrabberTool.h>

#include <tools/impostor_grabber/GrabParams.h>
#include <tools/impostor_grabber/ImpostorGrabberCameraSetup.h>
#include <tools/impostor_grabber/ImpostorHelpers.h>
#include <tools/impostor_grabber/MasterThread.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/undo/CreateNodesAction.h>
#include <editor_core/undo/ReparentNodesAction.h>
#include <editor_core/undo/Undo.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>

#include <QDir>

namespace Impostors {

namespace {

using Korvane::Ptr;
namespace Math = Korvane::Math;

// setMeanSpread takes four-lane values, and the same number goes into each lane.
Math::vec4 all(float v)
{
    return {v, v, v, v};
}

} // namespace

GrabberTool::GrabberTool(QObject *parent)
    : QObject(parent)
{
    // Outputs go under the asset root by default; without an asset manager the directory stays
    // empty.
    if (depr::g.asset_manager)
        params_.directory = depr::g.asset_manager->rootPath();
}

GrabberTool::~GrabberTool()
{
    disclaim();
}

void GrabberTool::claim()
{
    // claimed_ limits each tool to one claim: repeated claims add nothing, and the destructor's
    // disclaim() drops a claim left by a run that never ended.
    if (claimed_)
        return;
    engine::LoopState::claimUpdateInBackground();
    claimed_ = true;
}

void GrabberTool::disclaim()
{
    if (!claimed_)
        return;
    engine::LoopState::disclaimUpdateInBackground();
    claimed_ = false;
}

void GrabberTool::setNode(const Ptr<Korvane::Node> &node)
{
    // The source is what the impostor is named after, placed at and parented to; the grab node is
    // what gets rendered, which is the same node unless it is a clutter.
    params_.source_node = node;
    params_.grab_node = makeGrabSource(node);
}

Ptr<Korvane::Node> GrabberTool::makeGrabSource(const Ptr<Korvane::Node> &node)
{
    KORVANE_ASSERT_MSG(node, "!isNull()");
    // A clutter is rendered through a static mesh made from its mesh path, copying the clutter's
    // scale and each surface's enabled flag, material, viewport mask and shadow mask.
    if (node->getType() != Korvane::Node::OBJECT_MESH_CLUTTER)
        return node;
    const auto *clutter = static_cast<const Korvane::ObjectMeshClutter *>(node.get());
    Ptr<Korvane::ObjectMeshStatic> mesh = Korvane::ObjectMeshStatic::create(clutter->getMeshPath());
    // A stand-in for rendering only: it must not join the world and be saved with it.
    Korvane::World::removeNode(mesh);
    mesh->setScale(clutter->getScale());
    for (int i = 0; i < mesh->getNumSurfaces(); ++i) {
        mesh->setEnabled(clutter->isEnabled(i), i);
        mesh->setMaterialPath(clutter->getMaterialPath(i), i);
        mesh->setViewportMask(clutter->getViewportMask(i), i);
        mesh->setShadowMask(clutter->getShadowMask(i), i);
    }
    mesh->setEnabled(false);
    return mesh;
}

bool GrabberTool::start()
{
    // setup_ is parented to this tool. If init() fails, the thread never runs, nothing is claimed,
    // false is returned and step_ stays STEP_NEW.
    KORVANE_ASSERT_MSG(step_ == STEP_NEW, "step_ == STEP_NEW");
    setup_ = new SetupCameraThread(this);
    ImpostorGrabberCameraSetup &setup = setup_->setup();
    setup.node = params_.grab_node;
    setup.numPhi = params_.numPhi;
    setup.numTheta = params_.numTheta;
    setup.aspect = params_.aspect;
    if (!setup.init())
        return false;
    connect(setup_, &FrameThread::finished, this, &GrabberTool::onCameraReady);
    connect(setup_, &SetupCameraThread::outOfMemory, this, &GrabberTool::onOutOfMemory);
    setup_->run();
    claim();
    return true;
}

void GrabberTool::onCameraReady()
{
    // The set-up reports its end on every step after it; only the first counts.
    if (step_ != STEP_NEW)
        return;
    // The set-up is stopped and its results are copied, so from here on the grab reads only
    // camera_.
    setup_->stop();
    const ImpostorGrabberCameraSetup &setup = setup_->setup();
    camera_.projection = setup.projection;
    camera_.modelviews = setup.modelviews;
    camera_.centre = setup.centre;
    camera_.distance = setup.distance;
    camera_.fittedSize = setup.fittedSize;
    // The set-up's claim is dropped here, and startGrab() takes a new one for the master.
    disclaim();
    step_ = STEP_READY;
    startGrab();
}

void GrabberTool::atlasGeometry(int resolution, int numPhi, int numTheta, float aspect, int *atlasWidth,
                                int *atlasHeight, int *cellWidth, int *cellHeight)
{
    // The cells split the atlas evenly. With 8 x 4 views and aspect 1 the ratio is 0.5; if
    // fitAtlasSize gives 2048 x 1024, the cells are 256 x 256. Integer division drops any
    // remainder.
    const float ratio = float(numTheta) / float(numPhi) * aspect;
    int w = 0, h = 0;
    fitAtlasSize(resolution, ratio, &w, &h);
    *atlasWidth = w;
    *atlasHeight = h;
    *cellWidth = w / numPhi;
    *cellHeight = h / numTheta;
}

void GrabberTool::startGrab()
{
    KORVANE_ASSERT_MSG(step_ == STEP_READY, "step_ == STEP_READY");
    int atlas_width = 0, atlas_height = 0;
    GrabParams grab;
    atlasGeometry(params_.resolution, params_.numPhi, params_.numTheta, params_.aspect, &atlas_width, &atlas_height,
                  &grab.cellWidth, &grab.cellHeight);
    grab.node = params_.grab_node;
    grab.distance = camera_.distance;
    grab.projection = camera_.projection;
    grab.modelviews = camera_.modelviews;
    grab.supersampling = params_.supersampling;
    grab.numPhi = params_.numPhi;
    grab.numTheta = params_.numTheta;
    grab.padding = params_.padding;

    master_ = new MasterThread(grab, this);
    const QDir directory(params_.directory);
    // An output with an empty name gets no task; the others are named relative to
    // params_.directory.
    for (int type = 0; type < NUM_OUTPUTS; ++type) {
        if (!params_.outputs[size_t(type)].isEmpty())
            master_->addTask(type, directory.filePath(params_.outputs[size_t(type)]));
    }
    connect(master_, &FrameThread::progress, this, &GrabberTool::progress);
    connect(master_, &FrameThread::finished, this, &GrabberTool::onGrabFinished);
    connect(master_, &MasterThread::outOfMemory, this, &GrabberTool::onOutOfMemory);
    master_->run();
    claim();
    step_ = STEP_GRABBING;
}

void GrabberTool::cancel()
{
    // Once the master exists it takes the cancel; the set-up is cancelled only while the tool is
    // still at STEP_NEW. The claim is dropped in every case, and step_ is left as it was.
    if (master_)
        master_->cancel();
    else if (setup_ && step_ == STEP_NEW)
        setup_->cancel();
    disclaim();
}

void GrabberTool::onGrabFinished()
{
    // textures_ must be filled before createImpostorNode(), whose material reads each map by type.
    for (const auto &[type, guid] : master_->imported())
        textures_[size_t(type)] = guid;
    outcome_.failedSaves = master_->failedPaths();
    createImpostorNode();
    emit finished();
    disclaim();
    step_ = STEP_FINISHED;
}

void GrabberTool::onOutOfMemory()
{
    // Both threads report running out of memory here; only the master has saved files to list.
    if (master_)
        outcome_.savedBeforeFailure = master_->savedPaths();
    disclaim();
    step_ = STEP_FAILED;
    emit failedOutOfMemory();
}

QString GrabberTool::impostorName(const Ptr<Korvane::Node> &source)
{
    const QString name = QString::fromUtf8(source->getName());
    return QStringLiteral("%1_impostor").arg(name.isEmpty() ? QStringLiteral("???") : name);
}

void GrabberTool::createImpostorNode()
{
    KORVANE_ASSERT_MSG(params_.source_node, "!isNull()");
    // A clutter becomes a grass object and any other node becomes billboards; both use the copied
    // material.
    const Ptr<Korvane::Node> node = params_.source_node->getType() == Korvane::Node::OBJECT_MESH_CLUTTER
                                        ? createGrassImpostor()
                                        : createBillboardsImpostor();
    // Without a material there is no node: nothing to put into the world or to undo.
    if (!node) {
        outcome_.materialFailed = true;
        return;
    }
    impostor_node_ = node;
    Korvane::Vector<Ptr<Korvane::Node>> nodes;
    nodes.append(node);
    // One undo group creates the node, reparents it under the source with index -1 and selects it,
    // so a single undo reverts all three.
    KorvaneEditor::Undo::group([&] {
        KorvaneEditor::Undo::apply(std::make_unique<KorvaneEditor::CreateNodesAction>(nodes));
        KorvaneEditor::Undo::apply(std::make_unique<KorvaneEditor::ReparentNodesAction>(nodes, params_.source_node, -1));
        KorvaneEditor::Undo::apply(std::make_unique<KorvaneEditor::SelectionAction>(
            KorvaneEditor::SelectorNodes::createObjectsSelector(nodes)));
    });
}

Ptr<Korvane::Node> GrabberTool::createGrassImpostor()
{
    const Ptr<Korvane::Node> &source = params_.source_node;
    KORVANE_ASSERT_MSG(source, "source");
    KORVANE_ASSERT_MSG(source->getType() == Korvane::Node::OBJECT_MESH_CLUTTER,
                       "source->getType() == Node::OBJECT_MESH_CLUTTER");
    const QString name = impostorName(source);
    // createImpostorMaterial() sets material_ before the grass reads its file path.
    material_ = createImpostorMaterial("Korvane::grass_impostor_base", name + QStringLiteral("_material"));
    if (!material_)
        return {};
    const auto *clutter = static_cast<const Korvane::ObjectMeshClutter *>(source.get());
    Ptr<Korvane::ObjectGrass> grass = Korvane::ObjectGrass::create();
    grass->setWorldTransform(source->getWorldTransform());
    grass->setName(name.toUtf8().constData());
    grass->setMaterialPath(material_->getFilePath(), 0);

    grass->setThinning(true);
    grass->setVariation(false);
    grass->setOrientation(clutter->getOrientation());
    grass->setIntersection(clutter->getIntersection());
    grass->setNumTextures(1);
    // A named mask is referred to by its name. Otherwise the image or mesh the clutter holds is
    // copied, and no mask is set when the clutter gives none.
    if (*clutter->getMaskImageName()) {
        grass->setMaskImageName(clutter->getMaskImageName(), 1);
    } else {
        const Ptr<Korvane::Image> mask = Korvane::Image::create();
        if (clutter->getMaskImage(mask))
            grass->setMaskImage(mask, 1);
    }
    if (*clutter->getMaskMeshName()) {
        grass->setMaskMeshName(clutter->getMaskMeshName(), 1);
    } else {
        const Ptr<Korvane::Mesh> mask = Korvane::Mesh::create();
        if (clutter->getMaskMesh(mask))
            grass->setMaskMesh(mask, 1);
    }
    grass->setMaskMinValue(clutter->getMaskMinValue());
    grass->setMaskMaxValue(clutter->getMaskMaxValue());
    grass->setMaskFlipX(clutter->getMaskFlipX());
    grass->setMaskFlipY(clutter->getMaskFlipY());
    grass->setMaskInverse(clutter->getMaskInverse());
    grass->setCutoutInverse(clutter->getCutoutInverse());
    grass->setCutoutIntersectionMask(clutter->getCutoutIntersectionMask());
    grass->setSeed(clutter->getSeed());
    grass->setSizeX(clutter->getSizeX());
    grass->setSizeY(clutter->getSizeY());
    // The step is scaled by 8: a clutter step of 0.5 gives 4.0.
    grass->setStep(clutter->getStep() * 8.0f);
    grass->setSubdivision(8);
    grass->setDensity(clutter->getDensity());
    grass->setThreshold(clutter->getThreshold());
    grass->setAngle(clutter->getAngle());
    // Bend is zero and aspect is fixed at 1 with no spread; height and offset take the clutter's
    // scale and offset means and spreads.
    grass->setMeanSpread("min_bend", all(0.0f), all(0.0f));
    grass->setMeanSpread("max_bend", all(0.0f), all(0.0f));
    grass->setMeanSpread("min_height", all(clutter->getMinScaleMean()), all(clutter->getMinScaleSpread()));
    grass->setMeanSpread("max_height", all(clutter->getMaxScaleMean()), all(clutter->getMaxScaleSpread()));
    grass->setMeanSpread("aspect", all(1.0f), all(0.0f));
    grass->setMeanSpread("offset", all(clutter->getOffsetMean()), all(clutter->getOffsetSpread()));
    // Only the z components of the clutter's mesh rotation carry over.
    grass->setMeanSpread("rotation", all(clutter->getMeshesRotationMean().z), all(clutter->getMeshesRotationSpread().z));
    return grass;
}

Ptr<Korvane::Node> GrabberTool::createBillboardsImpostor()
{
    const Ptr<Korvane::Node> &source = params_.source_node;
    KORVANE_ASSERT_MSG(source, "source");
    const QString name = impostorName(source);
    material_ = createImpostorMaterial("Korvane::billboards_impostor_base", name + QStringLiteral("_material"));
    if (!material_)
        return {};
    Ptr<Korvane::ObjectBillboards> billboards = Korvane::ObjectBillboards::create();
    // Where the source stands and how it turns, without its scale.
    billboards->setWorldTransform(Math::translate(source->getWorldPosition()) *
                                  Math::rotation(source->getWorldRotation()));
    billboards->setName(name.toUtf8().constData());
    billboards->setMaterialPath(material_->getFilePath(), 0);
    billboards->addBillboard(1.0f, 1.0f);
    return billboards;
}

Ptr<Korvane::Material> GrabberTool::createImpostorMaterial(const char *base, const QString &name)
{
    // Every failure returns null, which createImpostorNode() records as materialFailed. The
    // failures are: no base material or asset manager, no asset for the base runtime, an empty
    // file name or one outside the folder, or a failed copy.
    as::AssetManager *manager = depr::g.asset_manager;
    const Ptr<Korvane::Material> base_material = Korvane::Materials::findManualMaterial(base);
    if (!base_material || !manager)
        return {};
    const Korvane::KGUID base_asset = manager->assetGUIDByRuntimeGUID(base_material->getGUID());
    if (!base_asset.isValid())
        return {};
    // Node names come from world files made elsewhere: the name must stay a file name in the
    // chosen folder.
    // Dots go too: a leading one hides the file and ".." is refused as a name part; the copy
    // gets its extension after them.
    const QString file_name = core::convertToValidFileName(name, QStringLiteral("_")).replace(QLatin1Char('.'), QLatin1Char('_'));
    // For example, "tree.v2" in the node name becomes "tree_v2" in the file name.
    const QDir directory(params_.directory);
    const QString path = directory.absoluteFilePath(file_name);
    if (file_name.isEmpty() || !core::isNestedPath(directory.absolutePath(), path))
        return {};
    const Korvane::KGUID copy = manager->copySync(base_asset, path, 2);
    if (!copy.isValid())
        return {};
    const as::Asset inherited_asset = manager->asset(copy);
    KORVANE_ASSERT_MSG(inherited_asset.getNumRuntimes(), "inherited_asset.getNumRuntimes()");
    // The copy inherits from the base, and its runtime material is the one edited below.
    Ptr<Korvane::Material> material = Korvane::Materials::findMaterialByGUID(inherited_asset.findSRuntime().getGUID());
    KORVANE_ASSERT_MSG(material, "!isNull()");
    // material_ is set before any texture or parameter call, since those helpers all act on it.
    material_ = material;

    material->setTransparent(1);
    material->setBlendSrcFunc(0);
    material->setBlendDestFunc(0);
    // Each map takes its first type when that one is present, else the second: albedo uses type 2,
    // or type 3 when 2 is missing.
    setTextureFrom("albedo", 2, 3);
    setTextureFrom("normal", 4, 5);
    if (!present(13)) {
        material->setState("lerp", 0);
    } else {
        material->setState("lerp", 2);
        setTextureFrom("opacity_lerp_map", 13);
    }
    // lerp_mode is 1 only for a single row of views.
    material->setState("lerp_mode", params_.numTheta == 1 ? 1 : 0);
    // shading and translucence are true only when a texture was actually bound, and they decide
    // the float parameters below.
    const bool shading = setTextureFrom("shading", 7);
    setTextureFrom("ambient_occlusion", 8, 9);
    const bool translucence = setTextureFrom("translucent", 10, 11);
    setTextureFrom("depth", 12);
    material->setState("ao_map", present(8) || present(9));
    material->setState("normal_map", present(4) || present(5));
    material->setState("shading_map", present(7));
    material->setState("microfiber_map", present(7));
    material->setState("specular_map", present(7));
    material->setState("translucent_map", present(10) || present(11));
    material->setState("depth_map", present(12));
    // With a shading map, metalness, specular and microfiber are 1; without one they are 0, 0.5
    // and 0. Roughness is 1 in both cases.
    setMaterialFloat("metalness", shading ? 1.0f : 0.0f);
    setMaterialFloat("roughness", 1.0f);
    setMaterialFloat("specular", shading ? 1.0f : 0.5f);
    setMaterialFloat("microfiber", shading ? 1.0f : 0.0f);
    setMaterialFloat("translucent", translucence ? 1.0f : 0.0f);
    setMaterialFloat("phi", float(params_.numPhi));
    setMaterialFloat("theta", float(params_.numTheta));
    // size is twice the fitted size, and aspect is inverted: an aspect of 2 gives 0.5.
    setMaterialFloat("size", 2.0f * camera_.fittedSize);
    setMaterialFloat("aspect", 1.0f / params_.aspect);
    // The centre of the bounds seen from the grab node, in its own axes.
    const Math::dvec3 offset = camera_.centre - params_.grab_node->getWorldPosition();
    // Undoing the node's world rotation expresses the world offset in the node's own axes: for a
    // node turned 90 degrees about z, a world offset of (0, 1, 0) becomes (1, 0, 0).
    const Math::dmat4 unturn = Math::inverse(Math::rotation(params_.grab_node->getWorldRotation()));
    const Math::dvec3 local = unturn * offset;
    setMaterialVec3("pivot_offset", {float(local.x), float(local.y), float(local.z)});
    return material;
}

bool GrabberTool::setTextureFrom(const char *slot, int first, int second)
{
    // A second type below 0 means the first is always used; otherwise the first wins whenever it
    // is present.
    const int type = present(first) || second < 0 ? first : second;
    return setMaterialTexture(slot, textures_[size_t(type)]);
}

bool GrabberTool::setMaterialTexture(const char *slot, const Korvane::KGUID &guid)
{
    // Returns false and changes nothing when the GUID is invalid, has no runtime, or the material
    // has no such slot.
    if (!guid.isValid() || !depr::g.asset_manager->hasRuntime(guid) || material_->findTexture(slot) == -1)
        return false;
    material_->setTexturePath(slot, Korvane::FileSystem::guidToPath(guid).get());
    return true;
}

void GrabberTool::setMaterialFloat(const char *name, float value)
{
    // Parameters the base material lacks are skipped without notice.
    if (material_->findParameter(name) != -1)
        material_->setParameterFloat(name, value);
}

QString GrabberTool::vec3Text(const Math::vec3 &v)
{
    // (1, 0.5, -2) gives "vec3(1.00,0.50,-2.00)"; digits past two decimals are lost.
    return QStringLiteral("vec3(%1,%2,%3)").arg(v.x, 0, 'f', 2).arg(v.y, 0, 'f', 2).arg(v.z, 0, 'f', 2);
}

void GrabberTool::setMaterialVec3(const char *name, const Math::vec3 &value)
{
    if (material_->findParameter(name) != -1)
        material_->setParameterExpression(name, vec3Text(value).toUtf8().constData());
}

} // namespace Impostors
