#include "EngineProject.h"

#include <korvane/KorvaneMesh.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneWorld.h>

#include <cstdint>

// Every input is a mesh file of the sample project, drawn by a mesh object as a world's node
// draws it (the node made with the file's path). The file is refused with a warning or read into
// geometry that agrees with itself: every index names a vertex of its surface, every vertex lies
// in its surface's box, and the geometry takes at most 32 bytes per byte of the file (a vertex
// of 32 bytes needs at least six characters, a box surface of 912 bytes about forty).

namespace {

using Korvane::Mesh;
using Korvane::Ptr;

constexpr uint64_t MaxBytesPerFileByte = 32;

bool contains(const Korvane::Math::BoundBox &box, const Korvane::Math::vec3 &point)
{
    return box.valid && point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y
        && point.y <= box.max.y && point.z >= box.min.z && point.z <= box.max.z;
}

void checkMesh(const Mesh &mesh, size_t file_size)
{
    uint64_t bytes = 0;
    for (int surface = 0; surface < mesh.getNumSurfaces(); ++surface) {
        const int vertices = mesh.getNumVertex(surface);
        const int indices = mesh.getNumCIndices(surface);
        for (int i = 0; i < indices; ++i) {
            const int index = mesh.getCIndex(i, surface);
            if (index < 0 || index >= vertices)
                __builtin_trap();
        }
        for (int v = 0; v < vertices; ++v) {
            if (!contains(mesh.getBoundBox(surface), mesh.getVertex(v, surface)))
                __builtin_trap();
        }
        bytes += uint64_t(vertices) * 32 + uint64_t(indices) * 4;
    }
    if (bytes > MaxBytesPerFileByte * file_size)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static EngineProject project;
    if (!project.isRunning() || !project.write("input.mesh", data, size))
        return 0;
    const Ptr<Korvane::ObjectMeshStatic> node = Korvane::ObjectMeshStatic::create(project.dataPath("input.mesh").c_str());
    if (const Ptr<Mesh> mesh = node->getMeshCurrentRAM())
        checkMesh(*mesh.get(), size);
    // Closing the world forgets the meshes read, so the next input is read anew.
    Korvane::World::closeWorld();
    return 0;
}
