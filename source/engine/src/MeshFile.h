#pragma once

#include <korvane/KorvaneMesh.h>
#include <korvane/KorvanePtr.h>

#include <vector>

// The one reader of mesh files: every part of the engine that needs a mesh's surfaces, their
// geometry or their bounds takes it from here.

namespace Korvane::detail {

struct MeshFile
{
    // The mesh of a file (virtual, absolute or GUID path), read on first use and shared until
    // clear() or until the file changes; empty for a file that is missing (the reader logs it)
    // or refused (one warning naming the file and why).
    static Ptr<Mesh> load(const char *path);
    // Forgets every mesh read: the next load reads the file again. Meshes still held stay valid.
    static void clear();
    // A frame drew a surface of the mesh: it now lives in video memory too.
    static void upload(const Mesh &mesh) { mesh.render_.raw()->uploaded_ = true; }
    // The surfaces as the renderer reads them.
    static const std::vector<MeshSurface> &surfaces(const Mesh &mesh) { return mesh.surfaces_; }

private:
    static Ptr<Mesh> read(const char *file);
};

} // namespace Korvane::detail
