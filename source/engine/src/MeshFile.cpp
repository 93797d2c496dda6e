/*
 * Reads mesh files into shared, read-only MeshGeometry objects and caches them by absolute path.
 * loadMeshGeometry checks the cache against the file's modification time and size, and calls
 * parseMesh only on a miss. parseMesh loads the XML document and hands each "surface" child to
 * readSurface. readSurface either builds a box through readBox or reads explicit vertex, index,
 * normal and uv lists. When normals or uvs are missing it fills them in, then checks the positions
 * and computes the bounds. The cache mutex guards only the lookup and the store, so parsing runs
 * unlocked.
 */
#include "MeshFile.h"

#include "NumberText.h"

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneXml.h>

#include <QDateTime>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace Korvane::detail {

namespace {

// The file's modification time and size at the moment it was parsed. A later load reuses the
// geometry only while both still match. Geometry is held through shared_ptr, so replacing an entry
// leaves meshes that callers already hold valid.
struct CachedMesh
{
    QDateTime modified;
    qint64 size = 0;
    std::shared_ptr<const MeshGeometry> geometry;
};

// One process-wide map from absolute file path to cached mesh. Every read and write of the map
// holds the mutex.
struct MeshCache
{
    std::mutex mutex;
    std::map<std::string, CachedMesh> meshes;
};

MeshCache &cache()
{
    // A function-local static is initialised once, even when the first calls come from several
    // threads at the same time.
    static MeshCache *instance = new MeshCache; // never destroyed, like the other services
    return *instance;
}

// One face of a box: its outward normal and two axes whose cross product is that normal, so
// the corners run counter-clockwise seen from outside.
struct BoxFace
{
    float n[3];
    float u[3];
    float v[3];
};

// For every face, n ± u ± v has each component at -1 or +1, because the three are distinct unit
// axes. Each component then selects the min or max corner along that axis.
constexpr BoxFace BoxFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

// Refused unless both "min" and "max" hold exactly three numbers. It appends 24 vertices (four per
// face) and 36 indices, offset past the vertices already in the surface. Each face has its own
// four vertices, so the normals stay flat and the edges hard.
bool readBox(const Xml &box, MeshSurface &surface)
{
    std::vector<float> lo, hi;
    if (!parseNumberList(box.getArg("min"), lo) || !parseNumberList(box.getArg("max"), hi) || lo.size() != 3 ||
        hi.size() != 3)
        return false;
    // The four corners run counter-clockwise in the face's u, v plane: (-1,-1), (1,-1), (1,1),
    // (-1,1).
    const float corner_u[4] = {-1, 1, 1, -1};
    const float corner_v[4] = {-1, -1, 1, 1};
    for (const BoxFace &face : BoxFaces) {
        // Positions hold three floats per vertex, so this is the index of the face's first new
        // vertex.
        const uint32_t first = uint32_t(surface.positions.size() / 3);
        for (int corner = 0; corner < 4; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                // -1 picks the minimum along the axis, +1 the maximum.
                const float side = face.n[axis] + face.u[axis] * corner_u[corner] + face.v[axis] * corner_v[corner];
                surface.positions.push_back(side < 0.0f ? lo[size_t(axis)] : hi[size_t(axis)]);
                surface.normals.push_back(face.n[axis]);
            }
            // Maps -1..1 to 0..1, so each face's texture spans the whole of uv space.
            surface.uvs.push_back(corner_u[corner] * 0.5f + 0.5f);
            surface.uvs.push_back(corner_v[corner] * 0.5f + 0.5f);
        }
        // Two triangles, 0-1-2 and 0-2-3, share the diagonal 0-2 and keep the same winding.
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
            surface.indices.push_back(first + index);
    }
    return true;
}

// Normals of vertices that the file gives none: the sum of the faces around each vertex.
void smoothNormals(MeshSurface &surface)
{
    // One zeroed triple for each position triple. Every index has already been checked against the
    // vertex count before this runs.
    surface.normals.assign(surface.positions.size(), 0.0f);
    const float *p = surface.positions.data();
    // Indices are read as whole triangles; one or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
        const uint32_t a = surface.indices[i], b = surface.indices[i + 1], c = surface.indices[i + 2];
        const Math::dvec3 pa{p[a * 3], p[a * 3 + 1], p[a * 3 + 2]};
        const Math::dvec3 pb{p[b * 3], p[b * 3 + 1], p[b * 3 + 2]};
        const Math::dvec3 pc{p[c * 3], p[c * 3 + 1], p[c * 3 + 2]};
        // This cross product is not normalised: its length is twice the triangle's area, so larger
        // triangles weigh more in the sum. It is computed in double and added to all three
        // corners.
        const Math::dvec3 n = Math::cross(pb - pa, pc - pa);
        for (uint32_t v : {a, b, c}) {
            surface.normals[v * 3] += float(n.x);
            surface.normals[v * 3 + 1] += float(n.y);
            surface.normals[v * 3 + 2] += float(n.z);
        }
    }
    // Normalises each summed normal back to unit length.
    for (size_t v = 0; v < surface.normals.size(); v += 3) {
        const Math::dvec3 n =
            Math::normalize({surface.normals[v], surface.normals[v + 1], surface.normals[v + 2]});
        surface.normals[v] = float(n.x);
        surface.normals[v + 1] = float(n.y);
        surface.normals[v + 2] = float(n.z);
    }
}

// Fills the surface from its element; `error` says what is wrong otherwise.
bool readSurface(const Xml &element, MeshSurface &surface, const char *&error)
{
    surface.name = element.getArg("name");
    std::vector<float> color;
    // The colour is optional, but when present it must be exactly four numbers (r, g, b, a).
    if (element.isArg("color")) {
        if (!parseNumberList(element.getArg("color"), color) || color.size() != 4) {
            error = "a colour is not four numbers";
            return false;
        }
        surface.color = {color[0], color[1], color[2], color[3]};
    }
    // A box takes precedence over explicit vertices. A surface with neither is accepted with no
    // geometry, and its bounds stay as default-constructed.
    if (const Ptr<Xml> box = element.getChild("box")) {
        if (!readBox(*box.get(), surface)) {
            error = "a box is not two corners of three numbers";
            return false;
        }
    } else if (const Ptr<Xml> vertices = element.getChild("vertices")) {
        const Ptr<Xml> indices = element.getChild("indices");
        const Ptr<Xml> normals = element.getChild("normals");
        const Ptr<Xml> uvs = element.getChild("uvs");
        // Positions must come in whole triples. Indices are parsed as uint32_t, so text such as
        // "-1" fails to read rather than wrapping.
        if (!parseNumberList(vertices->getData(), surface.positions) || surface.positions.size() % 3 != 0 ||
            (indices && !parseNumberList(indices->getData(), surface.indices)) ||
            (normals && !parseNumberList(normals->getData(), surface.normals)) ||
            (uvs && !parseNumberList(uvs->getData(), surface.uvs))) {
            error = "a number list cannot be read";
            return false;
        }
        const size_t count = surface.positions.size() / 3;
        // Example: 4 vertices (12 position floats) need exactly 12 normal floats and 8 uv floats.
        if ((normals && surface.normals.size() != count * 3) || (uvs && surface.uvs.size() != count * 2)) {
            error = "the normals or uvs do not match the vertices";
            return false;
        }
        // This check must come before smoothNormals, which indexes positions through these
        // indices.
        for (uint32_t index : surface.indices) {
            if (index >= count) {
                error = "an index is out of range";
                return false;
            }
        }
        // Normals are computed only when the file gives none. Missing uvs become zeros, so the
        // renderer always sees one uv pair per vertex.
        if (!normals)
            smoothNormals(surface);
        if (!uvs)
            surface.uvs.assign(count * 2, 0.0f);
    }
    // The number parser accepts "inf" and "nan", so box corners and vertex lists are both checked
    // here.
    for (float value : surface.positions) {
        if (!std::isfinite(value)) {
            error = "a vertex is not finite";
            return false;
        }
    }
    // The bounds are built from every vertex position, so they cover vertices that no index uses.
    for (size_t i = 0; i + 2 < surface.positions.size(); i += 3)
        surface.box.expand({surface.positions[i], surface.positions[i + 1], surface.positions[i + 2]});
    return true;
}

// Returns null when the document cannot be loaded, when its root element is not "mesh", or when
// any surface is refused. Children other than "surface" are skipped. A mesh with no surfaces still
// returns an empty geometry.
std::shared_ptr<const MeshGeometry> parseMesh(const char *path)
{
    const Ptr<Xml> document = Xml::create();
    if (!document->load(path))
        return nullptr;
    if (std::strcmp(document->getName(), "mesh") != 0) {
        Log::error("Mesh: \"%s\" is not a mesh file\n", path);
        return nullptr;
    }
    // Logs name the file as people know it, not by its GUID.
    const StringStack<256> virtual_path = FileSystem::getVirtualPath(path);
    // Falls back to the raw path when it has no virtual form.
    const char *name = virtual_path.empty() ? path : virtual_path.get();
    auto geometry = std::make_shared<MeshGeometry>();
    for (int i = 0; i < document->getNumChildren(); ++i) {
        const Ptr<Xml> child = document->getChild(i);
        if (std::strcmp(child->getName(), "surface") != 0)
            continue;
        // Each surface is filled in place. If one surface fails, the whole mesh is discarded.
        geometry->surfaces.emplace_back();
        const char *error = "";
        if (!readSurface(*child.get(), geometry->surfaces.back(), error)) {
            // `i` counts all children of the root, not only surfaces, so it is the element's
            // position in the document.
            Log::error("Mesh: \"%s\" is refused: %s in surface %d\n", name, error, i);
            return nullptr;
        }
    }
    return geometry;
}

} // namespace

// A null or empty path gives null. A failed parse is not cached, so the next call tries the file
// again.
std::shared_ptr<const MeshGeometry> loadMeshGeometry(const char *path)
{
    if (!path || !*path)
        return nullptr;
    const QFileInfo info(QString::fromUtf8(FileSystem::getAbsolutePath(path).get()));
    // Keyed by the absolute path, so different path spellings that resolve to the same file share
    // one entry.
    const std::string key = info.absoluteFilePath().toStdString();
    MeshCache &meshes = cache();
    {
        std::lock_guard<std::mutex> lock(meshes.mutex);
        const auto found = meshes.meshes.find(key);
        // A file edited without any change to its modification time or size would still hit this
        // entry.
        if (found != meshes.meshes.end() && found->second.modified == info.lastModified() &&
            found->second.size == info.size())
            return found->second.geometry;
    }
    // Parsing happens outside the lock, so slow reads do not block lookups of other meshes. Two
    // threads may parse the same file at once; the later store wins.
    std::shared_ptr<const MeshGeometry> geometry = parseMesh(path);
    if (geometry) {
        std::lock_guard<std::mutex> lock(meshes.mutex);
        // The stamp stored is the one QFileInfo read before parsing. A file that changed during
        // the parse therefore mismatches on the next call and is read again.
        meshes.meshes[key] = CachedMesh{info.lastModified(), info.size(), geometry};
    }
    return geometry;
}

} // namespace Korvane::detail
