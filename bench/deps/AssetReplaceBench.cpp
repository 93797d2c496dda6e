// How long replacing every reference to one asset takes (the walk that finds the users, then
// rewriting them), against a plain read of the same files in the same run, for generated
// projects of 10,000 and 100,000 text assets (materials) of which 1 % reference the replaced
// texture. The runs of the job replace that texture by a second one and back in turn, so every
// run rewrites the same 1 %.
//
// Goal: within 1.5 times the plain read; the 100,000 run within 11 times the 10,000 run. The
// walk alone is measured too, to show where the time goes.

#include <support/GeneratedProject.h>
#include <support/ProjectFiles.h>

#include <editor_core/as_deps/AssetReplaceWorker.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneGUID.h>

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench::guidPath;
using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::KGUID;

// The two textures that take each other's place, and the one the other materials name.
struct Textures
{
    KGUID asset[3];
    KGUID primary[3];
};

Textures &textures()
{
    static Textures textures;
    return textures;
}

// Three textures, then materials: every hundredth names the first texture, the others the third.
bool writeProject(const QByteArray &data, int count)
{
    Textures &pair = textures();
    if (!QDir().mkpath(QString::fromUtf8(data + "textures")))
        return false;
    for (int t = 0; t < 3; ++t) {
        AssetMeta meta;
        meta.guid = pair.asset[t] = KGUID::generate();
        meta.type = 6;
        const AssetMetaRuntime primary{KGUID::generate(), 4, QStringLiteral("texture"), false, true, QStringLiteral("texture"), {}};
        pair.primary[t] = primary.guid;
        meta.runtimes.push_back(primary);
        if (!bench::writeTextureRuntime(data, primary.guid)
            || !bench::writeAsset(data + "textures/t" + QByteArray::number(t) + ".png", meta, QByteArray(512, '\x7f')))
            return false;
    }
    for (int i = 3; i < count; ++i) {
        const QByteArray folder = "set_" + QByteArray::number(i / 500) + '/';
        if ((i == 3 || i % 500 == 0) && !QDir().mkpath(QString::fromUtf8(data + folder)))
            return false;
        QByteArray content = "<material version=\"2.19.0.3\" name=\"m" + QByteArray::number(i) + "\">\n";
        content += "\t<texture name=\"albedo\">" + guidPath(pair.primary[i % 100 == 0 ? 0 : 2]) + "</texture>\n";
        content += "\t<parameter name=\"albedo_color\">0.8 0.7 0.6 1</parameter>\n\t<parameter name=\"roughness\">0.5</parameter>\n</material>\n";
        AssetMeta meta;
        meta.guid = KGUID::generate();
        meta.type = 4;
        if (!bench::writeAsset(data + folder + "m" + QByteArray::number(i) + ".mat", meta, content))
            return false;
    }
    return true;
}

const bench::GeneratedProject *projectOf(int count)
{
    return bench::generatedProject(count, writeProject);
}

class Listener : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override {}
};

void BM_ReplaceReferences(benchmark::State &state)
{
    const bench::GeneratedProject *project = projectOf(int(state.range(0)));
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const Textures &pair = textures();
    int from = 0;
    size_t changed = 0;
    for (auto _ : state) {
        std::unique_ptr<as_deps::AssetReplaceWorker> worker = as_deps::AssetReplaceWorker::create(
            project->assetManager(),
            std::make_unique<deps::DependenciesWalker>(project->assetManager(), Korvane::Vector<Korvane::String>(),
                                                       deps::DependenciesWalker::Mode::Files),
            {pair.asset[from]}, pair.asset[1 - from]);
        Listener listener;
        if (!worker || !worker->runWork(&listener)) {
            state.SkipWithError("the replacement failed");
            return;
        }
        changed = size_t(worker->takeResult().size());
        from = 1 - from;
    }
    state.counters["changed"] = double(changed);
}

// The walk alone, which the job starts with: the part that finds the users.
void BM_WalkOnly(benchmark::State &state)
{
    const bench::GeneratedProject *project = projectOf(int(state.range(0)));
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    for (auto _ : state) {
        const deps::DependenciesWalker walker(project->assetManager(), {}, deps::DependenciesWalker::Mode::Files);
        benchmark::DoNotOptimize(walker.runAllAssets().size());
    }
}

// Reads every asset file whole, as the walk must at least.
void BM_PlainRead(benchmark::State &state)
{
    const bench::GeneratedProject *project = projectOf(int(state.range(0)));
    if (!project) {
        state.SkipWithError("could not set up the project");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const as::Asset &asset : project->assetManager().assets()) {
            QFile file(QString::fromUtf8(Korvane::FileSystem::getAbsolutePath(asset.getGUID()).get()));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

// Side by side per size, so that each project is made once.
BENCHMARK(BM_ReplaceReferences)->ArgName("assets")->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_WalkOnly)->ArgName("assets")->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_PlainRead)->ArgName("assets")->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();
BENCHMARK(BM_ReplaceReferences)->ArgName("assets")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_WalkOnly)->ArgName("assets")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_PlainRead)->ArgName("assets")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
