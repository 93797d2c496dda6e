/*
 * Writes a generated 256 MiB data set to pkg::PackageImpl archives and reads it back, in zlib and
 * LZ4 modes, timing each against direct calls to the same codec on the same entries. dataSet()
 * builds the bytes once, with entries addressed by offset into one buffer. compressRaw and
 * decompressRaw give the codec-only timings, and report() turns both totals and the heap peak into
 * counters. The manual time of each iteration is the archive's alone; the codec loop runs just
 * before it.
 */
#include <packages/archive/PackageImpl.h>

#include <support/HeapCounter.h>

#include <benchmark/benchmark.h>
#include <lz4.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// Writing and reading back a 256 MiB set of mixed files through the archive, in zlib and LZ4
// modes, against zlib's and LZ4's own time on the same bytes in the same run. Counters:
// codec_s and archive_s (seconds), overhead_pct (what the archive adds to the codec's time),
// peak_heap_MiB (the most heap the archive held beyond the data set) and largest_MiB (the
// largest entry): memory should follow the largest entry, not the archive's size.

namespace {

constexpr size_t MiB = size_t(1) << 20;

// An entry: its archive name and the range [offset, offset + size) of DataSet::bytes that holds
// its content.
struct File
{
    std::string name;
    size_t offset;
    size_t size;
};

// 96 MiB of text in files of 1 to 8 MiB, 96 MiB of noise in files of 1 to 16 MiB, and 64 MiB
// in files of 1 to 16 KiB: 256 MiB in all.
struct DataSet
{
    std::vector<unsigned char> bytes;
    std::vector<File> files;
    size_t largest = 0;

    DataSet()
    {
        std::mt19937_64 random(2024);
        // Reserving all 256 MiB up front keeps the buffer from reallocating while the fills
        // append.
        bytes.reserve(256 * MiB);
        const char *words[] = {"node", "mesh", "material", "texture", "world", "transform", "surface", "light"};
        // The fill lambdas draw from the same generator as addFiles' sizes, so sizes and contents
        // come from one fixed sequence.
        addFiles("text", 96 * MiB, 1 * MiB, 8 * MiB, random, [&](size_t size) {
            std::string text;
            while (text.size() < size)
                text += std::string("<") + words[random() % 8] + " id=\"" + std::to_string(random() % 100000) + "\" "
                    + words[random() % 8] + "=\"" + std::to_string(double(random() % 1000000) / 1000.0) + "\"/>\n";
            text.resize(size);
            bytes.insert(bytes.end(), text.begin(), text.end());
        });
        addFiles("noise", 96 * MiB, 1 * MiB, 16 * MiB, random, [&](size_t size) {
            // Each 64-bit draw gives eight bytes, lowest first; the last word is cut short when
            // size is not a multiple of 8.
            for (size_t i = 0; i < size; i += 8) {
                const uint64_t word = random();
                for (size_t b = 0; b < 8 && i + b < size; ++b)
                    bytes.push_back(static_cast<unsigned char>(word >> (8 * b)));
            }
        });
        addFiles("small", 64 * MiB, 1024, 16 * 1024, random, [&](size_t size) {
            for (size_t i = 0; i < size; ++i)
                bytes.push_back(static_cast<unsigned char>(random() % 16 == 0 ? random() : 'a' + i % 23));
        });
    }

    template <typename Fill>
    void addFiles(const char *kind, size_t total, size_t smallest, size_t biggest, std::mt19937_64 &random, Fill fill)
    {
        const size_t end = bytes.size() + total;
        while (bytes.size() < end) {
            // Sizes are uniform in [smallest, biggest], and the last size is cut to what is left
            // so each kind totals exactly. For example, with 3 MiB of text left, a draw of 7 MiB
            // becomes 3 MiB.
            const size_t size = std::min(end - bytes.size(), smallest + random() % (biggest - smallest + 1));
            // The number is the entry's index over all kinds, so names stay unique; the first
            // noise entry follows the last text entry's number.
            files.push_back({"_/data/" + std::string(kind) + "/" + std::to_string(files.size()), bytes.size(), size});
            fill(size);
            largest = std::max(largest, size);
        }
    }

    const unsigned char *data(const File &file) const { return bytes.data() + file.offset; }
};

const DataSet &dataSet()
{
    // Built on first use and shared by every benchmark and mode; both benchmarks call it before
    // their timed loops, so building it is not timed.
    static const DataSet set;
    return set;
}

std::string archivePath()
{
    // The process id keeps concurrent runs off the same file.
    return "/tmp/packages_bench_" + std::to_string(getpid()) + ".zpackage";
}

double secondsOf(const std::chrono::steady_clock::duration &duration)
{
    return std::chrono::duration<double>(duration).count();
}

template <typename Work>
double timed(Work &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return secondsOf(std::chrono::steady_clock::now() - start);
}

bool isZlib(int compression)
{
    return compression == pkg::PACKAGE_COMPRESSION_ZLIB;
}

size_t compressRaw(int compression, const unsigned char *source, size_t size, std::vector<unsigned char> &out)
{
    if (isZlib(compression)) {
        // The output is sized to the codec's worst-case bound; the returned length is what was
        // actually written.
        uLongf written = compressBound(uLong(size));
        out.resize(written);
        compress2(out.data(), &written, source, uLong(size), Z_DEFAULT_COMPRESSION);
        return written;
    }
    out.resize(size_t(LZ4_compressBound(int(size))));
    return size_t(LZ4_compress_default(reinterpret_cast<const char *>(source), reinterpret_cast<char *>(out.data()),
                                       int(size), int(out.size())));
}

bool decompressRaw(int compression, const std::vector<unsigned char> &stored, unsigned char *out, size_t size)
{
    if (isZlib(compression)) {
        uLongf written = uLongf(size);
        // True only when the codec succeeds and yields exactly size bytes.
        return uncompress(out, &written, stored.data(), uLong(stored.size())) == Z_OK && written == size;
    }
    return LZ4_decompress_safe(reinterpret_cast<const char *>(stored.data()), reinterpret_cast<char *>(out),
                               int(stored.size()), int(size))
        == int(size);
}

void report(benchmark::State &state, double codec, double archive, int64_t peak)
{
    const DataSet &set = dataSet();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(set.bytes.size()));
    state.counters["codec_s"] = codec;
    state.counters["archive_s"] = archive;
    // For example, a codec total of 2.0 s and an archive total of 2.3 s give 15; both are summed
    // over the same iterations.
    state.counters["overhead_pct"] = 100.0 * (archive - codec) / codec;
    state.counters["peak_heap_MiB"] = double(peak) / double(MiB);
    state.counters["largest_MiB"] = double(set.largest) / double(MiB);
}

void BM_ArchiveWrite(benchmark::State &state)
{
    const int compression = int(state.range(0));
    const DataSet &set = dataSet();
    const std::string path = archivePath();
    double codec = 0;
    double archive = 0;
    int64_t peak = 0;
    std::vector<unsigned char> scratch;
    for (auto _ : state) {
        codec += timed([&] {
            for (const File &file : set.files)
                benchmark::DoNotOptimize(compressRaw(compression, set.data(file), file.size, scratch));
        });
        // The codec's buffer is released before the heap base is taken, so the base does not
        // include it.
        scratch = std::vector<unsigned char>();
        const int64_t base = bench::resetHeapPeak();
        const double seconds = timed([&] {
            // The writer's scope ends inside the timed lambda, so its destruction counts in the
            // archive time.
            pkg::PackageImpl writer(nullptr, compression);
            writer.create(path.c_str());
            for (const File &file : set.files)
                writer.writeFile(file.name.c_str(), set.data(file), file.size);
        });
        peak = std::max(peak, bench::heapPeakSince(base));
        archive += seconds;
        // With UseManualTime this is the reported iteration time, leaving the codec loop out.
        state.SetIterationTime(seconds);
    }
    std::remove(path.c_str());
    report(state, codec, archive, peak);
}

void BM_ArchiveRead(benchmark::State &state)
{
    const int compression = int(state.range(0));
    const DataSet &set = dataSet();
    const std::string path = archivePath();
    {
        pkg::PackageImpl writer(nullptr, compression);
        writer.create(path.c_str());
        for (const File &file : set.files)
            writer.writeFile(file.name.c_str(), set.data(file), file.size);
    }
    std::vector<std::vector<unsigned char>> stored(set.files.size());
    for (size_t i = 0; i < set.files.size(); ++i) {
        const File &file = set.files[i];
        // Trimming to the compressed length matters, because both decoders take stored.size() as
        // the input length.
        stored[i].resize(compressRaw(compression, set.data(file), file.size, stored[i]));
    }
    // One buffer the size of the largest entry receives each decoded entry in turn.
    std::vector<unsigned char> content(set.largest);
    double codec = 0;
    double archive = 0;
    int64_t peak = 0;
    bool intact = true;
    for (auto _ : state) {
        codec += timed([&] {
            for (size_t i = 0; i < set.files.size(); ++i)
                intact = decompressRaw(compression, stored[i], content.data(), set.files[i].size) && intact;
        });
        const int64_t base = bench::resetHeapPeak();
        const double seconds = timed([&] {
            pkg::PackageImpl reader;
            intact = reader.load(path.c_str()) && intact;
            for (int i = 0; i < reader.getNumFiles(); ++i)
                intact = reader.readFile(i, content.data(), reader.getFileSize(i)) && intact;
        });
        peak = std::max(peak, bench::heapPeakSince(base));
        archive += seconds;
        state.SetIterationTime(seconds);
    }
    std::remove(path.c_str());
    if (!intact)
        state.SkipWithError("an entry did not read back");
    report(state, codec, archive, peak);
}

void modes(benchmark::internal::Benchmark *benchmark)
{
    // Each benchmark runs once per mode, and the mode arrives as range(0).
    benchmark->ArgName("compression")->Arg(pkg::PACKAGE_COMPRESSION_ZLIB)->Arg(pkg::PACKAGE_COMPRESSION_LZ4);
    benchmark->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ArchiveWrite)->Apply(modes);
BENCHMARK(BM_ArchiveRead)->Apply(modes);

} // namespace
