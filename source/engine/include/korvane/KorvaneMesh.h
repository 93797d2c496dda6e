#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

#include <cstdint>
#include <vector>

namespace Korvane {

namespace detail {

struct MeshFile;

// One surface of a mesh file as the renderer reads it.
struct MeshSurface
{
    String name;
    // Drawn when the surface has no material.
    Math::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Three floats per vertex each; two per vertex for the texture coordinates.
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> uvs;
    std::vector<uint32_t> indices;
    // Local bounds; invalid for a surface without vertices.
    Math::BoundBox box;
    // The sphere around the box.
    Math::BoundSphere sphere;
    // -1: the index count gives the triangles.
    int64_t triangles = -1;

    int getNumVertices() const { return int(positions.size() / 3); }
};

} // namespace detail

// A mesh as the renderer holds it in video memory. It is uploaded when a frame first draws one
// of its surfaces; until then it takes no video memory.
class MeshRender : public APIInterface
{
public:
    // Bytes: the file's `vram`, else, once a frame drew the mesh, the same sum as the main-memory
    // mesh; 0 before.
    uint64_t getVideoMemoryUsage() const;
    bool isUploaded() const { return uploaded_; }

private:
    friend struct detail::MeshFile;
    friend class Mesh;

    MeshRender() = default;

    int64_t vram_ = -1;
    uint64_t geometry_bytes_ = 0;
    bool uploaded_ = false;
};

// The geometry of a mesh file in main memory: its surfaces in file order, each with its vertex
// positions, normals and texture coordinates, its triangle indices, its colour and the box
// around its vertices.
//
//     <mesh version="2.19.0.3" ram="..." vram="...">            (ram and vram: byte counts)
//         <surface name="trunk" triangles="..." color="r g b a">
//             <box min="-0.2 0 -0.2" max="0.2 2 0.2"/>
//         </surface>
//         <surface name="decal">
//             <vertices>x y z ...</vertices><indices>0 1 2 ...</indices>
//             <normals>x y z ...</normals><uvs>u v ...</uvs>
//         </surface>
//     </mesh>
//
// A `box` surface has 24 vertices (four per face, with the face's normal) and 36 indices.
// Normals are optional (else smoothed from the faces), so are uvs (else 0) and the colour
// (white). The optional `ram`, `vram` and `triangles` attributes stand for what a real mesh
// would report (profiling fixtures set them). A file is read once and shared by every node that
// uses it; nodes only read it.
class Mesh : public APIInterface
{
public:
    // A mesh without surfaces, to be filled (with a clutter's painted mask, say).
    static Ptr<Mesh> create();
    // Becomes a copy of `src`'s surfaces; its video-memory side starts anew, not uploaded.
    void assignFrom(const Ptr<Mesh> &src);

    int getNumSurfaces() const { return int(surfaces_.size()); }
    // "" for an index out of range (as for every per-surface query: a soft assertion and the
    // empty answer).
    const char *getSurfaceName(int surface) const;
    int getNumVertex(int surface) const;
    // The number of triangle indices; one that is no multiple of 3 is kept as the file gives it.
    int getNumCIndices(int surface) const;
    // The index count / 3, or the file's `triangles`.
    int getNumTriangles(int surface) const;
    Math::vec3 getVertex(int num, int surface) const;
    int getCIndex(int num, int surface) const;
    // The box around the surface's vertices; invalid for a surface without any.
    const Math::BoundBox &getBoundBox(int surface) const;
    // The box around every surface.
    Math::BoundBox getBoundBox() const;
    // The sphere around the surface's box.
    const Math::BoundSphere &getBoundSphere(int surface) const;

    // Bytes: the file's `ram`, else the sum over the surfaces of vertices x 32 + indices x 4.
    uint64_t getMemoryUsage() const;
    // The video-memory side of this mesh.
    Ptr<MeshRender> getMeshRender() const;

private:
    friend struct detail::MeshFile;

    Mesh() = default;

    const detail::MeshSurface *surface(int index) const;
    uint64_t geometryBytes() const;

    std::vector<detail::MeshSurface> surfaces_;
    int64_t ram_ = -1;
    Ptr<MeshRender> render_;
};

} // namespace Korvane
