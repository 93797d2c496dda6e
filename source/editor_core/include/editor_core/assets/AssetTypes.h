#pragma once

#include <QString>
#include <QStringList>

// The asset types the editor knows, their names and the file extensions that make a file an
// asset of each type; and the runtime types an import produces.

namespace as {

// Asset type codes, as stored in the "type" of an asset meta. BEGIN (0) is no asset; SIZE
// is one past the last code.
enum AssetType : int
{
    BEGIN = 0,
    NODE = 1,
    MESH = 2,
    MESH_ANIMATION = 3,
    MATERIAL = 4,
    PROPERTY = 5,
    TEXTURE = 6,
    MODEL = 7,
    SCRIPT = 8,
    NODE_LAYER = 9,
    TRACK = 10,
    FONT = 11,
    SOUND = 12,
    PATH = 13,
    RENDER_SETTINGS = 14,
    SOUND_SETTINGS = 15,
    PHYSICS_SETTINGS = 16,
    LANDSCAPE_LAYER_MAP = 17,
    WORLD = 18,
    VIDEO = 19,
    GUI = 20,
    SHADER = 21,
    CSHARP_COMPONENT = 22,
    POINT_CLOUD = 23,
    CSHARP_COMPONENT_PRESET = 24,
    PACKAGE = 25,
    MATERIAL_GRAPH = 26,
    MATERIAL_SUBGRAPH = 27,
    SIZE = 28,
};

// Runtime type codes (the "kind byte" of a runtime): what an import made of an asset.
enum RuntimeType : int
{
    RUNTIME_FILE = 0,
    RUNTIME_MESH = 1,
    RUNTIME_MESH_ANIMATION = 2,
    RUNTIME_NODE = 3,
    RUNTIME_TEXTURE = 4,
    RUNTIME_MATERIAL = 5,
    RUNTIME_PROPERTY = 6,
};

// The extension of asset meta files, without the dot.
inline const QString META_EXTENSION = QStringLiteral("meta");

// The name shown for a type; "" for BEGIN and for codes outside the table.
QString typeToPrettyString(int type);
// The extensions registered for a type, lower case, without the dot, in registration order;
// empty for BEGIN and unknown codes.
QStringList getRegisteredExtensions(int type);
// Every registered extension, types 1 to 27 in order, each once.
QStringList getRegisteredExtensions();
// The extensions a file in the configs folder may have.
QStringList getAllowedExtensionsForConfigsDirectory();
// The extensions of the packages the engine mounts.
QStringList getSupportedPackagesExtensions();

// The type registered for an extension (any case, without the dot); BEGIN for none.
int typeFromExtension(const QString &extension);
// The type of the asset a file at `path` would be: by its extension, BEGIN for meta files and
// for anything inside a ".runtimes" folder.
int typeFromPath(const QString &path);

// The asset type a runtime of that type stands for: a mesh runtime is a mesh, a texture
// runtime a texture and so on; BEGIN for plain file runtimes and unknown codes.
int typeFromRuntimeType(int runtime_type);
// The runtime type of the source runtime of an asset of that type: nodes, meshes, animations,
// materials and properties are loaded as they are; every other source (a texture's too) is a
// plain file, RUNTIME_FILE.
int sourceRuntimeType(int type);

// The meta file of an asset file: the path with "." and META_EXTENSION appended.
QString addAExt(const QString &path);

} // namespace as
