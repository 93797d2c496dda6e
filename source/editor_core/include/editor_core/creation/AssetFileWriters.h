#pragma once

#include <korvane/KorvanePtr.h>

#include <QByteArray>
#include <QString>

#include <functional>

namespace Korvane {
class Xml;
} // namespace Korvane

namespace as {
class AssetManager;
} // namespace as

// New assets made from nothing, as the asset browser's Create menus offer them: each creator
// writes a small default file into a folder of the project and imports it at once, so the
// asset (its ".meta" beside it) is there when the creator returns.
//
// The folder is relative to the data folder or absolute inside it. A folder outside the data
// folder, a missing one, or one below a hidden (dot) folder, which the asset system does not
// index, is refused. The file takes the default name the creator states; when that name, or
// its ".meta", is taken the first free "name_1.ext", "name_2.ext"... is used instead, and every
// name inside the file (a material's name, a component's class) follows the file name.
//
// Each creator returns the absolute path of the new asset file, or "" after one logged line
// that says why nothing was made (a file that was written but could not be imported is
// removed again). GUI thread only.
//
// What the files hold (documents carry the current engine version):
// - Material graph, "MaterialGraph.mgraph": a <material_graph> without subgraphs whose
//   <output> is a lit white material named after the file (albedo_color 1 1 1 1, roughness
//   0.5, metalness 0: the values of the core base material); its import makes that material
//   the graph's primary runtime.
// - Material subgraph, "MaterialSubgraph.msubgraph": a <material_subgraph> with one vec4 input
//   "color" (white) and one vec4 output "color" that passes it through.
// - Material inheriting from a base material, "Material.mat": a <material> with nothing of its
//   own whose parent is the engine's default base material "core/materials/base.mat" (which
//   every project carries), referenced by its file GUID; every item comes from that parent.
//   Without that material nothing is made.
// - Base material, by the number the menu passes: "MeshOpaque.mat" (0),
//   "MeshOpaqueTessellated.mat" (1), "MeshTransparent.mat" (2), "MeshTransparentTessellated.mat"
//   (3), "MeshUnlit.mat" (4), "MeshUnlitTessellated.mat" (5), "Decal.mat" (6): a <material>
//   without parent that states its kind in the attributes domain ("mesh" or "decal"), blend
//   ("opaque" or "alpha"; decals blend), shading ("lit" or "unlit") and tessellation (0 or 1),
//   with the parameters albedo_color (white; alpha 0.5 when blended) and, when lit, roughness
//   0.5 and metalness 0.
// - Custom post material, "CustomPost.mat": as a base material of domain "post", opaque and
//   unlit, not tessellated.
// - Shader, by the number the menu passes: "ComputeShader.shader" (0), "FragmentShader.shader"
//   (1), "GeometryShader.shader" (2), "VertexShader.shader" (3): a text with an entry point
//   "main" of that stage that does the least (passes its input through, or draws white), in the
//   shading language the project's shaders use.
// - Property, "Property.prop": a <property> named after the file, without parameters.
// - Engine script, "Script.ypk": init, update and shutdown functions that return 1.
// - World, "World.world": an empty <world> document (no settings, no nodes).
// - C# component, "NewComponent.cs": a public class named after the file deriving from
//   Component, with empty Init and Update methods ("Component" itself would clash with that
//   base class, hence the default name).

namespace creation {

// The numbers of the base materials: mesh opaque, opaque tessellated, transparent, transparent
// tessellated, unlit, unlit tessellated, then decal.
constexpr int NumBaseMaterialTypes = 7;
// The numbers of the shader stages: compute, fragment, geometry, vertex.
constexpr int NumShaderTypes = 4;

// The content of a file, made once its final name (file name without extension) is known.
using ContentMaker = std::function<QByteArray(const QString &name)>;

// Writes a new file named `file_name` (or the first free "name_N.ext") into the target folder
// `folder` of the data folder `data_path` without importing it: the common step of the
// creators, for files that their caller imports. `file_name` must be a plain file name. The
// absolute path of the file, or "" when it was refused or could not be written (logged).
QString writeNewFile(const QString &data_path, const QString &folder, const QString &file_name,
                     const ContentMaker &content);

// A new document root of the current engine version, with a "name" when one is given, and the
// text of a document as the new files hold it (tab-indented, ending in a line break).
Korvane::Ptr<Korvane::Xml> newDocument(const char *root, const QString &name = QString());
QByteArray documentBytes(const Korvane::Ptr<Korvane::Xml> &document);

// The creators of the Create menus, in the data folder of `manager`.
QString createMaterialGraph(as::AssetManager *manager, const QString &folder);
QString createMaterialSubgraph(as::AssetManager *manager, const QString &folder);
QString createInheritedMaterial(as::AssetManager *manager, const QString &folder);
// `type` is a base material number: 0 to NumBaseMaterialTypes - 1; others are refused.
QString createBaseMaterial(as::AssetManager *manager, const QString &folder, int type);
QString createPostMaterial(as::AssetManager *manager, const QString &folder);
// `type` is a shader stage number: 0 to NumShaderTypes - 1; others are refused.
QString createShader(as::AssetManager *manager, const QString &folder, int type);
QString createProperty(as::AssetManager *manager, const QString &folder);
QString createScript(as::AssetManager *manager, const QString &folder);
QString createWorld(as::AssetManager *manager, const QString &folder);
QString createComponent(as::AssetManager *manager, const QString &folder);

} // namespace creation
