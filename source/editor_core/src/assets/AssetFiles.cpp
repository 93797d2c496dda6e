/*
 * Imports asset files and moves, copies and removes them together with their metas and runtimes.
 * An import works out the list of products (runtimes) from the file's type and parameters. It
 * gives each product a GUID, reusing those of the previous meta where a runtime of the same type
 * matches, and writes each product under the mount's runtimes folder with a small runtime meta
 * beside it. It then deletes old runtimes that no product claimed, and writes the asset meta last,
 * only when its bytes differ. The other operations wrap an import or move files in a fixed order.
 * Each one refuses read-only mounts and asks the engine's permission checks before touching disk.
 * They report failure through an error string or an ImportOutcome.
 */
#include "AssetFiles.h"

#include "../fs/MountLookup.h"

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/assets/ImportParams.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>

#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneWholeFile.h>
#include <korvane/KorvaneXml.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <functional>
#include <vector>

#include <unistd.h>

namespace as::detail {

using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::KGUID;
using Korvane::Ptr;
using Korvane::Xml;

// Runtime files live at mount folder + this name + "/" + the GUID text's first two characters +
// "/" + the GUID text, plus "." and the extension when there is one.
const QString RuntimesFolder = QStringLiteral(".runtimes");

namespace {

// Handed to the engine's permission checks to label the messages they log.
const char *const LogPrefix = "Asset manager:";

// Import codes of the "image_format" parameter and the image formats they stand for.
struct ImageFormatCode
{
    int import_code;
    int image_format;
};

// Searched linearly by textureProducts; an import code missing from this table leaves the format
// at -1, and the import fails.
constexpr ImageFormatCode ImageFormatCodes[] = {
    {TextureImportParams::FORMAT_R8, Korvane::Image::FORMAT_R8},
    {TextureImportParams::FORMAT_RG8, Korvane::Image::FORMAT_RG8},
    {TextureImportParams::FORMAT_RGB8, Korvane::Image::FORMAT_RGB8},
    {TextureImportParams::FORMAT_RGBA8, Korvane::Image::FORMAT_RGBA8},
    {TextureImportParams::FORMAT_R32F, Korvane::Image::FORMAT_R32F},
};

// The copy mode that makes the copy derive from its original.
constexpr int InheritMode = 2;

// One file an import makes from its source, besides the source itself.
struct Product
{
    // A runtime type constant, stored as the runtime's type in both the asset meta and the runtime
    // meta.
    int type;
    QString name;
    // Extension without its dot; runtimeFilePath adds the dot, and claimRuntime matches on it in
    // its second pass.
    QString ext;
    bool primary;
    // Called by writeRuntime once the file's folder exists; it writes `file` itself and returns
    // false with `error` set on failure.
    std::function<bool(const QString &file, QString &error)> write;
};

// The engine's file calls take narrow strings, so every path is passed to them as UTF-8.
QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// Always false, so a step can be written as `return step() || fail(error, ...)`.
bool fail(QString &error, const QString &reason)
{
    error = reason;
    return false;
}

// Sets only the error; ok and meta keep ImportOutcome's defaults, and importFile sets ok to true
// only on success.
ImportOutcome failed(const QString &reason)
{
    ImportOutcome outcome;
    outcome.error = reason;
    return outcome;
}

// Inverted sense: true means refused, with `error` set. False means the path may be changed, and
// `error` is left untouched.
bool refuseReadOnly(const QString &path, QString &error)
{
    if (!fs::detail::isInReadOnlyMount(path))
        return false;
    error = QStringLiteral("%1 lies in a read-only mount").arg(path);
    return true;
}

// Makes the folder that `file` is written to, never through a link that leads out of the project.
bool makeFolderOf(const QString &file, QString &error)
{
    if (!Korvane::mayWriteFile(file, LogPrefix))
        return fail(error, QStringLiteral("can't write %1").arg(file));
    // mkpath also succeeds when the folder already exists, so writing beside existing files
    // passes.
    return QDir().mkpath(core::getDirectoryPath(core::cleanPath(file)))
           || fail(error, QStringLiteral("can't make the folder of %1").arg(file));
}

// Whether an entry may be moved from `from` to `to` (each taken itself, a link as a link), and
// the folder `to` goes into is made.
bool prepareMove(const QString &from, const QString &to, QString &error)
{
    // Both ends must pass the removal check, since a move takes the name away from `from` and
    // replaces whatever holds `to`.
    if (!Korvane::mayRemoveFile(from, LogPrefix) || !Korvane::mayRemoveFile(to, LogPrefix))
        return fail(error, QStringLiteral("can't move %1 to %2").arg(from, to));
    return QDir().mkpath(core::getDirectoryPath(core::cleanPath(to)))
           || fail(error, QStringLiteral("can't make the folder of %1").arg(to));
}

// Through the engine's one rename: a name any entry holds (a link to nothing too) is refused
// with a warning saying what holds it, and nothing is copied through a link.
bool moveEntry(const QString &from, const QString &to, QString &error)
{
    return fs::renameEntry(from, to) || fail(error, QStringLiteral("can't move %1 to %2").arg(from, to));
}

// The element with its attributes (but `skip`), text and children copied below `to`.
void copyElement(const Xml &from, Xml &to, const char *skip)
{
    // The `skip` attribute is dropped only at this level. Children recurse with nothing skipped,
    // so a nested "name" survives.
    for (int i = 0; i < from.getNumArgs(); ++i)
        if (!skip || qstrcmp(from.getArgName(i), skip) != 0)
            to.setArg(from.getArgName(i), from.getArgValue(i));
    to.setData(from.getData());
    for (int i = 0; i < from.getNumChildren(); ++i) {
        const Ptr<Xml> child = from.getChild(i);
        const Ptr<Xml> copy = to.addChild(child->getName());
        copyElement(*child.get(), *copy.get(), nullptr);
    }
}

// A runtime document: a root named `name` with the version first, then what `from` holds.
Ptr<Xml> makeDocument(const char *name, const Xml &from, const char *skip)
{
    Ptr<Xml> document = Xml::create(name);
    // The version is set before the copy. Callers that copy an element with its own version
    // attribute pass "version" as `skip`, so that one is not copied over it.
    document->setArg("version", AssetMeta::CurrentVersion);
    copyElement(from, *document.get(), skip);
    return document;
}

std::function<bool(const QString &, QString &)> documentWriter(const Ptr<Xml> &document)
{
    // The lambda holds the Ptr, so the document stays alive until writeRuntime calls it, after
    // productsOf has returned.
    return [document](const QString &file, QString &error) {
        return document->save(utf8(file).constData()) || fail(error, QStringLiteral("can't write %1").arg(file));
    };
}

// The image is not read here. The writer loads it when it runs, converts it only when its format
// differs, and builds mipmaps if asked. So a broken image fails at write time, not while products
// are listed.
bool textureProducts(const QString &path, const Collection &params, std::vector<Product> &products, QString &error)
{
    TextureImportParams texture;
    texture.fromParams(params);
    const int code = texture.getImageFormat();
    int format = -1;
    for (const ImageFormatCode &entry : ImageFormatCodes)
        if (entry.import_code == code)
            format = entry.image_format;
    if (format < 0)
        return fail(error, QStringLiteral("unknown image format %1 for %2").arg(code).arg(path));
    const int mipmap_type = texture.getMipmapType();
    // Any mipmap type other than MIPMAP_NONE makes mipmaps. MIPMAP_POINT picks the point filter
    // and every other type the linear one. For example, MIPMAP_POINT gives mipmaps with
    // FILTER_POINT.
    const bool mipmaps = mipmap_type != TextureImportParams::MIPMAP_NONE;
    const int filter =
        mipmap_type == TextureImportParams::MIPMAP_POINT ? Korvane::Image::FILTER_POINT : Korvane::Image::FILTER_LINEAR;
    products.push_back({RUNTIME_TEXTURE, assetName(path), QStringLiteral("texture"), true,
                        [path, format, mipmaps, filter](const QString &file, QString &error) {
                            const Ptr<Korvane::Image> image = Korvane::Image::create();
                            if (!image->load(utf8(path).constData()))
                                return fail(error, QStringLiteral("can't read the image %1").arg(path));
                            if (image->getFormat() != format && !image->convertToFormat(format))
                                return fail(error, QStringLiteral("can't convert the image %1").arg(path));
                            if (mipmaps && !image->createMipmaps(filter))
                                return fail(error, QStringLiteral("can't make the mipmaps of %1").arg(path));
                            return image->save(utf8(file).constData()) || fail(error, QStringLiteral("can't write %1").arg(file));
                        }});
    return true;
}

// Returns a null Ptr with `error` set when the file does not load or its root element is not
// `root`.
Ptr<Xml> loadDocument(const QString &path, const char *root, QString &error)
{
    Ptr<Xml> document = Xml::create();
    if (!document->load(utf8(path).constData()) || qstrcmp(document->getName(), root) != 0) {
        fail(error, QStringLiteral("%1 is no <%2> document").arg(path, QLatin1String(root)));
        return Ptr<Xml>();
    }
    return document;
}

// A runtime per <mesh> (the first one primary) and per <animation> of the model.
bool modelProducts(const QString &path, std::vector<Product> &products, QString &error)
{
    const Ptr<Xml> model = loadDocument(path, "model", error);
    if (!model)
        return false;
    bool first_mesh = true;
    for (int i = 0; i < model->getNumChildren(); ++i) {
        const Ptr<Xml> child = model->getChild(i);
        const bool mesh = qstrcmp(child->getName(), "mesh") == 0;
        if (!mesh && qstrcmp(child->getName(), "animation") != 0)
            continue;
        // An element without a name takes the asset's name, so several unnamed meshes end up with
        // the same runtime name.
        QString name = QString::fromUtf8(child->getArg("name"));
        if (name.isEmpty())
            name = assetName(path);
        // "name" is skipped because it becomes the runtime's name, not part of the runtime
        // document.
        const Ptr<Xml> document = makeDocument(child->getName(), *child.get(), "name");
        products.push_back({mesh ? RUNTIME_MESH : RUNTIME_MESH_ANIMATION, name, QLatin1String(mesh ? "mesh" : "anim"),
                            mesh && first_mesh, documentWriter(document)});
        // Only a mesh clears the flag, so only the first mesh is primary. For example, children
        // animation, mesh, mesh get primary false, true, false.
        first_mesh = first_mesh && !mesh;
    }
    return true;
}

// The material of the graph's <output>, as the graph's primary runtime.
bool materialGraphProducts(const QString &path, std::vector<Product> &products, QString &error)
{
    const Ptr<Xml> graph = loadDocument(path, "material_graph", error);
    if (!graph)
        return false;
    const Ptr<Xml> output = graph->getChild("output");
    // A graph without <output>, or an <output> without <material>, leaves `material` null and
    // fails the import.
    const Ptr<Xml> material = output ? output->getChild("material") : Ptr<Xml>();
    if (!material)
        return fail(error, QStringLiteral("%1 has no <output> material").arg(path));
    products.push_back({RUNTIME_MATERIAL, assetName(path), QStringLiteral("mat"), true,
                        documentWriter(makeDocument("material", *material.get(), "version"))});
    return true;
}

// The component's property, the runtime a build takes of a C# asset: its source is compiled
// into the program instead.
void csharpProducts(const QString &path, std::vector<Product> &products)
{
    // The document holds only the version and the asset's name, never the source text.
    const Ptr<Xml> property = Xml::create("property");
    property->setArg("version", AssetMeta::CurrentVersion);
    property->setArg("name", utf8(assetName(path)).constData());
    products.push_back({RUNTIME_PROPERTY, assetName(path), QStringLiteral("prop"), true, documentWriter(property)});
}

bool productsOf(const QString &path, int type, const Collection &params, std::vector<Product> &products, QString &error)
{
    // Types with no case here produce no runtime besides the source one and still succeed.
    switch (type) {
    case TEXTURE: return textureProducts(path, params, products, error);
    case MODEL: return modelProducts(path, products, error);
    case MATERIAL_GRAPH: return materialGraphProducts(path, products, error);
    case CSHARP_COMPONENT: csharpProducts(path, products); return true;
    default: return true;
    }
}

// The runtime of `previous` a product takes the GUID of: the first unclaimed one of the same
// type and name, else of the same type and extension.
const AssetMetaRuntime *claimRuntime(const AssetMeta *previous, const Product &product, std::vector<bool> &claimed)
{
    // With no previous meta, every product gets a fresh GUID. `claimed` runs parallel to
    // previous->runtimes, so a runtime is taken by at most one product.
    if (!previous)
        return nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < previous->runtimes.size(); ++i) {
            const AssetMetaRuntime &runtime = previous->runtimes[i];
            if (claimed[i] || runtime.source || runtime.type != product.type)
                continue;
            // Pass 0 matches by name and pass 1 by extension, both within the same type. For
            // example, previous meshes "Body" and "Head" and a new mesh "Torso": no name matches,
            // so pass 1 gives "Torso" the GUID of "Body".
            if (pass == 0 ? runtime.name == product.name : runtime.ext == product.ext) {
                claimed[i] = true;
                return &runtime;
            }
        }
    }
    return nullptr;
}

bool writeRuntime(const QString &mount, const AssetMeta &meta, const AssetMetaRuntime &runtime, const Product &product,
                  QString &error)
{
    // The runtime file is written before its runtime meta, so a runtime meta never stands beside a
    // file that was not written. The meta records the runtime GUID, its asset's GUID and the type,
    // so `meta.guid` must already be final.
    const QString file = runtimeFilePath(mount, runtime.guid, runtime.ext);
    if (!makeFolderOf(file, error) || !product.write(file, error))
        return false;
    Korvane::RuntimeMeta runtime_meta;
    runtime_meta.guid = runtime.guid;
    runtime_meta.asset = meta.guid;
    runtime_meta.type = runtime.type;
    return runtime_meta.save(utf8(addAExt(file)).constData())
           || fail(error, QStringLiteral("can't write the meta of %1").arg(file));
}

bool removeFileIfThere(const QString &path, QString &error)
{
    // A name nobody holds counts as removed, so removal can be repeated and a missing runtime does
    // not fail it.
    if (!fs::isNameTaken(path))
        return true;
    return (Korvane::mayRemoveFile(path, LogPrefix) && QFile::remove(path))
           || fail(error, QStringLiteral("can't remove %1").arg(path));
}

bool removeRuntimeFile(const QString &file, QString &error)
{
    // The runtime file goes before its meta; && stops at the first failure and leaves the rest in
    // place.
    return removeFileIfThere(file, error) && removeFileIfThere(addAExt(file), error);
}

bool writeMetaIfChanged(const QString &path, const AssetMeta &meta, QString &error)
{
    const QString meta_path = addAExt(path);
    // The serialized bytes the meta would have, compared against what is on disk.
    const QByteArray wanted = meta.toXml();
    // A larger file, or no regular file at all, differs anyway and is replaced.
    QByteArray current;
    QString reason;
    // Reads at most as many bytes as wanted. Only when they match exactly is the write skipped,
    // which leaves an unchanged meta untouched on disk.
    if (Korvane::readWholeFile(meta_path, wanted.size(), current, reason) && current == wanted)
        return true;
    return meta.save(utf8(meta_path).constData()) || fail(error, QStringLiteral("can't write %1").arg(meta_path));
}

// `target` with the extension of `path` when it has none.
QString withExtensionOf(const QString &target, const QString &path)
{
    // For example, target "/p/copy" for "/p/rock.png" gets the extension of rock.png; a target
    // that already has an extension keeps it.
    return core::getExtension(target).isEmpty() ? core::setExtension(target, core::getExtension(path)) : target;
}

bool copyFile(const QString &from, const QString &to, QString &error)
{
    // The target's folder is made first, through the same link check as any other write.
    if (!makeFolderOf(to, error))
        return false;
    return fs::copyFile(from, to) || fail(error, QStringLiteral("can't copy %1 to %2").arg(from, to));
}

// The material copied to `target` names the original as its parent, so it follows it.
bool copyInheritingMaterial(const QString &path, const QString &target, const KGUID &parent, QString &error)
{
    if (!copyFile(path, target, error))
        return false;
    const Ptr<Xml> material = Xml::create();
    // The copy is reloaded from the target, so the parent attribute goes into the copy and the
    // original stays as it was.
    if (!material->load(utf8(target).constData()) || qstrcmp(material->getName(), "material") != 0)
        return fail(error, QStringLiteral("%1 is no material").arg(path));
    material->setArg("parent", Korvane::FileSystem::makeGUIDPath(parent).get());
    return material->save(utf8(target).constData()) || fail(error, QStringLiteral("can't write %1").arg(target));
}

// Where the extension of a file name starts (its dot), else the name's end: a leading dot starts a
// name, never an extension.
int extensionDot(const QString &name)
{
    // For example, "rock.tar.gz" gives the last dot, so ".gz" is its extension; ".hidden" has its
    // dot at 0 and "rock" has none, so both return the name's size.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : name.size();
}

// The entry name, or the whole path, is longer than the file system takes.
bool isNameTooLong(const QString &path)
{
    // Limits are in bytes, so lengths are taken from the file-system encoding, not counted in
    // QChars.
    const QByteArray encoded = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(core::getDirectoryPath(path));
    // pathconf gives -1 on error or for no limit; then NAME_MAX is used instead.
    const long most = ::pathconf(folder.constData(), _PC_NAME_MAX);
    const int name_size = encoded.size() - (encoded.lastIndexOf('/') + 1);
    // ">=" because PATH_MAX counts the terminating null.
    return name_size > (most > 0 ? most : NAME_MAX) || encoded.size() >= PATH_MAX;
}

// What holds the name `path`, marked for translation: the browser lists no link, so the user
// learns what to look for.
const char *holderOf(const QString &path)
{
    const QFileInfo holder(path);
    // The link test comes first because QFileInfo::isDir follows links; a link to a folder
    // therefore reports as a link.
    if (holder.isSymLink())
        return QT_TRANSLATE_NOOP("as::AssetManager", "a link there has this name");
    if (holder.isDir())
        return QT_TRANSLATE_NOOP("as::AssetManager", "a folder there has this name");
    return QT_TRANSLATE_NOOP("as::AssetManager", "another file there has this name");
}

} // namespace

QString assetName(const QString &path)
{
    // For example, "rock.png" gives "rock", and ".env" stays ".env".
    const QString name = core::getBasename(path);
    return name.left(extensionDot(name));
}

QString assetFileName(const QString &path, const QString &name)
{
    const QString file = core::getBasename(path);
    const QString extension = file.mid(extensionDot(file));
    // Keeps a name that already ends in the extension, in any case. For example, with "rock.png",
    // "stone" becomes "stone.png" and "Stone.PNG" stays. A file without an extension leaves any
    // non-empty name unchanged.
    const bool typed = name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive);
    return typed ? name : name + extension;
}

const char *renameObstacle(const QString &path, const QString &target)
{
    // sources[i] pairs with targets[i]: the file with the file, the meta with the meta.
    const QString sources[] = {path, addAExt(path)};
    const QString targets[] = {target, addAExt(target)};
    // The source must be writable, and so must the folder it goes into.
    if (!fs::isWritable(path) || !fs::isWritable(core::getDirectoryPath(target)))
        return QT_TRANSLATE_NOOP("as::AssetManager", "the file or its folder is read-only");
    for (const QString &name : targets) {
        if (isNameTooLong(name))
            return QT_TRANSLATE_NOOP("as::AssetManager", "the name is longer than the file system takes");
    }
    // A taken name blocks the rename unless it is the source itself under another case, as on a
    // disk blind to letter case. A rename that changes only case is therefore allowed.
    for (int i = 0; i < 2; ++i) {
        if (fs::isNameTaken(targets[i])
            && !Korvane::Dir::isOwnNameButForCase(utf8(sources[i]).constData(), utf8(targets[i]).constData()))
            return holderOf(targets[i]);
    }
    // Null means nothing stands in the way; otherwise the reason is an untranslated key for the
    // translation context above.
    return nullptr;
}

QString mountFolderOf(const QString &path)
{
    // Empty when the path lies in no mount or the mount can no longer be found.
    const fs::detail::MountPlace place = fs::detail::findMount(path);
    if (!place.isValid())
        return QString();
    const Ptr<Korvane::FileSystemMount> mount = Korvane::FileSystem::getMount(place.mount);
    return mount ? QString::fromUtf8(mount->getDataPath()) : QString();
}

QString runtimeFilePath(const QString &mount_folder, const KGUID &guid, const QString &ext)
{
    const QString text = QString::fromLatin1(guid.makeString().get());
    // The mount folder is joined with no separator, so it is expected to end in "/".
    QString file = mount_folder + RuntimesFolder + QLatin1Char('/') + text.left(2) + QLatin1Char('/') + text;
    if (!ext.isEmpty())
        file += QLatin1Char('.') + ext;
    return file;
}

QStringList runtimeFilePaths(const QString &mount_folder, const AssetMeta &meta)
{
    QStringList files;
    // The source runtime is the asset file itself and has no file under the runtimes folder.
    for (const AssetMetaRuntime &runtime : meta.runtimes)
        if (!runtime.source)
            files.append(runtimeFilePath(mount_folder, runtime.guid, runtime.ext));
    return files;
}

bool hasMissingRuntimes(const QString &mount_folder, const AssetMeta &meta,
                        const std::function<bool(const QString &)> &is_file)
{
    for (const QString &file : runtimeFilePaths(mount_folder, meta))
        if (is_file ? !is_file(file) : !QFileInfo(file).isFile())
            return true;
    return false;
}

ImportOutcome importFile(const QString &path, const Collection &params, const AssetMeta *previous)
{
    // BEGIN from typeFromPath means the extension names no asset type.
    const int type = typeFromPath(path);
    if (type == BEGIN)
        return failed(QStringLiteral("%1 has no asset type").arg(path));
    if (!QFileInfo(path).isFile())
        return failed(QStringLiteral("%1 is no file").arg(path));
    const QString mount = mountFolderOf(path);
    if (mount.isEmpty())
        return failed(QStringLiteral("%1 lies outside every mount").arg(path));
    QString error;
    if (refuseReadOnly(path, error))
        return failed(error);

    // The previous meta's parameters are the base and `params` are merged into them, so a reimport
    // keeps its earlier choices.
    Collection all_params(previous ? previous->parameters : std::vector<Korvane::AssetMetaParameter>());
    all_params.merge(params);
    std::vector<Product> products;
    if (!productsOf(path, type, all_params, products, error))
        return failed(error);

    AssetMeta meta;
    if (previous) {
        // A reimport keeps the previous GUID and other meta fields; only the runtime list is built
        // again.
        meta = *previous;
        meta.runtimes.clear();
    } else {
        meta.guid = KGUID::generate();
    }
    meta.type = type;
    meta.parameters = all_params.parameters();

    AssetMetaRuntime source;
    // The source runtime keeps its GUID across reimports, while its type and name follow the file
    // as it is now.
    if (const AssetMetaRuntime *old_source = previous ? previous->findSourceRuntime() : nullptr)
        source = *old_source;
    else
        source.guid = KGUID::generate();
    source.type = sourceRuntimeType(type);
    source.name = assetName(path);
    source.source = true;
    source.primary = false;
    source.ext.clear();
    meta.runtimes.push_back(source);

    // Empty without a previous meta, so the cleanup loop below never dereferences `previous` when
    // it is null.
    std::vector<bool> claimed(previous ? previous->runtimes.size() : 0, false);
    for (const Product &product : products) {
        AssetMetaRuntime runtime;
        if (const AssetMetaRuntime *old = claimRuntime(previous, product, claimed))
            runtime = *old;
        else
            runtime.guid = KGUID::generate();
        runtime.type = product.type;
        runtime.name = product.name;
        runtime.source = false;
        runtime.primary = product.primary;
        runtime.ext = product.ext;
        // Runtimes first, the meta last: a meta never lists a runtime that was not written.
        if (!writeRuntime(mount, meta, runtime, product, error))
            return failed(error);
        meta.runtimes.push_back(runtime);
    }
    // Old runtimes that no product claimed are deleted only after all the new ones are written.
    for (size_t i = 0; i < claimed.size(); ++i) {
        const AssetMetaRuntime &old = previous->runtimes[i];
        if (!claimed[i] && !old.source && !removeRuntimeFile(runtimeFilePath(mount, old.guid, old.ext), error))
            return failed(error);
    }
    if (!writeMetaIfChanged(path, meta, error))
        return failed(error);
    ImportOutcome outcome;
    outcome.ok = true;
    outcome.meta = std::move(meta);
    return outcome;
}

ImportOutcome restoreRuntimes(const QString &path, const AssetMeta &meta, bool all)
{
    // Nothing is written when `all` is false and every runtime file is there; the given meta is
    // returned as it is.
    if (!all && !hasMissingRuntimes(mountFolderOf(path), meta)) {
        ImportOutcome outcome;
        outcome.ok = true;
        outcome.meta = meta;
        return outcome;
    }
    // A full reimport with no new parameters. Passing `meta` as previous keeps its GUIDs and
    // parameters.
    return importFile(path, Collection(), &meta);
}

bool setRuntimeParameters(const QString &path, const KGUID &runtime, const Collection &params, QString &error)
{
    if (refuseReadOnly(path, error))
        return false;
    AssetMeta meta;
    if (!meta.load(utf8(addAExt(path)).constData()))
        return fail(error, QStringLiteral("%1 is no asset").arg(path));
    // The runtime must be listed in the meta. Parameters for a GUID the asset does not have are
    // refused, not added.
    Asset asset(std::move(meta));
    if (!asset.hasRuntime(runtime))
        return fail(error, QStringLiteral("%1 has no runtime %2").arg(path, QLatin1String(runtime.makeString().get())));
    asset.setRuntimeParams(runtime, params);
    return writeMetaIfChanged(path, asset.meta(), error);
}

bool removeAssetFiles(const QString &path, QString &error)
{
    if (refuseReadOnly(path, error))
        return false;
    const QString meta_path = addAExt(path);
    AssetMeta meta;
    // A meta that cannot be read lists no runtimes; the files themselves still go.
    if (QFileInfo(meta_path).isFile() && meta.load(utf8(meta_path).constData())) {
        for (const QString &file : runtimeFilePaths(mountFolderOf(path), meta))
            if (!removeRuntimeFile(file, error))
                return false;
    }
    // The asset file goes before its meta.
    return removeFileIfThere(path, error) && removeFileIfThere(meta_path, error);
}

bool moveAssetFiles(const QString &path, const QString &target, QString &error)
{
    if (refuseReadOnly(path, error) || refuseReadOnly(target, error))
        return false;
    if (!QFileInfo(path).isFile())
        return fail(error, QStringLiteral("%1 is no file").arg(path));
    const bool has_meta = QFileInfo::exists(addAExt(path));
    // A file without a meta would become the asset of the meta it meets.
    if (!has_meta && fs::isNameTaken(addAExt(target)))
        return fail(error, QStringLiteral("%1 exists already").arg(addAExt(target)));
    // The file moves first and the meta second; a failed meta move is undone just below.
    if (!prepareMove(path, target, error) || !moveEntry(path, target, error))
        return false;
    if (has_meta && !moveEntry(addAExt(path), addAExt(target), error)) {
        // Without its meta the file would be a new asset: put it back.
        QString back;
        // The rollback's own error is dropped; only the fact that the file stayed at the target is
        // appended.
        if (!moveEntry(target, path, back))
            error += QStringLiteral(", and %1 stays at %2").arg(path, target);
        return false;
    }
    return true;
}

ImportOutcome copyAsset(const QString &path, const QString &target_path, int mode)
{
    AssetMeta original;
    if (!original.load(utf8(addAExt(path)).constData()))
        return failed(QStringLiteral("%1 is no asset").arg(path));
    const QString target = withExtensionOf(target_path, path);
    QString error;
    if (refuseReadOnly(target, error))
        return failed(error);
    const AssetMetaRuntime *source = original.findSourceRuntime();
    // Inheriting needs a source runtime to name as the parent; without one the mode copies
    // plainly.
    const bool inherit = mode == InheritMode && source;
    const bool copied = inherit && original.type == MATERIAL ? copyInheritingMaterial(path, target, source->guid, error)
                                                             : copyFile(path, target, error);
    if (!copied)
        return failed(error);

    // The copy is a new asset that keeps the original's choices.
    AssetMeta copy;
    copy.guid = KGUID::generate();
    copy.version = original.version;
    copy.flags = original.flags;
    // An inheriting copy takes the original's source runtime as its parent; any other copy keeps
    // the original's parent.
    copy.parent = inherit ? source->guid : original.parent;
    copy.parameters = original.parameters;
    AssetMetaRuntime copy_source;
    copy_source.guid = KGUID::generate();
    copy_source.source = true;
    copy.runtimes.push_back(copy_source);
    // `copy` is passed as the previous meta, so the new asset and source GUIDs are kept. It lists
    // no product runtimes, so every product gets a new GUID.
    ImportOutcome outcome = importFile(target, Collection(), &copy);
    if (!outcome.ok) {
        QString ignored;
        // On a failed import, the copied file and whatever was written for it are deleted.
        removeAssetFiles(target, ignored);
    }
    return outcome;
}

ImportOutcome copyRuntimeAsAsset(const QString &runtime_path, const QString &target_path)
{
    const QString target = withExtensionOf(target_path, runtime_path);
    QString error;
    if (refuseReadOnly(target, error) || !copyFile(runtime_path, target, error))
        return failed(error);
    // The runtime file becomes a new source with a fresh meta and fresh GUIDs.
    return importFile(target, Collection(), nullptr);
}

ImportOutcome convertTexture(const QString &path, const QString &target)
{
    QString error;
    if (typeFromPath(path) != TEXTURE || typeFromPath(target) != TEXTURE)
        return failed(QStringLiteral("only textures convert: %1 to %2").arg(path, target));
    if (refuseReadOnly(target, error))
        return failed(error);
    // An existing target is never overwritten by a conversion.
    if (QFileInfo::exists(target))
        return failed(QStringLiteral("%1 exists already").arg(target));
    const Ptr<Korvane::Image> image = Korvane::Image::create();
    if (!image->load(utf8(path).constData()) || !image->save(utf8(target).constData()))
        return failed(QStringLiteral("can't convert %1 to %2").arg(path, target));
    return importFile(target, Collection(), nullptr);
}

ImportOutcome importExternalFile(const QString &source, const QString &target, const Collection &params)
{
    QString error;
    // The outside file is copied into the mount first; the import then runs on the copy with the
    // given parameters.
    if (refuseReadOnly(target, error) || !copyFile(source, target, error))
        return failed(error);
    return importFile(target, params, nullptr);
}

bool removeDirectory(const QString &dir, QString &error)
{
    if (refuseReadOnly(dir, error))
        return false;
    const QFileInfo info(dir);
    if (!info.isDir())
        return fail(error, QStringLiteral("%1 is no folder").arg(dir));
    // The assets inside take their runtimes with them; a link in the folder's place goes alone,
    // what it points at is no part of the project's tree.
    if (!info.isSymLink()) {
        // Metas are found recursively, hidden ones included. Each asset path drops the "." and
        // META_EXTENSION: "<dir>/rock.png." + META_EXTENSION gives "<dir>/rock.png".
        QDirIterator metas(dir, {QLatin1String("*.") + META_EXTENSION}, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (metas.hasNext()) {
            const QString meta_path = metas.next();
            const QString asset_path = meta_path.left(meta_path.size() - META_EXTENSION.size() - 1);
            // A meta whose asset file is missing is skipped; it is removed with the folder.
            if (QFileInfo(asset_path).isFile() && !removeAssetFiles(asset_path, error))
                return false;
        }
    }
    // The recursive removal runs only after every asset inside has removed its runtimes.
    return Korvane::Dir::rmdir(utf8(dir).constData(), true) || fail(error, QStringLiteral("can't remove %1").arg(dir));
}

bool moveDirectory(const QString &dir, const QString &target, QString &error)
{
    if (refuseReadOnly(dir, error) || refuseReadOnly(target, error))
        return false;
    if (!QFileInfo(dir).isDir())
        return fail(error, QStringLiteral("%1 is no folder").arg(dir));
    // Moving a folder into its own subtree is refused before anything is touched.
    if (core::isNestedPath(dir, target))
        return fail(error, QStringLiteral("%1 can't move into itself").arg(dir));
    return prepareMove(dir, target, error) && moveEntry(dir, target, error);
}

bool makeDirectory(const QString &dir, QString &error)
{
    if (refuseReadOnly(dir, error))
        return false;
    if (!Korvane::mayWriteFile(dir, LogPrefix))
        return fail(error, QStringLiteral("can't make %1").arg(dir));
    return QDir().mkpath(dir) || fail(error, QStringLiteral("can't make %1").arg(dir));
}

bool migrateMeta(const QString &path, bool check_only, QString &error)
{
    const QString meta_path = addAExt(path);
    AssetMeta meta;
    if (!meta.load(utf8(meta_path).constData()))
        return fail(error, QStringLiteral("%1 is no asset").arg(path));
    // A meta already at the current version succeeds with no write.
    if (meta.version == QLatin1String(AssetMeta::CurrentVersion))
        return true;
    // With `check_only`, an out-of-date meta is reported as an error and the file is left as it
    // is.
    if (check_only)
        return fail(error, QStringLiteral("%1 was written for %2").arg(meta_path, meta.version));
    meta.version = QString::fromLatin1(AssetMeta::CurrentVersion);
    // Only the version changes; the meta is written again in the current serialized form.
    return writeMetaIfChanged(path, meta, error);
}

} // namespace as::detail
