#pragma once

#include <korvane/KorvaneMesh.h>
#include <korvane/KorvanePtr.h>

namespace Korvane::detail {

// Reads mesh files into shared Mesh objects.
struct MeshFile
{
    // The mesh of a file, read on first use and shared until clear(); empty for a file that is
    // missing (the reader logs it) or refused (one warning naming the file and why).
    static Ptr<Mesh> load(const char *path);
    // Forgets every mesh read: the next load reads the file again. Meshes still held stay valid.
    static void clear();
    // A frame drew a surface of the mesh: it now lives in video memory too.
    static void upload(const Mesh &mesh) { mesh.render_.raw()->uploaded_ = true; }

private:
    static Ptr<Mesh> read(const char *file);
};

} // namespace Korvane::detail
