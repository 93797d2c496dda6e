// The texture profiler's read of "render_streaming_textures_list" output with N entries (10,000
// and 100,000): every line through the reader into the list, joined with its asset, then the
// table model's reset; beside it, splitting the same text into lines with QString::split alone.
// The generated project holds 1,000 texture assets that the entries name in turn (every fifth
// entry not loaded), with the engine and the asset manager running on it. Times are the GUI
// thread's processor time; counter ratio = read / split (goal at most 5, and linear in N).

#include <content_profiler/texture/data/LogParser.h>
#include <content_profiler/texture/data/TexturesList.h>
#include <content_profiler/texture/model/TexturesModel.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/testing/ProjectSession.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneString.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

using Korvane::KGUID;

constexpr int Assets = 1000;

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

QString texturePath(int i)
{
    return QStringLiteral("textures/set_%1/t_%2.png").arg(i / 100).arg(i);
}

bool writeTexture(const QString &data, int i)
{
    const QString path = data + texturePath(i);
    if (i % 100 == 0 && !QDir().mkpath(QFileInfo(path).path()))
        return false;
    Korvane::AssetMeta meta;
    meta.guid = KGUID::generate();
    meta.type = 6;
    meta.runtimes.push_back(
        Korvane::AssetMetaRuntime{KGUID::generate(), 0, QStringLiteral("t"), true, false, QString(), {}});
    return writeFile(path, "png") && writeFile(path + QStringLiteral(".meta"), meta.toXml());
}

class Project
{
public:
    Project()
    {
        const QString project = folder_.path() + QStringLiteral("/");
        const QString data = project + QStringLiteral("data/");
        for (int i = 0; i < Assets; ++i)
            if (!writeTexture(data, i))
                return;
        session_ = std::make_unique<core::testing::ProjectSession>(project, folder_.filePath(QStringLiteral("editor.json")));
        valid_ = session_->isIndexed() && session_->assetManager()->getNumAssets() == size_t(Assets);
    }

    bool isValid() const { return valid_; }
    as::AssetManager *assetManager() const { return session_->assetManager(); }

private:
    QTemporaryDir folder_;
    std::unique_ptr<core::testing::ProjectSession> session_;
    bool valid_ = false;
};

Project *project()
{
    static Project *instance = new Project;
    return instance;
}

// The command's output with `entries` entry lines, as the console hands it over.
QList<QByteArray> commandOutput(int entries)
{
    QList<QByteArray> lines;
    lines << "---- Streaming textures ----\n";
    for (int i = 0; i < entries; ++i) {
        const QByteArray path = texturePath(i % Assets).toLatin1();
        if (i % 5 == 4) {
            lines << "  " + path + ": not loaded\n";
            continue;
        }
        const int side = 64 << (i % 5);
        const uint64_t vram = uint64_t(side) * uint64_t(side) * 4 * 4 / 3;
        lines << "  " + path + ": RAM:" + Korvane::String::memory(vram / 3).get() + " VRAM:" +
                     Korvane::String::memory(vram).get() + " (RGBA8 " + QByteArray::number(side) + "x" +
                     QByteArray::number(side) + ")\n";
    }
    lines << QByteArray("---- Total: ") + QByteArray::number(entries) + " textures ----\n";
    return lines;
}

void BM_ReadAndSplit(benchmark::State &state)
{
    Project *p = project();
    if (!p->isValid()) {
        state.SkipWithError("could not generate the project");
        return;
    }
    const QList<QByteArray> lines = commandOutput(int(state.range(0)));
    const QString text = QString::fromLatin1(lines.join());
    tprof::TexturesList list(p->assetManager());
    ThumbnailProvider thumbnails;
    tprof::TexturesModel model(&thumbnails);
    double read = 0.0;
    double split = 0.0;
    for (auto _ : state) {
        double start = threadSeconds();
        list.clear();
        {
            tprof::LogParser parser(&list);
            for (const QByteArray &line : lines)
                parser.onConsoleOutput(line.constData(), Korvane::Console::LEVEL_MESSAGE);
        }
        model.reset(&list);
        read += threadSeconds() - start;

        start = threadSeconds();
        const QStringList parts = text.split(QLatin1Char('\n'));
        benchmark::DoNotOptimize(parts.size());
        split += threadSeconds() - start;
    }
    const double runs = double(state.iterations());
    state.counters["rows"] = double(list.count());
    state.counters["read_ms"] = 1e3 * read / runs;
    state.counters["split_ms"] = 1e3 * split / runs;
    state.counters["ratio"] = read / split;
}

BENCHMARK(BM_ReadAndSplit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    delete project();
    benchmark::Shutdown();
    return 0;
}
