// Writes the seed corpora of the engine's fuzz programs: small pictures of every file type and
// format (prefixed with their type's byte), the sample project's metas and documents, and engine
// packages of the sample's files.

#include "ImageFileTypes.h"

#include <korvane/KorvaneImage.h>
#include <korvane/KorvanePackagePkq.h>
#include <korvane/testing/JpegFile.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool readFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

// A 5 x 3 RGB picture of gradients that libjpeg writes arithmetic-coded, in one scan or in its
// standard progressive script.
QByteArray arithmeticJpeg(bool progressive)
{
    std::vector<unsigned char> samples(5 * 3 * 3);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<unsigned char>(i * 17);
    Korvane::testing::JpegEncoding encoding;
    encoding.arithmetic = true;
    encoding.progressive = progressive;
    return Korvane::testing::libjpegFile(5, 3, 3, JCS_RGB, samples, encoding);
}

bool writeImageSeeds(const QString &folder)
{
    QTemporaryDir scratch;
    const int formats[] = {Korvane::Image::FORMAT_R8,   Korvane::Image::FORMAT_RGB8,   Korvane::Image::FORMAT_RGBA8,
                           Korvane::Image::FORMAT_R32F, Korvane::Image::FORMAT_RGBA16, Korvane::Image::FORMAT_RGB10A2};
    for (size_t type = 0; type < imageFileTypeCount; ++type) {
        for (int format : formats) {
            const Korvane::Ptr<Korvane::Image> image = Korvane::Image::create(5, 3, format);
            const QString path = scratch.filePath(QStringLiteral("seed.%1").arg(imageFileTypes[type]));
            if (!image->save(path.toUtf8().constData()))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QString seed = QStringLiteral("%1/%2_%3").arg(folder, imageFileTypes[type]).arg(format);
            if (!write(seed, QByteArray(1, char(type)) + file.readAll()))
                return false;
        }
    }
    // A progressive JPEG takes a path of its own through the reader (the scans are all held
    // before the first row comes out), and so does arithmetic coding; the engine writes neither.
    QByteArray progressive;
    QBuffer buffer(&progressive);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    const auto jpg = std::find_if(imageFileTypes, imageFileTypes + imageFileTypeCount,
                                  [](const char *type) { return std::strcmp(type, "jpg") == 0; });
    const QByteArray type(1, char(jpg - imageFileTypes));
    return buffer.open(QIODevice::WriteOnly) && writer.write(QImage(5, 3, QImage::Format_RGB888)) &&
           write(folder + "/jpg_progressive", type + progressive) &&
           write(folder + "/jpg_arithmetic", type + arithmeticJpeg(false)) &&
           write(folder + "/jpg_arithmetic_progressive", type + arithmeticJpeg(true));
}

// Every file of the sample project and of the test projects (broken and hostile ones among them)
// whose name ends in one of `suffixes`.
bool copySampleFiles(const QStringList &suffixes, const QString &folder)
{
    int count = 0;
    for (const char *projects : {KORVANE_SOURCE_DIR "/examples/Showcase", KORVANE_SOURCE_DIR "/tests/data/projects"}) {
        QDirIterator files(QString::fromUtf8(projects), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (!std::any_of(suffixes.begin(), suffixes.end(), [&](const QString &suffix) { return path.endsWith(suffix); }))
                continue;
            QByteArray bytes;
            if (!readFile(path, bytes) || !write(QStringLiteral("%1/%2").arg(folder).arg(count++), bytes))
                return false;
        }
    }
    return count > 0;
}

// Packages of sample files under their data-relative names: a texture with its meta, plain
// files that pack and that do not shrink, and an empty package.
bool writePackageSeeds(const QString &folder)
{
    const QString data = QStringLiteral(KORVANE_SOURCE_DIR "/examples/Showcase/data/");
    const QStringList packages[] = {
        {"textures/wood_alb.png", "textures/wood_alb.png.meta", "materials/wood.mat", "materials/wood.mat.meta"},
        {"readme.txt", "meshes/box.mesh"},
        {},
    };
    int count = 0;
    for (const QStringList &names : packages) {
        const Korvane::Ptr<Korvane::PackagePkq> package = Korvane::PackagePkq::create(nullptr, 0);
        if (!package->createPackage(QStringLiteral("%1/%2.pkq").arg(folder).arg(count++).toUtf8().constData()))
            return false;
        for (const QString &name : names) {
            QByteArray bytes;
            if (!readFile(data + name, bytes) || !package->writeFile(name.toUtf8().constData(), bytes.constData(), size_t(bytes.size())))
                return false;
        }
        if (!package->close())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_fuzz_seeds <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const char *program : {"images", "metas", "documents", "worlds", "meshes", "materials", "pkq"})
        QDir().mkpath(QStringLiteral("%1/%2").arg(root, program));
    const bool written =
        writeImageSeeds(root + "/images") && copySampleFiles({QStringLiteral(".meta")}, root + "/metas") &&
        copySampleFiles({QStringLiteral(".world"), QStringLiteral(".node"), QStringLiteral(".mat"),
                         QStringLiteral(".boot"), QStringLiteral(".project"), QStringLiteral(".json"),
                         QStringLiteral(".mesh")},
                        root + "/documents") &&
        copySampleFiles({QStringLiteral(".world"), QStringLiteral(".node")}, root + "/worlds") &&
        copySampleFiles({QStringLiteral(".mesh")}, root + "/meshes") &&
        copySampleFiles({QStringLiteral(".mat")}, root + "/materials") && writePackageSeeds(root + "/pkq");
    return written ? 0 : 1;
}
