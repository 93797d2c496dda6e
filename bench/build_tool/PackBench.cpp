/*
 * Writes a fixed-seed file set once into a temporary folder and times the copier on it against
 * baselines measured in the same iteration. makeSet writes the files and returns their source and
 * relative paths, and set() keeps them in a function-local static, so both benchmarks share one
 * set made on first use. copierSeconds drives build::CopyingHandler with a listener that never
 * interrupts, and each benchmark reports the copier's seconds as its manual time. Memory figures
 * come from Linux's /proc files, with the peak reset just before packing.
 */
#include <build_tool_core/impl/file_processing/CopyingHandler.h>
#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <editor_core/jobs/ProgressListener.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// The copier on a generated 1 GiB set (many small text files, a few large incompressible
// ones) in the same run as its baselines: packing against zlib's compress2 of the same bytes
// into one file, copying against a plain recursive copy. Counters: codec_s / packer_s and
// plain_s / copier_s (seconds), ratio (ours over the baseline), peak_MiB (the peak resident
// memory the packer added) and largest_MiB (the largest file): memory should follow the
// largest file, not the set.

namespace {

// Four large files of 96 MiB take 384 MiB of this, leaving 640 MiB for the small text files.
constexpr qint64 kSetBytes = qint64(1) << 30;
constexpr int kLargeFiles = 4;
constexpr qint64 kLargeBytes = qint64(96) << 20;
constexpr int kFolders = 64;

class QuietListener : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override {}
};

// Words of a made-up engine text format, so the small files compress as real ones do.
QByteArray textFile(std::mt19937 &generator, int size)
{
    static const char *const words[] = {"node",   "surface", "material", "albedo", "0.25",  "1.0",     "guid://",
                                        "<param", "name=",   "\"wood\"", "/>\n",   "mesh",  "texture", "transform",
                                        "1 0 0",  "0 1 0",   "0 0 1",    "\t",     "world", "light"};
    QByteArray bytes;
    bytes.reserve(size);
    // Whole words are appended, so the loop can overshoot: at size 1024 the last word may reach
    // 1030 bytes, and truncate cuts it back to exactly 1024.
    while (bytes.size() < size) {
        bytes += words[generator() % (sizeof(words) / sizeof(*words))];
        bytes += ' ';
    }
    bytes.truncate(size);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "can't write %s\n", qPrintable(path));
}

// The set under `root`/data: about kSetBytes in all.
build::FileList makeSet(const QString &root)
{
    // A fixed seed makes every run write the same bytes.
    std::mt19937 generator(2026);
    build::FileList pairs;
    for (int i = 0; i < kFolders; ++i)
        QDir().mkpath(QStringLiteral("%1/data/f%2").arg(root).arg(i));
    qint64 total = 0;
    for (int i = 0; i < kLargeFiles; ++i) {
        // Filled byte by byte from the generator, so zlib finds no repeats to shrink.
        QByteArray bytes(int(kLargeBytes), '\0');
        for (char &byte : bytes)
            byte = char(generator());
        const QString relative = QStringLiteral("data/f%1/video%2.mp4").arg(i).arg(i);
        writeFile(root + QLatin1Char('/') + relative, bytes);
        pairs.append(build::FilePair{root + QLatin1Char('/') + relative, relative});
        total += bytes.size();
    }
    const char *const extensions[] = {"node", "mat", "prop", "world", "track", "ui", "txt", "meta"};
    for (int i = 0; total < kSetBytes; ++i) {
        // The size is 1024 to 62463 bytes, capped by what is left of kSetBytes: with 500 bytes
        // left it becomes 500, so the total ends at exactly kSetBytes.
        const int size = std::min<qint64>(1024 + int(generator() % (60 * 1024)), kSetBytes - total);
        const QString relative =
            QStringLiteral("data/f%1/file%2.%3").arg(i % kFolders).arg(i).arg(QLatin1String(extensions[i % 8]));
        writeFile(root + QLatin1Char('/') + relative, textFile(generator, size));
        pairs.append(build::FilePair{root + QLatin1Char('/') + relative, relative});
        total += size;
    }
    return pairs;
}

struct SetFixture
{
    // Members are built in declaration order, so dir exists before makeSet reads its path;
    // declaring pairs above dir would break this.
    SetFixture()
        : pairs(makeSet(dir.path()))
    {
    }
    QTemporaryDir dir;
    build::FileList pairs;
};

SetFixture &set()
{
    // Built on the first call, so the 1 GiB set is written only once, and the folder goes away
    // when the static is destroyed at exit.
    static SetFixture fixture;
    return fixture;
}

double seconds(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The peak resident memory of the process, in KiB, since the last reset.
long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void resetPeakResident()
{
    // On Linux, writing 5 resets VmHWM to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Every file read whole, compressed with compress2 at the packer's level and appended to one file.
double codecSeconds(const build::FileList &pairs, const QString &output)
{
    const auto start = std::chrono::steady_clock::now();
    std::FILE *out = std::fopen(output.toUtf8().constData(), "wb");
    std::vector<unsigned char> plain;
    std::vector<unsigned char> packed;
    for (const build::FilePair &pair : pairs) {
        QFile file(pair.source);
        file.open(QIODevice::ReadOnly);
        plain.resize(size_t(file.size()));
        file.read(reinterpret_cast<char *>(plain.data()), qint64(plain.size()));
        // compressBound is zlib's worst case for this input; the buffer only grows and is reused,
        // and compress2 overwrites size with the bytes actually produced.
        uLongf size = compressBound(uLong(plain.size()));
        if (packed.size() < size)
            packed.resize(size);
        compress2(packed.data(), &size, plain.data(), uLong(plain.size()), Z_DEFAULT_COMPRESSION);
        std::fwrite(packed.data(), 1, size, out);
    }
    std::fclose(out);
    return seconds(start);
}

double copierSeconds(const build::FileList &pairs, const QString &output, bool pack)
{
    // Emptied and recreated so each pass writes into an empty folder.
    QDir(output).removeRecursively();
    QDir().mkpath(output);
    build::CopyingHandler copier(output + QLatin1Char('/'), QStringLiteral("data/"), pack, {}, {}, {});
    QuietListener listener;
    build::PostProcessingHandler queue;
    const auto start = std::chrono::steady_clock::now();
    copier.copy(pairs, &listener, queue);
    // Only copy() is timed; the queued post-processing runs after the clock stops.
    const double result = seconds(start);
    queue.run();
    return result;
}

void BM_Pack(benchmark::State &state)
{
    SetFixture &fixture = set();
    QTemporaryDir out;
    double codec = 0;
    double packer = 0;
    double peak_mib = 0;
    for (auto _ : state) {
        codec = codecSeconds(fixture.pairs, out.filePath(QStringLiteral("codec.bin")));
        QFile::remove(out.filePath(QStringLiteral("codec.bin")));
        // Read before the reset, so peak minus before is what the packing pass added, in KiB.
        const long before = residentKiB();
        resetPeakResident();
        packer = copierSeconds(fixture.pairs, out.filePath(QStringLiteral("build")), true);
        peak_mib = double(peakResidentKiB() - before) / 1024.0;
        // The table shows the packer; the codec time appears only as a counter.
        state.SetIterationTime(packer);
    }
    state.counters["codec_s"] = codec;
    state.counters["packer_s"] = packer;
    // Above 1 the packer is slower than compress2 on the same bytes.
    state.counters["ratio"] = packer / codec;
    state.counters["peak_MiB"] = peak_mib;
    state.counters["largest_MiB"] = double(kLargeBytes) / (1 << 20);
}

void BM_Copy(benchmark::State &state)
{
    SetFixture &fixture = set();
    QTemporaryDir out;
    double plain = 0;
    double copier = 0;
    for (auto _ : state) {
        const std::filesystem::path target = out.filePath(QStringLiteral("plain")).toStdString();
        // std::filesystem::copy without overwrite options fails on existing files, so the target
        // is cleared first.
        std::filesystem::remove_all(target);
        std::filesystem::create_directories(target);
        const auto start = std::chrono::steady_clock::now();
        std::filesystem::copy(std::filesystem::path(fixture.dir.path().toStdString()) / "data", target / "data",
                              std::filesystem::copy_options::recursive);
        plain = seconds(start);
        std::filesystem::remove_all(target);
        copier = copierSeconds(fixture.pairs, out.filePath(QStringLiteral("build")), false);
        state.SetIterationTime(copier);
    }
    state.counters["plain_s"] = plain;
    state.counters["copier_s"] = copier;
    state.counters["ratio"] = copier / plain;
}

} // namespace

// One pass each: every pass moves the whole 1 GiB set, and UseManualTime reads the time given to
// SetIterationTime.
BENCHMARK(BM_Pack)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Copy)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
