/*
 * Tests how FileGuidConverter routes a GUID to one of its five hooks. RecordingConverter overrides
 * every hook to store the hook's name and arguments as one string list, so each test compares the
 * exact calls made. The fixture writes a small data folder: an image with a meta listing two
 * runtimes, one runtime file with its own meta, and a plain text file. It then starts the engine
 * file system on that folder and shuts it down in TearDown.
 */
#include <build_tool_core/FileGuidConverter.h>

#include <korvane/KorvaneFileSystem.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Korvane::KGUID;

// Fixed GUIDs, so the meta files written below and the expected calls agree on them.
const KGUID Asset = KGUID::fromString("5c0000000000000000000000000000000000a001");
const KGUID Source = KGUID::fromString("5c0000000000000000000000000000000000b001");
const KGUID Primary = KGUID::fromString("5c0000000000000000000000000000000000c001");

// Every hook call as one line: the hook, then its arguments.
class RecordingConverter : public build::FileGuidConverter
{
public:
    void onPackageWithGuid(const QString &abs_path, const QString &virtual_path, const KGUID &guid,
                           const QString &meta_abs_path, const QString &meta_virtual_path) override
    {
        record({"package", abs_path, virtual_path, guidText(guid), meta_abs_path, meta_virtual_path});
    }
    void onPackageWithoutGuid(const QString &abs_path, const QString &virtual_path) override
    {
        record({"package without guid", abs_path, virtual_path});
    }
    void onFileWithMeta(const QString &abs_path, const QString &virtual_path, const KGUID &guid,
                        const QString &meta_abs_path, const QString &meta_virtual_path) override
    {
        record({"file", abs_path, virtual_path, guidText(guid), meta_abs_path, meta_virtual_path});
    }
    void onFileWithoutMeta(const QString &abs_path, const QString &virtual_path, const KGUID &guid) override
    {
        record({"file without meta", abs_path, virtual_path, guidText(guid)});
    }
    void onRuntimeFile(const QString &abs_path, const QString &rel_path, const KGUID &guid,
                       const QString &meta_abs_path, const QString &meta_rel_path) override
    {
        record({"runtime", abs_path, rel_path, guidText(guid), meta_abs_path, meta_rel_path});
    }

    std::vector<QStringList> calls;

private:
    // GUIDs are recorded as text, so every call is one list of strings and failures print
    // readably.
    static QString guidText(const KGUID &guid) { return QString::fromLatin1(guid.makeString().get()); }
    void record(const QStringList &call) { calls.push_back(call); }
};

// A data folder with a texture asset (its source and a primary runtime with their metas) and a
// plain file, under a running file system.
class FileGuidConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        data_ = folder_.path() + "/data/";
        write("textures/wood.png", "png");
        // The asset meta names the asset GUID and lists two runtimes: Source, flagged as the
        // source, and Primary, flagged as primary.
        write("textures/wood.png.meta",
              "<asset version=\"2.19.0.3\" guid=\"" + text(Asset) + "\" type=\"6\">\n\t<runtimes>\n\t\t<runtime guid=\""
                  + text(Source) + "\" type=\"0\" name=\"wood\" source=\"1\"/>\n\t\t<runtime guid=\"" + text(Primary)
                  + "\" type=\"4\" name=\"wood\" primary=\"1\" ext=\"texture\"/>\n\t</runtimes>\n</asset>\n");
        // The runtime file is named by Primary's GUID text inside the .runtimes folder.
        write(runtimePath(), "texture");
        // The runtime's meta names its own GUID and points back to the asset.
        write(runtimePath() + ".meta",
              "<runtime version=\"2.19.0.3\" guid=\"" + text(Primary) + "\" asset=\"" + text(Asset)
                  + "\" type=\"4\"/>\n");
        write("readme.txt", "plain");
        // All files are in place before the file system is started on the data folder.
        ASSERT_TRUE(Korvane::FileSystem::init(data_.toUtf8().constData()));
    }

    void TearDown() override { Korvane::FileSystem::shutdown(); }

    static QByteArray text(const KGUID &guid) { return QByteArray(guid.makeString().get()); }
    static QString runtimePath() { return ".runtimes/5c/" + QString::fromLatin1(text(Primary)) + ".texture"; }

    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = data_ + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder_;
    QString data_;
    RecordingConverter converter_;
};

TEST_F(FileGuidConverterTest, AddByGuid_FileWithMeta_HandsOnTheRequestedGuidWithMetaPaths)
{
    // Source is a runtime of the image. With true, it is routed as a file with a meta: the hook
    // gets the image's paths and the requested GUID, not the asset's.
    converter_.addByGuid(Source, true);

    const QString file = data_ + "textures/wood.png";
    ASSERT_EQ(converter_.calls.size(), 1u);
    EXPECT_EQ(converter_.calls[0],
              (QStringList{"file", file, "textures/wood.png", QString::fromLatin1(text(Source)), file + ".meta",
                           "textures/wood.png.meta"}));
}

TEST_F(FileGuidConverterTest, AddByGuid_FileWithoutMeta_GoesToTheMetalessHook)
{
    // The file system also gives a GUID to a file that has no meta.
    const KGUID plain = Korvane::FileSystem::getGUID("readme.txt");

    converter_.addByGuid(plain, true);

    ASSERT_EQ(converter_.calls.size(), 1u);
    EXPECT_EQ(converter_.calls[0],
              (QStringList{"file without meta", data_ + "readme.txt", "readme.txt", QString::fromLatin1(text(plain))}));
}

TEST_F(FileGuidConverterTest, AddByGuid_Runtime_RelativePathStartsAtTheRuntimesFolder)
{
    // false takes the runtime route. The relative path is measured from the data folder, so it
    // begins with .runtimes.
    converter_.addByGuid(Primary, false);

    ASSERT_EQ(converter_.calls.size(), 1u);
    EXPECT_EQ(converter_.calls[0],
              (QStringList{"runtime", data_ + runtimePath(), runtimePath(), QString::fromLatin1(text(Primary)),
                           data_ + runtimePath() + ".meta", runtimePath() + ".meta"}));
}

TEST_F(FileGuidConverterTest, AddByGuid_RuntimeRouteForAFileOutsideRuntimes_WarnsAndCallsNoHook)
{
    // The handler is a captureless lambda, so it reaches the list through a static pointer set
    // just before it is installed.
    QStringList warnings;
    static QStringList *sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
              if (type == QtWarningMsg)
                  sink->append(message);
          });

    // Source resolves to the image, which lies outside .runtimes, so the runtime route warns and
    // calls no hook.
    converter_.addByGuid(Source, false);

    // The previous handler is put back before the checks run.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(converter_.calls.empty());
    ASSERT_EQ(warnings.size(), 1);
    // The expected text is matched exactly, spacing included.
    EXPECT_EQ(warnings[0],
              "[Build Tool] Error: Runtime file was skipped -  \"" + data_
                  + "textures/wood.png\" , GUID -  textures/wood.png");
}

TEST_F(FileGuidConverterTest, ConvertPackage_WithAndWithoutGuid_ReachesTheMatchingHook)
{
    // The engine mounts no packages here, so the package route is taken by a direct call.
    converter_.convertPackage(data_ + "textures/wood.png", "textures/wood.png");
    // The meta file has no GUID of its own, so it goes to the hook for packages without one.
    converter_.convertPackage(data_ + "textures/wood.png.meta", "textures/wood.png.meta");

    ASSERT_EQ(converter_.calls.size(), 2u);
    EXPECT_EQ(
        converter_.calls[0],
        (QStringList{"package", data_ + "textures/wood.png", "textures/wood.png", QString::fromLatin1(text(Source)),
                     data_ + "textures/wood.png.meta", "textures/wood.png.meta"}));
    EXPECT_EQ(converter_.calls[1],
              (QStringList{"package without guid", data_ + "textures/wood.png.meta", "textures/wood.png.meta"}));
}

} // namespace
