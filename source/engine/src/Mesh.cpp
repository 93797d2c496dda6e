// Mesh files: reading their geometry once per file, and what meshes report about it.

#include "MeshFile.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneXml.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace Korvane {

namespace {

const Math::BoundBox EmptyBox;
const Math::BoundSphere EmptySphere;

// The bytes one vertex and one index take.
constexpr uint64_t VertexBytes = 32;
constexpr uint64_t IndexBytes = 4;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Calls `take(begin, end)` for every blank-separated word of `text`; stops at the first false.
template <typename Take>
bool forEachWord(const char *text, const Take &take)
{
    const char *p = text;
    while (*p) {
        while (isSpace(*p))
            ++p;
        const char *begin = p;
        while (*p && !isSpace(*p))
            ++p;
        if (begin != p && !take(begin, p))
            return false;
    }
    return true;
}

bool parseFinite(const char *begin, const char *end, float &value)
{
    const std::from_chars_result result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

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

bool parseVector(const char *text, Math::vec3 &v)
{
    float values[3];
    int count = 0;
    const bool parsed = forEachWord(text, [&](const char *begin, const char *end) {
        return count < 3 && parseFinite(begin, end, values[count++]);
    });
    if (!parsed || count != 3)
        return false;
    v = {values[0], values[1], values[2]};
    return true;
}

Math::dvec3 widen(const Math::vec3 &v)
{
    return {v.x, v.y, v.z};
}

// The 24 vertices (four per face) and 36 indices of a box.
void makeBox(const Math::vec3 &lo, const Math::vec3 &hi, std::vector<Math::vec3> &vertices, std::vector<int> &indices)
{
    // Each face: the axis it faces along, the side, then its four corners counter-clockwise
    // seen from outside.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const int base = int(vertices.size());
            const int order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto &corner : order) {
                float p[3];
                p[axis] = side ? (&hi.x)[axis] : (&lo.x)[axis];
                const int cu = side ? corner[0] : corner[1];
                const int cv = side ? corner[1] : corner[0];
                p[u] = cu ? (&hi.x)[u] : (&lo.x)[u];
                p[v] = cv ? (&hi.x)[v] : (&lo.x)[v];
                vertices.push_back({p[0], p[1], p[2]});
            }
            for (int i : {0, 1, 2, 0, 2, 3})
                indices.push_back(base + i);
        }
    }
}

} // namespace

const Mesh::Surface *Mesh::surface(int index) const
{
    SOFT_ASSERT_RETURN(index >= 0 && index < getNumSurfaces(), nullptr);
    return &surfaces_[size_t(index)];
}

const char *Mesh::getSurfaceName(int surface) const
{
    const Surface *s = this->surface(surface);
    return s ? s->name.get() : "";
}

int Mesh::getNumVertex(int surface) const
{
    const Surface *s = this->surface(surface);
    return s ? int(s->vertices.size()) : 0;
}

int Mesh::getNumCIndices(int surface) const
{
    const Surface *s = this->surface(surface);
    return s ? int(s->indices.size()) : 0;
}

int Mesh::getNumTriangles(int surface) const
{
    const Surface *s = this->surface(surface);
    if (!s)
        return 0;
    return s->triangles >= 0 ? int(s->triangles) : int(s->indices.size() / 3);
}

Math::vec3 Mesh::getVertex(int num, int surface) const
{
    const Surface *s = this->surface(surface);
    SOFT_ASSERT_RETURN(s && num >= 0 && num < int(s->vertices.size()), Math::vec3());
    return s->vertices[size_t(num)];
}

int Mesh::getCIndex(int num, int surface) const
{
    const Surface *s = this->surface(surface);
    SOFT_ASSERT_RETURN(s && num >= 0 && num < int(s->indices.size()), 0);
    return s->indices[size_t(num)];
}

const Math::BoundBox &Mesh::getBoundBox(int surface) const
{
    const Surface *s = this->surface(surface);
    return s ? s->box : EmptyBox;
}

const Math::BoundSphere &Mesh::getBoundSphere(int surface) const
{
    const Surface *s = this->surface(surface);
    return s ? s->sphere : EmptySphere;
}

Math::BoundBox Mesh::getBoundBox() const
{
    Math::BoundBox box;
    for (const Surface &s : surfaces_)
        box.expand(s.box);
    return box;
}

uint64_t Mesh::geometryBytes() const
{
    uint64_t bytes = 0;
    for (const Surface &s : surfaces_)
        bytes += s.vertices.size() * VertexBytes + s.indices.size() * IndexBytes;
    return bytes;
}

uint64_t Mesh::getMemoryUsage() const
{
    return ram_ >= 0 ? uint64_t(ram_) : geometryBytes();
}

Ptr<MeshRender> Mesh::getMeshRender() const
{
    return render_;
}

uint64_t MeshRender::getVideoMemoryUsage() const
{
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
    if (!element.isArg(name))
        return;
    if (!parseCount(element.getArg(name), limit, value)) {
        Log::warning("Mesh: \"%s\": the %s \"%s\" is no count; it is ignored\n", path, name, element.getArg(name));
    }
}

} // namespace

// One surface element of a file, or why the file is refused.
class MeshReader
{
public:
    MeshReader(const char *path, Mesh::Surface &surface)
        : path_(path)
        , surface_(surface)
    {
    }

    bool readSurface(const Xml &element, String &error)
    {
        surface_.name = element.getArg("name");
        readCount(path_, element, "triangles", INT32_MAX, surface_.triangles);
        if (const Ptr<Xml> box = element.getChild("box"))
            return readBox(*box.get(), error);
        const Ptr<Xml> vertices = element.getChild("vertices");
        const Ptr<Xml> indices = element.getChild("indices");
        if (vertices && !readVertices(vertices->getData(), error))
            return false;
        if (indices && !readIndices(indices->getData(), error))
            return false;
        for (const Math::vec3 &v : surface_.vertices)
            surface_.box.expand(widen(v));
        return true;
    }

private:
    bool readBox(const Xml &box, String &error)
    {
        Math::vec3 lo, hi;
        if (!parseVector(box.getArg("min"), lo) || !parseVector(box.getArg("max"), hi)) {
            error = String::format("the box of surface \"%s\" is not two points", surface_.name.get());
            return false;
        }
        makeBox(lo, hi, surface_.vertices, surface_.indices);
        surface_.box.expand(widen(lo));
        surface_.box.expand(widen(hi));
        return true;
    }

    bool readVertices(const char *text, String &error)
    {
        std::vector<float> values;
        const bool parsed = forEachWord(text, [&values](const char *begin, const char *end) {
            values.emplace_back();
            return parseFinite(begin, end, values.back());
        });
        if (!parsed || values.size() % 3 != 0) {
            error = String::format("the vertices of surface \"%s\" are not finite x y z triples",
                                   surface_.name.get());
            return false;
        }
        for (size_t i = 0; i < values.size(); i += 3)
            surface_.vertices.push_back({values[i], values[i + 1], values[i + 2]});
        return true;
    }

    bool readIndices(const char *text, String &error)
    {
        const int64_t count = int64_t(surface_.vertices.size());
        const bool parsed = forEachWord(text, [this, count](const char *begin, const char *end) {
            int64_t index = -1;
            const std::from_chars_result result = std::from_chars(begin, end, index);
            if (result.ec != std::errc() || result.ptr != end || index < 0 || index >= count)
                return false;
            surface_.indices.push_back(int(index));
            return true;
        });
        if (!parsed) {
            error = String::format("an index of surface \"%s\" is no vertex number", surface_.name.get());
            return false;
        }
        return true;
    }

    const char *path_;
    Mesh::Surface &surface_;
};

namespace {

std::unordered_map<std::string, Ptr<Mesh>> &loadedMeshes()
{
    static std::unordered_map<std::string, Ptr<Mesh>> meshes;
    return meshes;
}

} // namespace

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
    readCount(path, *document.get(), "ram", INT64_MAX, mesh->ram_);
    readCount(path, *document.get(), "vram", INT64_MAX, render->vram_);
    for (int i = 0; i < document->getNumChildren(); ++i) {
        const Ptr<Xml> child = document->getChild(i);
        if (std::strcmp(child->getName(), "surface") != 0)
            continue;
        mesh->surfaces_.emplace_back();
        String error;
        if (!MeshReader(path, mesh->surfaces_.back()).readSurface(*child.get(), error)) {
            Log::warning("Mesh: \"%s\" is refused: %s\n", path, error.get());
            return {};
        }
    }
    for (Mesh::Surface &surface : mesh->surfaces_)
        surface.sphere = {surface.box.getCenter(), surface.box.getRadius()};
    render->geometry_bytes_ = mesh->geometryBytes();
    mesh->render_ = render;
    return mesh;
}

Ptr<Mesh> MeshFile::load(const char *path)
{
    if (!path || !*path)
        return {};
    std::unordered_map<std::string, Ptr<Mesh>> &meshes = loadedMeshes();
    const auto found = meshes.find(path);
    if (found != meshes.end())
        return found->second;
    Ptr<Mesh> mesh = read(path);
    meshes.emplace(path, mesh);
    return mesh;
}

void MeshFile::clear()
{
    loadedMeshes().clear();
}

} // namespace detail

} // namespace Korvane
