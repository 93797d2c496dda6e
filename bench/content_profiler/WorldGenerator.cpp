/*
 * Writes the profiler's project as text: 400 mesh assets with metas, then a world whose objects
 * are written group by group, with every fifth group moved into a node file that the world
 * references. writeAsset pairs each file with a meta and returns its runtime's guid path, which
 * later documents use to name it. NodeWriter picks each object's kind and mesh from its running
 * index. The object and surface counts grow as objects are written, and ok becomes true only when
 * the world file, written last, succeeds.
 */
#include "WorldGenerator.h"

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <vector>

namespace {

constexpr int MeshCount = 400;
constexpr int MaxSurfaces = 9;
// Objects per group node, groups per outer group, and objects per node file.
constexpr int GroupSize = 10;
constexpr int OuterGroupSize = 10;
constexpr int NodeFileSize = 20;

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Succeeds only if every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Writes the file and its meta with the file as its runtime of `runtime_type`; returns the
// "guid://" path of that runtime, as documents name files.
QByteArray writeAsset(const QString &data, const QString &path, const QByteArray &content, int type,
                      int runtime_type)
{
    Korvane::AssetMeta meta;
    meta.guid = Korvane::KGUID::generate();
    meta.type = type;
    const QString name = QFileInfo(path).completeBaseName();
    const Korvane::KGUID runtime = Korvane::KGUID::generate();
    // The runtime takes the file's complete base name, e.g. "m12" for "meshes/m12.mesh".
    meta.runtimes.push_back(Korvane::AssetMetaRuntime{runtime, runtime_type, name, true, false, QString(), {}});
    if (!writeFile(data + path, content) || !writeFile(data + path + QStringLiteral(".meta"), meta.toXml()))
        return QByteArray();
    return QByteArray("guid://") + runtime.makeString().get();
}

int surfacesOfMesh(int mesh)
{
    // Because 7 and 9 share no factor, any nine consecutive meshes have 1 to 9 surfaces once each;
    // mesh 2 gives 1 + 14 % 9 = 6.
    return 1 + (mesh * 7) % MaxSurfaces;
}

QByteArray meshDocument(int mesh)
{
    QByteArray text = "<mesh version=\"2.19.0.3\">\n";
    for (int s = 0; s < surfacesOfMesh(mesh); ++s) {
        // Surface s is a box 0.1 wider on each side than the one before, with its bottom at y 0: s
        // = 2 spans -0.7 0 -0.7 to 0.7 0.7 0.7.
        const QByteArray lo = QByteArray::number(-0.5 - 0.1 * s);
        const QByteArray hi = QByteArray::number(0.5 + 0.1 * s);
        text += "\t<surface name=\"s" + QByteArray::number(s) + "\"><box min=\"" + lo + ' ' + "0 " + lo +
                "\" max=\"" + hi + ' ' + hi + ' ' + hi + "\"/></surface>\n";
    }
    return text + "</mesh>\n";
}

// One object: its kind follows its number (a decal, then static, cluster and clutter objects).
class NodeWriter
{
public:
    explicit NodeWriter(const std::vector<QByteArray> &meshes)
        : meshes_(meshes)
    {
    }

    // Writes one object at `x`, `z`; `id` counts up. Returns the surfaces it has.
    int object(QByteArray &out, int index, int &id, double x, double z, const char *indent)
    {
        // Of every six objects, one is type 32 (the decal), three are 36, one is 37 and one is 38.
        static const int kinds[] = {32, 36, 36, 36, 37, 38};
        const int type = kinds[index % 6];
        // 31 shares no factor with 400, so 400 consecutive objects use each mesh once; index 13
        // gives 403 % 400 = 3.
        const int mesh = (index * 31) % MeshCount;
        out += QByteArray(indent) + "<node type=\"" + QByteArray::number(type) + "\" id=\"" +
               QByteArray::number(id++) + "\" name=\"object_" + QByteArray::number(index) + "\" mesh=\"" +
               meshes_[size_t(mesh)] + "\">\n" + indent + "\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 " +
               QByteArray::number(x) + " 0 " + QByteArray::number(z) + " 1</transform>\n" + indent + "</node>\n";
        // A decal counts one surface whatever its mesh.
        return type == 32 ? 1 : surfacesOfMesh(mesh);
    }

private:
    const std::vector<QByteArray> &meshes_;
};

} // namespace

GeneratedWorld generateProfilerWorld(const QString &project_path, int surfaces)
{
    GeneratedWorld result;
    const QString data = project_path + QStringLiteral("/data/");
    for (const char *folder : {"meshes", "nodes", "levels"})
        if (!QDir().mkpath(data + QLatin1String(folder)))
            return result;

    std::vector<QByteArray> meshes;
    for (int m = 0; m < MeshCount; ++m) {
        meshes.push_back(writeAsset(data, QStringLiteral("meshes/m%1.mesh").arg(m), meshDocument(m), 2, 1));
        if (meshes.back().isEmpty())
            return result;
    }

    NodeWriter writer(meshes);
    QByteArray world = "<world version=\"2.19.0.3\">\n";
    // Ids run through the whole world file; each node file numbers its own nodes from 1 in
    // file_id.
    int id = 1;
    int index = 0;
    int group = 0;
    // The last object can add up to 9 surfaces, so the total can exceed the target by at most 8.
    while (result.surfaces < surfaces) {
        // Every fifth group goes through a node file.
        const bool referenced = group % 5 == 4;
        // Groups sit 12 apart in rows of 40; inside a group, objects sit 2 apart in rows of 5.
        const double gx = (group % 40) * 12.0;
        const double gz = (group / 40) * 12.0;
        // Every tenth group opens a new area node and closes the previous one; the last area is
        // closed after the loop.
        if (group % OuterGroupSize == 0) {
            if (group > 0)
                world += "\t</node>\n";
            world += "\t<node type=\"0\" id=\"" + QByteArray::number(id++) + "\" name=\"area_" +
                     QByteArray::number(group / OuterGroupSize) + "\">\n";
        }
        QByteArray body;
        int file_id = 1;
        const int count = referenced ? NodeFileSize : GroupSize;
        for (int k = 0; k < count && result.surfaces < surfaces; ++k, ++index, ++result.objects) {
            const double x = (k % 5) * 2.0;
            const double z = (k / 5) * 2.0;
            // Objects in a node file are placed relative to the group and numbered from file_id,
            // because the reference node carries the group's position; the others get world
            // positions and world ids.
            result.surfaces += referenced ? writer.object(body, index, file_id, x, z, "\t\t")
                                          : writer.object(body, index, id, gx + x, gz + z, "\t\t\t");
        }
        const QByteArray name = "group_" + QByteArray::number(group);
        if (referenced) {
            const QByteArray file = writeAsset(data, QStringLiteral("nodes/%1.node").arg(QString::fromLatin1(name)),
                                               "<nodes version=\"2.19.0.3\">\n\t<node type=\"0\" id=\"" +
                                                   QByteArray::number(file_id) + "\" name=\"" + name + "\">\n" +
                                                   body + "\t</node>\n</nodes>\n",
                                               1, 3);
            if (file.isEmpty())
                return result;
            world += "\t\t<node type=\"3\" id=\"" + QByteArray::number(id++) + "\" name=\"" + name +
                     "_ref\" reference=\"" + file + "\">\n\t\t\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 " +
                     QByteArray::number(gx) + " 0 " + QByteArray::number(gz) + " 1</transform>\n\t\t</node>\n";
        } else {
            world += "\t\t<node type=\"0\" id=\"" + QByteArray::number(id++) + "\" name=\"" + name + "\">\n" + body +
                     "\t\t</node>\n";
        }
        ++group;
    }
    world += "\t</node>\n</world>\n";
    // Any earlier failure has already returned with ok false and the counts so far.
    result.ok = writeFile(data + QStringLiteral("levels/generated.world"), world);
    return result;
}
