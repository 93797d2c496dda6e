#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvanePtr.h>

#include <QCoreApplication>
#include <QString>
#include <QVector>

namespace as {
class AssetManager;
}

namespace prop {

// One line of the parameter views: a name, its value as text, and the lines below it.
struct Field
{
    QString name;
    QString value;
    QVector<Field> children;
};

// What the parameter views show of a node or an asset. Links to assets (a mesh, a material)
// read as the asset's path inside the data folder, or as the GUID when no asset has it.
class Fields
{
    Q_DECLARE_TR_FUNCTIONS(prop::Fields)

public:
    Fields() = delete;

    static QVector<Field> ofNode(const Korvane::Ptr<Korvane::Node> &node, const as::AssetManager &manager);
    // Empty for an unknown GUID.
    static QVector<Field> ofAsset(const Korvane::KGUID &guid, const as::AssetManager &manager);
};

} // namespace prop
