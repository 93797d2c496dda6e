// How long the file system takes to index a project: every asset has its meta and a primary
// runtime file, a hundred assets to a folder, as an imported project has them. And what the
// project's boundary costs each write and removal there, which must not grow with the project.

#include <support/ProjectFiles.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <QByteArray>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using bench::writeFile;
using Korvane::AssetMeta;
using Korvane::AssetMetaRuntime;
using Korvane::FileSystem;
using Korvane::KGUID;

// Writes `count` textures with their metas and runtimes below `data`.
bool generateProject(const QByteArray &data, int count)
{
    for (int i = 0; i < count; ++i) {
        const QByteArray folder = data + "textures/set_" + QByteArray::number(i / 100) + '/';
        if (i % 100 == 0 && !QDir().mkpath(QString::fromUtf8(folder)))
            return false;
        AssetMeta meta;
        meta.guid = KGUID::generate();
        meta.type = 6;
        const QString name = QStringLiteral("tex_%1").arg(i);
        meta.runtimes.push_back(AssetMetaRuntime{KGUID::generate(), 0, name, true, false, QString(), {}});
        meta.runtimes.push_back(AssetMetaRuntime{KGUID::generate(), 4, name, false, true, QStringLiteral("texture"), {}});
        const QByteArray file = folder + name.toUtf8() + ".png";
        const QByteArray runtime = meta.runtimes.back().guid.makeString().get();
        const QByteArray runtime_folder = data + ".runtimes/" + runtime.left(2) + '/';
        if (!QDir().mkpath(QString::fromUtf8(runtime_folder)) || !writeFile(file, "png") || !writeFile(file + ".meta", meta.toXml())
            || !writeFile(runtime_folder + runtime + ".texture", "texture"))
            return false;
    }
    return true;
}

// One generated project per size, made on first use and kept for the whole run.
QByteArray projectOf(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> projects;
    std::unique_ptr<QTemporaryDir> &project = projects[count];
    if (!project) {
        project = std::make_unique<QTemporaryDir>();
        if (!project->isValid() || !generateProject(project->path().toUtf8() + '/', count))
            return QByteArray();
    }
    return project->path().toUtf8() + '/';
}

void BM_FileSystemInit(benchmark::State &state)
{
    const QByteArray data = projectOf(int(state.range(0)));
    if (data.isEmpty()) {
        state.SkipWithError("could not generate the project");
        return;
    }
    for (auto _ : state) {
        if (!FileSystem::init(data.constData()))
            state.SkipWithError("init failed");
    }
    FileSystem::shutdown();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FileSystemRescan(benchmark::State &state)
{
    const QByteArray data = projectOf(int(state.range(0)));
    if (data.isEmpty() || !FileSystem::init(data.constData())) {
        state.SkipWithError("could not set up the project");
        return;
    }
    for (auto _ : state)
        FileSystem::rescan();
    FileSystem::shutdown();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The project's boundary asked for a meta deep in the project, with the running file system
// naming the project's folders, as every writer or remover asks it.
template <bool (*Check)(const QString &, const char *)>
void BM_ProjectBoundary(benchmark::State &state)
{
    const QByteArray data = projectOf(int(state.range(0)));
    if (data.isEmpty() || !FileSystem::init(data.constData())) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const QString meta = QString::fromUtf8(data) + QStringLiteral("textures/set_3/tex_300.png.meta");
    for (auto _ : state) {
        if (!Check(meta, "Bench:"))
            state.SkipWithError("refused");
    }
    FileSystem::shutdown();
}

// The safe write of that meta that the check precedes, for proportion.
void BM_SafeWrite(benchmark::State &state)
{
    const QByteArray data = projectOf(int(state.range(0)));
    const QString meta = QString::fromUtf8(data) + QStringLiteral("textures/set_3/tex_300.png.meta");
    const QByteArray bytes(600, 'm');
    for (auto _ : state) {
        QSaveFile file(meta);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("could not write");
    }
}

BENCHMARK(BM_ProjectBoundary<Korvane::mayWriteFile>)
    ->Name("BM_MayWriteFile")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectBoundary<Korvane::mayRemoveFile>)
    ->Name("BM_MayRemoveFile")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SafeWrite)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileSystemInit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FileSystemRescan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
