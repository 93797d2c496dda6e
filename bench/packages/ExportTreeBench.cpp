// The export window's tree over a generated project of 20,000 materials in 500 folders (and one
// more material to add), with the engine and the asset manager running on it. Times are the GUI
// thread's processor time.
//   Addition: the tree of 20,000 rows built from scratch against adding one asset to the
//   selection and rebuilding, in the same run. Counters scratch_ms, add_ms and add_pct (the
//   addition as a share of the build; goal under 10 %).
//   Scaling: the first build of 2,000 and of 20,000 rows. Counters build_2e3_ms, build_2e4_ms
//   and ratio (goal within 12).

#include <packages/DepGraph.h>
#include <packages/UserSelection.h>
#include <packages/ui/ExportPackageWindow.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/testing/ProjectSession.h>

#include <korvane/KorvaneAssetMeta.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

using Korvane::KGUID;

constexpr int Folders = 500;
constexpr int PerFolder = 40;
constexpr int Assets = Folders * PerFolder;

// The calling thread's processor time in seconds: everything measured runs on the GUI thread,
// and the machine is shared, so wall time would count other programs' work as well.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Material i in folder i / PerFolder, with its meta; the extra one goes last.
bool writeMaterial(const QString &data, int i, KGUID &guid)
{
    const QString folder = data + QStringLiteral("set_%1/").arg(i / PerFolder);
    if (i % PerFolder == 0 && !QDir().mkpath(folder))
        return false;
    const QString path = folder + QStringLiteral("m_%1.mat").arg(i);
    Korvane::AssetMeta meta;
    meta.guid = KGUID::generate();
    meta.type = 4;
    meta.runtimes.push_back(
        Korvane::AssetMetaRuntime{KGUID::generate(), 0, QStringLiteral("m"), true, false, QString(), {}});
    guid = meta.guid;
    return writeFile(path, "<material version=\"2.19.0.3\" name=\"m\"/>\n")
           && writeFile(path + QStringLiteral(".meta"), meta.toXml());
}

// The generated project with the engine and the asset manager on it, and the walker's records.
class Project
{
public:
    Project()
    {
        const QString project = folder_.path() + QStringLiteral("/");
        const QString data = project + QStringLiteral("data/");
        guids_.resize(Assets + 1);
        for (int i = 0; i <= Assets; ++i)
            if (!writeMaterial(data, i, guids_[size_t(i)]))
                return;
        session_ = std::make_unique<core::testing::ProjectSession>(project, folder_.filePath(QStringLiteral("editor.json")));
        if (!session_->isIndexed())
            return;
        as::AssetManager &manager = *session_->assetManager();
        records_ = deps::DependenciesWalker(manager, {}, deps::DependenciesWalker::Mode::Files).runAllAssets();
        valid_ = manager.getNumAssets() == size_t(Assets + 1);
    }

    bool isValid() const { return valid_; }
    as::AssetManager *assetManager() const { return session_->assetManager(); }
    const Korvane::Vector<deps::FileDependencies> &records() const { return records_; }
    // The first `count` assets.
    Korvane::Vector<KGUID> first(int count) const { return Korvane::Vector<KGUID>(guids_.begin(), guids_.begin() + count); }
    const KGUID &extra() const { return guids_[size_t(Assets)]; }

private:
    QTemporaryDir folder_;
    std::unique_ptr<core::testing::ProjectSession> session_;
    Korvane::Vector<deps::FileDependencies> records_;
    Korvane::Vector<KGUID> guids_;
    bool valid_ = false;
};

const Project *project()
{
    static const std::unique_ptr<Project> instance = std::make_unique<Project>();
    return instance->isValid() ? instance.get() : nullptr;
}

// A window over a selection of the first `count` assets.
struct Export
{
    Export(const Project &project, int count)
        : graph(&selection, project.assetManager())
        , window(project.assetManager(), &graph, nullptr)
    {
        graph.setFiles(&project.records());
        selection.addAssets(project.first(count));
    }

    double rebuildFromScratch()
    {
        window.clearTree();
        const double start = threadSeconds();
        window.updateTree();
        return threadSeconds() - start;
    }

    pkg::UserSelection selection;
    pkg::DepGraph graph;
    pkg::ExportPackageWindow window;
};

void BM_AdditionAgainstScratch(benchmark::State &state)
{
    const Project *generated = project();
    if (!generated) {
        state.SkipWithError("could not set up the project");
        return;
    }
    double scratch = 0, addition = 0;
    int rounds = 0;
    for (auto _ : state) {
        Export exporting(*generated, Assets);
        scratch += exporting.rebuildFromScratch();
        const double start = threadSeconds();
        exporting.selection.addAssets({generated->extra()});
        addition += threadSeconds() - start;
        ++rounds;
    }
    state.counters["scratch_ms"] = 1e3 * scratch / rounds;
    state.counters["add_ms"] = 1e3 * addition / rounds;
    state.counters["add_pct"] = 100.0 * addition / scratch;
}
BENCHMARK(BM_AdditionAgainstScratch)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

double bestBuild(const Project &generated, int count)
{
    Export exporting(generated, count);
    double best = 1e30;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, exporting.rebuildFromScratch());
    return best;
}

void BM_FirstBuildScaling(benchmark::State &state)
{
    const Project *generated = project();
    if (!generated) {
        state.SkipWithError("could not set up the project");
        return;
    }
    double small = 0, large = 0;
    for (auto _ : state) {
        small = bestBuild(*generated, Assets / 10);
        large = bestBuild(*generated, Assets);
    }
    state.counters["build_2e3_ms"] = 1e3 * small;
    state.counters["build_2e4_ms"] = 1e3 * large;
    state.counters["ratio"] = large / small;
}
BENCHMARK(BM_FirstBuildScaling)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
