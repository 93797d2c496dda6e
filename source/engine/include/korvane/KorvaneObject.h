#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneNode.h>

#include <cstdint>
#include <string>

namespace Korvane {

// A node drawn through surfaces. Mesh objects take their surfaces, with their names, from their
// mesh file; grass and billboards have one, the dummy object none. Every surface starts with
// the defaults: enabled, visible from 0 to infinity, no fades or parents, intersection on,
// collision and physics intersection off, casting all shadows, lighting mode 0, no lightmap or
// custom texture, every mask 0xffffffff. Materials are kept as paths ("guid://..."). A surface
// index out of range is a soft assertion reading the default.
class Object : public Node
{
public:
    static bool convertible(Node *node) { return node && node->isObject(); }

    int getNumSurfaces() const { return getSurfaceCount(); }
    const char *getSurfaceName(int surface) const { return getSurfaceNameAt(surface); }
    // The index of the surface so named, or -1.
    int findSurface(const char *name) const;

    // The whole object, and one surface.
    using Node::isEnabled;
    using Node::setEnabled;
    bool isEnabled(int surface) const { return flag(surface, SURFACE_ENABLED); }
    void setEnabled(bool enabled, int surface) { setSurfaceValue(surface, SURFACE_ENABLED, enabled); }

    const char *getMaterialPath(int surface) const { return getSurfaceText(surface, SURFACE_MATERIAL); }
    // A path the file system knows becomes its GUID path.
    void setMaterialPath(const char *path, int surface);
    // The GUID of the material path; empty when the path names none.
    KGUID getMaterialGUID(int surface) const;
    void setMaterialGUID(const KGUID &guid, int surface);

    float getMinVisibleDistance(int surface) const { return real(surface, SURFACE_MIN_VISIBLE); }
    void setMinVisibleDistance(float distance, int surface) { setSurfaceValue(surface, SURFACE_MIN_VISIBLE, distance); }
    float getMaxVisibleDistance(int surface) const { return real(surface, SURFACE_MAX_VISIBLE); }
    void setMaxVisibleDistance(float distance, int surface) { setSurfaceValue(surface, SURFACE_MAX_VISIBLE, distance); }
    float getMinFadeDistance(int surface) const { return real(surface, SURFACE_MIN_FADE); }
    float getMaxFadeDistance(int surface) const { return real(surface, SURFACE_MAX_FADE); }
    int getMinParent(int surface) const { return integer(surface, SURFACE_MIN_PARENT); }
    int getMaxParent(int surface) const { return integer(surface, SURFACE_MAX_PARENT); }
    bool getIntersection(int surface) const { return flag(surface, SURFACE_INTERSECTION); }
    bool getCollision(int surface) const { return flag(surface, SURFACE_COLLISION); }
    bool getPhysicsIntersection(int surface) const { return flag(surface, SURFACE_PHYSICS_INTERSECTION); }
    bool getCastShadow(int surface) const { return flag(surface, SURFACE_CAST_SHADOW); }
    bool getCastWorldShadow(int surface) const { return flag(surface, SURFACE_CAST_WORLD_SHADOW); }
    void setCastWorldShadow(bool cast, int surface) { setSurfaceValue(surface, SURFACE_CAST_WORLD_SHADOW, cast); }
    bool getCastEnvProbeShadow(int surface) const { return flag(surface, SURFACE_CAST_ENV_PROBE_SHADOW); }
    int getLightingMode(int surface) const { return integer(surface, SURFACE_LIGHTING_MODE); }

    uint32_t getViewportMask(int surface) const { return mask(surface, SURFACE_VIEWPORT_MASK); }
    void setViewportMask(uint32_t mask, int surface) { setSurfaceValue(surface, SURFACE_VIEWPORT_MASK, mask); }
    uint32_t getShadowMask(int surface) const { return mask(surface, SURFACE_SHADOW_MASK); }
    void setShadowMask(uint32_t mask, int surface) { setSurfaceValue(surface, SURFACE_SHADOW_MASK, mask); }
    uint32_t getIntersectionMask(int surface) const { return mask(surface, SURFACE_INTERSECTION_MASK); }
    uint32_t getPhysicsIntersectionMask(int surface) const { return mask(surface, SURFACE_PHYSICS_INTERSECTION_MASK); }
    uint32_t getCollisionMask(int surface) const { return mask(surface, SURFACE_COLLISION_MASK); }
    uint32_t getSoundOcclusionMask(int surface) const { return mask(surface, SURFACE_SOUND_OCCLUSION_MASK); }

    // The surface's geometry: its triangles (0 without a mesh surface) and the box around it in
    // the object's space.
    int getNumTriangles(int surface) const { return getSurfaceTriangles(surface); }
    using Node::getBoundBox;
    Math::BoundBox getBoundBox(int surface) const;

    // What the last frame that drew the surface counted (Node::SurfaceStatistics).
    uint64_t getSurfaceStatFrame(int surface) const { return getSurfaceStatistics(surface).frame; }
    int getSurfaceStatDrawCalls(int surface) const { return getSurfaceStatistics(surface).draw_calls; }
    int getSurfaceStatDrawCountViewport(int surface) const { return getSurfaceStatistics(surface).viewport; }
    int getSurfaceStatDrawCountShadow(int surface) const { return getSurfaceStatistics(surface).shadow; }
    int getSurfaceStatDrawCountReflection(int surface) const { return getSurfaceStatistics(surface).reflection; }

protected:
    explicit Object(int type)
        : Node(type)
    {
    }

    // Settings kept as attributes of the node, so they are saved with the world; a missing or
    // malformed one reads `fallback`.
    float floatAttribute(const char *name, float fallback) const
    {
        getAttributeFloats(name, &fallback, 1);
        return fallback;
    }
    void setFloatAttribute(const char *name, float value) { setAttributeFloats(name, &value, 1); }
    Math::vec4 vec4Attribute(const char *name) const
    {
        Math::vec4 v;
        getAttributeFloats(name, &v.x, 4);
        return v;
    }
    void setVec4Attribute(const char *name, const Math::vec4 &v) { setAttributeFloats(name, &v.x, 4); }

    bool flag(int surface, SurfaceParam param) const { return getSurfaceValue(surface, param) != 0.0; }
    int integer(int surface, SurfaceParam param) const { return int(getSurfaceValue(surface, param)); }
    float real(int surface, SurfaceParam param) const { return float(getSurfaceValue(surface, param)); }
    uint32_t mask(int surface, SurfaceParam param) const { return uint32_t(getSurfaceValue(surface, param)); }
};

// An object drawing a mesh file (types 36 to 41).
class ObjectMesh : public Object
{
public:
    static bool convertible(Node *node)
    {
        return node && node->getType() >= OBJECT_MESH_STATIC && node->getType() <= OBJECT_MESH_SPLINE_CLUSTER;
    }

    // The mesh as the document names it ("guid://..."); a path the file system knows becomes its
    // GUID path. Setting it takes the new mesh's surfaces.
    const char *getMeshPath() const { return getMeshPathAt(); }
    void setMeshPath(const char *path) { setMeshPathAt(path); }

protected:
    explicit ObjectMesh(int type)
        : Object(type)
    {
    }
};

// A mesh object of the given type: a new one is added to the world as a root.
template <int Type>
class ObjectMeshKind : public NodeKind<Type, ObjectMesh>
{
public:
    template <typename T>
    static Ptr<T> createMesh(const char *mesh_path)
    {
        Ptr<T> node = Node::createInWorld<T>();
        node->setMeshPath(mesh_path);
        return node;
    }
};

class ObjectMeshStatic final : public ObjectMeshKind<Node::OBJECT_MESH_STATIC>
{
public:
    static Ptr<ObjectMeshStatic> create(const char *mesh_path) { return createMesh<ObjectMeshStatic>(mesh_path); }

    bool isLightmapEnabled(int surface) const { return flag(surface, SURFACE_LIGHTMAP); }
    bool isSurfaceCustomTextureEnabled(int surface) const { return flag(surface, SURFACE_CUSTOM_TEXTURE); }
    void setSurfaceCustomTextureEnabled(bool enabled, int surface)
    {
        setSurfaceValue(surface, SURFACE_CUSTOM_TEXTURE, enabled);
    }
    const char *getSurfaceCustomTexturePath(int surface) const
    {
        return getSurfaceText(surface, SURFACE_CUSTOM_TEXTURE_PATH);
    }
    void setSurfaceCustomTexturePath(const char *path, int surface)
    {
        setSurfaceText(surface, SURFACE_CUSTOM_TEXTURE_PATH, path);
    }

    // The mesh in main memory (empty when its file is missing or refused) and in video memory.
    Ptr<Mesh> getMeshCurrentRAM() const { return getMeshRAMAt(); }
    Ptr<MeshRender> getMeshCurrentVRAM() const { return getMeshVRAMAt(); }
};

class ObjectMeshCluster final : public ObjectMeshKind<Node::OBJECT_MESH_CLUSTER>
{
public:
    static Ptr<ObjectMeshCluster> create(const char *mesh_path) { return createMesh<ObjectMeshCluster>(mesh_path); }

    // The mesh in main memory (empty when its file is missing or refused) and in video memory.
    Ptr<Mesh> getMeshCurrentRAM() const { return getMeshRAMAt(); }
    Ptr<MeshRender> getMeshCurrentVRAM() const { return getMeshVRAMAt(); }
};

// Masks painted in the editor, as opposed to named mask files: an image and a mesh an object
// keeps in memory (the stand-in does not write them into the world file). The int argument of
// the setters is the engine's update flag, which the stand-in has no use for.
class PaintedMasks
{
public:
    // Fills `image` (`mesh`) with the painted mask; 0 when the object holds none.
    int getMaskImage(const Ptr<Image> &image) const;
    void setMaskImage(const Ptr<Image> &image, int);
    int getMaskMesh(const Ptr<Mesh> &mesh) const;
    void setMaskMesh(const Ptr<Mesh> &mesh, int);

private:
    Ptr<Image> mask_image_;
    Ptr<Mesh> mask_mesh_;
};

// Copies of its mesh scattered over an area. Its settings are the node's attributes ("step",
// "density", "scale_min", "scale_max", ...), each with its default when the document has none.
class ObjectMeshClutter final : public ObjectMeshKind<Node::OBJECT_MESH_CLUTTER>, public PaintedMasks
{
public:
    static Ptr<ObjectMeshClutter> create(const char *mesh_path) { return createMesh<ObjectMeshClutter>(mesh_path); }

    using Object::getIntersection;
    int getOrientation() const { return int(floatAttribute("orientation", 0.0f)); }
    bool getIntersection() const { return floatAttribute("intersection", 0.0f) != 0.0f; }
    const char *getMaskImageName() const { return getAttribute("mask_image"); }
    const char *getMaskMeshName() const { return getAttribute("mask_mesh"); }
    float getMaskMinValue() const { return floatAttribute("mask_min_value", 0.0f); }
    float getMaskMaxValue() const { return floatAttribute("mask_max_value", 1.0f); }
    bool getMaskFlipX() const { return floatAttribute("mask_flip_x", 0.0f) != 0.0f; }
    bool getMaskFlipY() const { return floatAttribute("mask_flip_y", 0.0f) != 0.0f; }
    bool getMaskInverse() const { return floatAttribute("mask_inverse", 0.0f) != 0.0f; }
    bool getCutoutInverse() const { return floatAttribute("cutout_inverse", 0.0f) != 0.0f; }
    uint32_t getCutoutIntersectionMask() const { return uint32_t(floatAttribute("cutout_intersection_mask", 1.0f)); }
    int getSeed() const { return int(floatAttribute("seed", 0.0f)); }
    float getSizeX() const { return floatAttribute("size_x", 10.0f); }
    float getSizeY() const { return floatAttribute("size_y", 10.0f); }
    float getStep() const { return floatAttribute("step", 2.0f); }
    float getDensity() const { return floatAttribute("density", 1.0f); }
    float getThreshold() const { return floatAttribute("threshold", 0.0f); }
    float getAngle() const { return floatAttribute("angle", 0.0f); }
    float getMinScaleMean() const { return floatAttribute("scale_min", 1.0f); }
    float getMinScaleSpread() const { return floatAttribute("scale_min_spread", 0.0f); }
    float getMaxScaleMean() const { return floatAttribute("scale_max", 1.0f); }
    float getMaxScaleSpread() const { return floatAttribute("scale_max_spread", 0.0f); }
    float getOffsetMean() const { return floatAttribute("offset", 0.0f); }
    float getOffsetSpread() const { return floatAttribute("offset_spread", 0.0f); }
    // Degrees about x, y and z.
    Math::vec4 getMeshesRotationMean() const { return vec4Attribute("rotation"); }
    Math::vec4 getMeshesRotationSpread() const { return vec4Attribute("rotation_spread"); }

    // The mesh in main memory (empty when its file is missing or refused) and in video memory.
    Ptr<Mesh> getMeshCurrentRAM() const { return getMeshRAMAt(); }
    Ptr<MeshRender> getMeshCurrentVRAM() const { return getMeshVRAMAt(); }
};

class ObjectMeshSkinned final : public ObjectMeshKind<Node::OBJECT_MESH_SKINNED>
{
public:
    static Ptr<ObjectMeshSkinned> create(const char *mesh_path) { return createMesh<ObjectMeshSkinned>(mesh_path); }
};

class ObjectMeshDynamic final : public ObjectMeshKind<Node::OBJECT_MESH_DYNAMIC>
{
public:
    static Ptr<ObjectMeshDynamic> create(const char *mesh_path) { return createMesh<ObjectMeshDynamic>(mesh_path); }

    // The name the mesh goes by (the "mesh_name" attribute).
    const char *getMeshName() const { return getAttribute("mesh_name"); }
    void setMeshName(const char *name) { setAttribute("mesh_name", name); }
};

class ObjectMeshSplineCluster final : public ObjectMeshKind<Node::OBJECT_MESH_SPLINE_CLUSTER>
{
public:
    static Ptr<ObjectMeshSplineCluster> create(const char *mesh_path)
    {
        return createMesh<ObjectMeshSplineCluster>(mesh_path);
    }
};

// An object with no surfaces.
class ObjectDummy final : public NodeKind<Node::OBJECT_DUMMY, Object>
{
public:
    static Ptr<ObjectDummy> create() { return createInWorld<ObjectDummy>(); }
};

// One surface.
// Its settings are the node's attributes, saved with the world. The varying ones are a mean
// and a spread of four components each.
class ObjectGrass final : public NodeKind<Node::OBJECT_GRASS, Object>, public PaintedMasks
{
public:
    static Ptr<ObjectGrass> create() { return createInWorld<ObjectGrass>(); }

    void setThinning(bool value) { setFloatAttribute("thinning", value); }
    bool getThinning() const { return floatAttribute("thinning", 1.0f) != 0.0f; }
    void setVariation(bool value) { setFloatAttribute("variation", value); }
    bool getVariation() const { return floatAttribute("variation", 0.0f) != 0.0f; }
    void setOrientation(int value) { setFloatAttribute("orientation", float(value)); }
    void setIntersection(bool value) { setFloatAttribute("intersection", value); }
    void setNumTextures(int value) { setFloatAttribute("num_textures", float(value)); }
    void setMaskImageName(const char *name, int) { setAttribute("mask_image", name); }
    void setMaskMeshName(const char *name, int) { setAttribute("mask_mesh", name); }
    void setMaskMinValue(float value) { setFloatAttribute("mask_min_value", value); }
    void setMaskMaxValue(float value) { setFloatAttribute("mask_max_value", value); }
    void setMaskFlipX(bool value) { setFloatAttribute("mask_flip_x", value); }
    void setMaskFlipY(bool value) { setFloatAttribute("mask_flip_y", value); }
    void setMaskInverse(bool value) { setFloatAttribute("mask_inverse", value); }
    void setCutoutInverse(bool value) { setFloatAttribute("cutout_inverse", value); }
    void setCutoutIntersectionMask(uint32_t mask) { setFloatAttribute("cutout_intersection_mask", float(mask)); }
    void setSeed(int value) { setFloatAttribute("seed", float(value)); }
    void setSizeX(float value) { setFloatAttribute("size_x", value); }
    void setSizeY(float value) { setFloatAttribute("size_y", value); }
    void setStep(float value) { setFloatAttribute("step", value); }
    float getStep() const { return floatAttribute("step", 1.0f); }
    void setSubdivision(int value) { setFloatAttribute("subdivision", float(value)); }
    int getSubdivision() const { return int(floatAttribute("subdivision", 1.0f)); }
    void setDensity(float value) { setFloatAttribute("density", value); }
    float getDensity() const { return floatAttribute("density", 1.0f); }
    void setThreshold(float value) { setFloatAttribute("threshold", value); }
    void setAngle(float value) { setFloatAttribute("angle", value); }
    // The varying settings by name: "min_bend", "max_bend", "min_height", "max_height",
    // "aspect", "offset", "rotation".
    void setMeanSpread(const char *name, const Math::vec4 &mean, const Math::vec4 &spread)
    {
        setVec4Attribute((std::string(name) + "_mean").c_str(), mean);
        setVec4Attribute((std::string(name) + "_spread").c_str(), spread);
    }
    Math::vec4 getMean(const char *name) const { return vec4Attribute((std::string(name) + "_mean").c_str()); }
    Math::vec4 getSpread(const char *name) const { return vec4Attribute((std::string(name) + "_spread").c_str()); }
};

// One surface, drawing quads that face the camera; they are saved with the world.
class ObjectBillboards final : public NodeKind<Node::OBJECT_BILLBOARDS, Object>
{
public:
    static Ptr<ObjectBillboards> create() { return createInWorld<ObjectBillboards>(); }

    // A billboard of that size at the object's origin; its index.
    int addBillboard(float width, float height)
    {
        const int index = getNumBillboards();
        setFloatAttribute("num_billboards", float(index + 1));
        setVec4Attribute(("billboard_" + std::to_string(index)).c_str(), {width, height, 0.0f, 0.0f});
        return index;
    }
    int getNumBillboards() const { return int(floatAttribute("num_billboards", 0.0f)); }
    float getWidth(int index) const { return vec4Attribute(("billboard_" + std::to_string(index)).c_str()).x; }
    float getHeight(int index) const { return vec4Attribute(("billboard_" + std::to_string(index)).c_str()).y; }
};

} // namespace Korvane
