#include <korvane/KorvaneMaterials.h>

#include "FileSystemInternal.h"

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneRender.h>
#include <korvane/testing/EngineWork.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

std::atomic<bool> precompileAllShaders{false};
std::atomic<bool> baking{false};
std::atomic<int> numCompiledShaders{0};

// A background compilation answers "still compiling" to this many polls before it is done.
constexpr int CompilationPolls = 3;
const char ShaderCacheName[] = "shader_vk.cache";
const char PipelineLogName[] = "pso_log_vk.cache";

std::mutex hookMutex;
std::function<void(const Material &)> materialCallHook;

void notifyMaterialCall(const Material &material)
{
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
    std::sort(found.begin(), found.end(),
              [](const IndexedMaterial &a, const IndexedMaterial &b) { return a.path < b.path; });
    return found;
}

} // namespace

namespace detail {

class MaterialLibrary
{
public:
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sync();
        return int(materials_.size());
    }

    Ptr<Material> at(int num)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sync();
        return num >= 0 && size_t(num) < materials_.size() ? materials_[size_t(num)] : Ptr<Material>();
    }

    Ptr<Material> find(const KGUID &guid)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sync();
        return by_guid_.value(guid);
    }

private:
    // Rebuilds the list when the index changed since it was last read: materials whose file
    // stayed keep their object and their order, gone ones are marked gone, new ones follow.
    void sync()
    {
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
            if (found == present.cend() || *found != material->getGUID()) {
                material.raw()->markGone();
                continue;
            }
            known.insert(path, true);
            kept.push_back(std::move(material));
        }
        for (const IndexedMaterial &item : indexed) {
            if (known.contains(item.path))
                continue;
            const QByteArray name = item.path.mid(item.path.lastIndexOf('/') + 1).chopped(4);
            kept.emplace_back(new Material(name.constData(), item.path.constData(), item.guid));
        }
        materials_ = std::move(kept);
        by_guid_.clear();
        for (const Ptr<Material> &material : materials_)
            by_guid_.insert(material->getGUID(), material);
    }

    std::mutex mutex_;
    int revision_ = -1;
    std::vector<Ptr<Material>> materials_;
    QHash<KGUID, Ptr<Material>> by_guid_;
};

} // namespace detail

namespace {

detail::MaterialLibrary &library()
{
    // Never destroyed: handles may outlive static destruction order.
    static auto *instance = new detail::MaterialLibrary;
    return *instance;
}

// The shader compilation running in the background.
class Compilation
{
public:
    void start(const Material &material)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(describe(material));
        polls_left_ = CompilationPolls;
    }

    bool poll()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty())
            return false;
        if (--polls_left_ > 0)
            return true;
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
        const QByteArray name = *material.getFilePath() ? material.getFilePath() : material.getName();
        return QByteArray(material.getGUID().makeString().get()) + ' ' + name + '\n';
    }

    // Appends what was compiled to the two caches, one line per material.
    void finish()
    {
        const QByteArray lines = pending_.join(QByteArray());
        pending_.clear();
        const Engine *engine = Engine::get();
        if (!engine)
            return;
        const QString folder = QString::fromUtf8(engine->getCachePath());
        if (!QDir().mkpath(folder)) {
            Log::error("Materials: can't create the cache folder %s\n", qPrintable(folder));
            return;
        }
        for (const char *name : {ShaderCacheName, PipelineLogName}) {
            QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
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

Ptr<Material> Material::create(const char *name)
{
    return Ptr<Material>(new Material(name, "", KGUID()));
}

void Material::createRenderMaterials()
{
    notifyMaterialCall(*this);
    render_materials_ = true;
}

void Material::createShaderCache(bool wait)
{
    notifyMaterialCall(*this);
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
    return guid.isValid() ? library().find(guid) : Ptr<Material>();
}

bool Materials::isShadersCompiling()
{
    return compilation().poll();
}

void Materials::flushShadersCompiling()
{
    compilation().flush();
}

bool BakeLighting::isBaking()
{
    return baking.load();
}

int Render::getNumCompiledShaders()
{
    return numCompiledShaders.load();
}

namespace testing {

void setBaking(bool value)
{
    baking.store(value);
}

void setNumCompiledShaders(int count)
{
    numCompiledShaders.store(count);
}

void setMaterialCallHook(std::function<void(const Material &)> hook)
{
    std::lock_guard<std::mutex> lock(hookMutex);
    materialCallHook = std::move(hook);
}

} // namespace testing

} // namespace Korvane
