#pragma once

#include <korvane/KorvaneMathLib.h>
#include <korvane/KorvaneString.h>

#include <cstdint>
#include <memory>
#include <vector>

// The one reader of mesh files: every part of the engine that needs a mesh's surfaces, their
// geometry or their bounds takes it from here.

namespace Korvane::detail {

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
    Math::WorldBoundBox box;

    int getNumVertices() const { return int(positions.size() / 3); }
};

struct MeshGeometry
{
    std::vector<MeshSurface> surfaces;
};

// The mesh file at `path` (virtual, absolute or GUID path), parsed once and shared until the
// file changes. A surface is a `box` (min, max: 24 vertices, 36 indices) or `vertices` and
// `indices` with optional `normals` (else smoothed from the faces) and `uvs` (else 0). Null,
// with one log line naming the file, for a missing or unreadable file, unparsable numbers,
// indices out of range, non-finite vertices or mismatched normal and uv counts.
std::shared_ptr<const MeshGeometry> loadMeshGeometry(const char *path);

} // namespace Korvane::detail
