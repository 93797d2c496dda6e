// Starts the release editor under a virtual X server on copies of the sample project with extra
// textures and reports, per project: the editor's own total start time (its log line), the time
// from launch until that line, the peak resident memory and address space (what a limit on it,
// ulimit -v, counts), and the CPU it uses over the 10 s after
// that line and over the 10 s after those, once what follows the start has settled.
// With huge pages off, the editor gets no transparent huge pages whatever the machine's setting.
// Usage: editor_start_bench [--huge-pages on|off] [extra texture counts...]
//        (default: huge pages as the machine gives them; 0 10000 100000)

#include <support/EditorProcess.h>
#include <support/ProjectFiles.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <optional>

namespace {

const int readyTimeoutMs = 300000;
const int idleSeconds = 10;
const int texturesPerFolder = 500;

// `count` textures in folders of 500 under data/bench_textures/: each a png with its ".meta",
// and its runtime with the runtime's ".meta", as an import leaves them.
bool writeTextures(const QByteArray &data, int count)
{
    QFile png(QStringLiteral(KORVANE_SAMPLE_PATH "/data/core/textures/white.png"));
    if (!png.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = png.readAll();
    for (int i = 0; i < count; ++i) {
        const QByteArray folder = data + "bench_textures/set_" + QByteArray::number(i / texturesPerFolder) + '/';
        if (i % texturesPerFolder == 0 && !QDir().mkpath(QString::fromUtf8(folder)))
            return false;
        Korvane::AssetMeta meta;
        meta.guid = Korvane::KGUID::generate();
        meta.type = 6;
        const Korvane::AssetMetaRuntime primary{Korvane::KGUID::generate(), 4, QStringLiteral("texture"), false, true,
                                                QStringLiteral("texture"), {}};
        meta.runtimes = {primary};
        const QByteArray runtime_meta = "<runtime version=\"2.19.0.3\" guid=\"" + QByteArray(primary.guid.makeString().get())
                                        + "\" asset=\"" + meta.guid.makeString().get() + "\" type=\"4\"/>\n";
        if (!bench::writeAsset(folder + "texture_" + QByteArray::number(i) + ".png", meta, content)
            || !bench::writeTextureRuntime(data, primary.guid, runtime_meta))
            return false;
    }
    return true;
}

struct Run
{
    int reported_ms = -1;
    qint64 launch_to_ready_ms = -1;
    long long peak_rss_kib = -1;
    long long peak_address_space_kib = -1;
    // Over each window of idleSeconds after the ready line.
    double cpu_percent[2] = {-1.0, -1.0};
};

std::optional<Run> startEditor(const QString &project, int display)
{
    bench::EditorProcess editor(QStringLiteral(KORVANE_EDITOR_PATH), project, display);
    QElapsedTimer launched;
    launched.start();
    if (!editor.start())
        return std::nullopt;

    Run run;
    while (launched.elapsed() < readyTimeoutMs && editor.isRunning()) {
        if (const auto ms = editor.reportedMs()) {
            run.reported_ms = *ms;
            run.launch_to_ready_ms = launched.elapsed();
            break;
        }
        QThread::msleep(10);
    }
    for (double &percent : run.cpu_percent) {
        if (run.reported_ms < 0)
            break;
        const auto before = bench::cpuTicks(editor.pid());
        QThread::sleep(idleSeconds);
        const auto after = bench::cpuTicks(editor.pid());
        if (before && after)
            percent = 100.0 * double(*after - *before) / double(sysconf(_SC_CLK_TCK) * idleSeconds);
    }
    run.peak_rss_kib = bench::statusKiB(editor.pid(), "VmHWM");
    run.peak_address_space_kib = bench::statusKiB(editor.pid(), "VmPeak");
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption huge_pages_option(QStringLiteral("huge-pages"),
                                               QStringLiteral("off: the editor gets no transparent huge pages."),
                                               QStringLiteral("on|off"), QStringLiteral("on"));
    parser.addOption(huge_pages_option);
    parser.addPositionalArgument(QStringLiteral("counts"), QStringLiteral("Extra textures of each project."));
    // scripts/bench gives every benchmark the same arguments: those of the others are no error.
    parser.parse(app.arguments());
    if (parser.value(huge_pages_option) == QLatin1String("off") && !bench::turnHugePagesOff()) {
        std::fprintf(stderr, "editor_start_bench: huge pages could not be turned off\n");
        return 1;
    }
    QList<int> counts;
    for (const QString &argument : parser.positionalArguments())
        counts.append(argument.toInt());
    if (counts.isEmpty())
        counts = {0, 10000, 100000};

    const bench::VirtualDisplay display;
    if (display.number() < 0) {
        std::fprintf(stderr, "editor_start_bench: no virtual X server could be started\n");
        return 1;
    }

    std::printf("%-16s %12s %16s %14s %14s %14s %14s\n", "extra textures", "reported ms", "launch-ready ms",
                "peak RSS MiB", "peak VM MiB", "CPU % 0-10 s", "CPU % 10-20 s");
    int status = 0;
    for (const int count : counts) {
        QTemporaryDir folder;
        const QString project = folder.path() + QStringLiteral("/Showcase");
        if (!folder.isValid() || !bench::copyFolder(QStringLiteral(KORVANE_SAMPLE_PATH), project)
            || !writeTextures((project + QStringLiteral("/data/")).toUtf8(), count)) {
            std::fprintf(stderr, "editor_start_bench: the project of %d textures could not be written\n", count);
            status = 1;
            continue;
        }
        const std::optional<Run> run = startEditor(project, display.number());
        if (!run || run->reported_ms < 0) {
            std::fprintf(stderr, "editor_start_bench: the editor was not ready within %d s on %d textures\n",
                         readyTimeoutMs / 1000, count);
            status = 1;
            continue;
        }
        std::printf("%-16d %12d %16lld %14.1f %14.1f %14.1f %14.1f\n", count, run->reported_ms,
                    run->launch_to_ready_ms, double(run->peak_rss_kib) / 1024.0,
                    double(run->peak_address_space_kib) / 1024.0, run->cpu_percent[0], run->cpu_percent[1]);
        std::fflush(stdout);
    }
    return status;
}
