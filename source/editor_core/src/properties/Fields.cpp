/*
 * Turns a node or an asset into a tree of named text fields for display. Nodes give name, ID,
 * type, enabled state, parent and transform, plus mesh, surface materials or decal material where
 * the node converts to those types. Assets give path, type, GUID, parent, runtimes and import
 * parameters. Links show as the asset's path relative to the manager's root, or as the raw GUID
 * when no asset has it.
 */
#include <editor_core/properties/Fields.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>

#include <korvane/KorvaneDecal.h>
#include <korvane/KorvaneObject.h>

#include <QDir>

using Korvane::KGUID;

namespace prop {

namespace {

QString number(double value)
{
    // Six significant digits: 1.23456789 becomes 1.23457, and very small or large values switch to
    // exponent form.
    return QString::number(value, 'g', 6);
}

QString vector(double x, double y, double z)
{
    return QStringLiteral("%1, %2, %3").arg(number(x), number(y), number(z));
}

QString guidText(const KGUID &guid)
{
    return QString::fromLatin1(guid.makeString().get());
}

// The asset's path inside the data folder; the GUID itself when no asset has it.
QString linkText(const KGUID &guid, const as::AssetManager &manager)
{
    // An invalid GUID shows as an empty value, not as a GUID string.
    if (!guid.isValid())
        return QString();
    // A GUID that is no asset's own is tried as a runtime GUID and mapped to the asset that owns
    // it.
    const KGUID asset = manager.hasAsset(guid) ? guid : manager.assetGUIDByRuntimeGUID(guid);
    if (!asset.isValid())
        return guidText(guid);
    return QDir(manager.rootPath()).relativeFilePath(manager.filePath(asset));
}

// A "guid://" path of a node document.
QString linkText(const char *path, const as::AssetManager &manager)
{
    const QString text = QString::fromUtf8(path);
    const QLatin1String scheme("guid://");
    // A path without the scheme is shown unchanged.
    if (!text.startsWith(scheme))
        return text;
    return linkText(KGUID::fromString(text.mid(scheme.size()).toLatin1().constData()), manager);
}

} // namespace

QVector<Field> Fields::ofNode(const Korvane::Ptr<Korvane::Node> &node, const as::AssetManager &manager)
{
    // A null node gives no fields, and the view shows an empty tree.
    if (!node)
        return {};
    const Korvane::Math::dvec3 position = node->getPosition();
    const Korvane::Math::quat rotation = node->getRotation();
    const Korvane::Math::vec3 scale = node->getScale();
    const Korvane::Ptr<Korvane::Node> parent = node->getParent();
    QVector<Field> fields = {
        {tr("Name"), QString::fromUtf8(node->getName()), {}},
        {tr("ID"), QString::number(node->getID()), {}},
        {tr("Type"), QStringLiteral("%1 (%2)").arg(QString::fromLatin1(node->getTypeName())).arg(node->getType()), {}},
        {tr("Enabled"), node->isEnabled() ? tr("Yes") : tr("No"), {}},
        {tr("Parent"), parent ? QString::fromUtf8(parent->getName()) : QString(), {}},
        {tr("Position"), vector(position.x, position.y, position.z), {}},
        {tr("Rotation"), QStringLiteral("%1, %2").arg(vector(rotation.x, rotation.y, rotation.z), number(rotation.w)), {}},
        {tr("Scale"), vector(scale.x, scale.y, scale.z), {}},
    };
    // Each block runs only when its converted pointer is non-null, so one node can add several of
    // these fields.
    if (const auto mesh = Korvane::Ptr<Korvane::ObjectMesh>(node))
        fields.append({tr("Mesh"), linkText(mesh->getMeshPath(), manager), {}});
    if (const auto object = Korvane::Ptr<Korvane::Object>(node)) {
        // The row's value is the surface count, with one child per surface that names the surface
        // and shows its material link.
        Field surfaces{tr("Surfaces"), QString::number(object->getNumSurfaces()), {}};
        for (int surface = 0; surface < object->getNumSurfaces(); ++surface) {
            surfaces.children.append({QString::fromUtf8(object->getSurfaceName(surface)),
                                      linkText(object->getMaterialGUID(surface), manager), {}});
        }
        fields.append(surfaces);
    }
    if (const auto decal = Korvane::Ptr<Korvane::Decal>(node))
        fields.append({tr("Material"), linkText(decal->getMaterialGUID(), manager), {}});
    return fields;
}

QVector<Field> Fields::ofAsset(const KGUID &guid, const as::AssetManager &manager)
{
    const as::Asset asset = manager.asset(guid);
    if (asset.isNull())
        return {};
    Field runtimes{tr("Runtimes"), QString::number(asset.getNumRuntimes()), {}};
    for (const as::Runtime &runtime : asset.getRuntimes()) {
        // The role is source, else primary, else the runtime's extension.
        QString role = runtime.isSource() ? tr("source") : runtime.isPrimary() ? tr("primary") : runtime.getExt();
        // A named runtime shows as "name (role)", for example "lod0 (primary)"; an unnamed one
        // shows the role alone.
        runtimes.children.append({runtime.getName().isEmpty() ? role : runtime.getName() + QStringLiteral(" (") + role + QLatin1Char(')'),
                                  guidText(runtime.getGUID()), {}});
    }
    const as::Collection collection = asset.getParams();
    Field params{tr("Import Parameters"), QString::number(collection.size()), {}};
    for (const Korvane::AssetMetaParameter &param : collection.parameters())
        params.children.append({param.name, param.value.toString(), {}});
    // Runtimes and parameters come last, each with its count as the value and its entries as
    // children.
    return {
        {tr("Path"), linkText(guid, manager), {}},
        {tr("Type"), as::typeToPrettyString(asset.getType()), {}},
        {tr("GUID"), guidText(guid), {}},
        {tr("Parent"), linkText(asset.getParent(), manager), {}},
        runtimes,
        params,
    };
}

} // namespace prop
