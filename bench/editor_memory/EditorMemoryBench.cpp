// What the release editor keeps after big work, as a user meets it: big pictures (8192 x 8192,
// 256 MiB of pixels each) dropped into a copy of the sample project and imported as the editor
// starts. Reports, for each run, the time from launch until every picture has its meta, the
// resident memory and address space 5 s and 60 s after that (what the editor holds once the
// work is done) and the peaks of either. Under an address-space limit (what ulimit -v sets), a
// picture that does not fit is refused with the editor's own line, which the run prints.
// Several editors (another tree's) are started in turn in each run, so that they share what the
// machine is doing; with huge pages off, the editors get none whatever the machine's setting.
// With --in-turn, the pictures are moved into the project of an editor already started, one after
// another with a pause between them, and each picture's import time and page faults are printed.
// Usage: editor_memory_bench [--pictures N] [--format png|tga] [--runs R] [--limit-mib M]
//                            [--editor PATH]... [--huge-pages on|off] [--import-only] [--in-turn S]
//        (default: 4 PNG pictures, 1 run, no limit, the editor of this tree, huge pages as the
//        machine gives them, the figures after the import too)

#include <support/EditorProcess.h>
#include <support/ProjectFiles.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

const int pictureSide = 8192;
const int importTimeoutMs = 600000;

// An uncompressed TGA of 32 bits a pixel, top row first: what a paint program saves.
bool writeTga(const QImage &picture, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint8 true_colour = 2;
    const quint8 top_left_with_alpha = 0x28;
    out << quint8(0) << quint8(0) << true_colour << quint16(0) << quint16(0) << quint8(0) << quint16(0) << quint16(0)
        << quint16(picture.width()) << quint16(picture.height()) << quint8(32) << top_left_with_alpha;
    // ARGB32 lies in memory as TGA's blue, green, red, alpha on a little-endian machine.
    for (int y = 0; y < picture.height(); ++y)
        out.writeRawData(reinterpret_cast<const char *>(picture.constScanLine(y)), picture.width() * 4);
    return file.flush() && out.status() == QDataStream::Ok;
}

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
    return path.endsWith(QLatin1String(".tga")) ? writeTga(picture, path) : picture.save(path, "png");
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

// A fresh copy of the sample in a folder of its own, removed with the object.
struct ProjectCopy
{
    QTemporaryDir folder;
    QString project = folder.path() + QStringLiteral("/Showcase");
    // Where the pictures go.
    QString big = project + QStringLiteral("/data/big");

    bool make() const
    {
        return folder.isValid() && bench::copyFolder(QStringLiteral(KORVANE_SAMPLE_PATH), project)
               && QDir().mkpath(big);
    }
};

// Puts `picture` into the folder `big` at once, as a move does. Linked where the folders share a
// file system: a copy of a quarter of a gigabyte would still be written out to the disk while the
// editor reads it.
bool putInto(const QString &picture, const QString &big)
{
    const QString target = big + QLatin1Char('/') + QFileInfo(picture).fileName();
    return ::link(QFile::encodeName(picture).constData(), QFile::encodeName(target).constData()) == 0
           || QFile::copy(picture, target);
}

// Waits until `big` holds `metas` metas and the editor is ready: the time since `since`, or -1
// when the editor ended, wrote its line about memory or took too long.
qint64 waitForMetas(const bench::EditorProcess &editor, const QString &big, int metas, const QElapsedTimer &since,
                    int poll_ms)
{
    while (since.elapsed() < importTimeoutMs && editor.isRunning() && memoryLine(editor.logPath()).isEmpty()) {
        if (metaCount(big) == metas && editor.reportedMs())
            return since.elapsed();
        QThread::msleep(poll_ms);
    }
    return -1;
}

// Prints why the pictures were not imported; whether the editor still runs.
bool reportRefused(const bench::EditorProcess &editor)
{
    // Give a refused import time to be followed by whatever else it brings.
    QThread::sleep(2);
    const QByteArray line = memoryLine(editor.logPath());
    std::printf("not imported (editor %s): %s\n", editor.isRunning() ? "running" : "ended",
                line.isEmpty() ? "no line about memory" : line.trimmed().constData());
    return editor.isRunning();
}

// Ends an editor's line once its pictures are imported: with what it holds 5 s and 60 s after the
// work, and its peaks, unless `import_only`. Whether the editor still runs.
bool finishLine(const bench::EditorProcess &editor, bool import_only)
{
    if (import_only) {
        std::printf("\n");
        return editor.isRunning();
    }
    QThread::sleep(5);
    const Figures after_5_s = figures(editor.pid());
    QThread::sleep(55);
    const Figures after_60_s = figures(editor.pid());
    std::printf(" %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", mib(after_5_s.rss_kib), mib(after_60_s.rss_kib),
                mib(after_5_s.address_space_kib), mib(after_60_s.address_space_kib),
                mib(bench::statusKiB(editor.pid(), "VmHWM")), mib(bench::statusKiB(editor.pid(), "VmPeak")));
    return editor.isRunning();
}

struct Run
{
    QString editor_path;
    QStringList pictures;
    int limit_mib = 0;
    bool import_only = false;
    int display = -1;
};

// One editor on a fresh copy of the sample with the pictures in it as it starts; prints its line.
bool importAtStart(const Run &run)
{
    const ProjectCopy copy;
    if (!copy.make())
        return false;
    for (const QString &picture : run.pictures) {
        if (!putInto(picture, copy.big))
            return false;
    }

    bench::EditorProcess editor(run.editor_path, copy.project, run.display, run.limit_mib);
    QElapsedTimer launched;
    launched.start();
    if (!editor.start())
        return false;
    const qint64 imported_ms = waitForMetas(editor, copy.big, int(run.pictures.size()), launched, 100);
    if (imported_ms < 0)
        return reportRefused(editor);
    std::printf("%9.1f", double(imported_ms) / 1000.0);
    return finishLine(editor, run.import_only);
}

// One editor on a fresh copy of the sample, once it is ready the pictures moved in one after
// another, each `pause_ms` after the one before has its meta, as a user drops them in; prints the
// time and the page faults of each picture's import, from its move to its meta.
bool importInTurn(const Run &run, int pause_ms)
{
    const ProjectCopy copy;
    if (!copy.make())
        return false;

    bench::EditorProcess editor(run.editor_path, copy.project, run.display, run.limit_mib);
    QElapsedTimer launched;
    launched.start();
    if (!editor.start() || waitForMetas(editor, copy.big, 0, launched, 100) < 0)
        return false;
    // What follows the start (thumbnails, the first frames) settles before the first picture.
    QThread::sleep(5);
    for (int i = 0; i < run.pictures.size(); ++i) {
        if (i > 0)
            QThread::msleep(pause_ms);
        const std::optional<long long> faults_before = bench::pageFaults(editor.pid());
        QElapsedTimer moved;
        moved.start();
        if (!putInto(run.pictures[i], copy.big))
            return false;
        const qint64 imported_ms = waitForMetas(editor, copy.big, i + 1, moved, 5);
        const std::optional<long long> faults_after = bench::pageFaults(editor.pid());
        if (imported_ms < 0)
            return reportRefused(editor);
        const long long faults = faults_before && faults_after ? *faults_after - *faults_before : -1;
        std::printf(" %6lld ms %7lld", imported_ms, faults);
        std::fflush(stdout);
    }
    return finishLine(editor, run.import_only);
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
    const QCommandLineOption format_option(QStringLiteral("format"), QStringLiteral("The pictures' format: png or tga."),
                                           QStringLiteral("FORMAT"), QStringLiteral("png"));
    const QCommandLineOption editor_option(QStringLiteral("editor"),
                                           QStringLiteral("An editor to start; several are started in turn."),
                                           QStringLiteral("PATH"));
    const QCommandLineOption huge_pages_option(QStringLiteral("huge-pages"),
                                               QStringLiteral("off: the editors get no transparent huge pages."),
                                               QStringLiteral("on|off"), QStringLiteral("on"));
    const QCommandLineOption import_only_option(QStringLiteral("import-only"),
                                                QStringLiteral("Reports the import's time alone, at once."));
    const QCommandLineOption in_turn_option(
        QStringLiteral("in-turn"),
        QStringLiteral("Moves the pictures into the started editor's project one after another, each S seconds after "
                       "the one before has its meta."),
        QStringLiteral("S"));
    parser.addOptions({pictures_option, format_option, runs_option, limit_option, editor_option, huge_pages_option,
                       import_only_option, in_turn_option});
    const QCommandLineOption help_option = parser.addHelpOption();
    // scripts/bench gives every benchmark the same arguments: those of the others are no error.
    parser.parse(app.arguments());
    if (parser.isSet(help_option))
        parser.showHelp();

    QStringList editors = parser.values(editor_option);
    if (editors.isEmpty())
        editors.append(QStringLiteral(KORVANE_EDITOR_PATH));
    const bool huge_pages_off = parser.value(huge_pages_option) == QLatin1String("off");
    if (huge_pages_off && !bench::turnHugePagesOff()) {
        std::fprintf(stderr, "editor_memory_bench: huge pages could not be turned off\n");
        return 1;
    }

    QTemporaryDir pictures_folder;
    QStringList pictures;
    for (int i = 1; i <= parser.value(pictures_option).toInt(); ++i) {
        pictures.append(pictures_folder.filePath(QStringLiteral("picture_%1.%2").arg(i).arg(parser.value(format_option))));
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

    std::printf("%d pictures of %d x %d (%s), %s, huge pages %s\n", int(pictures.size()), pictureSide, pictureSide,
                qPrintable(parser.value(format_option)),
                parser.value(limit_option).toInt() > 0
                    ? qPrintable(QStringLiteral("under ulimit -v %1 MiB").arg(parser.value(limit_option)))
                    : "no limit",
                huge_pages_off ? "off" : "as the machine gives them");
    for (int e = 0; e < editors.size(); ++e)
        std::printf("editor %d: %s\n", e + 1, qPrintable(editors[e]));
    const bool in_turn = parser.isSet(in_turn_option);
    const int pause_ms = int(parser.value(in_turn_option).toDouble() * 1000);
    if (in_turn)
        std::printf("moved in one after another, %d ms apart: each picture's ms and page faults\n", pause_ms);
    std::printf("%6s %9s %9s %9s %9s %9s %9s %9s\n", "editor", in_turn ? "pictures" : "import s", "RSS +5s",
                "RSS +60s", "VM +5s", "VM +60s", "peak RSS", "peak VM");
    std::fflush(stdout);
    Run run;
    run.pictures = pictures;
    run.limit_mib = parser.value(limit_option).toInt();
    run.import_only = parser.isSet(import_only_option);
    run.display = display.number();
    int status = 0;
    for (int i = 0; i < parser.value(runs_option).toInt(); ++i) {
        for (int e = 0; e < editors.size(); ++e) {
            std::printf("%6d ", e + 1);
            run.editor_path = editors[e];
            if (!(in_turn ? importInTurn(run, pause_ms) : importAtStart(run))) {
                std::fprintf(stderr, "editor_memory_bench: the editor did not start, or ended\n");
                status = 1;
            }
            std::fflush(stdout);
        }
    }
    return status;
}
