#include <korvane/KorvaneMaterials.h>

#include "NumberText.h"
#include "PostKernels.h"
#include "SceneGraph.h"
#include "TexturePixels.h"

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/EngineWork.h>

#include <QDateTime>
#include <QFileInfo>

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>

namespace Korvane {

namespace {

std::atomic<bool> precompileAllShaders{false};
std::atomic<bool> baking{false};
std::atomic<int> numCompiledShaders{0};

struct CachedMaterial
{
    QDateTime modified;
    Ptr<Material> material;
};

// Material files by GUID and the manual materials by name; GUI thread only.
struct MaterialLibrary
{
    std::map<KGUID, CachedMaterial> files;
    std::map<std::string, Ptr<Material>> manual;
};

MaterialLibrary &library()
{
    static MaterialLibrary *instance = new MaterialLibrary; // never destroyed, like the other services
    return *instance;
}

// The engine's materials that are backed by a file of the core data.
struct BaseMaterial
{
    const char *name;
    const char *path;
};
constexpr BaseMaterial BaseMaterials[] = {
    {"Korvane::grass_impostor_base", "core/materials/impostors/grass_impostor_base.mat"},
    {"Korvane::billboards_impostor_base", "core/materials/impostors/billboards_impostor_base.mat"},
};
// Manual materials without a pass: the renderer knows them by name.
constexpr const char *PassiveMaterials[] = {"Korvane::debug_lights"};

QDateTime modifiedOf(const KGUID &guid)
{
    return QFileInfo(QString::fromUtf8(FileSystem::getAbsolutePath(guid).get())).lastModified();
}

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

Material::Material(const char *name)
    : name_(name)
{
}

Material::~Material() = default;

Ptr<Material> Material::create(const char *name)
{
    return Ptr<Material>(new Material(name));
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
    for (const Material *m = this; m; m = static_cast<const Material *>(m->parent_.raw())) {
        const auto found = m->textures_.find(slot);
        if (found != m->textures_.end())
            return found->second.c_str();
    }
    return "";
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
}

float Material::getParameterFloat(const char *name) const
{
    return getParameterFloat4(name).x;
}

void Material::setParameterFloat(const char *name, float value)
{
    parameters_[name] = {value, 0.0f, 0.0f, 0.0f};
}

Math::vec4 Material::getAlbedoColor() const
{
    return hasParameter("albedo_color") ? getParameterFloat4("albedo_color") : Math::vec4{1.0f, 1.0f, 1.0f, 1.0f};
}

Ptr<Image> Material::getAlbedoImage() const
{
    if (!albedo_loaded_) {
        albedo_loaded_ = true;
        const char *path = getTexturePath("albedo");
        const KGUID guid = detail::guidOfPath(path);
        if (guid.isValid() && FileSystem::isFileExist(guid)) {
            const Ptr<Image> image = Image::create(FileSystem::getVirtualPath(guid).get());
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
    if (kernel_) {
        kernel_->run(*this, *target.get(), inputs);
        return;
    }
    const Math::vec4 color = getAlbedoColor();
    for (int slot = 0; slot < target->getNumColorTextures(); ++slot)
        if (const Ptr<Texture> output = target->getColorTexture(slot))
            output->fill(color);
}

bool Materials::isPrecompileAllShaders()
{
    return precompileAllShaders.load();
}

void Materials::setPrecompileAllShaders(bool enabled)
{
    precompileAllShaders.store(enabled);
}

namespace detail {

// Reads ".mat" files, following the parent chain; `chain` holds the files being read.
struct MaterialFileReader
{
    static Ptr<Material> find(const KGUID &guid, std::set<KGUID> &chain);
    static Ptr<Material> load(const KGUID &guid, std::set<KGUID> &chain);
};

Ptr<Material> MaterialFileReader::find(const KGUID &guid, std::set<KGUID> &chain)
{
    MaterialLibrary &lib = library();
    const QDateTime modified = modifiedOf(guid);
    const auto found = lib.files.find(guid);
    if (found != lib.files.end() && found->second.modified == modified)
        return found->second.material;
    const Ptr<Material> material = load(guid, chain);
    if (material)
        lib.files[guid] = CachedMaterial{modified, material};
    return material;
}

Ptr<Material> MaterialFileReader::load(const KGUID &guid, std::set<KGUID> &chain)
{
    if (!guid.isValid() || !FileSystem::isFileExist(guid))
        return {};
    const StringStack<256> path = FileSystem::getVirtualPath(guid);
    const Ptr<Xml> document = Xml::create();
    if (!document->load(path.get()))
        return {};
    if (std::strcmp(document->getName(), "material") != 0) {
        Log::error("Materials: \"%s\" is not a material file\n", path.get());
        return {};
    }
    const Ptr<Material> material = Material::create(document->getArg("name"));
    material->guid_ = guid;
    chain.insert(guid);
    if (document->isArg("parent")) {
        const KGUID parent = detail::guidOfPath(document->getArg("parent"));
        if (chain.count(parent))
            Log::error("Materials: the parent of \"%s\" leads back to it; it is left out\n", path.get());
        else
            material->parent_ = find(parent, chain);
    }
    for (int i = 0; i < document->getNumChildren(); ++i) {
        const Ptr<Xml> child = document->getChild(i);
        const char *kind = child->getName();
        const char *name = child->getArg("name");
        bool ok = true;
        if (std::strcmp(kind, "texture") == 0) {
            material->textures_[name] = child->getData();
        } else if (std::strcmp(kind, "state") == 0) {
            std::vector<int> value;
            ok = detail::parseNumberList(child->getData(), value) && value.size() == 1;
            if (ok)
                material->states_[name] = value[0];
        } else if (std::strcmp(kind, "parameter") == 0) {
            const Math::vec4 value = parseFloat4(child->getData(), ok);
            if (ok)
                material->parameters_[name] = value;
        }
        if (!ok)
            Log::warning("Materials: \"%s\" of \"%s\" is not a number; it is left out\n", name, path.get());
    }
    return material;
}

} // namespace detail

Ptr<Material> Materials::findMaterialByGUID(const KGUID &guid)
{
    std::set<KGUID> chain;
    return detail::MaterialFileReader::find(guid, chain);
}

Ptr<Material> Materials::findManualMaterial(const char *name)
{
    if (!name)
        return {};
    MaterialLibrary &lib = library();
    const auto found = lib.manual.find(name);
    if (found != lib.manual.end())
        return found->second;
    Ptr<Material> material;
    if (const detail::PostKernel *kernel = detail::findPostKernel(name)) {
        material = Material::create(name);
        material->kernel_ = kernel;
    }
    for (const char *passive : PassiveMaterials) {
        if (std::strcmp(passive, name) == 0) {
            material = Material::create(name);
            material->manual_ = true;
        }
    }
    for (const BaseMaterial &base : BaseMaterials) {
        if (std::strcmp(base.name, name) == 0) {
            material = findMaterialByGUID(FileSystem::getGUID(base.path));
            if (material)
                material->manual_ = true;
        }
    }
    // Base materials come from files that may not be there yet; only found ones are kept.
    if (material)
        lib.manual[name] = material;
    return material;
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

} // namespace testing

} // namespace Korvane
