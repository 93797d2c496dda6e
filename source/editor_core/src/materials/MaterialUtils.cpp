#include <editor_core/materials/MaterialUtils.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneXml.h>

#include <QSet>

#include <cstring>

namespace core::utils {

Korvane::StringStack<256> getMaterialName(const Korvane::Ptr<Korvane::Material> &material)
{
    return Korvane::StringStack<256>(material ? material->getName() : "");
}

namespace {

// Reads the material file of that GUID: false when it is missing or no material; `parent` gets
// the file GUID its "parent" names (empty for none).
bool readMaterial(const Korvane::KGUID &material, Korvane::KGUID &parent)
{
    const auto path = Korvane::FileSystem::guidToPath(material);
    const Korvane::Ptr<Korvane::Xml> document = Korvane::Xml::create();
    if (path.empty() || !document->load(path.get()) || std::strcmp(document->getName(), "material") != 0)
        return false;
    const char *text = document->getArg("parent");
    parent = *text ? Korvane::FileSystem::getGUID(text) : Korvane::KGUID();
    return true;
}

} // namespace

Korvane::KGUID getBaseMaterialGUID(const Korvane::KGUID &material)
{
    QSet<Korvane::KGUID> met{material};
    Korvane::KGUID base = material;
    Korvane::KGUID parent;
    if (!readMaterial(base, parent))
        return base;
    for (;;) {
        Korvane::KGUID grandparent;
        if (!parent.isValid() || met.contains(parent) || !readMaterial(parent, grandparent))
            return base;
        met.insert(parent);
        base = parent;
        parent = grandparent;
    }
}

} // namespace core::utils
