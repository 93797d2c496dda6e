// How long a full dependency walk of a project takes, from the asset manager's picture of it
// to the last record, for generated projects of 10,000 and 100,000 assets. The mix is that of
// a game: textures with their runtimes (binary, never read), materials that name textures and
// parents, meshes, node files and a world per hundred assets, each naming meshes and materials.
//
// Goal: 100,000 assets in under 5 s, the time growing linearly with the project.

#include "GeneratedProject.h"

#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/jobs/Queue.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using bench::guidPath;
using bench::writeFile;
using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::KGUID;

// Writes the project's files: assets with metas, runtimes where imports would have made them.
class ProjectWriter
{
public:
    explicit ProjectWriter(QByteArray data)
        : data_(std::move(data))
    {
    }

    bool write(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QByteArray folder = "set_" + QByteArray::number(i / 500) + '/';
            if (i % 500 == 0 && !QDir().mkpath(QString::fromUtf8(data_ + folder)))
                return false;
            const QByteArray name = folder + "asset_" + QByteArray::number(i);
            bool ok = true;
            switch (i % 10) {
            case 0:
            case 1:
            case 2:
            case 3:
                ok = texture(name + ".png");
                break;
            case 4:
            case 5:
            case 6:
            case 7:
                ok = material(name + ".mat", i);
                break;
            case 8:
                ok = mesh(name + ".mesh");
                break;
            default:
                ok = i % 100 == 99 ? scene(name + ".world", "world", i, 40) : scene(name + ".node", "nodes", i, 3);
                break;
            }
            if (!ok)
                return false;
        }
        return true;
    }

private:
    bool asset(const QByteArray &path, int type, const QByteArray &content, const std::vector<AssetMetaRuntime> &extra,
               const KGUID &parent = KGUID())
    {
        AssetMeta meta;
        meta.guid = KGUID::generate();
        meta.type = type;
        meta.parent = parent;
        const QString name = QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
        meta.runtimes.push_back(AssetMetaRuntime{KGUID::generate(), 0, name, true, false, QString(), {}});
        meta.runtimes.insert(meta.runtimes.end(), extra.begin(), extra.end());
        sources_.push_back(meta.runtimes.front().guid);
        assets_.push_back(meta.guid);
        return writeFile(data_ + path, content) && writeFile(data_ + path + ".meta", meta.toXml());
    }

    bool texture(const QByteArray &path)
    {
        const AssetMetaRuntime primary{KGUID::generate(), 4, QStringLiteral("texture"), false, true, QStringLiteral("texture"), {}};
        const QByteArray text = primary.guid.makeString().get();
        const QByteArray runtime_folder = data_ + ".runtimes/" + text.left(2) + '/';
        if (!QDir().mkpath(QString::fromUtf8(runtime_folder)) || !writeFile(runtime_folder + text + ".texture", QByteArray(256, 'x')))
            return false;
        textures_.push_back(primary.guid);
        return asset(path, 6, QByteArray(512, '\x7f'), {primary});
    }

    bool material(const QByteArray &path, int i)
    {
        QByteArray content = "<material version=\"2.19.0.3\" name=\"m" + QByteArray::number(i) + "\"";
        if (!materials_.empty() && i % 3 == 0)
            content += " parent=\"" + guidPath(materials_[size_t(i) % materials_.size()]) + "\"";
        content += ">\n\t<texture name=\"albedo\">" + guidPath(textures_[size_t(i * 7) % textures_.size()]) + "</texture>\n";
        content += "\t<texture name=\"normal\">" + guidPath(textures_[size_t(i * 13) % textures_.size()]) + "</texture>\n";
        // One reference in a thousand is to something that no longer exists.
        if (i % 1000 == 4)
            content += "\t<texture name=\"lost\">" + guidPath(KGUID::generate()) + "</texture>\n";
        content += "\t<parameter name=\"albedo_color\">0.8 0.7 0.6 1</parameter>\n\t<parameter name=\"roughness\">0.5</parameter>\n</material>\n";
        if (!asset(path, 4, content, {}))
            return false;
        materials_.push_back(sources_.back());
        return true;
    }

    bool mesh(const QByteArray &path)
    {
        if (!asset(path, 2, "<mesh version=\"2.19.0.3\">\n\t<surface name=\"body\" color=\"0.5 0.5 0.5 1\"><box min=\"-1 0 -1\" max=\"1 2 1\"/></surface>\n</mesh>\n", {}))
            return false;
        meshes_.push_back(sources_.back());
        return true;
    }

    bool scene(const QByteArray &path, const char *root, int i, int nodes)
    {
        QByteArray content = QByteArray("<") + root + " version=\"2.19.0.3\">\n";
        for (int n = 0; n < nodes; ++n) {
            const size_t pick = size_t(i * 31 + n * 17);
            content += "\t<node type=\"36\" id=\"" + QByteArray::number(n + 1) + "\" name=\"node_" + QByteArray::number(n)
                       + "\" mesh=\"" + guidPath(meshes_[pick % meshes_.size()]) + "\">\n";
            content += "\t\t<transform>1 0 0 0 0 1 0 0 0 0 1 0 " + QByteArray::number(n) + " 0 0 1</transform>\n";
            content += "\t\t<surface index=\"0\" material=\"" + guidPath(materials_[pick % materials_.size()]) + "\"/>\n\t</node>\n";
        }
        content += QByteArray("</") + root + ">\n";
        return asset(path, i % 100 == 99 ? 18 : 1, content, {});
    }

    QByteArray data_;
    std::vector<KGUID> assets_, sources_, textures_, materials_, meshes_;
};

// A whole walk (picture and reading), or only the picture: the part that runs on the GUI
// thread. Both sizes' cases run one after the other, so each project is made once.
void BM_DependencyWalk(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bench::Project *project = bench::projectOf(count, [count](const QByteArray &data) { return ProjectWriter(data).write(count); });
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const bool picture_only = state.range(1) != 0;
    int records = 0;
    for (auto _ : state) {
        const deps::DependenciesWalker walker(project->assetManager(), {}, deps::DependenciesWalker::Mode::Nodes);
        records = picture_only ? walker.getNumFiles() : walker.runAllAssets([](int, int) { return true; }).size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_DependencyWalk)
    ->ArgNames({"assets", "picture_only"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    Korvane::registerQtMetaTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tbb::Queue::instance()->shutdown();
    return 0;
}
