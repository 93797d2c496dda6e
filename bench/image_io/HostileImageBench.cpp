// What refusing a hostile picture costs, what reading near-flat JPEGs costs in either coding, and
// what reading a real photograph costs beside Qt's own reader. The hostile files claim 16384 x
// 16384 pixels and hold just enough bytes for the 4096-to-1 packing allowance:
//   noise JPEG     a well-formed header, then 257 KiB of random bytes as the scan data
//   tall TIFF      RGBA16 (2 GiB) in deflated tiles of 16 x 16384 pixels, 520 random bytes each
//   noise PNG      RGBA8 (1 GiB), a zlib stream of 257 KiB of random bytes
//   zeros PNG      RGBA8 (1 GiB), a zlib stream of 257 KiB that inflates to rows of zeros and
//                  then stops, about 4,000 of the 16,384 rows
//   interlaced     the same, interlaced: the passes it holds touch every other row
//   arithmetic     an arithmetic-coded JPEG: a well-formed header, then 257 KiB of random bytes
//   empty scan     an arithmetic-coded JPEG whose scan holds no byte, its size made up by 257 KiB
//                  of comments before it
//   many scans     a valid progressive JPEG of 8192 x 8192 flat grey in 704 scans: its DC value
//                  and each coefficient on its own from bit 10 down, one bit a scan
// Counters: the file's size, the most heap held while it is read, and whether it was refused
// (a reader without a bound reads the many-scan file whole; the arithmetic-coded ones, which
// can't be told from flat pictures, are read whole, as Qt reads them, at the cost of the
// picture they claim). The flat picture of the many-scan file is also read as encoders write it
// (baseline, and progressive in the library's standard script) and in 16 scans that each walk
// over every block, the most a reader with a bound on scans allows (its DC value from bit 4
// down, then its coefficients together from bit 10 down, one bit a scan).
// The near-flat pictures are 4096 x 4096 RGB of one colour, and 3000 x 2000 RGB of one colour
// but for 64 rows of gradients and grain, each Huffman- and arithmetic-coded, in one scan and in
// the library's standard progressive script. The photograph is 4000 x 3000 pixels of gradients
// and grain, written by Qt's JPEG writer at quality 90, read through Korvane::Image and through
// QImageReader (converted to RGB888, as the engine stores it).

#include <support/HeapCounter.h>

#include <korvane/KorvaneImage.h>
#include <korvane/testing/JpegFile.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using Korvane::testing::libjpegFile;

namespace {

constexpr uint32_t Side = 16384;
constexpr int NoiseBytes = 257 * 1024;

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

std::string path(const char *name)
{
    return folder().filePath(QLatin1String(name)).toStdString();
}

void writeFile(const std::string &file, const QByteArray &bytes)
{
    QFile out(QString::fromStdString(file));
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
}

QByteArray noise(int size)
{
    std::mt19937 random(7);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = char(random());
    return bytes;
}

// A small JPEG of Qt's writer whose frame is made to claim `Side` x `Side` and whose scan data
// is replaced by noise.
QByteArray noiseJpeg()
{
    QByteArray small;
    QBuffer buffer(&small);
    buffer.open(QIODevice::WriteOnly);
    QImage(16, 16, QImage::Format_RGB888).save(&buffer, "JPG");
    return Korvane::testing::jpegWithScan(small, Side, noise(NoiseBytes));
}

// A small arithmetic-coded JPEG whose frame is made to claim `Side` x `Side`, with `padding`
// bytes of comments before its scan and `scan` as its scan's data.
QByteArray arithmeticJpeg(const QByteArray &padding, const QByteArray &scan)
{
    Korvane::testing::JpegEncoding arithmetic;
    arithmetic.arithmetic = true;
    const QByteArray small =
        libjpegFile(16, 16, 3, JCS_RGB, std::vector<unsigned char>(16 * 16 * 3, 90), arithmetic);
    return Korvane::testing::jpegWithScan(small, Side, scan, padding);
}

constexpr uint32_t FlatSide = 8192;

// The flat picture in 704 scans (its DC value and each coefficient from bit 10 down, one bit a
// scan), 16 (its DC value from bit 4 down, then its coefficients together from bit 10 down, one
// bit a scan), 6 (the library's standard script) or 1.
QByteArray flatJpeg(int scans)
{
    const std::vector<unsigned char> flat(size_t(FlatSide) * FlatSide, 128);
    Korvane::testing::JpegEncoding encoding;
    encoding.progressive = scans == 6;
    if (scans == 1 || scans == 6)
        return libjpegFile(FlatSide, FlatSide, 1, JCS_GRAYSCALE, flat, encoding);
    std::vector<jpeg_scan_info> &script = encoding.script;
    if (scans == 704) {
        script.push_back({1, {0}, 0, 0, 0, 10});
        for (int bit = 9; bit >= 0; --bit)
            script.push_back({1, {0}, 0, 0, bit + 1, bit});
        for (int coefficient = 1; coefficient < 64; ++coefficient) {
            script.push_back({1, {0}, coefficient, coefficient, 0, 10});
            for (int bit = 9; bit >= 0; --bit)
                script.push_back({1, {0}, coefficient, coefficient, bit + 1, bit});
        }
    } else {
        script.push_back({1, {0}, 0, 0, 0, 4});
        for (int bit = 3; bit >= 0; --bit)
            script.push_back({1, {0}, 0, 0, bit + 1, bit});
        script.push_back({1, {0}, 1, 63, 0, 10});
        for (int bit = 9; bit >= 0; --bit)
            script.push_back({1, {0}, 1, 63, bit + 1, bit});
    }
    return libjpegFile(FlatSide, FlatSide, 1, JCS_GRAYSCALE, flat, encoding);
}

void writeTallTiff(const std::string &file)
{
    TIFF *tiff = TIFFOpen(file.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, Side);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, Side);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(4));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(16));
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16u);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, Side);
    QByteArray tile = noise(520);
    for (uint32_t i = 0; i < Side / 16; ++i)
        TIFFWriteRawTile(tiff, i, tile.data(), tile.size());
    TIFFClose(tiff);
}

QByteArray bigEndian32(uint32_t value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray body = type + data;
    return bigEndian32(uint32_t(data.size())) + body +
           bigEndian32(uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
}

// An RGBA8 PNG claiming `Side` x `Side` whose image data is `data`.
QByteArray pngOf(const QByteArray &data, bool interlaced = false)
{
    const char interlace = interlaced ? '\x01' : '\x00';
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian32(Side) + bigEndian32(Side) + QByteArray("\x08\x06\x00\x00", 4) + interlace) +
           pngChunk("IDAT", data) + pngChunk("IEND", QByteArray());
}

// A zlib stream of rows of zeros (filter byte and pixels), cut at NoiseBytes.
QByteArray deflatedZeros()
{
    z_stream stream{};
    deflateInit(&stream, 9);
    std::vector<Bytef> zeros(size_t(Side) * 4 + 1, 0);
    QByteArray out(NoiseBytes, '\0');
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    while (stream.avail_out > 0) {
        stream.next_in = zeros.data();
        stream.avail_in = uInt(zeros.size());
        deflate(&stream, Z_NO_FLUSH);
    }
    deflateEnd(&stream);
    return out;
}

enum Hostile
{
    NoiseJpeg = 0,
    TallTiff = 1,
    NoisePng = 2,
    ZerosPng = 3,
    InterlacedPng = 4,
    ArithmeticJpeg = 5,
    EmptyScanJpeg = 6,
    ManyScansJpeg = 7,
};

const char *const HostileNames[] = {"noise.jpg",      "tall.tif",      "noise.png",     "zeros.png",
                                    "interlaced.png", "arithmetic.jpg", "empty_scan.jpg", "many_scans.jpg"};

void BM_RefuseHostile(benchmark::State &state)
{
    const Hostile kind = Hostile(state.range(0));
    const std::string file = path(HostileNames[kind]);
    if (!QFile::exists(QString::fromStdString(file))) {
        switch (kind) {
        case NoiseJpeg: writeFile(file, noiseJpeg()); break;
        case TallTiff: writeTallTiff(file); break;
        case NoisePng: writeFile(file, pngOf(QByteArray("\x78\x9c", 2) + noise(NoiseBytes))); break;
        case ZerosPng: writeFile(file, pngOf(deflatedZeros())); break;
        case InterlacedPng: writeFile(file, pngOf(deflatedZeros(), true)); break;
        case ArithmeticJpeg: writeFile(file, arithmeticJpeg(QByteArray(), noise(NoiseBytes))); break;
        case EmptyScanJpeg: writeFile(file, arithmeticJpeg(noise(NoiseBytes), QByteArray())); break;
        case ManyScansJpeg: writeFile(file, flatJpeg(704)); break;
        }
    }
    const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create();
    double peak = 0;
    bool refused = false;
    for (auto _ : state) {
        image->clear();
        const int64_t base = bench::resetHeapPeak();
        refused = !image->load(file.c_str());
        peak = double(bench::heapPeakSince(base));
    }
    state.SetLabel(HostileNames[kind]);
    state.counters["file_KiB"] = double(QFile(QString::fromStdString(file)).size()) / 1024;
    state.counters["peak_MiB"] = peak / (1 << 20);
    state.counters["refused"] = refused;
}

// Reads `file`, a picture that must read, once an iteration: its size and the most heap held
// while it is read.
void measureReading(benchmark::State &state, const std::string &file)
{
    const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create();
    double peak = 0;
    for (auto _ : state) {
        image->clear();
        const int64_t base = bench::resetHeapPeak();
        if (!image->load(file.c_str()))
            state.SkipWithError("the picture was refused");
        peak = double(bench::heapPeakSince(base));
    }
    state.counters["file_KiB"] = double(QFile(QString::fromStdString(file)).size()) / 1024;
    state.counters["peak_MiB"] = peak / (1 << 20);
}

// The flat 8192 x 8192 grey picture in `scans` scans (1: baseline).
void BM_ReadFlatJpeg(benchmark::State &state)
{
    const int scans = int(state.range(0));
    const std::string file = path(("flat" + std::to_string(scans) + ".jpg").c_str());
    if (!QFile::exists(QString::fromStdString(file)))
        writeFile(file, flatJpeg(scans));
    measureReading(state, file);
}

enum NearFlat
{
    Flat4096 = 0,
    Detailed3000 = 1,
};

// A near-flat picture, Huffman- or arithmetic-coded, in one scan or in the standard progressive
// script.
QByteArray nearFlatJpeg(NearFlat picture, bool progressive, bool arithmetic)
{
    const int width = picture == Flat4096 ? 4096 : 3000;
    const int height = picture == Flat4096 ? 4096 : 2000;
    std::vector<unsigned char> samples = Korvane::testing::flatSamples(width, height, {30, 120, 210});
    if (picture == Detailed3000)
        Korvane::testing::addDetail(samples, width, 300, 64);
    Korvane::testing::JpegEncoding encoding;
    encoding.progressive = progressive;
    encoding.arithmetic = arithmetic;
    return libjpegFile(width, height, 3, JCS_RGB, samples, encoding);
}

void BM_ReadNearFlatJpeg(benchmark::State &state)
{
    const NearFlat picture = NearFlat(state.range(0));
    const bool progressive = state.range(1) != 0;
    const bool arithmetic = state.range(2) != 0;
    const std::string name = std::string(picture == Flat4096 ? "flat4096" : "detailed3000") +
                             (progressive ? "_progressive" : "") + (arithmetic ? "_arithmetic" : "_huffman") + ".jpg";
    const std::string file = path(name.c_str());
    if (!QFile::exists(QString::fromStdString(file)))
        writeFile(file, nearFlatJpeg(picture, progressive, arithmetic));
    state.SetLabel(name);
    measureReading(state, file);
}

// 4000 x 3000 of gradients and grain, as Qt's writer stores it at quality 90.
const std::string &photo()
{
    static const std::string file = [] {
        QImage picture(4000, 3000, QImage::Format_RGB888);
        std::mt19937 random(3);
        for (int y = 0; y < picture.height(); ++y) {
            uchar *row = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x) {
                const int grain = int(random() % 24);
                row[3 * x] = uchar((x * 255 / 4000 + grain) & 0xff);
                row[3 * x + 1] = uchar((y * 255 / 3000 + grain) & 0xff);
                row[3 * x + 2] = uchar(((x + y) * 255 / 7000 + grain) & 0xff);
            }
        }
        const std::string name = path("photo.jpg");
        picture.save(QString::fromStdString(name), "JPG", 90);
        return name;
    }();
    return file;
}

void BM_ReadPhoto_Engine(benchmark::State &state)
{
    const std::string &file = photo();
    const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create();
    image->load(file.c_str()); // the first read loads what the reader needs
    for (auto _ : state) {
        if (!image->load(file.c_str()))
            state.SkipWithError("the photograph was not read");
    }
    state.counters["file_KiB"] = double(QFile(QString::fromStdString(file)).size()) / 1024;
}

void BM_ReadPhoto_QImageReader(benchmark::State &state)
{
    const QString file = QString::fromStdString(photo());
    QImageReader(file, "jpeg").read(); // the first read loads what the reader needs
    for (auto _ : state) {
        QImageReader reader(file, "jpeg");
        const QImage picture = reader.read().convertToFormat(QImage::Format_RGB888);
        if (picture.isNull())
            state.SkipWithError("the photograph was not read");
    }
}

} // namespace

BENCHMARK(BM_RefuseHostile)
    ->ArgName("kind")
    ->DenseRange(NoiseJpeg, ManyScansJpeg)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ReadFlatJpeg)->ArgName("scans")->Arg(1)->Arg(6)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadNearFlatJpeg)
    ->ArgNames({"picture", "progressive", "arithmetic"})
    ->ArgsProduct({{Flat4096, Detailed3000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ReadPhoto_Engine)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_ReadPhoto_QImageReader)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
