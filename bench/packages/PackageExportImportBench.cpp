#include <packages/Package.h>
#include <packages/PackageExporter.h>
#include <packages/PackageImporter.h>

#include <editor_core/assets/AssetStorageState.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneHeap.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

// Export and import of a generated project of 1 GiB in 10,000 files (half of them assets with
// their metas, half plain files; mostly small, a few of 32 MiB) against tar with gzip at the
// archive's zlib level on the same files in the same run. Counters: tar_s and package_s
// (seconds), ratio (package / tar; the goal is 1.5 at most), peak_rss_MiB (the most memory the
// export or import held beyond what was in use before it) and largest_MiB (the largest file):
// memory should follow the largest file, not the project.
//
// And the export of four big pictures (62 MB each, what an 8192 x 8192 photograph takes as a
// PNG), on the editor's heap: peak_rss_MiB, and resident_after_MiB, what the program still holds
// beyond what it held before, once its heap has given back what it keeps free, as the idle
// editor's heap does once the work has ended.

namespace {

constexpr qint64 MiB = qint64(1) << 20;
constexpr int NumFiles = 10000;
constexpr int NumBig = 4;
constexpr qint64 BigSize = 32 * MiB;
constexpr qint64 TotalSize = 1024 * MiB;
constexpr int NumPictures = 4;
constexpr qint64 PictureSize = 62 * 1000 * 1000;

class SilentProgress : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override { }
};

double secondsSince(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a shell command line and returns its seconds; a failure fails the benchmark.
double timedCommand(benchmark::State &state, const QString &command)
{
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.toUtf8().constData()) != 0)
        state.SkipWithError(qPrintable("failed: " + command));
    return secondsSince(start);
}

QString quoted(const QString &path)
{
    return "'" + path + "'";
}

// A value of /proc/self/status in KiB ("VmRSS", "VmHWM").
qint64 statusKiB(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atoll(line.c_str() + line.find(':') + 1);
    return 0;
}

// Starts a new peak of the resident memory; what it returns is the base to subtract. Freed heap
// goes back to the system first, so that a buffer of an earlier run does not hide this one's.
qint64 resetPeakRss()
{
    Korvane::Heap::releaseFree();
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKiB("VmRSS");
}

double peakRssMiBSince(qint64 base_kib)
{
    return double(statusKiB("VmHWM") - base_kib) / 1024.0;
}

// Files to export: assets (file and meta) and plain files, under source/data/.
struct ExportFiles
{
    QTemporaryDir folder{QDir::tempPath() + "/package_exim_bench-XXXXXX"};
    QString source = folder.path() + "/source/";
    QString target = folder.path() + "/target/";
    Korvane::Vector<Korvane::KGUID> assets;
    Korvane::Vector<deps::FileDependencies> records;
    Korvane::Vector<Korvane::String> files;

    // Writes `size` bytes of `noise` or text to source/data/`relative`, and its meta for an asset.
    void write(const QString &relative, qint64 size, bool noise, bool asset, std::mt19937_64 &random)
    {
        const QString path = source + "data/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray chunk;
        for (qint64 written = 0; written < size; written += chunk.size()) {
            fill(chunk, std::min<qint64>(size - written, 1 * MiB), noise, random);
            file.write(chunk);
        }
        if (asset)
            addAsset(path);
        else
            files.append(Korvane::String(path.toUtf8().constData()));
    }


    // Text slices of one pool (too far apart for the codec's window to notice), or noise.
    static void fill(QByteArray &chunk, qint64 size, bool noise, std::mt19937_64 &random)
    {
        static const QByteArray pool = [] {
            std::mt19937_64 words_random(7);
            const char *const words[] = {"node", "mesh", "material", "texture", "world", "transform", "surface"};
            std::string text;
            while (text.size() < size_t(8 * MiB))
                text += std::string("<") + words[words_random() % 7] + " id=\""
                    + std::to_string(words_random() % 100000) + "\"/>\n";
            return QByteArray(text.data(), int(text.size()));
        }();
        chunk.resize(int(size));
        if (!noise) {
            const qint64 offset = qint64(random() % uint64_t(pool.size() - size));
            std::copy_n(pool.constData() + offset, size, chunk.data());
            return;
        }
        for (qint64 i = 0; i < size; i += 8) {
            const uint64_t word = random();
            std::memcpy(chunk.data() + i, &word, size_t(std::min<qint64>(8, size - i)));
        }
    }

    void addAsset(const QString &path)
    {
        const Korvane::KGUID asset = Korvane::KGUID::generate();
        const Korvane::KGUID source_runtime = Korvane::KGUID::generate();
        QFile meta(path + ".meta");
        meta.open(QIODevice::WriteOnly);
        meta.write("<asset version=\"2.19.0.3\" guid=\"" + QByteArray(asset.makeString().get())
                   + "\" type=\"5\">\n"
                     "\t<runtimes>\n\t\t<runtime guid=\""
                   + QByteArray(source_runtime.makeString().get())
                   + "\" type=\"0\" name=\"a\" source=\"1\"/>\n\t</runtimes>\n</asset>\n");
        assets.append(asset);
        records.append(deps::FileDependencies(asset, source_runtime, source_runtime, deps::FileDependencies::File));
    }
};

// The generated project: assets under data/assets/, plain files under data/plain/, half of
// either text and half noise.
struct Project : ExportFiles
{
    Project()
    {
        std::mt19937_64 random(2024);
        const qint64 small_total = TotalSize - NumBig * BigSize;
        const qint64 small_mean = small_total / (NumFiles - NumBig);
        qint64 left = small_total;
        for (int i = 0; i < NumFiles; ++i) {
            const bool big = i % (NumFiles / NumBig) == 0;
            const qint64 size = big ? BigSize
                : i == NumFiles - 1 ? left
                                    : std::min(left, qint64(1024 + random() % (2 * small_mean - 2048)));
            if (!big)
                left -= size;
            const bool asset = i % 2 == 0;
            const QString relative = QString(asset ? "assets/%1/a%2.bin" : "plain/%1/p%2.txt").arg(i % 100).arg(i);
            write(relative, size, i % 4 == 1 || i % 4 == 2, asset, random);
        }
        QDir().mkpath(target + "data");
    }
};

// Big pictures: as a photograph's PNG, they do not compress.
struct Pictures : ExportFiles
{
    Pictures()
    {
        std::mt19937_64 random(8192);
        for (int i = 0; i < NumPictures; ++i)
            write(QString("big/picture_%1.png").arg(i), PictureSize, true, true, random);
    }
};

Project &project()
{
    static Project instance;
    return instance;
}

QString packagePath()
{
    return project().folder.path() + "/project.zpackage";
}

QString tarPath()
{
    return project().folder.path() + "/project.tar.gz";
}

void report(benchmark::State &state, double tar, double package, double peak_mib)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * TotalSize);
    state.counters["tar_s"] = tar;
    state.counters["package_s"] = package;
    state.counters["ratio"] = package / tar;
    state.counters["peak_rss_MiB"] = peak_mib;
    state.counters["largest_MiB"] = double(BigSize) / double(MiB);
}

void BM_Export(benchmark::State &state)
{
    Project &p = project();
    double tar = 0;
    double package = 0;
    double peak = 0;
    for (auto _ : state) {
        Korvane::FileSystem::init((p.source + "data/").toUtf8().constData());
        tar += timedCommand(state, "tar -cf - -C " + quoted(p.source) + " data | gzip -6 > " + quoted(tarPath()));
        pkg::PackageExporter exporter(p.assets, p.files, p.records, p.source, 1);
        SilentProgress progress;
        const qint64 base = resetPeakRss();
        const auto start = std::chrono::steady_clock::now();
        if (!exporter.exportPackage(packagePath(), &progress))
            state.SkipWithError("the export failed");
        const double seconds = secondsSince(start);
        peak = std::max(peak, peakRssMiBSince(base));
        package += seconds;
        state.SetIterationTime(seconds);
        Korvane::FileSystem::shutdown();
    }
    report(state, tar, package, peak);
}

void BM_Import(benchmark::State &state)
{
    Project &p = project();
    double tar = 0;
    double package = 0;
    double peak = 0;
    for (auto _ : state) {
        const QString extracted = p.folder.path() + "/extracted/";
        QDir().mkpath(extracted);
        tar += timedCommand(state, "gzip -dc " + quoted(tarPath()) + " | tar -xf - -C " + quoted(extracted));
        QDir(extracted).removeRecursively();

        Korvane::FileSystem::init((p.target + "data/").toUtf8().constData());
        pkg::Package loaded;
        if (!loaded.load(packagePath())) {
            state.SkipWithError("the package did not load");
            break;
        }
        Korvane::Vector<int> assets;
        for (int i = 0; i < loaded.getNumAssets(); ++i)
            assets.append(i);
        Korvane::Vector<int> files;
        for (int i = 0; i < loaded.getNumFiles(); ++i)
            files.append(i);
        pkg::PackageImporter importer(std::make_unique<as::AssetStorageState>(), p.target);
        pkg::PackageImporter::Result result;
        SilentProgress progress;
        const qint64 base = resetPeakRss();
        const auto start = std::chrono::steady_clock::now();
        if (!importer.import(&loaded, assets, files, &progress, &result)
            || int(result.asset_paths.size()) != loaded.getNumAssets())
            state.SkipWithError("the import failed");
        const double seconds = secondsSince(start);
        peak = std::max(peak, peakRssMiBSince(base));
        package += seconds;
        state.SetIterationTime(seconds);
        Korvane::FileSystem::shutdown();
        QDir(p.target + "data").removeRecursively();
        QDir().mkpath(p.target + "data");
    }
    report(state, tar, package, peak);
}

void BM_ExportPictures(benchmark::State &state)
{
    static Pictures pictures;
    double peak = 0;
    double after = 0;
    for (auto _ : state) {
        Korvane::FileSystem::init((pictures.source + "data/").toUtf8().constData());
        const qint64 base = resetPeakRss();
        {
            pkg::PackageExporter exporter(pictures.assets, pictures.files, pictures.records, pictures.source, 1);
            SilentProgress progress;
            const auto start = std::chrono::steady_clock::now();
            if (!exporter.exportPackage(pictures.folder.path() + "/pictures.zpackage", &progress))
                state.SkipWithError("the export failed");
            state.SetIterationTime(secondsSince(start));
        }
        peak = std::max(peak, peakRssMiBSince(base));
        Korvane::Heap::releaseFree();
        after = std::max(after, double(statusKiB("VmRSS") - base) / 1024.0);
        Korvane::FileSystem::shutdown();
    }
    state.counters["peak_rss_MiB"] = peak;
    state.counters["resident_after_MiB"] = after;
}

BENCHMARK(BM_Export)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Import)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ExportPictures)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
