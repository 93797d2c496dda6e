// What a broken compressed picture costs to refuse: an EXR (ZIP, 16-row chunks) and a TIFF (LZW,
// 64-row strips) of 8192 x 8192 RGBA whose pixels all have one value, so the files hold a few
// hundred KiB (about 1000 to 1 against the decoded picture), read intact, with noise from a
// quarter of the file on (decoding fails a quarter of the way down), and with noise from its
// first 8 KiB on (past the EXR's header and chunk table: the first chunk fails). Counters: the
// file's size and the most heap held while it is read. A broken file should cost about what it
// held, not the whole picture its header claims.

#include <support/HeapCounter.h>

#include <korvane/KorvaneImage.h>

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <tiffio.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Side = 8192;

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

std::string path(const char *name)
{
    return folder().filePath(QLatin1String(name)).toStdString();
}

void writeExr(const std::string &file)
{
    Imf::Header header(Side, Side);
    header.compression() = Imf::ZIP_COMPRESSION;
    const char *const names[] = {"R", "G", "B", "A"};
    std::vector<Imath::half> row(size_t(Side), Imath::half(0.5f));
    Imf::FrameBuffer frame;
    for (const char *name : names) {
        header.channels().insert(name, Imf::Channel(Imf::HALF));
        // One row of values, repeated for every row (a y stride of 0).
        frame.insert(name, Imf::Slice(Imf::HALF, reinterpret_cast<char *>(row.data()), sizeof(Imath::half), 0));
    }
    Imf::OutputFile output(file.c_str(), header);
    output.setFrameBuffer(frame);
    output.writePixels(Side);
}

void writeTiff(const std::string &file)
{
    TIFF *tiff = TIFFOpen(file.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(Side));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(Side));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(4));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 64u);
    std::vector<uint8_t> row(size_t(Side) * 4, 128);
    for (int y = 0; y < Side; ++y)
        TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0);
    TIFFClose(tiff);
}

enum Damage
{
    Intact = 0,
    FromAQuarter = 1,
    FromTheStart = 2,
};

const char *const DamageNames[] = {"intact", "noise from a quarter on", "noise from 8 KiB on"};

// The file with noise from `damage`'s place on; the TIFF keeps its last 64 KiB, where libtiff
// put the directory and the strip offsets.
void breakFile(const std::string &from, const std::string &to, Damage damage, bool keep_tail)
{
    QFile in(QString::fromStdString(from));
    in.open(QIODevice::ReadOnly);
    QByteArray bytes = in.readAll();
    std::mt19937 random(7);
    const int end = keep_tail ? bytes.size() - 65536 : bytes.size();
    for (int i = damage == FromAQuarter ? bytes.size() / 4 : 8192; i < end; ++i)
        bytes[i] = char(random());
    QFile out(QString::fromStdString(to));
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
}

void readCost(benchmark::State &state, const std::string &file, bool expect_loaded)
{
    const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create();
    double peak = 0;
    for (auto _ : state) {
        image->clear();
        const int64_t base = bench::resetHeapPeak();
        if (image->load(file.c_str()) != expect_loaded)
            state.SkipWithError("the file did not load as expected");
        peak = double(bench::heapPeakSince(base));
    }
    state.counters["file_KiB"] = double(QFile(QString::fromStdString(file)).size()) / 1024;
    state.counters["peak_MiB"] = peak / (1 << 20);
}

void BM_ReadCompressed(benchmark::State &state)
{
    const bool exr = state.range(0) == 0;
    const Damage damage = Damage(state.range(1));
    const char *const extension = exr ? "exr" : "tiff";
    const std::string whole = path(qPrintable(QStringLiteral("whole.%1").arg(extension)));
    if (!QFile::exists(QString::fromStdString(whole))) {
        if (exr)
            writeExr(whole);
        else
            writeTiff(whole);
    }
    std::string file = whole;
    if (damage != Intact) {
        file = path(qPrintable(QStringLiteral("damage%1.%2").arg(int(damage)).arg(extension)));
        breakFile(whole, file, damage, !exr);
    }
    state.SetLabel(std::string(exr ? "EXR, " : "TIFF, ") + DamageNames[damage]);
    readCost(state, file, damage == Intact);
}

} // namespace

BENCHMARK(BM_ReadCompressed)
    ->ArgNames({"tiff", "damage"})
    ->ArgsProduct({{0, 1}, {Intact, FromAQuarter, FromTheStart}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
