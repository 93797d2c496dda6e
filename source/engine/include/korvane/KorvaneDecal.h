#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneNode.h>

#include <cstdint>

namespace Korvane {

// A node projecting one material onto what lies below it (types 32 to 34). Its values are
// those of an object's surface, kept as surface 0 of its document, with the same defaults.
class Decal : public Node
{
public:
    static bool convertible(Node *node) { return node && node->isDecal(); }

    const char *getMaterialPath() const { return getSurfaceText(0, SURFACE_MATERIAL); }
    // A path the file system knows becomes its GUID path.
    void setMaterialPath(const char *path);
    // The GUID of the material path; empty when the path names none.
    KGUID getMaterialGUID() const;

    float getMinVisibleDistance() const { return float(getSurfaceValue(0, SURFACE_MIN_VISIBLE)); }
    float getMaxVisibleDistance() const { return float(getSurfaceValue(0, SURFACE_MAX_VISIBLE)); }
    float getMinFadeDistance() const { return float(getSurfaceValue(0, SURFACE_MIN_FADE)); }
    float getMaxFadeDistance() const { return float(getSurfaceValue(0, SURFACE_MAX_FADE)); }
    uint32_t getViewportMask() const { return uint32_t(getSurfaceValue(0, SURFACE_VIEWPORT_MASK)); }
    void setViewportMask(uint32_t mask) { setSurfaceValue(0, SURFACE_VIEWPORT_MASK, mask); }

protected:
    explicit Decal(int type)
        : Node(type)
    {
    }
};

class DecalMesh final : public NodeKind<Node::DECAL_MESH, Decal>
{
public:
    static Ptr<DecalMesh> create(const char *mesh_path)
    {
        Ptr<DecalMesh> decal = createInWorld<DecalMesh>();
        decal->setMeshPath(mesh_path);
        return decal;
    }

    // The mesh as the document names it ("guid://..."); a path the file system knows becomes its
    // GUID path.
    const char *getMeshPath() const { return getMeshPathAt(); }
    void setMeshPath(const char *path) { setMeshPathAt(path); }

    // The mesh in main memory (empty without a file that loaded) and in video memory. The decal
    // draws the mesh's first surface.
    Ptr<Mesh> getMeshCurrentRAM() const { return getMeshRAMAt(); }
    Ptr<MeshRender> getMeshCurrentVRAM() const { return getMeshVRAMAt(); }

    // What the last frame that drew the decal counted (Node::SurfaceStatistics).
    uint64_t getStatFrame() const { return getSurfaceStatistics(0).frame; }
    int getStatDrawCalls() const { return getSurfaceStatistics(0).draw_calls; }
    int getStatDrawCountViewport() const { return getSurfaceStatistics(0).viewport; }
    int getStatDrawCountShadow() const { return getSurfaceStatistics(0).shadow; }
    int getStatDrawCountReflection() const { return getSurfaceStatistics(0).reflection; }
};

class DecalProj final : public NodeKind<Node::DECAL_PROJ, Decal>
{
public:
    static Ptr<DecalProj> create() { return createInWorld<DecalProj>(); }
};

class DecalOrtho final : public NodeKind<Node::DECAL_ORTHO, Decal>
{
public:
    static Ptr<DecalOrtho> create() { return createInWorld<DecalOrtho>(); }
};

} // namespace Korvane
