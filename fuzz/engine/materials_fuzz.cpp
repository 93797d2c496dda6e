#include "EngineProject.h"

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvaneXml.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Every input is a material file of the sample project, found as the renderer finds a surface's
// material (by its GUID), with its parent chain through the sample's materials and its albedo
// texture loaded. A material that reads is written back to its file by a change of its own (its
// transparency set to the value it has) and read again: it must read back the same.

namespace {

using Korvane::Material;
using Korvane::Ptr;

const char InputName[] = "materials/input.mat";

// NaN equals NaN: a parameter written as "nan" reads back as one.
bool sameNumber(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameVector(const Korvane::Math::vec4 &a, const Korvane::Math::vec4 &b)
{
    return sameNumber(a.x, b.x) && sameNumber(a.y, b.y) && sameNumber(a.z, b.z) && sameNumber(a.w, b.w);
}

// What the material gives for every item name its file uses.
struct Reading
{
    std::string name;
    int transparent = 0, blend_src = 0, blend_dest = 0;
    Korvane::KGUID parent;
    std::vector<std::string> texture_slots;
    struct Item
    {
        std::string texture, expression;
        bool has_state = false, has_parameter = false;
        int state = 0;
        Korvane::Math::vec4 parameter;
    };
    std::map<std::string, Item> items;

    bool operator==(const Reading &other) const
    {
        if (name != other.name || transparent != other.transparent || blend_src != other.blend_src
            || blend_dest != other.blend_dest || parent != other.parent || texture_slots != other.texture_slots
            || items.size() != other.items.size())
            return false;
        for (const auto &[key, item] : items) {
            const Item &that = other.items.at(key);
            if (item.texture != that.texture || item.expression != that.expression || item.has_state != that.has_state
                || item.state != that.state || item.has_parameter != that.has_parameter
                || !sameVector(item.parameter, that.parameter))
                return false;
        }
        return true;
    }
};

std::vector<std::string> itemNames(const uint8_t *data, size_t size)
{
    std::vector<std::string> names;
    const Ptr<Korvane::Xml> document = Korvane::Xml::create();
    if (!document->parse(reinterpret_cast<const char *>(data), (long long)size))
        return names;
    for (int i = 0; i < document->getNumChildren(); ++i)
        names.emplace_back(document->getChild(i)->getArg("name"));
    return names;
}

Reading read(const Material &material, const std::vector<std::string> &names)
{
    Reading reading;
    reading.name = material.getName();
    reading.transparent = material.getTransparent();
    reading.blend_src = material.getBlendSrcFunc();
    reading.blend_dest = material.getBlendDestFunc();
    if (const Ptr<Material> parent = material.getParent())
        reading.parent = parent->getGUID();
    reading.texture_slots = material.getTextureSlots();
    for (const std::string &name : names) {
        Reading::Item &item = reading.items[name];
        item.texture = material.getTexturePath(name.c_str());
        item.expression = material.getParameterExpression(name.c_str());
        item.has_state = material.hasState(name.c_str());
        item.state = material.getState(name.c_str());
        item.has_parameter = material.hasParameter(name.c_str());
        item.parameter = material.getParameterFloat4(name.c_str());
    }
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static EngineProject project;
    static const bool indexed = project.isRunning() && project.write(InputName, nullptr, 0)
        && (Korvane::FileSystem::notifyAdded(InputName), Korvane::FileSystem::getGUID(InputName).isValid());
    if (!indexed || !project.write(InputName, data, size))
        return 0;
    const Korvane::KGUID guid = Korvane::FileSystem::getGUID(InputName);
    const Ptr<Material> material = Korvane::Materials::findMaterialByGUID(guid);
    if (!material)
        __builtin_trap();
    material->getAlbedoImage();
    const std::vector<std::string> names = itemNames(data, size);
    const Reading before = read(*material.get(), names);

    material->setTransparent(material->getTransparent());
    if (!project.touch(InputName))
        return 0;
    const Ptr<Material> again = Korvane::Materials::findMaterialByGUID(guid);
    if (!again || !(read(*again.get(), names) == before))
        __builtin_trap();
    return 0;
}
