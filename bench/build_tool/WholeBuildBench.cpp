// A whole build of a generated project through the editor's stage factories, as the build tool
// runs it (every stage: folder clearing, shader precompilation, engine files, executables and
// launcher, content with its analysis, copier), beside a plain recursive copy of the project's
// data folder in the same run; with packing, beside that copy plus zlib of the same bytes.
// The project: the game mix of support/GeneratedProject.h with textures of 256 KiB (about
// 1 GiB at 10,000 assets) and quoted sources; unused files kept.
//
// Goal: the build within 1.5x of the copy (ratio), linear (10,000 assets within 11x of 1,000);
// packing within 1.3x of the copy plus zlib.

#include <support/GeneratedProject.h>

#include "BuildRun.h"

#include <build_tool_utils/EditorStageFactories.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/csharp/Manager.h>

#include <korvane/testing/EngineScope.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the sample's build needs beside the data: its project file and the engine's files.
bool makeBuildable(const QString &project)
{
    if (!QFile::exists(project + "Showcase.project")
        && !QFile::copy(QStringLiteral(KORVANE_SOURCE_DIR "/examples/Showcase/Showcase.project"),
                        project + "Showcase.project"))
        return false;
    std::error_code error;
    std::filesystem::copy(KORVANE_STUB_BIN, (project + "bin").toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    return !error;
}

// zlib of every file below `folder`, as the packer compresses them; the stored bytes.
qint64 compressAll(const QString &folder)
{
    qint64 stored = 0;
    std::vector<Bytef> buffer;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        uLongf size = compressBound(uLong(bytes.size()));
        buffer.resize(size);
        compress2(buffer.data(), &size, reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()),
                  Z_DEFAULT_COMPRESSION);
        stored += qint64(size);
    }
    return stored;
}

void BM_WholeBuild(benchmark::State &state)
{
    bench::ProjectShape shape;
    shape.quoted_sources = true;
    shape.large_textures = true;
    const bench::GeneratedProject *project = bench::generatedProject(int(state.range(0)), shape);
    if (!project || !makeBuildable(project->projectPath())) {
        state.SkipWithError("could not set up the project");
        return;
    }
    const bool pack = state.range(1) != 0;
    Korvane::testing::setBuildConfiguration(2);
    as_deps::DependenciesPresenter presenter(&project->assetManager(), nullptr);
    cs::Manager cs_manager(&project->assetManager(), nullptr);
    build::FactoryLists lists;
    lists.pre_actions.append(std::make_shared<build::CSBuilderPreActionFactory>(cs_manager));
    lists.files_sources.append(std::make_shared<build::ExeSourceFactory>(cs_manager));
    lists.files_sources.append(std::make_shared<build::ContentFilesSourceFactory>(presenter));

    QTemporaryDir output;
    buildrun::BuildRun run(lists);
    run.options().setOutputPath(output.path());
    run.options().setDeleteUnused(false);
    run.options().setPackEnabled(pack);
    run.options().setLauncher(build::core_enums::Launcher::ScriptFile);
    const build::UserOptions options = run.runOptions();
    QString title;
    QString text;
    if (!run.validate(options, false, title, text)) {
        state.SkipWithError(qPrintable(title + ": " + text));
        return;
    }

    double build_seconds = 0;
    double baseline_seconds = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        if (!run.build(options)) {
            state.SkipWithError("the build failed");
            break;
        }
        build_seconds += secondsSince(start);

        state.PauseTiming();
        QTemporaryDir copy;
        start = Clock::now();
        std::filesystem::copy((project->projectPath() + "data").toStdString(), (copy.path() + "/data").toStdString(),
                              std::filesystem::copy_options::recursive);
        if (pack)
            benchmark::DoNotOptimize(compressAll(project->projectPath() + "data"));
        baseline_seconds += secondsSince(start);
        state.ResumeTiming();
    }
    Korvane::testing::setBuildConfiguration(-1);
    state.counters["build_s"] = build_seconds / double(state.iterations());
    state.counters["baseline_s"] = baseline_seconds / double(state.iterations());
    state.counters["ratio"] = build_seconds / baseline_seconds;
}
BENCHMARK(BM_WholeBuild)
    ->ArgNames({"assets", "pack"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
