// What the release editor keeps after big work, as a user meets it: big pictures (8192 x 8192,
// 256 MiB of pixels each) dropped into a copy of the sample project and imported as the editor
// starts. Reports, for each run, the time from launch until every picture has its meta, the
// resident memory and address space 5 s and 60 s after that (what the editor holds once the
// work is done) and the peaks of either. Under an address-space limit (what ulimit -v sets), a
// picture that does not fit is refused with the editor's own line, which the run prints.
// Usage: editor_memory_bench [--pictures N] [--runs R] [--limit-mib M] [--editor PATH]
//        (default: 4 pictures, 1 run, no limit, the editor of this tree)

#include <support/EditorProcess.h>
#include <support/ProjectFiles.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

const int pictureSide = 8192;
const int importTimeoutMs = 600000;

// A picture that compresses about as a photograph does (62 MB as a PNG): gradients, a pattern
// and a little noise.
bool writePicture(const QString &path, int seed)
{
    QImage picture(pictureSide, pictureSide, QImage::Format_ARGB32);
    std::mt19937 random{uint32_t(seed)};
    for (int y = 0; y < pictureSide; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < pictureSide; ++x) {
            const int noise = int(random() & 7);
            const int red = (x * 255 / pictureSide + seed * 40 + noise) & 255;
            const int green = int(128 + 100 * std::sin(x / 300.0 + y / 500.0 + seed)) + noise;
            const int blue = ((x / 64) * 7 + (y / 64) * 5 + noise) & 255;
            line[x] = qRgba(red, qBound(0, green, 255), blue, 255);
        }
    }
    return picture.save(path, "png");
}

struct Figures
{
    long long rss_kib = -1;
    long long address_space_kib = -1;
};

Figures figures(qint64 pid)
{
    return {bench::statusKiB(pid, "VmRSS"), bench::statusKiB(pid, "VmSize")};
}

double mib(long long kib)
{
    return double(kib) / 1024.0;
}

int metaCount(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.meta")}, QDir::Files).size();
}

// The editor's last line about memory, if it wrote one.
QByteArray memoryLine(const QString &log_path)
{
    QFile log(log_path);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QByteArray found;
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (line.contains("out of memory"))
            found = line;
    }
    return found;
}

// One editor on a fresh copy of the sample with the pictures; prints its line.
bool run(const QString &editor_path, const QStringList &pictures, int limit_mib, int display)
{
    QTemporaryDir folder;
    const QString project = folder.path() + QStringLiteral("/Showcase");
    const QString big = project + QStringLiteral("/data/big");
    if (!folder.isValid() || !bench::copyFolder(QStringLiteral(KORVANE_SAMPLE_PATH), project) || !QDir().mkpath(big))
        return false;
    for (const QString &picture : pictures) {
        if (!QFile::copy(picture, big + QLatin1Char('/') + QFileInfo(picture).fileName()))
            return false;
    }

    bench::EditorProcess editor(editor_path, project, display, limit_mib);
    QElapsedTimer launched;
    launched.start();
    if (!editor.start())
        return false;
    qint64 imported_ms = -1;
    while (launched.elapsed() < importTimeoutMs && editor.isRunning() && memoryLine(editor.logPath()).isEmpty()) {
        if (metaCount(big) == pictures.size() && editor.reportedMs()) {
            imported_ms = launched.elapsed();
            break;
        }
        QThread::msleep(100);
    }
    if (imported_ms < 0) {
        // Give a refused import time to be followed by whatever else it brings.
        QThread::sleep(2);
        const QByteArray line = memoryLine(editor.logPath());
        std::printf("not imported (editor %s): %s\n", editor.isRunning() ? "running" : "ended",
                    line.isEmpty() ? "no line about memory" : line.trimmed().constData());
        return editor.isRunning();
    }
    QThread::sleep(5);
    const Figures after_5_s = figures(editor.pid());
    QThread::sleep(55);
    const Figures after_60_s = figures(editor.pid());
    std::printf("%9.1f %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", double(imported_ms) / 1000.0, mib(after_5_s.rss_kib),
                mib(after_60_s.rss_kib), mib(after_5_s.address_space_kib), mib(after_60_s.address_space_kib),
                mib(bench::statusKiB(editor.pid(), "VmHWM")), mib(bench::statusKiB(editor.pid(), "VmPeak")));
    return editor.isRunning();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption pictures_option(QStringLiteral("pictures"), QStringLiteral("Pictures to import."),
                                             QStringLiteral("N"), QStringLiteral("4"));
    const QCommandLineOption runs_option(QStringLiteral("runs"), QStringLiteral("Editors to start, one after another."),
                                         QStringLiteral("R"), QStringLiteral("1"));
    const QCommandLineOption limit_option(QStringLiteral("limit-mib"),
                                          QStringLiteral("The editor's address-space limit in MiB."),
                                          QStringLiteral("M"), QStringLiteral("0"));
    const QCommandLineOption editor_option(QStringLiteral("editor"), QStringLiteral("The editor to start."),
                                           QStringLiteral("PATH"), QStringLiteral(KORVANE_EDITOR_PATH));
    parser.addOptions({pictures_option, runs_option, limit_option, editor_option});
    const QCommandLineOption help_option = parser.addHelpOption();
    // scripts/bench gives every benchmark the same arguments: those of the others are no error.
    parser.parse(app.arguments());
    if (parser.isSet(help_option))
        parser.showHelp();

    QTemporaryDir pictures_folder;
    QStringList pictures;
    for (int i = 1; i <= parser.value(pictures_option).toInt(); ++i) {
        pictures.append(pictures_folder.filePath(QStringLiteral("picture_%1.png").arg(i)));
        if (!pictures_folder.isValid() || !writePicture(pictures.back(), i)) {
            std::fprintf(stderr, "editor_memory_bench: the pictures could not be written\n");
            return 1;
        }
    }
    const bench::VirtualDisplay display;
    if (display.number() < 0) {
        std::fprintf(stderr, "editor_memory_bench: no virtual X server could be started\n");
        return 1;
    }

    std::printf("%d pictures of %d x %d, %s\n", int(pictures.size()), pictureSide, pictureSide,
                parser.value(limit_option).toInt() > 0
                    ? qPrintable(QStringLiteral("under ulimit -v %1 MiB").arg(parser.value(limit_option)))
                    : "no limit");
    std::printf("%9s %9s %9s %9s %9s %9s %9s\n", "import s", "RSS +5s", "RSS +60s", "VM +5s", "VM +60s", "peak RSS",
                "peak VM");
    std::fflush(stdout);
    int status = 0;
    for (int i = 0; i < parser.value(runs_option).toInt(); ++i) {
        if (!run(parser.value(editor_option), pictures, parser.value(limit_option).toInt(), display.number())) {
            std::fprintf(stderr, "editor_memory_bench: the editor did not start, or ended\n");
            status = 1;
        }
        std::fflush(stdout);
    }
    return status;
}
