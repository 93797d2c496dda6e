#pragma once

#include "Mode.h"
#include "SurfaceItem.h"

#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QString>

#include <cstdint>

namespace as {
class AssetManager;
}

namespace prof {

// Turns the loaded world into the rows of the surfaces tab: one record per surface of every
// mesh object (static, cluster, clutter, skinned, dynamic, spline cluster) and one per decal
// mesh, of the roots shown in the editor and everything below them, references included. In
// the viewport mode only what the engine drew in its current frame is listed; six mask filters
// may leave surfaces out. Every value is asked of the engine at collection time; nothing engine
// side is kept from one collection to the next. GUI thread only.
class ItemCreator
{
public:
    // The mask filters, in the order the filter menu lists them.
    enum Masks : size_t
    {
        Viewport = 0,
        Shadow,
        Intersection,
        PhysicsIntersection,
        Collision,
        SoundOcclusion,
        SIZE,
    };

    // What the file system says about one mesh path.
    struct MeshInfo
    {
        Korvane::KGUID guid;
        // Absolute.
        Korvane::String path;
        int64_t size = 0;
    };

    explicit ItemCreator(as::AssetManager *asset_manager);

    // Takes effect at the next collection.
    void setMode(Mode mode);
    // Which filters are on and their masks: six entries each (anything else is a broken caller).
    void setMasks(const Korvane::Vector<bool> &enabled, const Korvane::Vector<uint> &masks);

    // Rebuilds the rows from the current world.
    void collect();
    const Korvane::Vector<SurfaceItem> &items() const { return items_; }
    // Hands the rows over; none are left until the next collection.
    Korvane::Vector<SurfaceItem> takeItems();

    // Gives every row the totals of the rows sharing its mesh file and surface index: polygons x
    // draws and dips; static mesh rows also their viewport draws. 32-bit totals wrap.
    static void computeSums(Korvane::Vector<SurfaceItem> &items);

    // How many mesh paths the last collection asked the file system about.
    int fileSystemQueries() const { return file_system_queries_; }

private:
    void addNode(const Korvane::Ptr<Korvane::Node> &node);
    template <typename T>
    void addMeshSurfaces(const Korvane::Ptr<T> &object);
    template <typename T>
    void fillSurfaceItem(SurfaceItem &item, const Korvane::Ptr<T> &object, int surface);
    template <typename T>
    void addMemory(SurfaceItem &item, const Korvane::Ptr<T> &object);
    void addDecal(const Korvane::Ptr<Korvane::DecalMesh> &decal);

    bool isMaskedOut(const Korvane::Object &object, int surface) const;
    bool isMaskedOut(const Korvane::DecalMesh &decal) const;
    // The cache entry of a path (null counts as ""); valid until the next call.
    const MeshInfo &meshInfo(const char *path);
    QString meshName(const MeshInfo &info) const;
    bool wasDrawn(uint64_t stat_frame) const;

    as::AssetManager *asset_manager_;
    Korvane::HashMap<Korvane::String, MeshInfo> mesh_infos_;
    Korvane::Vector<SurfaceItem> items_;
    Korvane::Vector<bool> enabled_;
    Korvane::Vector<uint> masks_;
    Mode mode_ = Mode::Viewport;
    // The engine frame the collection under way compares with.
    uint64_t frame_ = 0;
    int file_system_queries_ = 0;
};

} // namespace prof
