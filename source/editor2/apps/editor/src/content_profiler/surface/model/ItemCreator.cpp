/*
 * Walks the world's shown roots and everything below them, turns each qualifying surface of a mesh
 * object or decal into a SurfaceItem, then fills in totals across rows. collect() first resets the
 * per-collection state: the rows, the mesh-path cache, the query counter and the frame. It then
 * sends each node by type to addMeshSurfaces or addDecal and finishes with computeSums. A surface
 * becomes a row only if it passes wasDrawn (the frame check in viewport mode) and isMaskedOut (the
 * enabled mask filters). Mesh paths go through a per-collection cache, so the file system is asked
 * once per distinct path. setMode and setMasks only store settings that the next collect() reads.
 */
#include "ItemCreator.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/nodes/FlattenHierarchy.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneMesh.h>
#include <korvane/KorvaneWorld.h>

#include <type_traits>

namespace prof {

namespace {

using Korvane::Node;
using Korvane::Ptr;

// 32-bit counts wrap like the engine's own: computed unsigned, read back as two's complement.
int wrapped(uint32_t value)
{
    // Converting an out-of-range unsigned value to int wraps modulo 2^32 (defined from C++20,
    // implementation-defined before); for example 3000000000 reads back as -1294967296.
    return int(value);
}

int product32(int a, int b)
{
    // Multiplying as uint32_t avoids signed overflow, which would be undefined. For example, 70000
    // x 70000 = 4900000000 wraps to 605032704.
    return wrapped(uint32_t(a) * uint32_t(b));
}

// The key rows share their sums by: the mesh file and the surface index.
struct SumKey
{
    Korvane::KGUID mesh;
    int surface;

    // Compares the int first, which is cheaper than the GUID.
    bool operator==(const SumKey &other) const { return surface == other.surface && mesh == other.mesh; }
};

// Running totals for one key: polygons in 64 bits, while dips and instances are 32-bit and wrap
// when read back as int.
struct Sums
{
    uint64_t polygons = 0;
    uint32_t dips = 0;
    uint32_t instances = 0;
};

// Dynamic meshes give their path through a different getter. As a non-template exact match, this
// overload is chosen over the template for that class.
const char *meshPathOf(const Korvane::ObjectMeshDynamic &object)
{
    return object.getMeshName();
}

template <typename T>
const char *meshPathOf(const T &object)
{
    return object.getMeshPath();
}

// Classes whose current meshes tell their memory.
template <typename T>
constexpr bool hasMemory = std::is_same_v<T, Korvane::ObjectMeshStatic> ||
                           std::is_same_v<T, Korvane::ObjectMeshCluster> ||
                           std::is_same_v<T, Korvane::ObjectMeshClutter>;

// draw_count is viewport plus reflection draws, wrapped. Viewport and reflection polygons scale
// the surface's polygon count by their own draw counts, and mesh_instances starts as the viewport
// draws until computeSums may replace it for static meshes. For example, 200 polygons with 3
// viewport and 1 reflection draw give draw_count 4, viewport 600 and reflection 200.
void fillDraws(SurfaceItem &item, int viewport, int reflection)
{
    item.draw_count = wrapped(uint32_t(viewport) + uint32_t(reflection));
    item.viewport_polygons = product32(item.polygons, viewport);
    item.reflection_polygons = product32(item.polygons, reflection);
    item.mesh_instances = viewport;
}

} // namespace

} // namespace prof

// Lets SumKey serve as a HashMap key: the mesh GUID's hash is combined with the surface index, and
// equality uses SumKey's operator==.
template <>
struct Korvane::HashTraits<prof::SumKey>
{
    using HashType = uint32_t;
    static HashType hash(const prof::SumKey &key) { return hashing::combine(key.mesh.hash(), uint32_t(key.surface)); }
    static bool equal(const prof::SumKey &a, const prof::SumKey &b) { return a == b; }
};

namespace prof {

// Every filter starts disabled with an all-ones mask, so a new creator leaves nothing out.
ItemCreator::ItemCreator(as::AssetManager *asset_manager)
    : asset_manager_(asset_manager)
    , enabled_(SIZE, false)
    , masks_(SIZE, 0xffffffffu)
{
}

void ItemCreator::setMode(Mode mode)
{
    mode_ = mode;
}

void ItemCreator::setMasks(const Korvane::Vector<bool> &enabled, const Korvane::Vector<uint> &masks)
{
    // isMaskedOut indexes both vectors by Masks, so each needs exactly SIZE entries.
    KORVANE_ASSERT(enabled.size() == Masks::SIZE);
    KORVANE_ASSERT(masks.size() == Masks::SIZE);
    // Skips the copy when the argument is this object's own vector.
    if (&enabled != &enabled_)
        enabled_ = enabled;
    if (&masks != &masks_)
        masks_ = masks;
}

void ItemCreator::collect()
{
    // The cache is cleared on each collection, so GUIDs and sizes are asked afresh and
    // fileSystemQueries() counts this collection only.
    mesh_infos_.clear();
    items_.clear();
    file_system_queries_ = 0;
    const Korvane::Engine *engine = Korvane::Engine::get();
    // Without an engine the frame is 0, so in viewport mode only surfaces whose stat frame is 0
    // count as drawn.
    frame_ = engine ? engine->getFrame() : 0;

    Korvane::Vector<Ptr<Node>> roots;
    Korvane::World::getRootNodes(roots);
    Korvane::Vector<Ptr<Node>> shown;
    // A root hidden in the editor drops its whole subtree, since only the shown roots are
    // flattened.
    for (const Ptr<Node> &root : roots)
        if (root->isShowInEditorEnabled())
            shown.append(root);
    // Each node list is cleared as soon as it has been used, releasing its Ptr references before
    // the sums are computed.
    roots.clear();
    Korvane::Vector<Ptr<Node>> nodes = core::utils::getFlattenHierarchy(shown, core::utils::VisitNodesMode::WithReferences);
    shown.clear();
    for (const Ptr<Node> &node : nodes)
        addNode(node);
    nodes.clear();
    // Sums need every row, so they run after all nodes have been added.
    computeSums(items_);
}

Korvane::Vector<SurfaceItem> ItemCreator::takeItems()
{
    // A moved-from vector has an unspecified state; clear() makes sure it is empty.
    Korvane::Vector<SurfaceItem> items = std::move(items_);
    items_.clear();
    return items;
}

void ItemCreator::addNode(const Ptr<Node> &node)
{
    // Any other node type adds no rows.
    switch (node->getType()) {
    case Node::DECAL_MESH:
        addDecal(Ptr<Korvane::DecalMesh>(node));
        break;
    case Node::OBJECT_MESH_STATIC:
        addMeshSurfaces(Ptr<Korvane::ObjectMeshStatic>(node));
        break;
    case Node::OBJECT_MESH_CLUSTER:
        addMeshSurfaces(Ptr<Korvane::ObjectMeshCluster>(node));
        break;
    case Node::OBJECT_MESH_CLUTTER:
        addMeshSurfaces(Ptr<Korvane::ObjectMeshClutter>(node));
        break;
    case Node::OBJECT_MESH_SKINNED:
        addMeshSurfaces(Ptr<Korvane::ObjectMeshSkinned>(node));
        break;
    case Node::OBJECT_MESH_DYNAMIC:
        addMeshSurfaces(Ptr<Korvane::ObjectMeshDynamic>(node));
        break;
    case Node::OBJECT_MESH_SPLINE_CLUSTER:
        addMeshSurfaces(Ptr<Korvane::ObjectMeshSplineCluster>(node));
        break;
    default:
        break;
    }
}

template <typename T>
void ItemCreator::addMeshSurfaces(const Ptr<T> &object)
{
    KORVANE_ASSERT(object);
    for (int i = 0; i < object->getNumSurfaces(); ++i) {
        // A surface is skipped when it was not drawn in the measured frame (viewport mode only) or
        // when any enabled mask filter rejects it.
        if (!wasDrawn(object->getSurfaceStatFrame(i)) || isMaskedOut(*object.get(), i))
            continue;
        SurfaceItem item;
        fillSurfaceItem(item, object, i);
        // The lightmap and custom-texture flags are read only for static meshes; other classes
        // leave them false.
        if constexpr (std::is_same_v<T, Korvane::ObjectMeshStatic>) {
            item.lightmap = object->isLightmapEnabled(i);
            item.custom_surface_texture = object->isSurfaceCustomTextureEnabled(i);
        }
        // Only the three classes in hasMemory get RAM and VRAM sizes; skinned, dynamic and spline
        // cluster rows keep 0.
        if constexpr (hasMemory<T>)
            addMemory(item, object);
        items_.append(std::move(item));
    }
}

template <typename T>
void ItemCreator::addMemory(SurfaceItem &item, const Ptr<T> &object)
{
    const Ptr<Korvane::Mesh> mesh_info = object->getMeshCurrentRAM();
    SOFT_ASSERT(mesh_info);
    item.ram_size = mesh_info->getMemoryUsage();
    const Ptr<Korvane::MeshRender> render = object->getMeshCurrentVRAM();
    // VRAM is 0 when no render mesh is current.
    item.vram_size = render ? render->getVideoMemoryUsage() : 0;
}

template <typename T>
void ItemCreator::fillSurfaceItem(SurfaceItem &item, const Ptr<T> &object, int surface)
{
    // Resets the record so that any field this method does not set keeps its default.
    item = SurfaceItem();
    // The cached entry is copied from right away, before any other meshInfo call could invalidate
    // the reference.
    const MeshInfo &info = meshInfo(meshPathOf(*object.get()));
    item.mesh_guid = info.guid;
    item.surface_index = surface;
    item.node_id = object->getID();
    item.node_type = object->getType();
    item.material_guid = object->getMaterialGUID(surface);
    item.surface_name = QString::fromUtf8(object->getSurfaceName(surface));
    item.mesh_name = meshName(info);
    item.node_name = QString::fromUtf8(object->getName());
    item.min_visibility = object->getMinVisibleDistance(surface);
    item.max_visibility = object->getMaxVisibleDistance(surface);
    item.min_fade = object->getMinFadeDistance(surface);
    item.max_fade = object->getMaxFadeDistance(surface);
    // The size belongs to the mesh file, so every surface of the same mesh shows the whole file's
    // disk size.
    item.disk_size = uint64_t(info.size);
    item.polygons = object->getNumTriangles(surface);
    item.dips = object->getSurfaceStatDrawCalls(surface);
    item.min_parent = object->getMinParent(surface);
    item.max_parent = object->getMaxParent(surface);
    item.intersection = object->getIntersection(surface);
    item.collision = object->getCollision(surface);
    item.physics_intersection = object->getPhysicsIntersection(surface);
    item.cast_omni_proj_shadows = object->getCastShadow(surface);
    item.cast_world_shadows = object->getCastWorldShadow(surface);
    item.cast_env_probe_shadows = object->getCastEnvProbeShadow(surface);
    item.lighting_mode = object->getLightingMode(surface);
    // Shadow polygons are shadow draws times polygons, wrapped; for example, 2 shadow draws of 500
    // polygons give 1000.
    item.shadow_polygons = product32(object->getSurfaceStatDrawCountShadow(surface), item.polygons);
    fillDraws(item, object->getSurfaceStatDrawCountViewport(surface), object->getSurfaceStatDrawCountReflection(surface));
}

void ItemCreator::addDecal(const Ptr<Korvane::DecalMesh> &decal)
{
    KORVANE_ASSERT(decal);
    // A decal has a single stat frame and viewport mask for the whole decal, not one per surface.
    if (!wasDrawn(decal->getStatFrame()) || isMaskedOut(*decal.get()))
        return;
    const Ptr<Korvane::Mesh> mesh_info = decal->getMeshCurrentRAM();
    const Ptr<Korvane::MeshRender> render = decal->getMeshCurrentVRAM();
    SOFT_ASSERT(mesh_info && mesh_info->getNumSurfaces() > 0);

    SurfaceItem item;
    const MeshInfo &info = meshInfo(decal->getMeshPath());
    item.mesh_guid = info.guid;
    item.surface_index = 0;
    item.node_id = decal->getID();
    item.node_type = decal->getType();
    item.node_name = QString::fromUtf8(decal->getName());
    item.material_guid = decal->getMaterialGUID();
    // The decal is reported as surface 0, and its name and polygon count come from that surface of
    // the current RAM mesh.
    item.surface_name = QString::fromUtf8(mesh_info->getSurfaceName(0));
    item.mesh_name = meshName(info);
    item.min_visibility = decal->getMinVisibleDistance();
    item.max_visibility = decal->getMaxVisibleDistance();
    item.min_fade = decal->getMinFadeDistance();
    item.max_fade = decal->getMaxFadeDistance();
    item.ram_size = mesh_info->getMemoryUsage();
    item.vram_size = render ? render->getVideoMemoryUsage() : 0;
    item.disk_size = uint64_t(info.size);
    // Triangles are derived from the index count; for example, 36 indices give 12 polygons.
    item.polygons = mesh_info->getNumCIndices(0) / 3;
    item.dips = decal->getStatDrawCalls();
    item.shadow_polygons = product32(decal->getStatDrawCountShadow(), item.polygons);
    fillDraws(item, decal->getStatDrawCountViewport(), decal->getStatDrawCountReflection());
    items_.append(std::move(item));
}

bool ItemCreator::wasDrawn(uint64_t stat_frame) const
{
    // World mode counts everything as drawn. Viewport mode needs the stat frame to equal the frame
    // read at the start of collect(); for example, with frame_ 1200, a surface last drawn at 1199
    // is skipped.
    return mode_ != Mode::Viewport || stat_frame == frame_;
}

bool ItemCreator::isMaskedOut(const Korvane::Object &object, int surface) const
{
    // The filters in order; the first that fails leaves the surface out.
    const auto fails = [this](Masks filter, bool passes_switch, uint32_t mask) {
        // A filter fails only when it is enabled. For a filter with a switch, a surface with that
        // switch off fails outright; otherwise the surface's mask must share at least one bit with
        // the filter's mask. For example, 0b0100 against 0b0011 fails.
        return enabled_[filter] && (!passes_switch || (mask & masks_[filter]) == 0);
    };
    // || short-circuits, so once a filter fails, the getters of the later filters are not called.
    return fails(Viewport, true, object.getViewportMask(surface)) ||
           fails(Shadow, true, object.getShadowMask(surface)) ||
           fails(Intersection, object.getIntersection(surface), object.getIntersectionMask(surface)) ||
           fails(PhysicsIntersection, object.getPhysicsIntersection(surface),
                 object.getPhysicsIntersectionMask(surface)) ||
           fails(Collision, object.getCollision(surface), object.getCollisionMask(surface)) ||
           fails(SoundOcclusion, true, object.getSoundOcclusionMask(surface));
}

bool ItemCreator::isMaskedOut(const Korvane::DecalMesh &decal) const
{
    // Decals answer to the viewport filter alone.
    return enabled_[Viewport] && (decal.getViewportMask() & masks_[Viewport]) == 0;
}

const ItemCreator::MeshInfo &ItemCreator::meshInfo(const char *path)
{
    const Korvane::String key(path ? path : "");
    const auto found = mesh_infos_.find(key);
    // On a hit there is no file system call and the counter does not grow.
    if (found != mesh_infos_.end())
        return *found;
    MeshInfo info;
    // The absolute path and the size are both resolved through the GUID looked up for the path.
    info.guid = Korvane::FileSystem::getGUID(key.get());
    info.path = Korvane::FileSystem::getAbsolutePath(info.guid).get();
    info.size = int64_t(Korvane::FileSystem::getFileSize(info.guid));
    ++file_system_queries_;
    return *mesh_infos_.insert(key, info);
}

QString ItemCreator::meshName(const MeshInfo &info) const
{
    // Uses the asset manager's runtime name when it knows the GUID, and otherwise the last
    // component of the absolute path.
    if (asset_manager_ && asset_manager_->hasRuntime(info.guid))
        return asset_manager_->runtime(info.guid).getName();
    return QString::fromUtf8(Korvane::String::basename(info.path.get()).get());
}

void ItemCreator::computeSums(Korvane::Vector<SurfaceItem> &items)
{
    // Works in two passes: first accumulate per mesh GUID and surface index, then write each key's
    // totals back to every row sharing it.
    Korvane::HashMap<SumKey, Sums> sums;
    sums.reserve(items.size());
    for (const SurfaceItem &item : items) {
        Sums &total = sums[SumKey{item.mesh_guid, item.surface_index}];
        // The product is taken in 64 bits, so 100000 polygons x 50000 draws = 5000000000 fits.
        total.polygons += uint64_t(int64_t(item.polygons) * item.draw_count);
        total.dips += uint32_t(item.dips);
        // Only static mesh rows add to instances and get the total back; other rows keep their own
        // viewport draws.
        if (item.node_type == Node::OBJECT_MESH_STATIC)
            total.instances += uint32_t(item.mesh_instances);
    }
    for (SurfaceItem &item : items) {
        // The first pass created every key, so get() finds each one.
        const Sums &total = sums.get(SumKey{item.mesh_guid, item.surface_index});
        item.sum_polygons = total.polygons;
        item.sum_dips = wrapped(total.dips);
        if (item.node_type == Node::OBJECT_MESH_STATIC)
            item.mesh_instances = wrapped(total.instances);
    }
}

} // namespace prof
