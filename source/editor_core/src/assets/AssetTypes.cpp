/*
 * Keeps one table of asset types (pretty name and blank-separated extensions) and one table
 * linking runtime types to asset types. The extension table is split once, on first use, into
 * per-type lists, a combined list and an extension-to-type map. The lookups below answer from
 * these. Any unknown type, extension or runtime type yields BEGIN, an empty string or
 * RUNTIME_FILE.
 */
#include <editor_core/assets/AssetTypes.h>

#include <QHash>

namespace as {

namespace {

// The one table of asset types: pretty name and registered extensions (blank-separated, in
// registration order), indexed by type code.
struct TypeRow
{
    const char *pretty_name;
    const char *extensions;
};

// Row order must match the type codes, since rows are indexed by type; the first row carries no
// name and no extensions, so it never enters the registry.
constexpr TypeRow TypeTable[SIZE] = {
    {"", ""},
    {"Node", "node"},
    {"Mesh", "mesh"},
    {"Mesh Animation", "anim"},
    {"Material", "mat"},
    {"Property", "prop"},
    {"Texture", "png jpg jpeg tga tif tiff dds psd exr texture"},
    {"Model", "model"},
    {"Script", "ypk h"},
    {"Node Layer", "layer"},
    {"Track", "track"},
    {"Font", "ttf otf"},
    {"Sound", "wav ogg mp3 flac"},
    {"Path", "path"},
    {"Render Settings", "render"},
    {"Sound Settings", "sound"},
    {"Physics Settings", "physics"},
    {"Landscape Layer Map", "lmap"},
    {"World", "world"},
    {"Video", "ogv mp4"},
    {"GUI", "ui"},
    {"Shader", "shader"},
    {"C# Component", "cs"},
    {"Point Cloud", "ply"},
    {"C# Component Preset", "cpreset"},
    {"Package", "zpackage"},
    {"Material Graph", "mgraph"},
    {"Material Subgraph", "msubgraph"},
};

// Runtime types and the asset types they stand for; `source` marks the runtime type that an
// asset file of that type has as its source runtime (a texture's source is a plain file).
struct RuntimeTypeRow
{
    int runtime_type;
    int asset_type;
    bool source;
};

// TEXTURE is the only row with source false, so sourceRuntimeType(TEXTURE) falls through to
// RUNTIME_FILE.
constexpr RuntimeTypeRow RuntimeTypeTable[] = {
    {RUNTIME_MESH, MESH, true},          {RUNTIME_MESH_ANIMATION, MESH_ANIMATION, true}, {RUNTIME_NODE, NODE, true},
    {RUNTIME_TEXTURE, TEXTURE, false},   {RUNTIME_MATERIAL, MATERIAL, true},             {RUNTIME_PROPERTY, PROPERTY, true},
};

// A path with a folder of this name anywhere in it is a runtime file, never an asset.
const QString RuntimesFolder = QStringLiteral(".runtimes");

// The table in the forms callers ask for, built once.
struct Registry
{
    Registry()
    {
        for (int type = 0; type < SIZE; ++type) {
            // Double blanks would give empty parts, which are skipped rather than registered as an
            // empty extension.
            extensions[type] = QString::fromLatin1(TypeTable[type].extensions).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &extension : extensions[type]) {
                // An extension listed under two types keeps the first type; `all` holds each
                // extension once, in type order and then listing order.
                if (type_by_extension.contains(extension))
                    continue;
                type_by_extension.insert(extension, type);
                all.append(extension);
            }
        }
    }

    QStringList extensions[SIZE];
    QStringList all;
    QHash<QString, int> type_by_extension;
};

const Registry &registry()
{
    // A function-local static, so the tables are split on the first call, however early that call
    // comes.
    static const Registry instance;
    return instance;
}

bool isKnownType(int type)
{
    // Both BEGIN and SIZE are excluded, so they and any out-of-range code get empty answers
    // instead of reading past the tables.
    return type > BEGIN && type < SIZE;
}

} // namespace

QString typeToPrettyString(int type)
{
    return isKnownType(type) ? QString::fromLatin1(TypeTable[type].pretty_name) : QString();
}

QStringList getRegisteredExtensions(int type)
{
    return isKnownType(type) ? registry().extensions[type] : QStringList();
}

QStringList getRegisteredExtensions()
{
    return registry().all;
}

QStringList getAllowedExtensionsForConfigsDirectory()
{
    return {QStringLiteral("boot"), QStringLiteral("json")};
}

QStringList getSupportedPackagesExtensions()
{
    return {QStringLiteral("pkq")};
}

int typeFromExtension(const QString &extension)
{
    // Lookup is case-blind because registered extensions are lowercase; an unregistered extension
    // gives BEGIN.
    return registry().type_by_extension.value(extension.toLower(), BEGIN);
}

int typeFromPath(const QString &path)
{
    // Backslashes become slashes so Windows paths split the same way. For example,
    // "Textures\\wall.PNG" gives the name "wall.PNG", the extension "PNG", then "png" and TEXTURE.
    const QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    const QString &name = parts.last();
    // Meta files and anything under the runtimes folder are not typed as assets, whatever their
    // extension.
    if (parts.contains(RuntimesFolder) || name.endsWith(QLatin1Char('.') + META_EXTENSION, Qt::CaseInsensitive))
        return BEGIN;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // dot > 0 rules out names with no dot and names that only start with one: ".gitignore" gives
    // BEGIN, not a type for "gitignore".
    return dot > 0 ? typeFromExtension(name.mid(dot + 1)) : BEGIN;
}

int typeFromRuntimeType(int runtime_type)
{
    // Scans in table order and returns the first row for that runtime type.
    for (const RuntimeTypeRow &row : RuntimeTypeTable)
        if (row.runtime_type == runtime_type)
            return row.asset_type;
    return BEGIN;
}

int sourceRuntimeType(int type)
{
    // Only rows marked as source count; an asset type with none has its source kept as a plain
    // file.
    for (const RuntimeTypeRow &row : RuntimeTypeTable)
        if (row.asset_type == type && row.source)
            return row.runtime_type;
    return RUNTIME_FILE;
}

QString addAExt(const QString &path)
{
    // Appends the meta extension after the full name, so "a.png" becomes "a.png." followed by
    // META_EXTENSION.
    return path + QLatin1Char('.') + META_EXTENSION;
}

} // namespace as
