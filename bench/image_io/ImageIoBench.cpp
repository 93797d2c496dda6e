// A 4096x2048 RGBA16 picture written and read back as EXR (half channels) and as 16-bit TIFF,
// beside the same pixels at 8 bits written and read by QImage as BMP, its uncompressed codec.

#include <korvane/KorvaneImage.h>

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds one noise-filled RGBA16 image per benchmark and times save-then-load round trips of it
// into one temporary folder shared by all three cases. The two engine formats go through
// engineFile; the BMP case converts to 8 bits first and then uses QImage alone. Each round trip
// overwrites the same file and reloads it into one reused target.
constexpr int Width = 4096;
constexpr int Height = 2048;

Korvane::Ptr<Korvane::Image> picture()
{
    Korvane::Ptr<Korvane::Image> image = Korvane::Image::create(Width, Height, Korvane::Image::FORMAT_RGBA16);
    auto *words = reinterpret_cast<uint16_t *>(image->getPixels());
    // Multiplying the index by a large odd constant scatters the words: i = 1 gives 2654435761 >>
    // 7 = 20737779, kept as 28403.
    for (size_t i = 0; i < size_t(Width) * Height * 4; ++i)
        words[i] = uint16_t(i * 2654435761u >> 7);
    return image;
}

const QTemporaryDir &folder()
{
    // Static, so every benchmark writes into the same folder, which is removed at program exit.
    static const QTemporaryDir dir;
    return dir;
}

void engineFile(benchmark::State &state, const char *name)
{
    const Korvane::Ptr<Korvane::Image> image = picture();
    const std::string path = folder().filePath(QLatin1String(name)).toStdString();
    const Korvane::Ptr<Korvane::Image> back = Korvane::Image::create();
    for (auto _ : state) {
        if (!image->save(path.c_str()) || !back->load(path.c_str()))
            state.SkipWithError("save or load failed");
    }
    // Throughput counts the source pixel bytes, not the file's size.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image->getPixelsSize()));
}

void BM_Exr_WriteRead(benchmark::State &state)
{
    engineFile(state, "picture.exr");
}

void BM_Tiff16_WriteRead(benchmark::State &state)
{
    engineFile(state, "picture.tiff");
}

void BM_QImageBmp8_WriteRead(benchmark::State &state)
{
    const Korvane::Ptr<Korvane::Image> wide = picture();
    wide->convertToFormat(Korvane::Image::FORMAT_RGBA8);
    // The QImage wraps wide's buffer without copying it, so wide must outlive it.
    const QImage image(wide->getPixels(), Width, Height, Width * 4, QImage::Format_RGBA8888);
    const QString path = folder().filePath(QStringLiteral("picture.bmp"));
    QImage back;
    for (auto _ : state) {
        if (!image.save(path, "BMP") || !back.load(path, "BMP"))
            state.SkipWithError("save or load failed");
    }
    // 4096 × 2048 × 4 = 32 MiB per round trip, the 8-bit size.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Width) * Height * 4);
}

} // namespace

BENCHMARK(BM_Exr_WriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tiff16_WriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageBmp8_WriteRead)->Unit(benchmark::kMillisecond);
