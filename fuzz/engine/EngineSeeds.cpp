// Writes the seed corpora of the engine's fuzz programs: small pictures of every file type and
// format (prefixed with their type's byte), and the sample project's metas and documents.

#include "ImageFileTypes.h"

#include <korvane/KorvaneImage.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
    return true;
}

// Every file of the sample project whose name ends in one of `suffixes`.
bool copySampleFiles(const QStringList &suffixes, const QString &folder)
{
    QDirIterator files(QStringLiteral(KORVANE_SOURCE_DIR "/examples/Showcase"), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        if (!std::any_of(suffixes.begin(), suffixes.end(), [&](const QString &suffix) { return path.endsWith(suffix); }))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !write(QStringLiteral("%1/%2").arg(folder).arg(count++), file.readAll()))
            return false;
    }
    return count > 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: engine_fuzz_seeds <folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const char *program : {"images", "metas", "documents"})
        QDir().mkpath(QStringLiteral("%1/%2").arg(root, program));
    const bool written =
        writeImageSeeds(root + "/images") && copySampleFiles({QStringLiteral(".meta")}, root + "/metas") &&
        copySampleFiles({QStringLiteral(".world"), QStringLiteral(".node"), QStringLiteral(".mat"),
                         QStringLiteral(".boot"), QStringLiteral(".project"), QStringLiteral(".json"),
                         QStringLiteral(".mesh")},
                        root + "/documents");
    return written ? 0 : 1;
}
