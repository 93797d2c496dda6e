/*
 * Tests build::ContentFiles, which is fed GUIDs one at a time through addByGuid, appends the files
 * to copy to a caller's FileList, and keeps a GUID-to-path table that toJson returns. The fixture
 * writes a small data folder into a temporary directory: loose files with XML metas, runtime files
 * under .runtimes/5c/, and two .pkq packages. It then starts Korvane::FileSystem on that folder,
 * so each test runs between SetUp's init and TearDown's shutdown. A table of feeds checks
 * destinations and entries, and a second test removes files after init to see them skipped.
 */
#include <build_tool_utils/ContentFiles.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvanePackagePkq.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Korvane::KGUID;

KGUID guid(const char *tail)
{
    // Builds a 40-character GUID string: "5c", then 38 minus the tail's length zeros, then the
    // tail; for "a001" that is 2 + 34 + 4 characters.
    return KGUID::fromString((std::string("5c") + std::string(38 - std::strlen(tail), '0') + tail).c_str());
}

QString text(const KGUID &g)
{
    // The GUID's text form, used both inside the meta XML and as the expected JSON keys.
    return QString::fromLatin1(g.makeString().get());
}

QByteArray assetMeta(const KGUID &asset, const KGUID &source, const std::vector<KGUID> &runtimes = {})
{
    // The type-0 runtime with source="1" stands for the file itself; its GUID is what the tests
    // call the source.
    QByteArray xml = "<asset version=\"2.19.0.3\" guid=\"" + text(asset).toLatin1() + "\" type=\"6\">\n\t<runtimes>\n"
                     + "\t\t<runtime guid=\"" + text(source).toLatin1() + "\" type=\"0\" name=\"n\" source=\"1\"/>\n";
    // Only the first extra runtime is marked primary; for {c001, d001}, c001 gets primary="1" and
    // d001 does not.
    bool primary = true;
    for (const KGUID &runtime : runtimes) {
        xml += "\t\t<runtime guid=\"" + text(runtime).toLatin1() + "\" type=\"4\" name=\"n\""
               + (primary ? " primary=\"1\"" : "") + " ext=\"texture\"/>\n";
        primary = false;
    }
    return xml + "\t</runtimes>\n</asset>\n";
}

QString runtimePath(const KGUID &runtime, const char *ext = "texture")
{
    // Runtime files sit under .runtimes/5c/ named by the full GUID text, for example
    // ".runtimes/5c/<text of c001>.texture".
    return ".runtimes/5c/" + text(runtime) + "." + ext;
}

// A data folder with a texture (asset a001, source b001, runtimes c001 and d001), a plain file,
// a runtime no meta lists (e001), a package without a GUID holding an asset (b201) and a plain
// file, and a package that is an asset itself (source b301) holding one plain file.
class ContentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every file is written before FileSystem::init, so the folder is complete when the file
        // system starts on it.
        ASSERT_TRUE(root_.isValid());
        write("textures/wood.png", "wood");
        write("textures/wood.png.meta", assetMeta(guid("a001"), guid("b001"), {guid("c001"), guid("d001")}));
        for (const KGUID &runtime : {guid("c001"), guid("d001")}) {
            write(runtimePath(runtime), "runtime");
            write(runtimePath(runtime) + ".meta", "<runtime/>");
        }
        // e001 has a runtime file and meta but no asset meta lists it, so it has no known source.
        write(runtimePath(guid("e001"), "bin"), "orphan");
        write(runtimePath(guid("e001"), "bin") + ".meta", "<runtime/>");
        write("readme.txt", "hello");
        // forest.pkq gets no meta beside it, so the package has no GUID; its own member meta gives
        // asset a201 and source b201.
        writePackage("packs/forest.pkq", {{"pine.png", "pine"},
                                          {"pine.png.meta", assetMeta(guid("a201"), guid("b201"))},
                                          {"notes.txt", "notes"}});
        writePackage("packs/owned.pkq", {{"inside.txt", "inside"}});
        // This meta beside the package makes the package file itself the source b301.
        write("packs/owned.pkq.meta", assetMeta(guid("a301"), guid("b301")));
        ASSERT_TRUE(Korvane::FileSystem::init(dataPath().toUtf8().constData()));
    }

    void TearDown() override { Korvane::FileSystem::shutdown(); }

    QString dataPath() const { return root_.path() + "/data/"; }

    // An ASSERT failing inside this void helper only returns from the helper; SetUp goes on with
    // the next call.
    void write(const QString &relative, const QByteArray &content)
    {
        const QString path = dataPath() + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void writePackage(const QString &relative, const std::vector<std::pair<const char *, QByteArray>> &entries)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dataPath() + relative).path()));
        // The package's folder must exist before createPackage; close finishes the archive so
        // FileSystem can read it later.
        const Korvane::Ptr<Korvane::PackagePkq> package = Korvane::PackagePkq::create(nullptr, 0);
        ASSERT_TRUE(package->createPackage((dataPath() + relative).toUtf8().constData()));
        for (const auto &entry : entries)
            ASSERT_TRUE(package->writeFile(entry.first, entry.second.constData(), size_t(entry.second.size())));
        ASSERT_TRUE(package->close());
    }

    QTemporaryDir root_;
};

struct Feed
{
    // One addByGuid call: the GUID and whether it is asked for as a file or as a runtime.
    KGUID guid;
    bool as_file;
};

TEST_F(ContentFilesTest, RegistersFilesAndOneEntryPerGuid)
{
    // Members of a package are addressed under the package's folder, so notes.txt in
    // packs/forest.pkq is "packs/notes.txt".
    const KGUID notes = KGUID::fromVirtualPath("packs/notes.txt");
    const KGUID inside = KGUID::fromVirtualPath("packs/inside.txt");
    const KGUID readme = KGUID::fromVirtualPath("readme.txt");
    struct Case
    {
        const char *name;
        std::vector<Feed> feed;
        QStringList destinations;
        QJsonObject entries;
    };
    // Runtimes are copied with their .meta but add no entry; the entry is their source's. The
    // three forest GUIDs copy forest.pkq once with no entry, while owned.pkq enters under b301. A
    // file fed twice is listed twice but has one entry.
    const std::vector<Case> cases = {
        {"a file, later a runtime's source",
         {{guid("b001"), true}, {guid("c001"), false}},
         {"data/textures/wood.png", "data/" + runtimePath(guid("c001")), "data/" + runtimePath(guid("c001")) + ".meta"},
         {{text(guid("b001")), "textures/wood.png"}}},
        {"two runtimes of one source",
         {{guid("c001"), false}, {guid("d001"), false}},
         {"data/" + runtimePath(guid("c001")), "data/" + runtimePath(guid("c001")) + ".meta",
          "data/" + runtimePath(guid("d001")), "data/" + runtimePath(guid("d001")) + ".meta"},
         {{text(guid("b001")), "textures/wood.png"}}},
        {"a package through three GUIDs, another with its own",
         {{guid("b201"), true}, {notes, true}, {guid("a201"), false}, {inside, true}},
         {"data/packs/forest.pkq", "data/packs/owned.pkq"},
         {{text(guid("b301")), "packs/owned.pkq"}}},
        {"one file twice",
         {{readme, true}, {readme, true}},
         {"data/readme.txt", "data/readme.txt"},
         {{text(readme), "readme.txt"}}},
        {"a runtime of no known source",
         {{guid("e001"), false}},
         {"data/" + runtimePath(guid("e001"), "bin"), "data/" + runtimePath(guid("e001"), "bin") + ".meta"},
         {{text(guid("e001")), runtimePath(guid("e001"), "bin")}}},
        {"nothing", {}, {}, {}},
    };
    for (const Case &test : cases) {
        build::FileList files;
        // The registry appends to files through the pointer, so files must outlive it; every
        // destination gets the "data/" prefix, while JSON paths stay relative to the data folder.
        build::ContentFiles registry(QStringLiteral("data/"), &files);
        for (const Feed &feed : test.feed)
            registry.addByGuid(feed.guid, feed.as_file);
        QStringList destinations;
        for (const build::FilePair &pair : files) {
            destinations << pair.relative_dest;
            // Package members must never appear as sources; only whole packages that exist on
            // disk.
            EXPECT_TRUE(QFileInfo(pair.source).isFile()) << test.name << ": " << pair.source.toStdString();
        }
        EXPECT_EQ(destinations, test.destinations) << test.name;
        EXPECT_EQ(registry.toJson(), test.entries) << test.name;
    }
}

TEST_F(ContentFilesTest, FileGoneFromDiskIsSkippedWithAWarning)
{
    // The files go only after FileSystem::init, so their GUIDs still resolve while the disk copies
    // are missing.
    ASSERT_TRUE(QFile::remove(dataPath() + "readme.txt"));
    ASSERT_TRUE(QFile::remove(dataPath() + runtimePath(guid("c001"))));
    Korvane::testing::LogCapture log;
    build::FileList files;
    build::ContentFiles registry(QStringLiteral("data/"), &files);
    registry.addByGuid(KGUID::fromVirtualPath("readme.txt"), true);
    registry.addByGuid(guid("c001"), false);
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(registry.toJson().isEmpty());
    // One warning for each of the two missing files, and neither adds a copy or an entry.
    EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 2u);
}

} // namespace
