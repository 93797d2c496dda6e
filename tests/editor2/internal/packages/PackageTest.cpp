/*
 * Checks pkg::Package against real archives on disk: each test either writes a package through
 * Package or builds a raw archive through PackageImpl, then reloads it and compares entries, the
 * JSON manifest, getters and the "Package::" log lines. In the layout the tests expect, each asset
 * entry is followed by its ".meta" entry, plain files come after all assets, and the manifest
 * entry comes last. Stored names are "_" plus an absolute path, and relative asset paths are put
 * under "/data". Shared fixtures and small helpers convert between std::string, pkg::Bytes and
 * QString. A parameterised suite covers the ways load can fail, and death tests cover the asserted
 * preconditions.
 */
#include <packages/Package.h>

#include "ArchiveFixture.h"

#include <packages/archive/PackageImpl.h>

#include <korvane/KorvaneGUID.h>

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using pkg::Package;
using testsupport::ArchiveFixture;
using Korvane::KGUID;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Fixed GUID texts for the asset, source runtime, descendant, parent and used ids; guid() parses
// them, and the expected manifests carry them back as the same strings.
const char *const AssetId = "5c0000000000000000000000000000000000a001";
const char *const SourceId = "5c0000000000000000000000000000000000b001";
const char *const DescendantId = "5c0000000000000000000000000000000000c001";
const char *const ParentId = "5c0000000000000000000000000000000000d001";
const char *const UsedId1 = "5c0000000000000000000000000000000000e001";
const char *const UsedId2 = "5c0000000000000000000000000000000000e002";

// A valid asset description written for an older engine than the running one.
const std::string AssetMetaXml = "<asset version=\"2.17.0.0\" guid=\"5c0000000000000000000000000000000000a001\" "
                                 "type=\"6\">\n\t<runtimes>\n\t\t<runtime guid=\"5c0000000000000000000000000000000000b001\" "
                                 "type=\"0\" name=\"wood\" source=\"1\"/>\n\t</runtimes>\n</asset>\n";

// Shorthand that parses a GUID text, so expected values compare directly with the KGUIDs that
// Package returns.
KGUID guid(const char *text)
{
    return KGUID::fromString(text);
}

// Copies the string's characters byte for byte through the iterator-range constructor; an empty
// string gives empty Bytes, which is how the tests write empty asset and meta contents.
pkg::Bytes bytes(const std::string &text)
{
    const auto *first = reinterpret_cast<const unsigned char *>(text.data());
    return pkg::Bytes(first, first + text.size());
}

// Inverse of bytes(): builds a std::string from begin() and size(), so EXPECT_EQ reports read
// contents as readable text.
std::string text(const pkg::Bytes &bytes)
{
    return std::string(reinterpret_cast<const char *>(bytes.begin()), size_t(bytes.size()));
}

// Every test works on the single archive path that ArchiveFixture::path() gives; the helpers
// inspect that file at container level, independently of Package.
class PackageTest : public ArchiveFixture
{
protected:
    // Package takes QString paths, while the fixture hands out std::string.
    QString packagePath() const { return QString::fromStdString(path()); }

    // An archive holding exactly `entries`, in order, made with the container alone.
    void writeArchive(const Entries &entries)
    {
        // Going through PackageImpl instead of Package lets a test store layouts Package itself
        // would never write, such as a manifest out of place, bad JSON or a too-short entry name.
        pkg::PackageImpl archive;
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, entries);
    }

    // The archive's entries as the container sees them.
    Contents entries() const
    {
        // value_or gives an empty list when the archive cannot be read, so callers' size checks
        // fail visibly instead of touching an empty optional.
        std::optional<Contents> all = loadAll(path());
        EXPECT_TRUE(all.has_value());
        return all.value_or(Contents());
    }

    // Returns the content of the first entry named exactly "meta", or an empty string when there
    // is none; an entry named "meta.json" does not match.
    std::string manifest() const
    {
        for (const auto &[name, content] : entries())
            if (name == "meta")
                return content;
        return std::string();
    }

    // The lines of the package layer, in order, whatever their level.
    std::vector<std::string> packageLines() const
    {
        std::vector<std::string> result;
        // rfind with position 0 only compares at the start, so this keeps lines beginning with
        // "Package::" and drops lines from the archive layer below.
        for (const auto &line : log_.lines())
            if (line.text.rfind("Package::", 0) == 0)
                result.push_back(line.text);
        return result;
    }

    // One asset with every manifest member, one with its path alone, and two plain files.
    void writeSample()
    {
        // Covers a relative asset path, which is stored under "/data", and an absolute one whose
        // ids are invalid and whose contents are empty. It also writes plain files with and
        // without a leading "/". The close call writes the manifest.
        Package package;
        ASSERT_TRUE(package.create(packagePath()));
        // Arguments in order: path, asset id, source runtime id, parent, descendants list, used
        // list, asset bytes and meta bytes, as the getters in the load test confirm.
        ASSERT_TRUE(package.writeAssetAndMeta(QStringLiteral("textures/a.png"), guid(AssetId), guid(SourceId),
                                              guid(ParentId), {guid(DescendantId)}, {guid(UsedId1), guid(UsedId2)},
                                              bytes("png bytes"), bytes(AssetMetaXml)));
        // Default KGUIDs are not valid, and together with the empty lists this makes the record in
        // the manifest keep only its "path".
        ASSERT_TRUE(package.writeAssetAndMeta(QStringLiteral("/data/notes/plain.txt"), KGUID(), KGUID(), KGUID(), {},
                                              {}, bytes(""), bytes("")));
        ASSERT_TRUE(package.writeFile(QStringLiteral("a/b.txt"), bytes("first file")));
        ASSERT_TRUE(package.writeFile(QStringLiteral("/source/main.cpp"), bytes("int main() {}")));
        EXPECT_TRUE(package.close());
    }
};

const char *const SampleManifest = R"({
    "assets": [
        {
            "path": "/data/textures/a.png",
            "id": "5c0000000000000000000000000000000000a001",
            "source_runtime_id": "5c0000000000000000000000000000000000b001",
            "parent": "5c0000000000000000000000000000000000d001",
            "descendants": [
                "5c0000000000000000000000000000000000c001"
            ],
            "used": [
                "5c0000000000000000000000000000000000e001",
                "5c0000000000000000000000000000000000e002"
            ]
        },
        {
            "path": "/data/notes/plain.txt"
        }
    ],
    "files": 2,
    "version": "2.19.0.3",
    "package_version": 1
})";

// Each asset's content is stored before its ".meta" entry, plain files follow in write order, and
// "meta" comes last. "textures/a.png" becomes "_/data/textures/a.png" and "a/b.txt" becomes
// "_/a/b.txt". A clean write logs no Package line.
TEST_F(PackageTest, CreateAndWrite_StoresEntriesInOrderAndTheManifestLastInItsKeyOrder)
{
    writeSample();

    const Contents all = entries();
    const std::vector<std::string> names = {"_/data/textures/a.png", "_/data/textures/a.png.meta",
                                            "_/data/notes/plain.txt", "_/data/notes/plain.txt.meta",
                                            "_/a/b.txt", "_/source/main.cpp", "meta"};
    ASSERT_EQ(all.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(all[i].first, names[i]) << i;
    EXPECT_EQ(all[0].second, "png bytes");
    EXPECT_EQ(all[1].second, AssetMetaXml);
    // The stored manifest equals the JSON text exactly, so its entry length counts no trailing NUL
    // byte.
    EXPECT_EQ(all.back().second, SampleManifest) << "stored without a terminating zero";
    EXPECT_TRUE(packageLines().empty());
}

TEST_F(PackageTest, LoadWrittenPackage_KeepsEveryFieldAndEntry)
{
    writeSample();

    Package package;
    ASSERT_TRUE(package.load(packagePath()));
    EXPECT_EQ(package.getMode(), Package::Mode::Read);
    ASSERT_EQ(package.getNumAssets(), 2);
    EXPECT_EQ(package.getAssetPath(0), QStringLiteral("/data/textures/a.png"));
    EXPECT_EQ(package.getAssetGUID(0), guid(AssetId));
    EXPECT_EQ(package.getSourceRuntimeGUID(0), guid(SourceId));
    EXPECT_EQ(package.getParentGUID(0), guid(ParentId));
    EXPECT_EQ(package.getDescendants(0), Korvane::Vector<KGUID>({guid(DescendantId)}));
    EXPECT_EQ(package.getUsedGUIDs(0), Korvane::Vector<KGUID>({guid(UsedId1), guid(UsedId2)}));
    // 9 is the length of "png bytes".
    EXPECT_EQ(package.getAssetSize(0), 9u);
    EXPECT_EQ(package.getMetaSize(0), AssetMetaXml.size());

    EXPECT_EQ(package.getAssetPath(1), QStringLiteral("/data/notes/plain.txt"));
    // The second asset was written with invalid ids and empty lists. It reads back the same way,
    // although its manifest record omits those members entirely.
    EXPECT_FALSE(package.getAssetGUID(1).isValid());
    EXPECT_FALSE(package.getSourceRuntimeGUID(1).isValid());
    EXPECT_FALSE(package.getParentGUID(1).isValid());
    EXPECT_TRUE(package.getDescendants(1).empty());
    EXPECT_TRUE(package.getUsedGUIDs(1).empty());

    ASSERT_EQ(package.getNumFiles(), 2);
    // getFilePath strips the "_/" prefix, so a file written as "/source/main.cpp" also comes back
    // without its leading slash.
    EXPECT_STREQ(package.getFilePath(0), "a/b.txt");
    EXPECT_STREQ(package.getFilePath(1), "source/main.cpp");
    EXPECT_EQ(package.getFileSize(1), 13u);
    // Lookup by path needs the absolute form. The relative form and asset paths both give -1,
    // because only plain files are numbered.
    EXPECT_EQ(package.getFileNumber(QStringLiteral("/source/main.cpp")), 1);
    EXPECT_EQ(package.getFileNumber(QStringLiteral("source/main.cpp")), -1) << "no \"/\" is inserted";
    EXPECT_EQ(package.getFileNumber(QStringLiteral("/data/textures/a.png")), -1) << "an asset is no plain file";
    EXPECT_EQ(package.getEngineVersion(), QStringLiteral("2.19.0.3"));

    // The buffer starts longer than any entry, so the checks show that each read replaces the
    // whole buffer instead of overwriting only a prefix.
    pkg::Bytes content = bytes("stale content that is longer than the entry");
    ASSERT_TRUE(package.readAsset(0, content));
    EXPECT_EQ(text(content), "png bytes");
    ASSERT_TRUE(package.readMeta(0, content));
    EXPECT_EQ(text(content), AssetMetaXml);
    ASSERT_TRUE(package.readAsset(1, content));
    // A size-0 entry reads successfully and empties the buffer, which still held the meta text
    // from the previous read.
    EXPECT_TRUE(content.empty()) << "an entry of size 0 reads as an empty vector";
    ASSERT_TRUE(package.readFile(0, content));
    EXPECT_EQ(text(content), "first file");

    // Closing a package in Read mode leaves the archive as it was, so the original manifest is
    // still last; a second close fails because the mode is Closed.
    EXPECT_TRUE(package.close()) << "closing a loaded package writes nothing";
    EXPECT_EQ(package.getMode(), Package::Mode::Closed);
    EXPECT_EQ(entries().back().second, SampleManifest);
    EXPECT_FALSE(package.close()) << "already closed";
}

TEST_F(PackageTest, ChangedLoadedPackage_GetsOneNewManifestAtTheEnd)
{
    writeSample();
    {
        Package package;
        ASSERT_TRUE(package.load(packagePath()));
        // The first change switches a loaded package from Read to Write.
        ASSERT_TRUE(package.writeFile(QStringLiteral("docs/readme.md"), bytes("read me")));
        EXPECT_EQ(package.getMode(), Package::Mode::Write);
        // Removal matches only the absolute form, so the second call fails for both reasons at
        // once: the entry is gone, and "a/b.txt" would not match anyway.
        ASSERT_TRUE(package.removeFile(QStringLiteral("/a/b.txt")));
        EXPECT_FALSE(package.removeFile(QStringLiteral("a/b.txt"))) << "gone, and found only with its \"/\"";
        EXPECT_EQ(package.getNumFiles(), 2);
    }
    EXPECT_EQ(manifest(), SampleManifest) << "every record and the version written back as they were read";
    const Contents all = entries();
    // 7 entries: four asset entries, "_/source/main.cpp", "_/docs/readme.md" and the new "meta".
    // Neither the removed file nor the old manifest leaves an entry behind.
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[4].first, "_/source/main.cpp");
    EXPECT_EQ(all[5].first, "_/docs/readme.md");
    EXPECT_EQ(all[6].first, "meta");

    Package package;
    ASSERT_TRUE(package.load(packagePath()));
    EXPECT_EQ(package.getNumAssets(), 2);
    EXPECT_STREQ(package.getFilePath(1), "docs/readme.md");
    // Index 0 is now "source/main.cpp"; close writes a manifest and returns the package to Closed,
    // which is why load may be called on the same object again.
    ASSERT_TRUE(package.removeFile(0));
    EXPECT_TRUE(package.close());
    ASSERT_TRUE(package.load(packagePath()));
    EXPECT_EQ(package.getNumFiles(), 1);
    EXPECT_STREQ(package.getFilePath(0), "docs/readme.md");
}

TEST_F(PackageTest, RemoveFile_RefusesAssetsAndUnknownPaths)
{
    writeSample();
    Package package;
    ASSERT_TRUE(package.load(packagePath()));
    // Removing an asset path fails with a logged line.
    EXPECT_FALSE(package.removeFile(QStringLiteral("/data/textures/a.png")));
    EXPECT_EQ(packageLines(), std::vector<std::string>{"Package::removeFile(): assets removing is not supported.\n"});
    EXPECT_FALSE(package.removeFile(QStringLiteral("/missing.txt")));
    // Failed removals leave the mode at Read, so no new manifest will be written.
    EXPECT_EQ(package.getMode(), Package::Mode::Read) << "nothing changed";
}

TEST_F(PackageTest, PlainFileNamedLikeAnAsset_IsRefusedByTheArchive)
{
    Package package;
    ASSERT_TRUE(package.create(packagePath()));
    ASSERT_TRUE(package.writeAssetAndMeta(QStringLiteral("/data/textures/a.png"), guid(AssetId), guid(AssetId),
                                          KGUID(), {}, {}, bytes("png"), bytes(AssetMetaXml)));
    // Both paths map to the stored name "_/data/textures/a.png", so the plain file clashes with
    // the asset's entry. The write fails and no file is counted.
    EXPECT_FALSE(package.writeFile(QStringLiteral("/data/textures/a.png"), bytes("other")));
    EXPECT_EQ(package.getNumFiles(), 0);
}

// Mended fault: assets appended after plain files would take the plain files' positions.
TEST_F(PackageTest, WriteAssetAfterPlainFiles_IsRefusedAndLeavesThePackageLoadable)
{
    writeSample();
    {
        Package package;
        ASSERT_TRUE(package.load(packagePath()));
        // The sample already holds plain files, so a further asset is refused and logged, and the
        // mode stays Read.
        EXPECT_FALSE(package.writeAssetAndMeta(QStringLiteral("textures/late.png"), guid(UsedId1), guid(UsedId1),
                                               KGUID(), {}, {}, bytes("late"), bytes(AssetMetaXml)));
        EXPECT_EQ(packageLines(), std::vector<std::string>{
                                      "Package::writeAssetAndMeta(): assets cannot be added after plain files.\n"});
        EXPECT_EQ(package.getMode(), Package::Mode::Read) << "the manifest stays";
    }
    Package package;
    ASSERT_TRUE(package.load(packagePath()));
    EXPECT_EQ(package.getNumAssets(), 2);

    Package created;
    // A second archive name keeps the sample file untouched. The same rule applies to a freshly
    // created package as soon as one plain file has been written.
    ASSERT_TRUE(created.create(QString::fromStdString(path("created.zpackage"))));
    ASSERT_TRUE(created.writeFile(QStringLiteral("a.txt"), bytes("a")));
    EXPECT_FALSE(created.writeAssetAndMeta(QStringLiteral("textures/a.png"), guid(AssetId), guid(AssetId), KGUID(),
                                           {}, {}, bytes("png"), bytes(AssetMetaXml)));
}

TEST_F(PackageTest, WriteAssetToLoadedPackageWithoutFiles_AppendsBeforeTheNewManifest)
{
    {
        Package package;
        ASSERT_TRUE(package.create(packagePath()));
        ASSERT_TRUE(package.writeAssetAndMeta(QStringLiteral("a.png"), guid(AssetId), guid(AssetId), KGUID(), {},
                                              {}, bytes("a"), bytes(AssetMetaXml)));
    }
    {
        Package package;
        ASSERT_TRUE(package.load(packagePath()));
        // A package holding only assets accepts another asset. It is stored after the existing
        // entries and before the manifest written on destruction, and the plain file written
        // afterwards is still allowed.
        ASSERT_TRUE(package.writeAssetAndMeta(QStringLiteral("b.png"), guid(UsedId1), guid(UsedId1), KGUID(), {},
                                              {}, bytes("b"), bytes("")));
        ASSERT_TRUE(package.writeFile(QStringLiteral("c.txt"), bytes("c")));
    }
    Package package;
    ASSERT_TRUE(package.load(packagePath()));
    ASSERT_EQ(package.getNumAssets(), 2);
    // The relative path "b.png" was stored under "/data".
    EXPECT_EQ(package.getAssetPath(1), QStringLiteral("/data/b.png"));
    pkg::Bytes content;
    ASSERT_TRUE(package.readAsset(1, content));
    EXPECT_EQ(text(content), "b");
    EXPECT_STREQ(package.getFilePath(0), "c.txt");
}

// Mended fault: a name shorter than the "_/" prefix must not be read past its end.
TEST_F(PackageTest, FilePathOfShortEntryName_IsEmptyAndLogged)
{
    // A file entry named just "_", shorter than the "_/" prefix. The manifest counts one file, so
    // load accepts the archive, and the empty path is only noticed when getFilePath is called.
    writeArchive({{"_/data/a.png", "a"},
                  {"_/data/a.png.meta", AssetMetaXml},
                  {"_", "short"},
                  {"meta", R"({"assets":[{"path":"/data/a.png"}],"files":1,"package_version":1})"}});
    Package package;
    ASSERT_TRUE(package.load(packagePath()));
    EXPECT_STREQ(package.getFilePath(0), "");
    EXPECT_EQ(packageLines(), std::vector<std::string>{"Package::getFilePath(): entry \"_\" holds no file path.\n"});
}

TEST_F(PackageTest, Version0Package_IsReadUnderDataAndWrittenBackInItsOwnForm)
{
    // A version-0 manifest has no "package_version", and its asset path is relative while the
    // entries sit under "_/data/". Load adds "/data" and uses the asset id as the missing source
    // runtime id.
    writeArchive({{"_/data/textures/a.png", "a"},
                  {"_/data/textures/a.png.meta", AssetMetaXml},
                  {"meta", std::string(R"({"assets":[{"path":"textures/a.png","id":")") + AssetId
                               + R"("}],"files":0})"}});
    {
        Package package;
        ASSERT_TRUE(package.load(packagePath()));
        EXPECT_EQ(package.getAssetPath(0), QStringLiteral("/data/textures/a.png"));
        EXPECT_EQ(package.getSourceRuntimeGUID(0), guid(AssetId)) << "a missing source runtime is the asset";
        EXPECT_EQ(package.getAssetVersion(), QStringLiteral("2.17.0.0")) << "from the first asset's meta";
        // Writing switches to Write mode. On destruction the manifest is written in version-0
        // form: the relative path is kept, "package_version" is 0, and the version is the one
        // taken from the first meta.
        ASSERT_TRUE(package.writeFile(QStringLiteral("b.txt"), bytes("b")));
    }
    EXPECT_EQ(manifest(), R"({
    "assets": [
        {
            "path": "textures/a.png",
            "id": "5c0000000000000000000000000000000000a001"
        }
    ],
    "files": 1,
    "version": "2.17.0.0",
    "package_version": 0
})");
    Package package;
    ASSERT_TRUE(package.load(packagePath()));
    EXPECT_EQ(package.getAssetPath(0), QStringLiteral("/data/textures/a.png"));
}

TEST_F(PackageTest, AssetVersion_ComesFromManifestFirstMetaOrTheRunningEngine)
{
    struct Case
    {
        const char *name;
        Entries entries;
        const char *version;
    };
    const std::string asset = R"({"path":"/data/a.png"})";
    const std::vector<Case> cases = {
        {"manifest version", {{"_/data/a.png", "a"}, {"_/data/a.png.meta", AssetMetaXml},
                              {"meta", R"({"assets":[)" + asset + R"(],"files":0,"version":"2.18.1.0","package_version":1})"}},
         "2.18.1.0"},
        {"first meta", {{"_/data/a.png", "a"}, {"_/data/a.png.meta", AssetMetaXml},
                        {"meta", R"({"assets":[)" + asset + R"(],"files":0,"package_version":1})"}},
         "2.17.0.0"},
        {"empty meta", {{"_/data/a.png", "a"}, {"_/data/a.png.meta", ""},
                        {"meta", R"({"assets":[)" + asset + R"(],"files":0,"package_version":1})"}},
         "2.19.0.3"},
        {"meta not XML", {{"_/data/a.png", "a"}, {"_/data/a.png.meta", "not <xml"},
                          {"meta", R"({"assets":[)" + asset + R"(],"files":0,"package_version":1})"}},
         "2.19.0.3"},
        {"meta not an asset", {{"_/data/a.png", "a"}, {"_/data/a.png.meta", "<asset/>"},
                               {"meta", R"({"assets":[)" + asset + R"(],"files":0,"package_version":1})"}},
         "2.19.0.3"},
        {"no assets", {{"_/a.txt", "a"}, {"meta", R"({"assets":[],"files":1,"package_version":1})"}}, "2.19.0.3"},
    };
    // Each case rewrites the archive at the one fixture path, then loads it with a new Package.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeArchive(c.entries);
        Package package;
        ASSERT_TRUE(package.load(packagePath()));
        EXPECT_EQ(package.getAssetVersion(), QString::fromUtf8(c.version));
        EXPECT_EQ(package.getEngineVersion(), QString::fromUtf8(c.version));
    }
}

// One load scenario: its name becomes the test's parameter name, and loads is the expected result
// of load().
struct LoadCase
{
    const char *name;
    Entries entries;
    bool loads;
    // The package layer's log lines, in order.
    std::vector<std::string> lines;
};

// Exact log texts, trailing newline included, shared by several load cases.
const std::string MissingMeta = "Package::load(): package doesn't have meta information.\n";
const std::string WrongMeta = "Package::load(): package has a wrong meta information.\n";
const std::string UnknownVersion = "Package::load(): unknown package version.\n";

// Builds a one-asset manifest for "/data/a.png"; members are spliced right after the path and must
// start with a comma. For example, oneAsset(Id) yields
// {"assets":[{"path":"/data/a.png","id":"5c00…a001"}],"files":0,"package_version":1}.
std::string oneAsset(const std::string &members, const std::string &tail = R"("files":0,"package_version":1)")
{
    return R"({"assets":[{"path":"/data/a.png")" + members + "}]," + tail + "}";
}

// Asset content, its meta, then the manifest under the given name as the last entry.
Entries withAsset(const std::string &manifest, const char *manifest_name = "meta")
{
    return {{"_/data/a.png", "a"}, {"_/data/a.png.meta", AssetMetaXml}, {manifest_name, manifest}};
}

// The "id" member with its leading comma, ready to pass to oneAsset.
const std::string Id = std::string(R"(,"id":")") + AssetId + "\"";

class PackageLoadTest : public PackageTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(PackageLoadTest, Load_GivesOutcomeAndLines)
{
    // Each instance rebuilds the archive from its case and checks both the result and every
    // Package line, in order.
    const LoadCase &c = GetParam();
    writeArchive(c.entries);
    Package package;
    EXPECT_EQ(package.load(packagePath()), c.loads);
    EXPECT_EQ(packageLines(), c.lines);
    // A failed load must leave nothing open: Closed mode, no files, and close() returning false.
    if (!c.loads) {
        EXPECT_EQ(package.getMode(), Package::Mode::Closed);
        EXPECT_EQ(package.getNumFiles(), 0);
        EXPECT_FALSE(package.close()) << "left closed";
    }
}

// "meta.json" is accepted as the manifest name when it is the only manifest and comes last. A file
// count that disagrees with the entries, a negative count, or an empty descendants array is
// rejected. package_version values 2 and -1 are unknown. An archive without a manifest, whose only
// entry is the manifest, or with an empty manifest counts as missing meta. Each instance is named
// from LoadCase::name.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, PackageLoadTest,
    ::testing::Values(
        LoadCase{"valid", withAsset(oneAsset(Id)), true, {}},
        LoadCase{"version0", withAsset(R"({"assets":[{"path":"a.png"}],"files":0})"), true, {}},
        LoadCase{"metaJson", withAsset(oneAsset(Id), "meta.json"), true, {}},
        LoadCase{"metaJsonBeforeMeta",
                 {{"_/data/a.png", "a"}, {"_/data/a.png.meta", ""}, {"meta.json", oneAsset("")}, {"meta", oneAsset("")}},
                 false,
                 {WrongMeta}},
        LoadCase{"manifestNotLast",
                 {{"_/data/a.png", "a"}, {"meta", oneAsset("")}, {"_/data/a.png.meta", AssetMetaXml}},
                 false,
                 {WrongMeta}},
        LoadCase{"wrongCount", withAsset(oneAsset(Id, R"("files":1,"package_version":1)")), false, {WrongMeta}},
        LoadCase{"negativeFileCount",
                 {{"_/data/a.png", "a"}, {"meta", oneAsset("", R"("files":-1,"package_version":1)")}},
                 false,
                 {WrongMeta}},
        LoadCase{"emptyDescendants",
                 withAsset(oneAsset(Id + R"(,"descendants":[])")),
                 false,
                 {"Package::load(): 'descendants' element is not an array.\n", WrongMeta}},
        LoadCase{"badUsedElement",
                 withAsset(oneAsset(Id + R"(,"used":["not a guid"])")),
                 false,
                 {"Package::load(): 'used' element is not a KGUID.\n", WrongMeta}},
        LoadCase{"badId",
                 withAsset(oneAsset(R"(,"id":"5c00")")),
                 false,
                 {"Package::load(): 'id' element is not a KGUID.\n", WrongMeta}},
        LoadCase{"zeroId",
                 withAsset(oneAsset(R"(,"id":"0000000000000000000000000000000000000000")")),
                 false,
                 {"Package::load(): 'id' element is not a KGUID.\n", WrongMeta}},
        LoadCase{"emptyPath",
                 withAsset(R"({"assets":[{"path":""}],"files":0,"package_version":1})"),
                 false,
                 {"Package::load(): 'path' element is missing or empty.\n", WrongMeta}},
        LoadCase{"assetsMissing",
                 {{"_/a.txt", "a"}, {"meta", R"({"files":1,"package_version":1})"}},
                 false,
                 {"Package::load(): 'assets' element is missing.\n", WrongMeta}},
        LoadCase{"version2", withAsset(oneAsset(Id, R"("files":0,"package_version":2)")), false, {UnknownVersion}},
        LoadCase{"versionMinus1", withAsset(oneAsset(Id, R"("files":0,"package_version":-1)")), false,
                 {UnknownVersion}},
        LoadCase{"noManifest", {{"_/data/a.png", "a"}, {"_/data/a.png.meta", ""}}, false, {MissingMeta}},
        LoadCase{"manifestFirst", {{"meta", R"({"assets":[],"files":0,"package_version":1})"}}, false,
                 {MissingMeta}},
        LoadCase{"manifestEmpty", withAsset(""), false, {MissingMeta}},
        LoadCase{"manifestNotJson", withAsset("{\"assets\": ["), false,
                 {"Package::load(): package has a bad format of meta information.\n"}}),
    [](const ::testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

TEST_F(PackageTest, LoadOfNoArchive_FailsWithTheArchiveLines)
{
    // Arbitrary bytes instead of an archive: the failure is reported by the layer below Package,
    // through the fixture's errors().
    setFileBytes(path(), "not an archive at all");
    Package package;
    EXPECT_FALSE(package.load(packagePath()));
    EXPECT_FALSE(errors().empty());
    EXPECT_EQ(package.getMode(), Package::Mode::Closed);
}

// The manifest written on close is the first and only entry, and load reports it as missing, just
// like the "manifestFirst" case.
TEST_F(PackageTest, PackageClosedRightAfterCreate_HasItsManifestFirstAndDoesNotLoad)
{
    Package package;
    ASSERT_TRUE(package.create(packagePath()));
    EXPECT_TRUE(package.close());
    EXPECT_EQ(manifest(), R"({
    "assets": [],
    "files": 0,
    "version": "2.19.0.3",
    "package_version": 1
})");
    EXPECT_FALSE(package.load(packagePath()));
    EXPECT_EQ(packageLines(), std::vector<std::string>{MissingMeta});
}

// Close still succeeds after the archive file has been deleted underneath the package, and it does
// not create the file again.
TEST_F(PackageTest, CloseAfterTheFileWasRemoved_WritesNothingAndSucceeds)
{
    Package package;
    ASSERT_TRUE(package.create(packagePath()));
    ASSERT_TRUE(package.writeFile(QStringLiteral("a.txt"), bytes("a")));
    ASSERT_TRUE(QFile::remove(packagePath()));
    EXPECT_TRUE(package.close());
    EXPECT_FALSE(QFile::exists(packagePath())) << "closing does not bring the file back";
}

// A package given up (its export cancelled or failed) writes nothing more: neither its manifest
// nor its table, and no line about a file that its writer has already removed.
TEST_F(PackageTest, Discard_WritesNothingMoreAndSaysNothing)
{
    // The log is cleared just before discard, so only discard's own lines are counted, and the
    // file is compared with a snapshot taken after the last write.
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "file removed" : "file kept");
        Package package;
        ASSERT_TRUE(package.create(packagePath()));
        ASSERT_TRUE(package.writeFile(QStringLiteral("a.txt"), bytes("a")));
        const std::string written = fileBytes(path());
        if (removed)
            ASSERT_TRUE(QFile::remove(packagePath()));
        log_.clear();

        package.discard();

        EXPECT_EQ(package.getMode(), Package::Mode::Closed);
        EXPECT_EQ(QFile::exists(packagePath()), !removed);
        if (!removed)
            EXPECT_EQ(fileBytes(path()), written);
        EXPECT_TRUE(log_.lines().empty());
        EXPECT_FALSE(package.close()) << "nothing is left to close";
        // Removes any leftover file, so the next iteration's create starts without one.
        ASSERT_TRUE(!QFile::exists(packagePath()) || QFile::remove(packagePath()));
    }
}

TEST_F(PackageTest, CreateInMissingFolder_FailsAndStaysClosed)
{
    Package package;
    // Creating in a folder that does not exist fails and leaves the package Closed, so close has
    // nothing to do.
    EXPECT_FALSE(package.create(QString::fromStdString(path("missing/test.zpackage"))));
    EXPECT_EQ(package.getMode(), Package::Mode::Closed);
    EXPECT_FALSE(package.close());
}

using PackageDeathTest = PackageTest;

// EXPECT_DEATH runs each block in a child process, so every block starts from its own new Package;
// the parentheses in the expected texts are escaped because they are regular expressions.
TEST_F(PackageDeathTest, BrokenPreconditions_AbortWithTheirTexts)
{
    writeSample();
    EXPECT_DEATH(
        {
            Package package;
            package.getAssetPath(0);
        },
        "ASSERTION FAILED: Package::getAssetPath\\(\\): package is not initialized");
    // The sample holds two assets, so index 2 is out of range.
    EXPECT_DEATH(
        {
            Package package;
            package.load(packagePath());
            package.getDescendants(2);
        },
        "ASSERTION FAILED: Package::getDescendants\\(\\): bad file number");
    EXPECT_DEATH(
        {
            Package package;
            package.load(packagePath());
            package.load(packagePath());
        },
        "ASSERTION FAILED: Package::load\\(\\): package is not closed");
    // There are two plain files, so index 2 is out of range and hits the "n < files_" check.
    EXPECT_DEATH(
        {
            Package package;
            package.load(packagePath());
            package.getFilePath(2);
        },
        "ASSERTION FAILED: n < files_");
    EXPECT_DEATH(
        {
            Package package;
            pkg::Bytes content;
            package.readMeta(0, content);
        },
        "ASSERTION FAILED: Package::readMeta: package is not opened");
    // An invalid KGUID inside the descendants list aborts, even though the asset's own ids are
    // valid.
    EXPECT_DEATH(
        {
            Package package;
            package.create(packagePath());
            package.writeAssetAndMeta(QStringLiteral("a.png"), guid(AssetId), guid(AssetId), KGUID(), {KGUID()}, {},
                                      bytes("a"), bytes(""));
            package.close();
        },
        "ASSERTION FAILED: guid.isValid\\(\\)");
}

} // namespace
