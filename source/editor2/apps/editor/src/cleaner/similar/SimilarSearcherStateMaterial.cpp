/*
 * Feeds the material fingerprint phase from GPU renders. Each candidate material is drawn on a
 * preview mesh into a texture, and the texture is read back asynchronously, with at most 32
 * read-backs outstanding. On each update in phase 1, finished read-backs are taken in submission
 * order and handed to fingerprint jobs; then new renders are submitted. The phase ends only once
 * every material's image has been fingerprinted, because pending counts all materials from the
 * start.
 */
#include "SimilarSearcherStateMaterial.h"

#include <editor_core/assets/AssetTypes.h>

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneNode.h>

namespace cleaner {

namespace {

constexpr const char *PreviewMesh = "editor2/meshes/custom_material_preview.mesh";
constexpr const char *PreviewTexture = "editor2/textures/surface_texture_for_preview.texture";
constexpr size_t MaxInFlight = 32;

} // namespace

SimilarSearcherStateMaterial::SimilarSearcherStateMaterial()
{
    preview_mesh_ = Korvane::ObjectMeshStatic::create(PreviewMesh);
    if (preview_mesh_)
        preview_mesh_->setLifetime(Korvane::Node::LIFETIME_MANUAL);
    if (!preview_mesh_ || preview_mesh_->getNumSurfaces() == 0) {
        Korvane::Log::error("Similar assets: the preview mesh \"%s\" is missing; materials are not compared\n",
                            PreviewMesh);
        // Without the mesh, setAssets() takes no candidates, so the material run has no items.
        preview_mesh_ = {};
        return;
    }
    preview_mesh_->setSurfaceCustomTextureEnabled(true, 0);
    preview_mesh_->setSurfaceCustomTexturePath(PreviewTexture, 0);
    preview_mesh_->setEnabled(false);
    renderer_.zoom = 1.4;
}

SimilarSearcherStateMaterial::~SimilarSearcherStateMaterial()
{
    in_flight_.clear();
    materials_.clear();
    preview_mesh_ = {};
}

void SimilarSearcherStateMaterial::setAssets(const Korvane::Vector<as::Asset> &candidates)
{
    // Read-backs of an earlier run are dropped with their transfers.
    in_flight_.clear();
    rendered_ = 0;
    materials_.clear();
    Korvane::Vector<Korvane::KGUID> assets;
    for (const as::Asset &asset : candidates) {
        if (!preview_mesh_)
            break;
        as::Runtime runtime;
        if (asset.getType() == as::MATERIAL)
            runtime = asset.findSRuntime();
        else if (asset.getType() == as::MATERIAL_GRAPH)
            runtime = asset.findPRuntime();
        else
            continue;
        const Korvane::Ptr<Korvane::Material> material = Korvane::Materials::findMaterialByGUID(runtime.getGUID());
        // Only materials that can be drawn on a static mesh can be previewed; the others are not
        // items.
        if (!material || !material->isNodeTypeSupported(Korvane::Node::OBJECT_MESH_STATIC))
            continue;
        // assets and materials_ stay parallel: item k of the run is materials_[k], the index that
        // submit() and harvest() pass along.
        assets.append(asset.getGUID());
        materials_.append(material);
    }
    reset(std::move(assets));
}

void SimilarSearcherStateMaterial::prepare()
{
    beginFingerprinting(int(materials_.size()));
}

void SimilarSearcherStateMaterial::update()
{
    SimilarSearcherState::update();
    // The base update keeps phase 1 while fingerprints are pending, so rendering and harvesting go
    // on here until all are done. No other phase renders.
    if (phase_ != 1)
        return;
    harvest();
    submit();
}

void SimilarSearcherStateMaterial::harvest()
{
    // Only the oldest transfer is checked, so one that finished later waits for those before it.
    while (!in_flight_.empty() && in_flight_.front().transfer->getState() == TextureTransfer::STATE_DONE) {
        InFlight &oldest = in_flight_.front();
        const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create();
        oldest.transfer->wait({}, 10);
        oldest.transfer->takeImage(image);
        startFingerprintJob(image, oldest.item);
        in_flight_.pop_front();
    }
}

void SimilarSearcherStateMaterial::submit()
{
    // Caps both the outstanding transfers and the textures they hold.
    while (rendered_ < int(materials_.size()) && in_flight_.size() < MaxInFlight) {
        render_size_ = preview_resolution_;
        const Korvane::Ptr<Korvane::Texture> texture = NodeRenderer::createTexture2D(render_size_, 1);
        preview_mesh_->setMaterialGUID(materials_[size_t(rendered_)]->getGUID(), 0);
        renderer_.saveNodes();
        renderer_.addNode(preview_mesh_);
        renderer_.renderTexture(texture);
        renderer_.restoreNodes();
        // rendered_ is the item whose image this transfer carries.
        in_flight_.push_back({rendered_, std::make_unique<TextureTransfer>()});
        in_flight_.back().transfer->asyncTransferRender(texture);
        ++rendered_;
    }
}

} // namespace cleaner
