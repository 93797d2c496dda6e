// Starts the release editor under a virtual X server on copies of the sample project with extra
// textures and reports, per project: the editor's own total start time (its log line), the time
// from launch until that line, the peak resident memory and address space (what a limit on it,
// ulimit -v, counts), and the CPU it uses over the 10 s after
// that line and over the 10 s after those, once what follows the start has settled.
// Usage: editor_start_bench [extra texture counts...]   (default: 0 10000 100000)

#include <support/ProjectFiles.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneGUID.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <optional>

namespace {

const char readyLine[] = "KorvaneEditor initialization:";
const int readyTimeoutMs = 300000;
const int idleSeconds = 10;
const int texturesPerFolder = 500;

bool copySample(const QString &to)
{
    const QDir from(QStringLiteral(KORVANE_SAMPLE_PATH));
    QDirIterator it(from.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + from.relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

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

// A free display number for the virtual X server.
int freeDisplay()
{
    for (int display = 70; display < 200; ++display) {
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display))
            && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
            return display;
    }
    return -1;
}

// User plus system CPU ticks of a process so far.
std::optional<long long> cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which may hold spaces: state is field 3, utime 14, stime 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

// A figure of the process's status in KiB ("VmHWM", the peak resident set; "VmPeak", the peak
// address space).
long long statusKiB(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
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

std::optional<int> reportedMs(const QString &log_path)
{
    QFile log(log_path);
    if (!log.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = log.readAll();
    const int at = text.indexOf(readyLine);
    if (at < 0)
        return std::nullopt;
    return text.mid(at + int(sizeof(readyLine)) - 1).trimmed().split('m').front().toInt();
}

std::optional<Run> startEditor(const QString &project, int display)
{
    const QString log_path = project + QStringLiteral("/editor.log");
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KORVANE_LOG_STDERR"), QStringLiteral("1"));
    // The editor's settings go beside the copy, not into the user's.
    environment.insert(QStringLiteral("HOME"), project + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), project + QStringLiteral("/home/.config"));
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::MergedChannels);
    editor.setStandardOutputFile(log_path);
    QElapsedTimer launched;
    launched.start();
    editor.start(QStringLiteral(KORVANE_EDITOR_PATH), {QStringLiteral("-data_path"), project + QStringLiteral("/data/")});
    if (!editor.waitForStarted())
        return std::nullopt;

    Run run;
    while (launched.elapsed() < readyTimeoutMs && editor.state() == QProcess::Running) {
        if (const auto ms = reportedMs(log_path)) {
            run.reported_ms = *ms;
            run.launch_to_ready_ms = launched.elapsed();
            break;
        }
        QThread::msleep(10);
    }
    for (double &percent : run.cpu_percent) {
        if (run.reported_ms < 0)
            break;
        const auto before = cpuTicks(editor.processId());
        QThread::sleep(idleSeconds);
        const auto after = cpuTicks(editor.processId());
        if (before && after)
            percent = 100.0 * double(*after - *before) / double(sysconf(_SC_CLK_TCK) * idleSeconds);
    }
    run.peak_rss_kib = statusKiB(editor.processId(), "VmHWM");
    run.peak_address_space_kib = statusKiB(editor.processId(), "VmPeak");
    editor.terminate();
    if (!editor.waitForFinished(10000)) {
        editor.kill();
        editor.waitForFinished();
    }
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> counts;
    for (const QString &argument : app.arguments().mid(1))
        counts.append(argument.toInt());
    if (counts.isEmpty())
        counts = {0, 10000, 100000};

    const int display = freeDisplay();
    QProcess xserver;
    xserver.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (display < 0 || !xserver.waitForStarted()) {
        std::fprintf(stderr, "editor_start_bench: no virtual X server could be started\n");
        return 1;
    }
    for (int waited = 0; waited < 5000 && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); waited += 50)
        QThread::msleep(50);

    std::printf("%-16s %12s %16s %14s %14s %14s %14s\n", "extra textures", "reported ms", "launch-ready ms",
                "peak RSS MiB", "peak VM MiB", "CPU % 0-10 s", "CPU % 10-20 s");
    int status = 0;
    for (const int count : counts) {
        QTemporaryDir folder;
        const QString project = folder.path() + QStringLiteral("/Showcase");
        if (!folder.isValid() || !copySample(project) || !writeTextures((project + QStringLiteral("/data/")).toUtf8(), count)) {
            std::fprintf(stderr, "editor_start_bench: the project of %d textures could not be written\n", count);
            status = 1;
            continue;
        }
        const std::optional<Run> run = startEditor(project, display);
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
    xserver.terminate();
    xserver.waitForFinished();
    return status;
}
