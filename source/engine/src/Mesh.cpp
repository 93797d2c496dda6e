// Mesh files: reading their geometry once per file, and what meshes report about it.

#include "MeshFile.h"

#include "NumberText.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneXml.h>

#include <QDateTime>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace Korvane {

using detail::MeshSurface;

namespace {

// Returned by reference for a bad surface index, so they must outlive every call.
const Math::BoundBox EmptyBox;
const Math::BoundSphere EmptySphere;

// The bytes one vertex (position, normal, texture coordinates) and one index take.
constexpr uint64_t VertexBytes = 32;
// geometryBytes estimates from these; a box surface's 24 vertices and 36 indices come to 768 + 144
// = 912 bytes.
constexpr uint64_t IndexBytes = 4;

// The whole text must be one decimal integer from 0 to limit; empty text, trailing characters as
// in "12x", a negative number or one above limit fail and leave value untouched.
bool parseCount(const char *text, int64_t limit, int64_t &value)
{
    const char *end = text + std::strlen(text);
    int64_t parsed = -1;
    const std::from_chars_result result = std::from_chars(text, end, parsed);
    if (!*text || result.ec != std::errc() || result.ptr != end || parsed < 0 || parsed > limit)
        return false;
    value = parsed;
    return true;
}

// Rejects NaN and infinities so they cannot reach bounds or normals.
bool allFinite(const std::vector<float> &values)
{
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// Exactly `count` finite numbers.
bool parseFloats(const char *text, size_t count, std::vector<float> &values)
{
    return detail::parseNumberList(text, values) && values.size() == count && allFinite(values);
}

// One face of a box: its outward normal and two axes whose cross product is that normal, so
// the corners run counter-clockwise seen from outside. The texture's v axis runs up the four
// sides (along +Z, the world's up) and u around them, so a texture stands upright on every
// side; the top and bottom take u along +X.
struct BoxFace
{
    float n[3];
    float u[3];
    float v[3];
};

// For the +X face u x v = (0, 1, 0) x (0, 0, 1) = (1, 0, 0), its normal; each face keeps this
// rule.
constexpr BoxFace BoxFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
};

// The 24 vertices (four per face, with the face's normal) and 36 indices of a box.
void makeBox(const std::vector<float> &lo, const std::vector<float> &hi, MeshSurface &surface)
{
    // Corners in the order (-1, -1), (1, -1), (1, 1), (-1, 1), counter-clockwise in the face's u,
    // v plane.
    const float corner_u[4] = {-1, 1, 1, -1};
    const float corner_v[4] = {-1, -1, 1, 1};
    for (const BoxFace &face : BoxFaces) {
        // Indices are offset by the vertices already in the surface.
        const uint32_t first = uint32_t(surface.getNumVertices());
        for (int corner = 0; corner < 4; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                // -1 picks the minimum along the axis, +1 the maximum.
                const float side = face.n[axis] + face.u[axis] * corner_u[corner] + face.v[axis] * corner_v[corner];
                // n, u and v each cover a different axis, so side is always -1 or +1; e.g. the +X
                // face's first corner is (hi.x, lo.y, lo.z).
                surface.positions.push_back(side < 0.0f ? lo[size_t(axis)] : hi[size_t(axis)]);
                surface.normals.push_back(face.n[axis]);
            }
            // Maps corner -1 to 0 and +1 to 1, so each face spans the whole texture.
            surface.uvs.push_back(corner_u[corner] * 0.5f + 0.5f);
            surface.uvs.push_back(corner_v[corner] * 0.5f + 0.5f);
        }
        // Two triangles, 0 1 2 and 0 2 3, that keep the corners' winding.
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
            surface.indices.push_back(first + index);
    }
}

// Normals of vertices that the file gives none: the sum of the faces around each vertex.
void smoothNormals(MeshSurface &surface)
{
    // Starts from zero so each triangle can add to the vertices it touches.
    surface.normals.assign(surface.positions.size(), 0.0f);
    const float *p = surface.positions.data();
    // Indices past the last whole triangle are ignored.
    for (size_t i = 0; i + 2 < surface.indices.size(); i += 3) {
        const uint32_t a = surface.indices[i], b = surface.indices[i + 1], c = surface.indices[i + 2];
        const Math::dvec3 pa{p[a * 3], p[a * 3 + 1], p[a * 3 + 2]};
        const Math::dvec3 pb{p[b * 3], p[b * 3 + 1], p[b * 3 + 2]};
        const Math::dvec3 pc{p[c * 3], p[c * 3 + 1], p[c * 3 + 2]};
        // Left unnormalized, so larger triangles weigh more in the sum.
        const Math::dvec3 n = Math::cross(pb - pa, pc - pa);
        for (uint32_t v : {a, b, c}) {
            surface.normals[v * 3] += float(n.x);
            surface.normals[v * 3 + 1] += float(n.y);
            surface.normals[v * 3 + 2] += float(n.z);
        }
    }
    // A vertex in no triangle keeps a zero sum, which normalize turns into a default vector; with
    // no indices at all that is every vertex.
    for (size_t v = 0; v < surface.normals.size(); v += 3) {
        const Math::dvec3 n = Math::normalize({surface.normals[v], surface.normals[v + 1], surface.normals[v + 2]});
        surface.normals[v] = float(n.x);
        surface.normals[v + 1] = float(n.y);
        surface.normals[v + 2] = float(n.z);
    }
}

} // namespace

// Every accessor below goes through this; a bad index soft-asserts and yields nullptr, which they
// turn into an empty value.
const MeshSurface *Mesh::surface(int index) const
{
    SOFT_ASSERT_RETURN(index >= 0 && index < getNumSurfaces(), nullptr);
    return &surfaces_[size_t(index)];
}

const char *Mesh::getSurfaceName(int surface) const
{
    const MeshSurface *s = this->surface(surface);
    return s ? s->name.get() : "";
}

int Mesh::getNumVertex(int surface) const
{
    const MeshSurface *s = this->surface(surface);
    return s ? s->getNumVertices() : 0;
}

int Mesh::getNumCIndices(int surface) const
{
    const MeshSurface *s = this->surface(surface);
    return s ? int(s->indices.size()) : 0;
}

int Mesh::getNumTriangles(int surface) const
{
    const MeshSurface *s = this->surface(surface);
    if (!s)
        return 0;
    // A triangles count read from the file, when zero or more, is reported instead of the index
    // count over three.
    return s->triangles >= 0 ? int(s->triangles) : int(s->indices.size() / 3);
}

Math::vec3 Mesh::getVertex(int num, int surface) const
{
    const MeshSurface *s = this->surface(surface);
    SOFT_ASSERT_RETURN(s && num >= 0 && num < s->getNumVertices(), Math::vec3());
    // Positions are flat x y z floats, three per vertex.
    const float *p = &s->positions[size_t(num) * 3];
    return {p[0], p[1], p[2]};
}

int Mesh::getCIndex(int num, int surface) const
{
    const MeshSurface *s = this->surface(surface);
    SOFT_ASSERT_RETURN(s && num >= 0 && num < int(s->indices.size()), 0);
    return int(s->indices[size_t(num)]);
}

const Math::BoundBox &Mesh::getBoundBox(int surface) const
{
    const MeshSurface *s = this->surface(surface);
    return s ? s->box : EmptyBox;
}

const Math::BoundSphere &Mesh::getBoundSphere(int surface) const
{
    const MeshSurface *s = this->surface(surface);
    return s ? s->sphere : EmptySphere;
}

// The union of the surfaces' boxes; with no surfaces, or none with geometry, it stays invalid.
Math::BoundBox Mesh::getBoundBox() const
{
    Math::BoundBox box;
    for (const MeshSurface &s : surfaces_)
        box.expand(s.box);
    return box;
}

uint64_t Mesh::geometryBytes() const
{
    uint64_t bytes = 0;
    for (const MeshSurface &s : surfaces_)
        bytes += uint64_t(s.getNumVertices()) * VertexBytes + s.indices.size() * IndexBytes;
    return bytes;
}

// A mesh from create has a MeshRender but no surfaces.
Ptr<Mesh> Mesh::create()
{
    Ptr<Mesh> mesh(new Mesh);
    mesh->render_ = Ptr<MeshRender>(new MeshRender);
    return mesh;
}

// Self-assignment and a null source do nothing. The render is rebuilt rather than shared, keeping
// only the source's vram figure, and its geometry size is recomputed from the copied surfaces.
void Mesh::assignFrom(const Ptr<Mesh> &src)
{
    if (!src || src.raw() == this)
        return;
    surfaces_ = src->surfaces_;
    ram_ = src->ram_;
    render_ = Ptr<MeshRender>(new MeshRender);
    render_->vram_ = src->render_ ? src->render_->vram_ : -1;
    render_->geometry_bytes_ = geometryBytes();
}

uint64_t Mesh::getMemoryUsage() const
{
    // A ram figure from the file overrides the estimate from geometry.
    return ram_ >= 0 ? uint64_t(ram_) : geometryBytes();
}

Ptr<MeshRender> Mesh::getMeshRender() const
{
    return render_;
}

uint64_t MeshRender::getVideoMemoryUsage() const
{
    // A vram figure from the file overrides; otherwise geometry counts only once uploaded_ is set.
    if (vram_ >= 0)
        return uint64_t(vram_);
    return uploaded_ ? geometry_bytes_ : 0;
}

namespace detail {

namespace {

// An attribute standing for a figure the engine would report; one that is no count is ignored
// with a warning.
void readCount(const char *path, const Xml &element, const char *name, int64_t limit, int64_t &value)
{
    // An absent attribute leaves value as it was.
    if (!element.isArg(name))
        return;
    if (!parseCount(element.getArg(name), limit, value)) {
        Log::warning("Mesh: \"%s\": the %s \"%s\" is no count; it is ignored\n", path, name, element.getArg(name));
    }
}

// One surface element of a file, or why the file is refused.
class MeshReader
{
public:
    // Writes into surface, which the caller owns and must keep alive while reading.
    MeshReader(const char *path, MeshSurface &surface)
        : path_(path)
        , surface_(surface)
    {
    }

    // A box child wins over vertices; a surface with neither has no geometry and keeps an invalid
    // box. Bounds are taken after the geometry is built, and the sphere is the box's centre and
    // radius.
    bool readSurface(const Xml &element, String &error)
    {
        surface_.name = element.getArg("name");
        readCount(path_, element, "triangles", INT32_MAX, surface_.triangles);
        if (element.isArg("color") && !readColor(element.getArg("color"), error))
            return false;
        if (const Ptr<Xml> box = element.getChild("box")) {
            if (!readBox(*box.get(), error))
                return false;
        } else if (const Ptr<Xml> vertices = element.getChild("vertices")) {
            if (!readGeometry(element, vertices->getData(), error))
                return false;
        }
        const std::vector<float> &p = surface_.positions;
        for (size_t i = 0; i + 2 < p.size(); i += 3)
            surface_.box.expand(Math::dvec3{p[i], p[i + 1], p[i + 2]});
        surface_.sphere = {surface_.box.getCenter(), surface_.box.getRadius()};
        return true;
    }

private:
    // Always false, so a check can return fail(...) directly.
    bool fail(String &error, const char *what) const
    {
        error = String::format("%s of surface \"%s\"", what, surface_.name.get());
        return false;
    }

    bool readColor(const char *text, String &error)
    {
        std::vector<float> color;
        if (!parseFloats(text, 4, color))
            return fail(error, "the colour is not four numbers");
        surface_.color = {color[0], color[1], color[2], color[3]};
        return true;
    }

    bool readBox(const Xml &box, String &error)
    {
        std::vector<float> lo, hi;
        // Both corners need exactly three finite numbers, so makeBox can index lo and hi by axis.
        if (!parseFloats(box.getArg("min"), 3, lo) || !parseFloats(box.getArg("max"), 3, hi))
            return fail(error, "the box is not two points");
        makeBox(lo, hi, surface_);
        return true;
    }

    // Vertices with their optional indices, normals and uvs.
    bool readGeometry(const Xml &element, const char *vertices, String &error)
    {
        if (!detail::parseNumberList(vertices, surface_.positions) || surface_.positions.size() % 3 != 0 ||
            !allFinite(surface_.positions))
            return fail(error, "the vertices are not finite x y z triples");
        const size_t count = surface_.positions.size() / 3;
        if (const Ptr<Xml> indices = element.getChild("indices")) {
            // Indices are checked against the vertex count so smoothNormals never reads past
            // positions.
            if (!detail::parseNumberList(indices->getData(), surface_.indices))
                return fail(error, "an index is no vertex number");
            for (uint32_t index : surface_.indices)
                if (index >= count)
                    return fail(error, "an index is no vertex number");
        }
        const Ptr<Xml> normals = element.getChild("normals");
        if (normals && !parseFloats(normals->getData(), count * 3, surface_.normals))
            return fail(error, "the normals do not match the vertices");
        const Ptr<Xml> uvs = element.getChild("uvs");
        if (uvs && !parseFloats(uvs->getData(), count * 2, surface_.uvs))
            return fail(error, "the uvs do not match the vertices");
        // Normals are smoothed after the indices are read, since smoothNormals needs them.
        if (!normals)
            smoothNormals(surface_);
        // Missing uvs become zeros so every vertex has two.
        if (!uvs)
            surface_.uvs.assign(count * 2, 0.0f);
        return true;
    }

    const char *path_;
    MeshSurface &surface_;
};

// A file read, with its size and time then, and its mesh (empty when it was refused).
struct LoadedMesh
{
    // Tells a file never read from one that was read and refused, whose mesh is empty.
    bool read = false;
    QDateTime modified;
    qint64 size = 0;
    Ptr<Mesh> mesh;
};

// GUI thread only, like the scene.
std::unordered_map<std::string, LoadedMesh> &loadedMeshes()
{
    static auto *meshes = new std::unordered_map<std::string, LoadedMesh>; // never destroyed
    return *meshes;
}

} // namespace

// Returns an empty Ptr when the file will not load, its root is not mesh, or any surface is
// refused; children other than surface are skipped.
Ptr<Mesh> MeshFile::read(const char *file)
{
    const Ptr<Xml> document = Xml::create();
    if (!document->load(file))
        return {};
    // Warnings name the file as people know it, not by its GUID.
    const StringStack<256> virtual_path =
        FileSystem::isGUIDPath(file) ? FileSystem::getVirtualPath(FileSystem::parseGUIDPath(file)) : StringStack<256>();
    const char *path = virtual_path.empty() ? file : virtual_path.get();
    if (std::strcmp(document->getName(), "mesh") != 0) {
        Log::warning("Mesh: \"%s\" is refused: it is not a mesh file\n", path);
        return {};
    }
    Ptr<Mesh> mesh(new Mesh);
    Ptr<MeshRender> render(new MeshRender);
    // ram and vram come from the root element and override the estimates in getMemoryUsage and
    // getVideoMemoryUsage.
    readCount(path, *document.get(), "ram", INT64_MAX, mesh->ram_);
    readCount(path, *document.get(), "vram", INT64_MAX, render->vram_);
    for (int i = 0; i < document->getNumChildren(); ++i) {
        const Ptr<Xml> child = document->getChild(i);
        if (std::strcmp(child->getName(), "surface") != 0)
            continue;
        // The surface is added before reading because MeshReader writes into it in place.
        mesh->surfaces_.emplace_back();
        String error;
        if (!MeshReader(path, mesh->surfaces_.back()).readSurface(*child.get(), error)) {
            Log::warning("Mesh: \"%s\" is refused: %s\n", path, error.get());
            return {};
        }
    }
    // Taken once all surfaces are in, for getVideoMemoryUsage.
    render->geometry_bytes_ = mesh->geometryBytes();
    mesh->render_ = render;
    return mesh;
}

// Cached by path as given, so each spelling of one file has its own entry. A cached mesh, shared
// by every caller, or a cached refusal is returned while the file's modification time and size are
// unchanged; otherwise the file is read again.
Ptr<Mesh> MeshFile::load(const char *path)
{
    if (!path || !*path)
        return {};
    const QFileInfo info(QString::fromUtf8(FileSystem::getAbsolutePath(path).get()));
    // operator[] makes a fresh entry with read false on a first load.
    LoadedMesh &loaded = loadedMeshes()[path];
    if (loaded.read && loaded.modified == info.lastModified() && loaded.size == info.size())
        return loaded.mesh;
    loaded = {true, info.lastModified(), info.size(), read(path)};
    return loaded.mesh;
}

// Drops every cached mesh and refusal, so the next load of each path reads its file.
void MeshFile::clear()
{
    loadedMeshes().clear();
}

} // namespace detail

} // namespace Korvane
