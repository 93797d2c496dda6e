// A project whose textures lie about their size, opened with auto import on: every one is refused
// with its reason and nothing asks for more memory than the files can justify. ctest also runs
// this case with the sanitizer's allocation ceiling at 512 MB (editor_core_hostile_textures).

#include <editor_core/assets/AssetManager.h>

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Standard reflected CRC-32 as PNG chunks carry it: start from all ones, invert at the end; empty
// input leaves 0xffffffff, which inverts to 0.
uint32_t crc32(const QByteArray &bytes)
{
    uint32_t crc = 0xffffffffu;
    for (char byte : bytes) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Most significant byte first, e.g. 13 becomes 00 00 00 0D; each char() keeps only the low byte of
// the shifted value.
QByteArray u32be(uint32_t value)
{
    return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8) + char(value);
}

// Same four bytes in reverse order, least significant first.
QByteArray u32le(uint32_t value)
{
    return QByteArray(1, char(value)) + char(value >> 8) + char(value >> 16) + char(value >> 24);
}

// Length counts the data only, while the CRC covers type and data; the empty IEND chunk gets
// length 0 and the CRC of "IEND" alone.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    return u32be(uint32_t(data.size())) + type + data + u32be(crc32(type + data));
}

// Small files whose headers claim pictures of gigabytes.
QList<QPair<QString, QByteArray>> hostileTextures()
{
    QList<QPair<QString, QByteArray>> files;
    files.append({"huge.tga", QByteArray("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xff\xff\xff\x20\x08", 18)});
    files.append({"huge.texture", "KTEX" + u32le(1) + u32le(11) + u32le(16384) + u32le(16384) + u32le(1) + u32le(1)});
    QByteArray dds = "DDS " + u32le(124) + u32le(0x100f) + u32le(16384) + u32le(16384) + u32le(65536) + u32le(0) +
                     u32le(1) + QByteArray(44, '\0') + u32le(32) + u32le(0x41) + u32le(0) + u32le(32) +
                     u32le(0xff) + u32le(0xff00) + u32le(0xff0000) + u32le(0xff000000) + u32le(0x1000) +
                     QByteArray(16, '\0');
    files.append({"huge.dds", dds});
    files.append({"huge.psd", QByteArray("8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x04", 14) + u32be(30000) +
                                  u32be(30000) + QByteArray("\x00\x10\x00\x03", 4) + QByteArray(12, '\0') +
                                  QByteArray(2, '\0')});
    const QByteArray header = u32be(60000) + u32be(60000) + QByteArray("\x08\x06\x00\x00\x00", 5);
    files.append({"huge.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                                  pngChunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
                                  pngChunk("IEND", QByteArray())});
    // These two come from the test data directory; a file that fails to open is skipped, and the
    // count check in the test then reports it.
    for (const char *name : {"huge_attribute.exr", "desynced_channel_list.exr"}) {
        QFile file(testsupport::dataPath(QStringLiteral("images/%1").arg(name)));
        if (file.open(QIODevice::ReadOnly))
            files.append({name, file.readAll()});
    }
    return files;
}

TEST(HostileTextures, ProjectOfLyingTextures_OpensWithEveryTextureRefused)
{
    const auto files = hostileTextures();
    // Five built above plus the two data files; fewer means a data file could not be read.
    ASSERT_EQ(files.size(), 7);
    // Created before the fixture so that messages logged while the project opens are recorded.
    Korvane::testing::LogCapture log;
    testsupport::ProjectFixture::Options options;
    options.auto_import = true;
    options.prepare = [&files](const QString &project) {
        // project is joined directly with "data/hostile", so it must end in a separator.
        QDir().mkpath(project + "data/hostile");
        for (const auto &[name, bytes] : files) {
            QFile file(project + "data/hostile/" + name);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
        }
    };
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());

    for (const auto &[name, bytes] : files) {
        const QString path = project.dataPath() + "hostile/" + name;
        // Only the prefix with the full path is checked; the reason after the colon may differ
        // from file to file.
        EXPECT_TRUE(log.contains("can't read \"" + path.toStdString() + "\" file: ")) << name.toStdString();
        const as::Asset asset = project.assetManager()->asset(path);
        // A refusal may leave no asset at all, or an asset without a valid primary runtime; either
        // passes.
        EXPECT_TRUE(asset.isNull() || !asset.findPRuntime().getGUID().isValid()) << name.toStdString();
    }
}

} // namespace
