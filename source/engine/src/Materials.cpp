/*
 * Keeps the project's materials in step with the ".mat" files of the file system index and reads
 * each file, following its parent chain, into a Material whose getters fall back along that chain.
 * The library singleton rebuilds its list only when the index revision changes. It rereads a
 * material's file only when the file's modification time differs from the one last read. Setters
 * change the value in memory and then write the material back into its file, recording the new
 * time so the next lookup does not read it again. Shader cache requests queue one line per
 * material, which a polled or flushed compilation appends to two cache files.
 */
#include <korvane/KorvaneMaterials.h>

#include "FileSystemInternal.h"
#include "NumberText.h"
#include "PostKernels.h"
#include "SceneGraph.h"
#include "TexturePixels.h"

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/EngineWork.h>
#include <korvane/testing/ManualMaterials.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

std::atomic<bool> precompileAllShaders{false};
// Reported by Render::getNumCompiledShaders and set through the testing hook; the compilation
// below does not change it.
std::atomic<int> numCompiledShaders{0};

// A background compilation answers "still compiling" to this many polls before it is done.
constexpr int CompilationPolls = 3;
const char ShaderCacheName[] = "shader_vk.cache";
const char PipelineLogName[] = "pso_log_vk.cache";

std::mutex hookMutex;
// The manual materials tests have taken away (guarded by hookMutex).
std::set<std::string> missingManualMaterials;
// Run by notifyMaterialCall on every createRenderMaterials and createShaderCache call, and empty
// unless a test sets it.
std::function<void(const Material &)> materialCallHook;

void notifyMaterialCall(const Material &material)
{
    // The hook is copied under the lock and run after the lock is released. A hook may therefore
    // call setMaterialCallHook or findManualMaterial without deadlocking on hookMutex, and a
    // replacement made meanwhile does not destroy the function while it runs.
    std::function<void(const Material &)> hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        hook = materialCallHook;
    }
    if (hook)
        hook(material);
}

struct IndexedMaterial
{
    QByteArray path;
    KGUID guid;
};

// The ".mat" files of the index, by path.
std::vector<IndexedMaterial> indexedMaterials()
{
    std::vector<IndexedMaterial> found;
    detail::readIndex([&found](const detail::FileSystemIndex &index) {
        index.forEachPath([&](const QByteArray &path) {
            if (path.endsWith(".mat"))
                found.push_back({path, index.guidOf(path)});
        });
    });
    // Sorting by path makes the materials that are new in one sync follow in byte order, so
    // "a/x.mat" comes before "b/a.mat".
    std::sort(found.begin(), found.end(),
              [](const IndexedMaterial &a, const IndexedMaterial &b) { return a.path < b.path; });
    return found;
}

// The engine's materials that are backed by a file of the core data.
struct BaseMaterial
{
    const char *name;
    const char *path;
};
// makeManual matches these names and returns the material found through the path's GUID. A name
// whose file is not indexed yet gives null, is not cached, and is tried again on the next call.
constexpr BaseMaterial BaseMaterials[] = {
    {"Korvane::grass_impostor_base", "core/materials/impostors/grass_impostor_base.mat"},
    {"Korvane::billboards_impostor_base", "core/materials/impostors/billboards_impostor_base.mat"},
};
// Manual materials without a pass: the renderer knows them by name.
constexpr const char *PassiveMaterials[] = {"Korvane::debug_lights"};

// Gives milliseconds since the epoch, or 0 when no valid time is known, such as for a missing
// file. refreshed compares this value with read_time_ to decide whether to reread the file.
int64_t modifiedOf(const KGUID &guid)
{
    const QDateTime modified =
        QFileInfo(QString::fromUtf8(FileSystem::getAbsolutePath(guid).get())).lastModified();
    return modified.isValid() ? modified.toMSecsSinceEpoch() : 0;
}

// Accepts one to four numbers and fills the rest with zero, so "0.5 1" gives (0.5, 1, 0, 0). No
// numbers, more than four, or a parse failure sets ok to false, and v is then not filled from the
// text.
Math::vec4 parseFloat4(const char *text, bool &ok)
{
    std::vector<float> values;
    ok = detail::parseNumberList(text, values) && !values.empty() && values.size() <= 4;
    Math::vec4 v;
    if (ok) {
        v.x = values[0];
        v.y = values.size() > 1 ? values[1] : 0.0f;
        v.z = values.size() > 2 ? values[2] : 0.0f;
        v.w = values.size() > 3 ? values[3] : 0.0f;
    }
    return v;
}

} // namespace

namespace detail {

// Reads a ".mat" file into its material, following the parent chain; `chain` holds the files
// being read.
struct MaterialFileReader
{
    static void read(Material &material, std::set<KGUID> &chain);
};

// Holds the file-backed materials in index order, a map from GUID to material, and a cache of
// manual materials. One recursive mutex guards all three, because reading a file can enter find
// again for its parent while the lock is held.
class MaterialLibrary
{
public:
    int count()
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        sync();
        return int(materials_.size());
    }

    Ptr<Material> at(int num)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        sync();
        if (num < 0 || size_t(num) >= materials_.size())
            return {};
        // The chain is fresh for each top-level lookup. It only tracks the files read within this
        // one lookup, so that parent loops can be caught.
        std::set<KGUID> chain;
        return refreshed(materials_[size_t(num)], chain);
    }

    // Also while a child's file is read: `chain` holds the files being read.
    Ptr<Material> find(const KGUID &guid, std::set<KGUID> &chain)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        sync();
        // An unknown GUID gives a null Ptr from QHash::value, and refreshed passes it through
        // unchanged.
        return refreshed(by_guid_.value(guid), chain);
    }

    Ptr<Material> manual(const char *name)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        const auto found = manual_.find(name);
        if (found != manual_.end())
            return found->second;
        Ptr<Material> material = makeManual(name);
        // Base materials come from files that may not be there yet; only found ones are kept.
        if (material)
            manual_[name] = material;
        return material;
    }

private:
    // The material with its file read, when the file changed since (or was never read).
    static Ptr<Material> refreshed(const Ptr<Material> &material, std::set<KGUID> &chain)
    {
        if (material) {
            const int64_t modified = modifiedOf(material->getGUID());
            if (material->read_time_ != modified) {
                // read_time_ is set before the file is read, so a file that fails to load is not
                // tried again until its time changes. Meanwhile the material keeps the cleared
                // fields that read leaves behind.
                material.raw()->read_time_ = modified;
                MaterialFileReader::read(*material.raw(), chain);
            }
        }
        return material;
    }

    Ptr<Material> makeManual(const char *name)
    {
        // The checks run in order and a later match replaces an earlier one, so a name that is
        // both a post kernel and a base material ends up as the base file's material.
        Ptr<Material> material;
        if (const PostKernel *kernel = findPostKernel(name)) {
            material = Material::create(name);
            material->kernel_ = kernel;
        }
        for (const char *passive : PassiveMaterials) {
            if (std::strcmp(passive, name) == 0) {
                material = Material::create(name);
                // With no kernel, renderScreen fills the target with the albedo colour.
                material->manual_ = true;
            }
        }
        for (const BaseMaterial &base : BaseMaterials) {
            if (std::strcmp(base.name, name) == 0) {
                std::set<KGUID> chain;
                // The lookup goes through find, so the base material is the same object as the
                // file-backed one in the list, now also flagged manual.
                material = find(FileSystem::getGUID(base.path), chain);
                if (material)
                    material->manual_ = true;
            }
        }
        return material;
    }

    // Rebuilds the list when the index changed since it was last read: materials whose file
    // stayed keep their object and their order, gone ones are marked gone, new ones follow.
    void sync()
    {
        // revision_ starts at -1, so the first call rebuilds the list unless the index reports
        // that same revision.
        const int revision = detail::indexRevision();
        if (revision == revision_)
            return;
        revision_ = revision;
        QHash<QByteArray, KGUID> present;
        std::vector<IndexedMaterial> indexed = indexedMaterials();
        for (const IndexedMaterial &item : indexed)
            present.insert(item.path, item.guid);

        std::vector<Ptr<Material>> kept;
        kept.reserve(indexed.size());
        QHash<QByteArray, bool> known;
        for (Ptr<Material> &material : materials_) {
            const QByteArray path(material->getFilePath());
            const auto found = present.constFind(path);
            // A material whose path left the index, or whose path now maps to another GUID, is
            // marked gone and dropped from the list.
            if (found == present.cend() || *found != material->getGUID()) {
                material.raw()->markGone();
                continue;
            }
            // Kept paths are recorded so that the second pass creates materials only for new
            // paths.
            known.insert(path, true);
            kept.push_back(std::move(material));
        }
        for (const IndexedMaterial &item : indexed) {
            if (known.contains(item.path))
                continue;
            // The name is the file name without ".mat", so "core/materials/stone.mat" gives
            // "stone". A path with no slash keeps the whole path before the ending is cut.
            const QByteArray name = item.path.mid(item.path.lastIndexOf('/') + 1).chopped(4);
            kept.emplace_back(new Material(name.constData(), item.path.constData(), item.guid));
        }
        materials_ = std::move(kept);
        // by_guid_ is rebuilt from scratch so that the GUIDs of dropped materials no longer
        // resolve.
        by_guid_.clear();
        for (const Ptr<Material> &material : materials_)
            by_guid_.insert(material->getGUID(), material);
    }

    std::recursive_mutex mutex_;
    int revision_ = -1;
    std::vector<Ptr<Material>> materials_;
    QHash<KGUID, Ptr<Material>> by_guid_;
    std::map<std::string, Ptr<Material>> manual_;
};

} // namespace detail

namespace {

detail::MaterialLibrary &library()
{
    // Never destroyed: handles may outlive static destruction order.
    static auto *instance = new detail::MaterialLibrary;
    return *instance;
}

} // namespace

namespace detail {

void MaterialFileReader::read(Material &material, std::set<KGUID> &chain)
{
    // Every field a file can set is reset first. A key removed from the file therefore disappears
    // on reread, and a file that fails to load leaves an empty material rather than stale values.
    material.parent_ = {};
    material.textures_.clear();
    material.states_.clear();
    material.parameters_.clear();
    material.expressions_.clear();
    material.transparent_ = 0;
    material.blend_src_ = 0;
    material.blend_dest_ = 0;
    material.albedo_loaded_ = false;
    material.albedo_ = {};
    const char *path = material.getFilePath();
    const Ptr<Xml> document = Xml::create();
    if (!document->load(path))
        return;
    if (std::strcmp(document->getName(), "material") != 0) {
        Log::error("Materials: \"%s\" is not a material file\n", path);
        return;
    }
    // The name attribute, when present, replaces the name taken from the file name.
    if (document->isArg("name"))
        material.name_ = document->getArg("name");
    // A missing attribute keeps the zero set above, and a non-numeric one becomes 0 through
    // QByteArray::toInt.
    for (const auto &[arg, value] : {std::pair{"transparent", &material.transparent_},
                                     std::pair{"blend_src", &material.blend_src_},
                                     std::pair{"blend_dest", &material.blend_dest_}}) {
        if (document->isArg(arg))
            *value = QByteArray(document->getArg(arg)).toInt();
    }
    // The material's own GUID enters the chain before its parent is looked up. A chain such as
    // A→B→A is then caught when B's read finds A already in the chain.
    chain.insert(material.getGUID());
    if (document->isArg("parent")) {
        const KGUID parent = guidOfPath(document->getArg("parent"));
        // find may read the parent's own file with this same chain, which is how longer loops such
        // as A→B→C→A are caught at C.
        if (chain.count(parent))
            Log::error("Materials: the parent of \"%s\" leads back to it; it is left out\n", path);
        else
            material.parent_ = library().find(parent, chain);
    }
    for (int i = 0; i < document->getNumChildren(); ++i) {
        const Ptr<Xml> child = document->getChild(i);
        const char *kind = child->getName();
        const char *name = child->getArg("name");
        bool ok = true;
        if (std::strcmp(kind, "texture") == 0) {
            material.textures_[name] = child->getData();
        } else if (std::strcmp(kind, "state") == 0) {
            std::vector<int> value;
            // A state must be exactly one integer, so "1 2" or "x" is left out and logged.
            ok = parseNumberList(child->getData(), value) && value.size() == 1;
            if (ok)
                material.states_[name] = value[0];
        } else if (std::strcmp(kind, "expression") == 0) {
            material.expressions_[name] = child->getData();
        } else if (std::strcmp(kind, "parameter") == 0) {
            const Math::vec4 value = parseFloat4(child->getData(), ok);
            if (ok)
                material.parameters_[name] = value;
        }
        // Texture and expression entries never fail, and children of any other kind are skipped
        // without a warning.
        if (!ok)
            Log::warning("Materials: \"%s\" of \"%s\" is not a number; it is left out\n", name, path);
    }
}

} // namespace detail

namespace {

// The shader compilation running in the background.
class Compilation
{
public:
    void start(const Material &material)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(describe(material));
        // Each start queues one line and restarts the countdown. poll then returns true for the
        // next two calls and finishes on the third: 3→2, 2→1, 1→0.
        polls_left_ = CompilationPolls;
    }

    bool poll()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With nothing queued, poll reports that nothing is compiling and leaves polls_left_ as it
        // is.
        if (pending_.empty())
            return false;
        if (--polls_left_ > 0)
            return true;
        // finish runs while mutex_ is held, so a start or flush from another thread waits until
        // the cache lines are written.
        finish();
        return false;
    }

    void flush()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!pending_.empty())
            finish();
    }

private:
    static QByteArray describe(const Material &material)
    {
        // A file-backed material is described by its path and one with an empty path by its name,
        // giving lines of the form "<guid> <path or name>\n".
        const QByteArray name = *material.getFilePath() ? material.getFilePath() : material.getName();
        return QByteArray(material.getGUID().makeString().get()) + ' ' + name + '\n';
    }

    // Appends what was compiled to the two caches, one line per material.
    void finish()
    {
        // The queue is cleared before the engine and folder checks, so lines that cannot be
        // written are dropped and not retried.
        const QByteArray lines = pending_.join(QByteArray());
        pending_.clear();
        const Engine *engine = Engine::get();
        if (!engine)
            return;
        const QString folder = QString::fromUtf8(engine->getCachePath());
        if (!mayWriteFile(folder, "Materials:"))
            return;
        if (!QDir().mkpath(folder)) {
            Log::error("Materials: can't create the cache folder %s\n", qPrintable(folder));
            return;
        }
        for (const char *name : {ShaderCacheName, PipelineLogName}) {
            QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
            // Each cache file is checked and written on its own, so failing on one still lets the
            // other be appended.
            if (!mayWriteFile(file.fileName(), "Materials:") || !ownFileData(file.fileName(), true, "Materials:"))
                continue;
            // Append mode keeps the earlier lines; a short write is logged as an error.
            if (!file.open(QIODevice::Append) || file.write(lines) != lines.size())
                Log::error("Materials: can't write the shader cache %s\n", qPrintable(file.fileName()));
        }
    }

    std::mutex mutex_;
    QByteArrayList pending_;
    int polls_left_ = 0;
};

Compilation &compilation()
{
    static Compilation *instance = new Compilation;
    return *instance;
}

} // namespace

Material::Material(const char *name, const char *file_path, const KGUID &guid)
    : name_(name)
    , file_path_(file_path)
    , guid_(guid)
{
}

Material::~Material() = default;

// A material made by name has an empty file path and a default GUID. writeThrough therefore skips
// it, and describe uses its name.
Ptr<Material> Material::create(const char *name)
{
    return Ptr<Material>(new Material(name, "", KGUID()));
}

Ptr<Material> Material::getParent() const
{
    return Ptr<Material>(static_cast<Material *>(parent_.raw()));
}

bool Material::isNodeTypeSupported(int type) const
{
    return type == 32 || (type >= 36 && type <= 41);
}

const char *Material::getTexturePath(const char *slot) const
{
    // Walks this material and then its parents, so the nearest definition wins. The result is ""
    // when no material in the chain has the slot.
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw())) {
        const auto found = m->textures_.find(slot);
        if (found != m->textures_.end())
            return found->second.c_str();
    }
    return "";
}

// Collects the slot names over the whole chain, sorted and without duplicates because they pass
// through a std::set; findTexture's indices are positions in this list.
std::vector<std::string> Material::getTextureSlots() const
{
    std::set<std::string> names;
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw()))
        for (const auto &texture : m->textures_)
            names.insert(texture.first);
    return {names.begin(), names.end()};
}

bool Material::hasState(const char *name) const
{
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw()))
        if (m->states_.count(name))
            return true;
    return false;
}

int Material::getState(const char *name) const
{
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw())) {
        const auto found = m->states_.find(name);
        if (found != m->states_.end())
            return found->second;
    }
    return 0;
}

void Material::setState(const char *name, int value)
{
    states_[name] = value;
    writeThrough();
}

// The index is a slot's position in the sorted union: slots {"albedo", "normal"} give 1 for
// "normal". A slot added to a parent can shift the indices that sort after it.
int Material::findTexture(const char *slot) const
{
    const std::vector<std::string> names = getTextureSlots();
    const auto found = std::find(names.begin(), names.end(), slot);
    return found == names.end() ? -1 : int(found - names.begin());
}

void Material::setTexturePath(const char *slot, const char *path)
{
    // Like every reference in a file: a path the file system knows becomes its GUID path.
    textures_[slot] = path && *path ? detail::toGUIDPath(path).get() : "";
    // The cached albedo image is dropped so that getAlbedoImage loads it again on the next call,
    // whichever slot changed.
    albedo_loaded_ = false;
    albedo_ = {};
    writeThrough();
}

// Numbers each material's parameters and then its expressions, in map order, continuing the count
// into the parent. A child with parameters {a, b} and expression {c} gives c the index 2, and the
// parent's first parameter the index 3.
int Material::findParameter(const char *name) const
{
    int index = 0;
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw())) {
        const auto found = m->parameters_.find(name);
        if (found != m->parameters_.end())
            return index + int(std::distance(m->parameters_.begin(), found));
        const auto expression = m->expressions_.find(name);
        if (expression != m->expressions_.end())
            return index + int(m->parameters_.size()) + int(std::distance(m->expressions_.begin(), expression));
        index += int(m->parameters_.size() + m->expressions_.size());
    }
    return -1;
}

const char *Material::getParameterExpression(const char *name) const
{
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw())) {
        const auto found = m->expressions_.find(name);
        if (found != m->expressions_.end())
            return found->second.c_str();
    }
    return "";
}

void Material::setParameterExpression(const char *name, const char *expression)
{
    expressions_[name] = expression ? expression : "";
    writeThrough();
}

void Material::setTransparent(int transparent)
{
    transparent_ = transparent;
    writeThrough();
}

void Material::setBlendSrcFunc(int func)
{
    blend_src_ = func;
    writeThrough();
}

void Material::setBlendDestFunc(int func)
{
    blend_dest_ = func;
    writeThrough();
}

// Loads the file and updates it in place rather than rebuilding it, so children and attributes
// this code does not set are kept. Only this material's own values are written, never those
// inherited from a parent.
void Material::writeThrough()
{
    // Manual materials and materials without a file keep their changes in memory only.
    if (isManual() || file_path_.empty())
        return;
    const char *path = getFilePath();
    const Ptr<Xml> document = Xml::create();
    if (!document->load(path) || std::strcmp(document->getName(), "material") != 0) {
        Log::error("Materials: \"%s\" could not be updated\n", path);
        return;
    }
    // The child of that kind and name, made when the file has none.
    const auto item = [&document](const char *kind, const std::string &name) {
        for (int i = 0; i < document->getNumChildren(); ++i) {
            const Ptr<Xml> child = document->getChild(i);
            if (std::strcmp(child->getName(), kind) == 0 && name == child->getArg("name"))
                return child;
        }
        const Ptr<Xml> child = document->addChild(kind);
        child->setArg("name", name.c_str());
        return child;
    };
    document->setArg("transparent", QByteArray::number(transparent_).constData());
    document->setArg("blend_src", QByteArray::number(blend_src_).constData());
    document->setArg("blend_dest", QByteArray::number(blend_dest_).constData());
    for (const auto &[name, value] : textures_)
        item("texture", name)->setData(value.c_str());
    for (const auto &[name, value] : states_)
        item("state", name)->setData(QByteArray::number(value).constData());
    for (const auto &[name, value] : parameters_) {
        // Nine digits: a float read back is the float written.
        const auto text_of = [](float v) { return QByteArray::number(double(v), 'g', 9); };
        const QByteArray text =
            text_of(value.x) + ' ' + text_of(value.y) + ' ' + text_of(value.z) + ' ' + text_of(value.w);
        item("parameter", name)->setData(text.constData());
    }
    for (const auto &[name, value] : expressions_)
        item("expression", name)->setData(value.c_str());
    if (!document->save(path)) {
        Log::error("Materials: \"%s\" could not be written\n", path);
        return;
    }
    // What was written is what the material holds: no need to read it again.
    read_time_ = modifiedOf(guid_);
}

bool Material::hasParameter(const char *name) const
{
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw()))
        if (m->parameters_.count(name))
            return true;
    return false;
}

Math::vec4 Material::getParameterFloat4(const char *name) const
{
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw())) {
        const auto found = m->parameters_.find(name);
        if (found != m->parameters_.end())
            return found->second;
    }
    return {};
}

void Material::setParameterFloat4(const char *name, const Math::vec4 &value)
{
    parameters_[name] = value;
    writeThrough();
}

float Material::getParameterFloat(const char *name) const
{
    return getParameterFloat4(name).x;
}

void Material::setParameterFloat(const char *name, float value)
{
    parameters_[name] = {value, 0.0f, 0.0f, 0.0f};
    writeThrough();
}

Math::vec4 Material::getAlbedoColor() const
{
    // Gives opaque white when no material in the chain defines albedo_color.
    return hasParameter("albedo_color") ? getParameterFloat4("albedo_color") : Math::vec4{1.0f, 1.0f, 1.0f, 1.0f};
}

Ptr<Image> Material::getAlbedoImage() const
{
    // The image is loaded once and the attempt is remembered even when it fails. A missing or
    // unconvertible image leaves albedo_ empty until setTexturePath or a reread clears
    // albedo_loaded_.
    if (!albedo_loaded_) {
        albedo_loaded_ = true;
        const char *path = getTexturePath("albedo");
        const KGUID guid = detail::guidOfPath(path);
        if (guid.isValid() && FileSystem::isFileExist(guid)) {
            const Ptr<Image> image = Image::create(FileSystem::getVirtualPath(guid).get());
            // The image is kept only when it is non-empty and converts to a 2D RGBA8 image.
            if (!image->isEmpty() && image->convertToType(Image::TYPE_2D) && image->convertToFormat(Image::FORMAT_RGBA8))
                albedo_ = image;
        }
    }
    return albedo_;
}

void Material::renderScreen(const Ptr<RenderTarget> &target, const std::vector<Ptr<Texture>> &inputs)
{
    if (!target)
        return;
    // A post kernel does all the work. Otherwise every colour texture of the target is filled with
    // the albedo colour, and the inputs are not used.
    if (kernel_) {
        kernel_->run(*this, *target.get(), inputs);
        return;
    }
    const Math::vec4 color = getAlbedoColor();
    for (int slot = 0; slot < target->getNumColorTextures(); ++slot)
        if (const Ptr<Texture> output = target->getColorTexture(slot))
            output->fill(color);
}

void Material::createRenderMaterials()
{
    notifyMaterialCall(*this);
    render_materials_ = true;
}

void Material::createShaderCache(bool wait)
{
    notifyMaterialCall(*this);
    // With wait set, the queued lines are written at once instead of after the polls.
    compilation().start(*this);
    if (wait)
        compilation().flush();
}

bool Materials::isPrecompileAllShaders()
{
    return precompileAllShaders.load();
}

void Materials::setPrecompileAllShaders(bool enabled)
{
    precompileAllShaders.store(enabled);
}

int Materials::getNumMaterials()
{
    return library().count();
}

Ptr<Material> Materials::getMaterial(int num)
{
    return library().at(num);
}

Ptr<Material> Materials::findMaterialByGUID(const KGUID &guid)
{
    std::set<KGUID> chain;
    // An invalid GUID returns null without syncing the library.
    return guid.isValid() ? library().find(guid, chain) : Ptr<Material>();
}

Ptr<Material> Materials::findManualMaterial(const char *name)
{
    if (!name)
        return {};
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        // A name that a test marked missing returns null even when the material is already cached.
        if (missingManualMaterials.count(name))
            return {};
    }
    return library().manual(name);
}

bool Materials::isShadersCompiling()
{
    // Each call counts down one poll; see Compilation::start.
    return compilation().poll();
}

void Materials::flushShadersCompiling()
{
    compilation().flush();
}

int Render::getNumCompiledShaders()
{
    return numCompiledShaders.load();
}

namespace testing {

void setNumCompiledShaders(int count)
{
    numCompiledShaders.store(count);
}

void setMaterialCallHook(std::function<void(const Material &)> hook)
{
    std::lock_guard<std::mutex> lock(hookMutex);
    materialCallHook = std::move(hook);
}

void setManualMaterialMissing(const char *name, bool missing)
{
    std::lock_guard<std::mutex> lock(hookMutex);
    if (missing)
        missingManualMaterials.insert(name);
    else
        missingManualMaterials.erase(name);
}

} // namespace testing

} // namespace Korvane
