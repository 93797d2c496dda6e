/*
 * Writes the starting file of a new asset into a folder under the data folder and imports it. Each
 * public create function passes createAsset a file name and a maker, a lambda that builds the
 * file's bytes from the asset's final name. writeNewFile checks the name and the target folder,
 * then picks another name when the wanted file or its meta is taken, and saves. createAsset then
 * imports the file synchronously and removes it again when the import fails. XML assets are built
 * with newDocument and turned into bytes by documentBytes. Materials and shaders come from tables
 * indexed by the number the caller passes.
 */
#include <editor_core/creation/AssetFileWriters.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/assets/Collection.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>
#include <korvane/KorvaneXml.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iterator>

namespace creation {

namespace {

using Korvane::Ptr;
using Korvane::Xml;

// The engine's default base material, which a new inheriting material derives from.
const QString DefaultBaseMaterial = QStringLiteral("core/materials/base.mat");

// Failures found in this file are logged here with one shared prefix; mayWriteFile and
// mayRemoveFile are given the same prefix text.
void logFailure(const QString &reason)
{
    Korvane::Log::error("Asset creation: %s\n", qUtf8Printable(reason));
}

// The folder a creation writes into, absolute and in the form of `data_path`; "" (logged)
// when it is refused. Symbolic links are followed before the checks, so a link cannot lead
// the file out of the data folder.
QString targetFolder(const QString &data_path, const QString &folder)
{
    // A relative folder is resolved against the data folder, so an empty data path leaves nothing
    // to resolve against and nothing to check the result against; creation is refused.
    if (data_path.isEmpty()) {
        logFailure(QStringLiteral("there is no data folder to create \"%1\" in").arg(folder));
        return QString();
    }
    const QString root = core::cleanPath(data_path);
    // An absolute folder is taken as given and a relative one is joined to the cleaned root; the
    // boundary check below is what keeps either of them inside the data folder.
    const QString path = QDir::isAbsolutePath(folder) ? folder : core::appendPath(root, folder);
    const QFileInfo info(path);
    if (!info.isDir()) {
        logFailure(QStringLiteral("the folder \"%1\" does not exist").arg(folder));
        return QString();
    }
    if (!Korvane::ProjectBoundary(QStringList{root}).keeps(path, Korvane::LastStep::Followed)) {
        logFailure(QStringLiteral("the folder \"%1\" is outside the data folder").arg(folder));
        return QString();
    }
    // Canonical paths on both sides give a relative path free of links, "." and "..": for example,
    // root /p/data and folder "a/./b" give "a/b".
    const QString real_root = QFileInfo(root).canonicalFilePath();
    const QString real_path = info.canonicalFilePath();
    const QString relative = QDir(real_root).relativeFilePath(real_path);
    // Any component that starts with ".", such as ".cache", refuses the folder. The lone "." that
    // relativeFilePath returns when the folder is the root itself is let through.
    for (const QString &component : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (component != QLatin1String(".") && component.startsWith(QLatin1Char('.'))) {
            logFailure(QStringLiteral("the folder \"%1\" is hidden from the asset system").arg(folder));
            return QString();
        }
    }
    // The result is rebuilt on the cleaned root rather than the canonical one, so it keeps the
    // form of data_path even when the root is reached through a link.
    return relative == QLatin1String(".") ? root : core::appendPath(root, relative);
}

// Neither the file nor a meta of that name is there, so writing one replaces nothing.
bool isFreeFileName(const QString &path)
{
    // QFileInfo::exists is false for a dangling symbolic link, yet the link still holds the name,
    // so isSymLink counts it as taken too.
    const auto taken = [](const QString &file) {
        const QFileInfo info(file);
        return info.exists() || info.isSymLink();
    };
    // The meta name must be free as well, so a new asset never lands next to a leftover meta that
    // would be taken as its own.
    return !taken(path) && !taken(as::addAExt(path));
}

bool saveFile(const QString &path, const QByteArray &bytes)
{
    // mayWriteFile decides and logs on its own, under the given prefix; a refusal returns before
    // any bytes are written.
    if (!Korvane::mayWriteFile(path, "Asset creation:"))
        return false;
    QString reason;
    if (Korvane::writeWholeFile(path, bytes, reason))
        return true;
    logFailure(QStringLiteral("can't write \"%1\": %2").arg(path, reason));
    return false;
}

// Writes the new file and imports it; a file that can't be imported goes again.
QString createAsset(as::AssetManager *manager, const QString &folder, const QString &file_name,
                    const ContentMaker &content)
{
    // Without a manager there is neither a root to write under nor an importer, so nothing is
    // written.
    SOFT_ASSERT_RETURN(manager, QString());
    const QString path = writeNewFile(manager->rootPath(), folder, file_name, content);
    if (path.isEmpty())
        return QString();
    // The import runs synchronously, so when the path is returned, the manager already holds a
    // valid asset for it.
    if (manager->importSync(path, as::Collection()).isValid())
        return path;
    logFailure(QStringLiteral("can't import \"%1\"").arg(path));
    // The removal is tried only when mayRemoveFile allows it. A refusal or a failed removal leaves
    // the file on disk and is logged, and the result is still "", so the caller sees a failed
    // creation either way.
    if (!Korvane::mayRemoveFile(path, "Asset creation:") || !QFile::remove(path))
        logFailure(QStringLiteral("can't remove \"%1\" after its failed import").arg(path));
    return QString();
}

// A null type leaves the type attribute out; the surface parameters pass null, and the subgraph's
// ports pass "vec4".
void addTypedChild(Xml &parent, const char *element, const char *name, const char *type, const char *value)
{
    const Ptr<Xml> child = parent.addChild(element);
    child->setArg("name", name);
    if (type)
        child->setArg("type", type);
    child->setData(value);
}

// The parameters of a new material's surface: white, half transparent when blended; lit ones
// get the roughness and metalness of the core base material.
void addSurfaceParameters(Xml &material, bool blended, bool lit)
{
    addTypedChild(material, "parameter", "albedo_color", nullptr, blended ? "1 1 1 0.5" : "1 1 1 1");
    // Unlit kinds stop after the colour: for example, MeshUnlit.mat and CustomPost.mat get
    // albedo_color alone, while MeshOpaque.mat also gets roughness and metalness.
    if (!lit)
        return;
    addTypedChild(material, "parameter", "roughness", nullptr, "0.5");
    addTypedChild(material, "parameter", "metalness", nullptr, "0");
}

// One row of a material table: the starting file name and the values createMaterialOfKind writes
// as the domain, blend, shading and tessellation attributes.
struct BaseMaterialKind
{
    const char *file_name;
    const char *domain;
    bool blended;
    bool lit;
    bool tessellated;
};

// In the order of the numbers the Create menu passes.
constexpr BaseMaterialKind BaseMaterials[] = {
    {"MeshOpaque.mat", "mesh", false, true, false},
    {"MeshOpaqueTessellated.mat", "mesh", false, true, true},
    {"MeshTransparent.mat", "mesh", true, true, false},
    {"MeshTransparentTessellated.mat", "mesh", true, true, true},
    {"MeshUnlit.mat", "mesh", false, false, false},
    {"MeshUnlitTessellated.mat", "mesh", false, false, true},
    {"Decal.mat", "decal", true, true, false},
};
// A base material number without a row, or a row without a number, fails the build, so the range
// check in createBaseMaterial also bounds the table index.
static_assert(std::size(BaseMaterials) == size_t(NumBaseMaterialTypes), "a row per base material number");

// Neither blended nor lit, so the post material gets opaque blending, unlit shading and only the
// colour "1 1 1 1".
constexpr BaseMaterialKind PostMaterial = {"CustomPost.mat", "post", false, false, false};

// The maker captures kind by reference; createAsset runs it inside this call, while the table row
// is still in scope.
QString createMaterialOfKind(as::AssetManager *manager, const QString &folder, const BaseMaterialKind &kind)
{
    return createAsset(manager, folder, QLatin1String(kind.file_name), [&kind](const QString &name) {
        const Ptr<Xml> material = newDocument("material", name);
        material->setArg("domain", kind.domain);
        material->setArg("blend", kind.blended ? "alpha" : "opaque");
        material->setArg("shading", kind.lit ? "lit" : "unlit");
        material->setArg("tessellation", kind.tessellated ? "1" : "0");
        addSurfaceParameters(*material.get(), kind.blended, kind.lit);
        return documentBytes(material);
    });
}

// One row of the shader table: the starting file name, the stage word put in the header comment,
// and the source that follows that comment.
struct ShaderKind
{
    const char *file_name;
    const char *stage;
    const char *entry_point;
};

// In the order of the numbers the Create menu passes.
constexpr ShaderKind Shaders[] = {
    {"ComputeShader.shader", "compute",
     "[numthreads(8, 8, 1)]\n"
     "void main(uint3 id : SV_DispatchThreadID)\n"
     "{\n"
     "}\n"},
    {"FragmentShader.shader", "fragment",
     "float4 main(float4 position : SV_POSITION) : SV_TARGET\n"
     "{\n"
     "\treturn float4(1.0, 1.0, 1.0, 1.0);\n"
     "}\n"},
    {"GeometryShader.shader", "geometry",
     "[maxvertexcount(3)]\n"
     "void main(triangle float4 input[3] : SV_POSITION, inout TriangleStream<float4> output)\n"
     "{\n"
     "\tfor (int i = 0; i < 3; ++i)\n"
     "\t\toutput.Append(input[i]);\n"
     "}\n"},
    {"VertexShader.shader", "vertex",
     "float4 main(float4 position : POSITION) : SV_POSITION\n"
     "{\n"
     "\treturn position;\n"
     "}\n"},
};
// Same guard as for the materials: the number passed to createShader indexes this table directly.
static_assert(std::size(Shaders) == size_t(NumShaderTypes), "a row per shader stage number");

// The texts of new source files; each "%1" is the new asset's name.
const char ScriptText[] = "// %1: an engine script.\n"
                          "\n"
                          "int init() {\n"
                          "\treturn 1;\n"
                          "}\n"
                          "\n"
                          "int update() {\n"
                          "\treturn 1;\n"
                          "}\n"
                          "\n"
                          "int shutdown() {\n"
                          "\treturn 1;\n"
                          "}\n";

// QString::arg replaces every "%1" at once, so the class name always equals the file's base name:
// NewComponent.cs gives "public class NewComponent : Component", which getCSharpFileType then
// recognises as a component.
const char ComponentText[] = "// %1: a component of the project's nodes.\n"
                             "public class %1 : Component\n"
                             "{\n"
                             "\tprivate void Init()\n"
                             "\t{\n"
                             "\t}\n"
                             "\n"
                             "\tprivate void Update()\n"
                             "\t{\n"
                             "\t}\n"
                             "}\n";

// The templates are read as Latin-1, the name is put in with arg, and the whole text is saved as
// UTF-8, so a name outside ASCII keeps its characters.
QString createSourceFile(as::AssetManager *manager, const QString &folder, const QString &file_name, const char *text)
{
    return createAsset(manager, folder, file_name,
                       [text](const QString &name) { return QString::fromLatin1(text).arg(name).toUtf8(); });
}

} // namespace

// Every document carries the current meta version. An empty name leaves the name attribute out, as
// for worlds and the root of a material graph.
Ptr<Xml> newDocument(const char *root, const QString &name)
{
    Ptr<Xml> document = Xml::create(root);
    document->setArg("version", Korvane::AssetMeta::CurrentVersion);
    if (!name.isEmpty())
        document->setArg("name", name.toUtf8().constData());
    return document;
}

// The formatted text is copied by its size rather than up to a terminator, and a newline is added
// so that the file ends with one.
QByteArray documentBytes(const Ptr<Xml> &document)
{
    const Korvane::String text = document->getFormattedSubTree();
    return QByteArray(text.get(), int(text.size())) + '\n';
}

QString writeNewFile(const QString &data_path, const QString &folder, const QString &file_name,
                     const ContentMaker &content)
{
    // Without a maker there are no bytes to write, so nothing is written.
    SOFT_ASSERT_RETURN(content, QString());
    // The name is checked before any path is built, so a name core::isValidFileName refuses is
    // only logged.
    if (!core::isValidFileName(file_name)) {
        logFailure(QStringLiteral("\"%1\" is no file name").arg(file_name));
        return QString();
    }
    const QString target = targetFolder(data_path, folder);
    if (target.isEmpty())
        return QString();
    QString path = core::appendPath(target, file_name);
    // When the wanted file or its meta is taken, makeUniqueFilename chooses another name and uses
    // the same test to decide which candidates are free.
    if (!isFreeFileName(path))
        path = core::makeUniqueFilename(path, isFreeFileName);
    // The content gets the final file's base name without its extension, for example "Material"
    // for Material.mat, so a renamed file and its content agree.
    const QString name = core::setExtension(core::getBasename(path), QString());
    // The returned path may differ from folder/file_name when the name had to change.
    return saveFile(path, content(name)) ? path : QString();
}

QString createMaterialGraph(as::AssetManager *manager, const QString &folder)
{
    // The graph root has no name of its own. The name goes on the output material, which gets the
    // surface of an opaque, lit material.
    return createAsset(manager, folder, QStringLiteral("MaterialGraph.mgraph"), [](const QString &name) {
        const Ptr<Xml> graph = newDocument("material_graph");
        const Ptr<Xml> material = graph->addChild("output")->addChild("material");
        material->setArg("name", name.toUtf8().constData());
        addSurfaceParameters(*material.get(), false, true);
        return documentBytes(graph);
    });
}

QString createMaterialSubgraph(as::AssetManager *manager, const QString &folder)
{
    return createAsset(manager, folder, QStringLiteral("MaterialSubgraph.msubgraph"), [](const QString &name) {
        const Ptr<Xml> subgraph = newDocument("material_subgraph", name);
        // One vec4 input named color, defaulting to white, and an output named color whose value
        // is the text "color".
        addTypedChild(*subgraph.get(), "input", "color", "vec4", "1 1 1 1");
        addTypedChild(*subgraph.get(), "output", "color", "vec4", "color");
        return documentBytes(subgraph);
    });
}

QString createInheritedMaterial(as::AssetManager *manager, const QString &folder)
{
    SOFT_ASSERT_RETURN(manager, QString());
    // The base must already be in the manager as an imported asset, because the new material
    // refers to it by a GUID path, not by its file name.
    const as::Runtime base = manager->asset(DefaultBaseMaterial).findSRuntime();
    if (base.isNull()) {
        logFailure(QStringLiteral("the base material \"%1\" is missing").arg(DefaultBaseMaterial));
        return QString();
    }
    // The parent path is built once, before createAsset, so a missing base fails before any file
    // is written.
    const QByteArray parent = Korvane::FileSystem::makeGUIDPath(base.getGUID()).get();
    return createAsset(manager, folder, QStringLiteral("Material.mat"), [&parent](const QString &name) {
        const Ptr<Xml> material = newDocument("material", name);
        material->setArg("parent", parent.constData());
        return documentBytes(material);
    });
}

QString createBaseMaterial(as::AssetManager *manager, const QString &folder, int type)
{
    // type indexes BaseMaterials directly, so only values in [0, NumBaseMaterialTypes) are
    // accepted.
    if (type < 0 || type >= NumBaseMaterialTypes) {
        logFailure(QStringLiteral("there is no base material of type %1").arg(type));
        return QString();
    }
    return createMaterialOfKind(manager, folder, BaseMaterials[type]);
}

QString createPostMaterial(as::AssetManager *manager, const QString &folder)
{
    return createMaterialOfKind(manager, folder, PostMaterial);
}

QString createShader(as::AssetManager *manager, const QString &folder, int type)
{
    // type indexes Shaders directly, so only values in [0, NumShaderTypes) are accepted.
    if (type < 0 || type >= NumShaderTypes) {
        logFailure(QStringLiteral("there is no shader of type %1").arg(type));
        return QString();
    }
    const ShaderKind &kind = Shaders[type];
    return createAsset(manager, folder, QLatin1String(kind.file_name), [&kind](const QString &name) {
        // The file opens with a comment naming the asset and its stage, for example "//
        // ComputeShader: a compute shader.", followed by the entry point of that stage.
        return QStringLiteral("// %1: a %2 shader.\n").arg(name, QLatin1String(kind.stage)).toUtf8() + kind.entry_point;
    });
}

QString createProperty(as::AssetManager *manager, const QString &folder)
{
    return createAsset(manager, folder, QStringLiteral("Property.prop"),
                       [](const QString &name) { return documentBytes(newDocument("property", name)); });
}

QString createScript(as::AssetManager *manager, const QString &folder)
{
    return createSourceFile(manager, folder, QStringLiteral("Script.ypk"), ScriptText);
}

QString createWorld(as::AssetManager *manager, const QString &folder)
{
    // The maker ignores the name, so a world file carries only the version attribute.
    return createAsset(manager, folder, QStringLiteral("World.world"),
                       [](const QString &) { return documentBytes(newDocument("world")); });
}

QString createComponent(as::AssetManager *manager, const QString &folder)
{
    // The file's base name becomes the C# class name, so this starting name has to stay a valid
    // identifier.
    return createSourceFile(manager, folder, QStringLiteral("NewComponent.cs"), ComponentText);
}

} // namespace creation
