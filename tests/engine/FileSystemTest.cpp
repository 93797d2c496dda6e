/*
 * Tests the engine's file system index against small projects built in a temporary folder: which
 * GUID a path gets, which path a GUID names, asset runtimes, mounts, the path guard, change
 * notifications, rescans, packages, and running out of memory or threads. FileSystemTest makes the
 * data/ folder and calls FileSystem::shutdown in TearDown, because FileSystem is static state
 * shared across tests. Derived fixtures write their files in SetUp before anything calls init(),
 * since the index is built from the disk at init. Files written later stay unknown until a notify
 * call or a rescan. The helper functions build the fixture GUIDs and asset metas the tests compare
 * against.
 */
#include <korvane/KorvaneFileSystem.h>

#include "FolderScanInternal.h"

#include <korvane/KorvaneFile.h>
#include <korvane/KorvaneFileSystemAssets.h>
#include <korvane/KorvaneFolderScan.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvanePackagePkq.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/ThreadStart.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using Korvane::FileSystem;
using Korvane::FileSystemAssets;
using Korvane::FileSystemMount;
using Korvane::KGUID;
using Korvane::Log;
using Korvane::testing::LogCapture;
using Korvane::testing::ScopedThreadStartFailure;

// Fixture GUIDs: asset a0xx, source runtime b0xx, primary c0xx, other runtimes d0xx.
KGUID guid(const char *tail)
{
    // Pads the tail with zeros after a "5c" prefix to 40 characters, so guid("a001") is "5c", then
    // 34 zeros, then "a001". Every fixture GUID therefore starts with "5c", which is why runtime
    // files land under .runtimes/5c/. The tail must be at most 38 characters.
    return KGUID::fromString((std::string("5c") + std::string(38 - std::strlen(tail), '0') + tail).c_str());
}

std::string text(const KGUID &g)
{
    // Copies the text into a std::string while the temporary returned by makeString is still
    // alive.
    return g.makeString().get();
}

// An asset meta in the form the asset manager writes.
QByteArray assetMeta(const KGUID &asset, int type, const KGUID &source, const KGUID &primary = KGUID(),
                     const char *primary_ext = "texture")
{
    // The asset element carries the asset GUID and type, and the runtimes list always holds the
    // source runtime (type 0, source="1"), which the index maps to the asset file itself.
    QByteArray xml = "<asset version=\"2.19.0.3\" guid=\"" + QByteArray(text(asset).c_str()) + "\" type=\""
                     + QByteArray::number(type) + "\">\n\t<flags>0</flags>\n\t<runtimes>\n"
                     + "\t\t<runtime guid=\"" + text(source).c_str() + "\" type=\"0\" name=\"n\" source=\"1\"/>\n";
    // A default KGUID is not valid, so by default the meta lists the source runtime only and no
    // primary runtime.
    if (primary.isValid())
        xml += "\t\t<runtime guid=\"" + QByteArray(text(primary).c_str()) + "\" type=\"4\" name=\"n\" primary=\"1\" ext=\""
               + primary_ext + "\"/>\n";
    return xml + "\t</runtimes>\n</asset>\n";
}

// A small project in a temporary folder: data/ is the root mount, other folders beside it.
class FileSystemTest : public ::testing::Test
{
protected:
    // Fails the test before any file is written if the temporary folder or data/ could not be
    // made.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(dataPath()));
    }

    // Resets the static FileSystem so the next test starts uninitialized;
    // Down_EveryCallFailsQuietly depends on this.
    void TearDown() override { FileSystem::shutdown(); }

    // Keeps the trailing slash, which is the form the root mount reports as its data path and the
    // form the scan's root is compared with.
    QString dataPath() const { return root_.path() + "/data/"; }
    QString projectPath(const QString &relative) const { return root_.path() + "/" + relative; }
    // An absolute path below data/, in the form FileSystem returns from getAbsolutePath and writes
    // into its log lines.
    std::string data(const QString &relative) const { return (dataPath() + relative).toStdString(); }

    // Writes a file below the project folder, making its folders.
    void write(const QString &relative, const QByteArray &content = "x")
    {
        const QString path = projectPath(relative);
        // Makes every missing parent folder, so callers can write deep paths in one call.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A short write fails the test here rather than showing up later as a wrong file size.
        ASSERT_EQ(file.write(content), content.size());
    }

    // An asset file and its meta below the project folder.
    void writeAsset(const QString &relative, const QByteArray &meta)
    {
        // The asset file gets the content "asset" and its meta sits beside it under the same name
        // plus ".meta".
        write(relative, "asset");
        write(relative + ".meta", meta);
    }

    // The runtime file at its place under data/.runtimes.
    void writeRuntime(const KGUID &runtime, const char *ext)
    {
        const std::string name = text(runtime);
        // Places the runtime at .runtimes/<first two GUID characters>/<GUID>.<ext>, which for
        // fixture GUIDs is .runtimes/5c/.
        write(QString("data/.runtimes/%1/%2.%3").arg(name.substr(0, 2).c_str(), name.c_str(), ext));
    }

    void init()
    {
        // Builds the index from the data folder; the tests expect the files written before this
        // call to be indexed by it.
        ASSERT_TRUE(FileSystem::init(dataPath().toUtf8().constData()));
    }

    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir root_;
};

// A wood texture: asset a001, source b001, primary c001 (present), plus a plain file.
class TexturedProject : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        // wood.png is asset a001, its source runtime is b001, and its primary runtime is c001 with
        // extension "texture".
        writeAsset("data/textures/wood.png", assetMeta(guid("a001"), 6, guid("b001"), guid("c001")));
        writeRuntime(guid("c001"), "texture");
        // Five bytes, which the getFileSize checks expect.
        write("data/readme.txt", "hello");
    }
};

TEST_F(TexturedProject, Init_MapsAssetRuntimeAndPlainFilesBothWays)
{
    // Opened before init so that the initialization summary line is captured.
    LogCapture log;
    init();
    const std::string runtime_path = ".runtimes/5c/" + text(guid("c001")) + ".texture";
    // A plain file without a meta gets a GUID derived from its virtual path.
    const KGUID plain = KGUID::fromVirtualPath("readme.txt");

    // Path to GUID: the asset file is known by its source runtime.
    EXPECT_EQ(FileSystem::getGUID("textures/wood.png"), guid("b001"));
    // An absolute path below the mount resolves the same as its virtual path.
    EXPECT_EQ(FileSystem::getGUID(data("textures/wood.png").c_str()), guid("b001"));
    // The runtime file is known by its own GUID, taken from its name.
    EXPECT_EQ(FileSystem::getGUID(runtime_path.c_str()), guid("c001"));
    EXPECT_EQ(FileSystem::getGUID("readme.txt"), plain);

    // GUID to path: asset and source both name the asset file.
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("a001")).get(), "textures/wood.png");
    EXPECT_STREQ(FileSystem::guidToPath(guid("b001")).get(), "textures/wood.png");
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("c001")).get(), runtime_path.c_str());
    EXPECT_STREQ(FileSystem::getVirtualPath(plain).get(), "readme.txt");
    EXPECT_STREQ(FileSystem::getAbsolutePath(guid("a001")).get(), data("textures/wood.png").c_str());
    // An unknown GUID and an empty GUID both give an empty string rather than failing.
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("ffff")).get(), "");
    EXPECT_STREQ(FileSystem::getAbsolutePath(KGUID()).get(), "");

    // The size can be asked for by path GUID or by virtual path alike.
    EXPECT_EQ(FileSystem::getFileSize(plain), 5u);
    EXPECT_EQ(FileSystem::getFileSize("readme.txt"), 5u);
    EXPECT_STREQ(FileSystem::getExtension(guid("c001")).get(), "texture");
    EXPECT_TRUE(FileSystem::isFileExist(guid("a001")));
    EXPECT_TRUE(FileSystem::isVirtualFile("readme.txt"));
    // The meta beside an asset is not a virtual file, although it exists on disk.
    EXPECT_FALSE(FileSystem::isVirtualFile("textures/wood.png.meta"));

    EXPECT_TRUE(log.contains("Filesystem initialization (Time: "));
    // The count of 3 fits wood.png, its runtime file and readme.txt, with the meta left out.
    EXPECT_TRUE(log.contains(", Files: 3, Mounts: 1)\n"));
}

TEST_F(TexturedProject, Assets_RuntimesLeadToTheirSourceAsset)
{
    init();
    EXPECT_TRUE(FileSystemAssets::isRuntime(guid("c001")));
    EXPECT_TRUE(FileSystemAssets::isPrimary(guid("c001")));
    // The source runtime is the asset file itself, not a runtime file.
    EXPECT_FALSE(FileSystemAssets::isRuntime(guid("b001")));
    EXPECT_FALSE(FileSystemAssets::isRuntime(guid("a001")));
    EXPECT_FALSE(FileSystemAssets::isRuntime(KGUID::fromVirtualPath("readme.txt")));

    // Both a primary runtime and the source runtime lead back to the asset GUID.
    EXPECT_EQ(FileSystemAssets::getAssetGUID(guid("c001")), guid("a001"));
    EXPECT_EQ(FileSystemAssets::getAssetGUID(guid("b001")), guid("a001"));
    EXPECT_FALSE(FileSystemAssets::getAssetGUID(KGUID::fromVirtualPath("readme.txt")).isValid());
    EXPECT_EQ(FileSystemAssets::resolveAsset(guid("c001")), guid("a001"));
    // resolveAsset passes an asset GUID through unchanged, and gives an invalid GUID for a plain
    // file.
    EXPECT_EQ(FileSystemAssets::resolveAsset(guid("a001")), guid("a001"));
    EXPECT_FALSE(FileSystemAssets::resolveAsset(KGUID::fromVirtualPath("readme.txt")).isValid());

    // Shutdown clears the asset tables along with the path index.
    FileSystem::shutdown();
    EXPECT_FALSE(FileSystemAssets::isRuntime(guid("c001")));
}

TEST_F(TexturedProject, GetGUID_MetaFolderHiddenOrUnknownGiveEmpty)
{
    // The file in .editor2 and the .git folder inside textures sit in dot-folders, which the index
    // leaves out.
    write("data/.editor2/settings/editor.json");
    write("data/textures/.git/objects");
    // A meta with no asset file beside it indexes nothing, not even its asset GUID.
    write("data/orphan.png.meta", assetMeta(guid("a009"), 6, guid("b009")));
    init();
    // Metas, folders with or without a slash, missing files, dot-folder files, the orphan meta and
    // the empty path all give an invalid GUID.
    for (const char *path : {"textures/wood.png.meta", "textures", "textures/", "missing.png", ".editor2/settings/editor.json",
                             "textures/.git/objects", "orphan.png.meta", "orphan.png", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(FileSystem::getGUID(path).isValid());
    }
    EXPECT_FALSE(FileSystem::getVirtualPath(guid("a009")).size());
    // Files in dot-folders exist all the same.
    EXPECT_TRUE(FileSystem::isFileExist(".editor2/settings/editor.json"));
    EXPECT_TRUE(FileSystem::isFileExist("textures/wood.png.meta"));
}

TEST_F(TexturedProject, GUIDPaths_ReadInAnyCaseWrittenLowerCase)
{
    init();
    const std::string lower = "guid://" + text(guid("a001"));
    std::string upper = lower;
    for (size_t i = 7; i < upper.size(); ++i)
        upper[i] = char(std::toupper(upper[i]));
    // The scheme is matched in any case too.
    const std::string prefix_upper = "GUID://" + text(guid("a001"));

    // makeGUIDPath always writes the scheme and the digits in lower case.
    EXPECT_STREQ(FileSystem::makeGUIDPath(guid("a001")).get(), lower.c_str());
    for (const std::string &path : {lower, upper, prefix_upper}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(FileSystem::isGUIDPath(path.c_str()));
        EXPECT_EQ(FileSystem::parseGUIDPath(path.c_str()), guid("a001"));
        EXPECT_EQ(FileSystem::getGUID(path.c_str()), guid("a001"));
        EXPECT_STREQ(FileSystem::getVirtualPath(path.c_str()).get(), "textures/wood.png");
        EXPECT_TRUE(FileSystem::isFileExist(path.c_str()));
    }
    // Refused in turn: the bare scheme, 39 digits, 41 digits, a single slash, no scheme at all,
    // and a non-hex 'g' as the 40th character.
    for (const std::string &path : {std::string("guid://"), lower.substr(0, lower.size() - 1), lower + "0",
                                    "guid:/" + text(guid("a001")), text(guid("a001")), "guid://" + std::string(39, '0') + "g"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(FileSystem::isGUIDPath(path.c_str()));
        EXPECT_FALSE(FileSystem::parseGUIDPath(path.c_str()).isValid());
    }
    // A null pointer is answered false instead of being read.
    EXPECT_FALSE(FileSystem::isGUIDPath(nullptr));
    // A well-formed GUID path that the index does not know names nothing.
    const std::string unknown = "guid://" + text(guid("ffff"));
    EXPECT_FALSE(FileSystem::getGUID(unknown.c_str()).isValid());
    EXPECT_FALSE(FileSystem::isFileExist(unknown.c_str()));
}

TEST_F(FileSystemTest, MissingRuntime_KnownAtThePlaceTheImportWritesIt)
{
    // The meta names primary runtime c002 with extension "mesh", but no runtime file is written.
    writeAsset("data/meshes/box.fbx", assetMeta(guid("a002"), 7, guid("b002"), guid("c002"), "mesh"));
    init();
    EXPECT_TRUE(FileSystemAssets::isRuntime(guid("c002")));
    // The runtime still gets the path where its file would be, .runtimes/5c/<GUID>.mesh.
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("c002")).get(), (".runtimes/5c/" + text(guid("c002")) + ".mesh").c_str());
    EXPECT_FALSE(FileSystem::isFileExist(guid("c002")));
    // A missing runtime reports size 0.
    EXPECT_EQ(FileSystem::getFileSize(guid("c002")), 0u);
}

TEST_F(FileSystemTest, RuntimesFolder_OddNamesAndPlacesStayOut)
{
    // This GUID starts with "ab", so its one accepted place is .runtimes/ab/.
    const KGUID good = KGUID::fromString("ab00000000000000000000000000000000000001");
    const std::string name = text(good);
    write(QString("data/.runtimes/ab/%1.png").arg(name.c_str()));             // unlisted but well placed
    write(QString("data/.runtimes/Ab/%1.png").arg(name.c_str()));             // folder in upper case
    write(QString("data/.runtimes/abc/%1.png").arg(name.c_str()));            // three-letter folder
    // The folder name must equal the GUID's first two characters; "5c" does not.
    write(QString("data/.runtimes/5c/%1.png").arg(name.c_str()));             // folder of another GUID
    write("data/.runtimes/zz/not_a_guid.png");
    write(QString("data/.runtimes/%1.png").arg(name.c_str()));                // directly in .runtimes
    write(QString("data/.runtimes/ab/deeper/%1.png").arg(name.c_str()));
    // A meta beside a runtime file must not turn it into an asset; the test expects the file GUID
    // from its name.
    write(QString("data/.runtimes/ab/%1.png.meta").arg(name.c_str()), "<runtime/>");
    init();

    const std::string good_path = ".runtimes/ab/" + name + ".png";
    // A well-placed runtime file gets the GUID in its name even though no meta lists it.
    EXPECT_EQ(FileSystem::getGUID(good_path.c_str()), good);
    EXPECT_STREQ(FileSystem::getVirtualPath(good).get(), good_path.c_str());
    // No meta lists it: a file, not a runtime.
    EXPECT_FALSE(FileSystemAssets::isRuntime(good));
    // Each odd name or place gets no GUID at all, not even a path GUID, yet still exists on disk.
    for (const std::string &odd : {".runtimes/Ab/" + name + ".png", ".runtimes/abc/" + name + ".png",
                                   ".runtimes/5c/" + name + ".png", std::string(".runtimes/zz/not_a_guid.png"),
                                   ".runtimes/" + name + ".png", ".runtimes/ab/deeper/" + name + ".png"}) {
        SCOPED_TRACE(odd);
        EXPECT_FALSE(FileSystem::getGUID(odd.c_str()).isValid());
        EXPECT_TRUE(FileSystem::isFileExist(odd.c_str()));
    }
}

TEST_F(FileSystemTest, InvalidMeta_LoggedAndItsFileCountsAsPlain)
{
    // Every broken meta below is derived from this valid one, so each differs from it by one fault
    // only.
    const QByteArray valid = assetMeta(guid("a003"), 6, guid("b003"));
    struct Case
    {
        const char *file;
        QByteArray meta;
    } cases[] = {
        {"no_guid.png", QByteArray(valid).replace(QByteArray(" guid=\"") + text(guid("a003")).c_str() + "\"", "")},
        {"no_type.png", QByteArray(valid).replace(" type=\"6\"", "")},
        {"type_zero.png", QByteArray(valid).replace("type=\"6\"", "type=\"0\"")},
        {"type_28.png", QByteArray(valid).replace("type=\"6\"", "type=\"28\"")},
        {"not_xml.png", "this is not XML"},
        {"cut_short.png", valid.left(valid.size() / 2)},
        {"empty.png", ""},
    };
    for (const Case &c : cases)
        writeAsset(QString("data/bad/") + c.file, c.meta);
    LogCapture log;
    init();
    // Taken once after init so that each case can count its own warning in the same list.
    const std::vector<std::string> warnings = log.texts(Log::Warning);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string("bad/") + c.file;
        // An asset with an invalid meta falls back to the GUID of its path, like a plain file.
        EXPECT_EQ(FileSystem::getGUID(path.c_str()), KGUID::fromVirtualPath(path.c_str()));
        const std::string warning = "Asset manager: invalid meta file " + data(QString::fromStdString(path)) + ".meta\n";
        // Exactly one warning per bad meta, with the absolute path of the meta.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), warning), 1);
    }
    // All these metas carried a003; none of them may have indexed it.
    EXPECT_FALSE(FileSystem::getVirtualPath(guid("a003")).size());
}

TEST_F(FileSystemTest, InvalidMeta_WarnedInPathByteOrderThoughFoldersAreReadTogether)
{
    // "a/b/" comes before "a/bad.png" in byte order ('/' < 'a').
    const char *const files[] = {"z/bad.png", "a/bad.png", "m/sub/bad.png", "a/b/bad.png"};
    for (const char *file : files)
        writeAsset(QString("data/") + file, "not XML");
    LogCapture log;
    init();
    std::vector<std::string> expected;
    // The expected order is the byte order of the virtual paths, whatever order the files were
    // written in.
    for (const char *file : {"a/b/bad.png", "a/bad.png", "m/sub/bad.png", "z/bad.png"})
        expected.push_back("Asset manager: invalid meta file " + data(file) + ".meta\n");
    // Comparing whole lists checks both the order and that nothing else was warned.
    EXPECT_EQ(log.texts(Log::Warning), expected);
}

TEST_F(FileSystemTest, Scan_HandedOutOnceWithTheMetasParsed)
{
    writeAsset("data/textures/wood.png", assetMeta(guid("a001"), 6, guid("b001"), guid("c001")));
    writeAsset("data/textures/broken.png", "not XML");
    write("data/readme.txt");
    write("data/.hidden/skipped.png");
    writeRuntime(guid("c001"), "texture");
    init();

    // Mount 0 is the data folder; the scan made during init is handed out here with its metas
    // already read.
    const std::shared_ptr<const Korvane::FolderScan> scan = Korvane::takeFileSystemScan(0);
    ASSERT_TRUE(scan);
    // The root is the data path with its trailing slash, as UTF-8 bytes.
    EXPECT_EQ(scan->root, dataPath().toUtf8());
    // Folders are keyed by their path below the root: "" for the root itself, and "name/" with a
    // trailing slash below it.
    ASSERT_TRUE(scan->find(""));
    EXPECT_TRUE(scan->find("")->findFile("readme.txt"));
    // The dot-folder is not in the scan, yet .runtimes is, since runtimes must be found.
    EXPECT_FALSE(scan->find(".hidden/"));
    const std::string runtime_folder = ".runtimes/" + text(guid("c001")).substr(0, 2) + "/";
    ASSERT_TRUE(scan->find(runtime_folder.c_str()));
    EXPECT_TRUE(scan->find(runtime_folder.c_str())->findFile((text(guid("c001")) + ".texture").c_str()));

    const Korvane::ScannedFolder *textures = scan->find("textures/");
    ASSERT_TRUE(textures);
    const Korvane::ScannedFile *wood = textures->findFile("wood.png");
    ASSERT_TRUE(wood && wood->meta);
    // meta_read with a meta means the meta was read and parsed.
    EXPECT_TRUE(wood->meta_read);
    EXPECT_EQ(wood->meta->guid, guid("a001"));
    // The stamps stored in the scan match those the stamp functions compute from the disk now.
    EXPECT_EQ(wood->stamp, Korvane::fileStampOf(data("textures/wood.png").c_str()));
    EXPECT_EQ(textures->stamp, Korvane::folderStampOf(data("textures").c_str()));
    const Korvane::ScannedFile *broken = textures->findFile("broken.png");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->meta_read);
    // meta_read without a meta marks a meta that was read but did not parse, as opposed to one
    // never read.
    EXPECT_FALSE(broken->meta);

    // Once only, and never after the index was built anew.
    EXPECT_FALSE(Korvane::takeFileSystemScan(0));
    FileSystem::rescan();
    EXPECT_FALSE(Korvane::takeFileSystemScan(0));
    EXPECT_FALSE(Korvane::takeFileSystemScan(1));
}

TEST_F(FileSystemTest, DuplicateGUID_FirstInPathByteOrderWinsBothLogged)
{
    // "a-b/" comes before "a/" in byte order ('-' < '/'), though "a" sorts before "a-b".
    writeAsset("data/a/late.png", assetMeta(guid("a004"), 6, guid("b014")));
    writeAsset("data/a-b/early.png", assetMeta(guid("a004"), 6, guid("b024")));
    // Another asset reusing the winner's source runtime GUID.
    writeAsset("data/z/runtime_clash.png", assetMeta(guid("a005"), 6, guid("b024")));
    LogCapture log;
    init();

    // a-b/early.png wins by byte order.
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("a004")).get(), "a-b/early.png");
    // The losing asset falls back to its path GUID.
    EXPECT_EQ(FileSystem::getGUID("a/late.png"), KGUID::fromVirtualPath("a/late.png"));
    EXPECT_EQ(FileSystem::getGUID("z/runtime_clash.png"), KGUID::fromVirtualPath("z/runtime_clash.png"));
    // A runtime clash drops the whole later asset, not only its runtime.
    EXPECT_FALSE(FileSystem::getVirtualPath(guid("a005")).size());
    // Each duplicate is logged once, with the winner's meta first and the loser's second.
    EXPECT_TRUE(log.contains("File system: duplicate GUID " + text(guid("a004")) + " in " + data("a-b/early.png.meta")
                             + " and " + data("a/late.png.meta") + "\n"));
    EXPECT_TRUE(log.contains("File system: duplicate GUID " + text(guid("b024")) + " in " + data("a-b/early.png.meta")
                             + " and " + data("z/runtime_clash.png.meta") + "\n"));
}

class MountedProject : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        // shared.txt exists in both data/ and ro/; data's copy has the four bytes "data".
        write("data/shared.txt", "data");
        write("ro/shared.txt", "read-only copy");
        write("ro/only_ro.txt", "ro");
        writeAsset("ro/addons/pine.png", assetMeta(guid("a006"), 6, guid("b006")));
        write("extra/only_extra.txt");
        // Mounts are added only after init, since addMount fails while the file system is down.
        init();
        ASSERT_TRUE(FileSystem::addMount(projectPath("ro").toUtf8().constData(), FileSystemMount::ReadOnly));
        // The argument form takes a folder and an access suffix after a comma, here ",rw".
        ASSERT_TRUE(FileSystem::addMountArgument(projectPath("extra,rw").toUtf8().constData()));
    }
};

TEST_F(MountedProject, Mounts_ListedInOrderWithAccessAndFolders)
{
    Korvane::Vector<Korvane::Ptr<FileSystemMount>> mounts;
    FileSystem::getMounts(mounts);
    // Mounts are listed in the order they were added, with the root first.
    ASSERT_EQ(mounts.size(), 3);
    EXPECT_EQ(FileSystem::getNumMounts(), 3);
    EXPECT_STREQ(mounts[0]->getDataPath(), dataPath().toUtf8().constData());
    // Added mounts report their folder with a trailing slash appended.
    EXPECT_STREQ(mounts[1]->getDataPath(), (projectPath("ro") + "/").toUtf8().constData());
    EXPECT_STREQ(mounts[2]->getDataPath(), (projectPath("extra") + "/").toUtf8().constData());
    EXPECT_EQ(mounts[0]->getAccess(), FileSystemMount::ReadWrite);
    EXPECT_EQ(mounts[1]->getAccess(), FileSystemMount::ReadOnly);
    EXPECT_EQ(mounts[2]->getAccess(), FileSystemMount::ReadWrite);
    EXPECT_STREQ(FileSystem::getRootMount()->getDataPath(), mounts[0]->getDataPath());
    // An index past the end gives a null handle.
    EXPECT_FALSE(FileSystem::getMount(3));

    // The mount holding a path; none for a virtual path that no mount holds.
    EXPECT_EQ(FileSystem::getMount("only_ro.txt")->getAccess(), FileSystemMount::ReadOnly);
    // An absolute path gives the mount whose folder it lies in.
    EXPECT_STREQ(FileSystem::getMount(projectPath("extra").toUtf8().constData())->getDataPath(), mounts[2]->getDataPath());
    EXPECT_FALSE(FileSystem::getMount("nowhere.txt"));

    // Handles kept past shutdown test null.
    FileSystem::shutdown();
    // Handles kept past shutdown test null.
    EXPECT_FALSE(mounts[1]);
}

TEST_F(MountedProject, Lookup_FirstHitWinsAndShadowedFilesHaveNoGUID)
{
    // A virtual path held by several mounts resolves to the first mount in order, here data/.
    EXPECT_STREQ(FileSystem::getAbsolutePath("shared.txt").get(), data("shared.txt").c_str());
    EXPECT_STREQ(FileSystem::getAbsolutePath("only_ro.txt").get(), (projectPath("ro/only_ro.txt")).toUtf8().constData());
    EXPECT_EQ(FileSystem::getGUID("only_extra.txt"), KGUID::fromVirtualPath("only_extra.txt"));
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("a006")).get(), "addons/pine.png");
    // An asset in a later mount is indexed with its meta and found by its absolute path.
    EXPECT_EQ(FileSystem::getGUID(projectPath("ro/addons/pine.png").toUtf8().constData()), guid("b006"));
    // The shadowed read-only copy of shared.txt gets no GUID, since the data copy owns that
    // virtual path.
    EXPECT_FALSE(FileSystem::getGUID(projectPath("ro/shared.txt").toUtf8().constData()).isValid());
    // Four bytes from data's copy, not the fourteen of the read-only copy.
    EXPECT_EQ(FileSystem::getFileSize("shared.txt"), 4u);
    // A new virtual file belongs to the root mount.
    EXPECT_STREQ(FileSystem::getAbsolutePath("new/file.txt").get(), data("new/file.txt").c_str());
}

TEST_F(MountedProject, ReadOnlyMount_WritesRefusedReadsAllowed)
{
    LogCapture log;
    // Write, read-update and append on a path of the read-only mount are each refused.
    EXPECT_FALSE(Korvane::File::create("only_ro.txt", "wb"));
    EXPECT_FALSE(Korvane::File::create("only_ro.txt", "rb+"));
    EXPECT_FALSE(Korvane::File::create("only_ro.txt", "ab"));
    // The same refusal holds for an absolute path into the read-only folder.
    EXPECT_FALSE(Korvane::File::create(projectPath("ro/only_ro.txt").toUtf8().constData(), "wb", true));
    // Each refusal logs one error, so four refusals give four errors.
    EXPECT_EQ(log.texts(Log::Error).size(), 4u);
    EXPECT_TRUE(log.contains("its mount is read-only"));
    // The refused opens left the two bytes "ro" unchanged.
    EXPECT_EQ(QFile(projectPath("ro/only_ro.txt")).size(), 2);

    EXPECT_TRUE(Korvane::File::create("only_ro.txt", "rb"));
    // The same virtual path in the writable data folder shadows the read-only copy.
    EXPECT_TRUE(Korvane::File::create("shared.txt", "ab"));
    const Korvane::Ptr<Korvane::File> created = Korvane::File::create("fresh.txt", "wb");
    ASSERT_TRUE(created);
    // A new file opened for writing is created in the root mount.
    EXPECT_STREQ(created->getName(), data("fresh.txt").c_str());
}

TEST_F(MountedProject, AddMount_MissingOrRepeatedFolderFails)
{
    LogCapture log;
    // A missing folder, the read-only folder given again with a trailing slash, and the root data
    // folder itself are each refused with one error.
    EXPECT_FALSE(FileSystem::addMount(projectPath("missing").toUtf8().constData()));
    EXPECT_FALSE(FileSystem::addMount(projectPath("ro/").toUtf8().constData()));
    EXPECT_FALSE(FileSystem::addMount(dataPath().toUtf8().constData()));
    EXPECT_EQ(log.texts(Log::Error).size(), 3u);
    // None of the refused calls changed the mount list.
    EXPECT_EQ(FileSystem::getNumMounts(), 3);
}

TEST_F(FileSystemTest, Paths_EscapesRefusedByOneGuard)
{
    write("data/textures/wood.png");
    write("outside/secret.txt", "secret");
    write("data/inner.txt");
    // One link leads to a file outside data/, one to a folder outside it, and one stays inside.
    ASSERT_TRUE(QFile::link(projectPath("outside/secret.txt"), dataPath() + "escape.txt"));
    ASSERT_TRUE(QFile::link(projectPath("outside"), dataPath() + "linkdir"));
    ASSERT_TRUE(QFile::link(dataPath() + "inner.txt", dataPath() + "inner_link.txt"));
    LogCapture log;
    init();
    // The index left the escaping link out, and said so.
    EXPECT_TRUE(log.contains("File system: refused path " + data("escape.txt") + ": its link leads out of its mount\n"));
    EXPECT_FALSE(FileSystem::getGUID("escape.txt").isValid());
    // A link that stays inside its mount is indexed like the file it leads to.
    EXPECT_EQ(FileSystem::getGUID("inner_link.txt"), KGUID::fromVirtualPath("inner_link.txt"));

    const std::string outside = projectPath("outside/secret.txt").toStdString();
    // The data path followed by "../../x" resolves outside the project, though it starts inside
    // data/.
    const std::string dotted_absolute = data("../../x");
    struct Case
    {
        std::string path;
        const char *virtual_path; // null: refused with a log line
        bool file;
    } cases[] = {
        {"textures/wood.png", "textures/wood.png", true},
        {"textures\\wood.png", "textures/wood.png", true},
        {"./textures//wood.png", "textures/wood.png", true},
        {"textures/../textures/wood.png", "textures/wood.png", true},
        {data("textures/wood.png"), "textures/wood.png", true},
        {"textures/wood.png/", "textures/wood.png", false},
        {"textures/", "textures", false},
        {"Textures/wood.png", "Textures/wood.png", false},
        {"textures/..", "", false},
        {"..", nullptr, false},
        {"../outside/secret.txt", nullptr, false},
        {"a/../../x", nullptr, false},
        {"textures\\..\\..\\x", nullptr, false},
        {outside, nullptr, false},
        {dotted_absolute, nullptr, false},
        {"/", nullptr, false},
        {"escape.txt", nullptr, false},
        {"linkdir/secret.txt", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case so that the refusal line is checked for that case alone.
        log.clear();
        EXPECT_EQ(FileSystem::isFileExist(c.path.c_str()), c.file);
        EXPECT_STREQ(FileSystem::getVirtualPath(c.path.c_str()).get(), c.virtual_path ? c.virtual_path : "");
        // The absolute path is empty exactly when the path is refused.
        EXPECT_EQ(FileSystem::getAbsolutePath(c.path.c_str()).empty(), c.virtual_path == nullptr);
        // The refusal line quotes the path as given, before any normalizing.
        EXPECT_EQ(log.contains("File system: refused path " + c.path + ": "), c.virtual_path == nullptr);
        if (!c.virtual_path) {
            // File::create passes through the same guard as the lookups.
            EXPECT_FALSE(Korvane::File::create(c.path.c_str(), "rb"));
        }
    }
}

TEST_F(MountedProject, NotifyAndRescan_FollowTheDisk)
{
    // Not indexed until told.
    writeAsset("data/new/tree.png", assetMeta(guid("a007"), 6, guid("b007")));
    write("data/new/notes.txt");
    EXPECT_FALSE(FileSystem::getVirtualPath(guid("a007")).size());
    // A meta path announces its asset; a plain file can be announced by its absolute path.
    FileSystem::notifyAdded("new/tree.png.meta");
    FileSystem::notifyAdded(data("new/notes.txt").c_str());
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("a007")).get(), "new/tree.png");
    EXPECT_EQ(FileSystem::getGUID("new/notes.txt"), KGUID::fromVirtualPath("new/notes.txt"));

    // A move keeps the GUIDs; the old path names nothing.
    ASSERT_TRUE(QDir().mkpath(dataPath() + "moved"));
    ASSERT_TRUE(QFile::rename(dataPath() + "new/tree.png", dataPath() + "moved/tree.png"));
    ASSERT_TRUE(QFile::rename(dataPath() + "new/tree.png.meta", dataPath() + "moved/tree.png.meta"));
    // notifyMoved takes the old and then the new virtual path, after the files were moved on disk.
    FileSystem::notifyMoved("new/tree.png", "moved/tree.png");
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("a007")).get(), "moved/tree.png");
    EXPECT_EQ(FileSystem::getGUID("moved/tree.png"), guid("b007"));
    EXPECT_FALSE(FileSystem::getGUID("new/tree.png").isValid());

    // Removing a whole folder; removing a shadowing file reveals the read-only copy.
    ASSERT_TRUE(QDir(dataPath() + "moved").removeRecursively());
    // Removing a folder takes every entry below it out of the index.
    FileSystem::notifyRemoved("moved");
    EXPECT_FALSE(FileSystem::getVirtualPath(guid("a007")).size());
    ASSERT_TRUE(QFile::remove(dataPath() + "shared.txt"));
    FileSystem::notifyRemoved("shared.txt");
    // Once data's copy is gone, shared.txt's path GUID resolves to the read-only copy.
    EXPECT_STREQ(FileSystem::getAbsolutePath(FileSystem::getGUID("shared.txt")).get(),
                 projectPath("ro/shared.txt").toUtf8().constData());

    // A changed meta, by its GUID path.
    write("data/new/notes.txt.meta", assetMeta(guid("a008"), 12, guid("b008")));
    // A GUID path of the plain file's path GUID is accepted as the announced path; re-reading it
    // picks up the new meta.
    FileSystem::notifyAdded(("guid://" + text(KGUID::fromVirtualPath("new/notes.txt"))).c_str());
    EXPECT_EQ(FileSystem::getGUID("new/notes.txt"), guid("b008"));

    // Rescan sees what nobody announced.
    write("data/quiet.txt");
    ASSERT_TRUE(QFile::remove(dataPath() + "new/notes.txt.meta"));
    // Rescan rebuilds from the disk over all mounts, so the read-only mount's asset is still there
    // afterwards.
    FileSystem::rescan();
    EXPECT_EQ(FileSystem::getGUID("quiet.txt"), KGUID::fromVirtualPath("quiet.txt"));
    EXPECT_EQ(FileSystem::getGUID("new/notes.txt"), KGUID::fromVirtualPath("new/notes.txt"));
    EXPECT_STREQ(FileSystem::getVirtualPath(guid("a006")).get(), "addons/pine.png");
}

TEST_F(FileSystemTest, ResolvePartialVirtualPath_ExactElseTheOnlyMatch)
{
    write("data/levels/city.world");
    // city.world exists under two folders, so only its longer path is unique.
    write("data/old/levels/city.world");
    write("data/maps/town.world");
    init();
    // An exact virtual path is returned as it stands.
    EXPECT_STREQ(FileSystem::resolvePartialVirtualPath("levels/city.world").get(), "levels/city.world");
    // A unique match of the trailing path components is returned in full.
    EXPECT_STREQ(FileSystem::resolvePartialVirtualPath("town.world").get(), "maps/town.world");
    EXPECT_STREQ(FileSystem::resolvePartialVirtualPath("maps\\town.world").get(), "maps/town.world");
    // Two candidates give no answer.
    EXPECT_STREQ(FileSystem::resolvePartialVirtualPath("city.world").get(), ""); // two candidates
    // Matching goes by whole path components, so "own.world" does not match "town.world".
    EXPECT_STREQ(FileSystem::resolvePartialVirtualPath("own.world").get(), "");  // not a whole name
    EXPECT_STREQ(FileSystem::resolvePartialVirtualPath("").get(), "");
}

TEST_F(FileSystemTest, Down_EveryCallFailsQuietly)
{
    LogCapture log;
    // A missing folder and a null path each fail init with one error.
    EXPECT_FALSE(FileSystem::init(projectPath("missing").toUtf8().constData()));
    EXPECT_FALSE(FileSystem::init(nullptr));
    EXPECT_EQ(log.texts(Log::Error).size(), 2u);
    EXPECT_FALSE(FileSystem::isInitialized());
    EXPECT_FALSE(FileSystem::getRootMount());
    EXPECT_FALSE(FileSystem::addMount(dataPath().toUtf8().constData()));
    EXPECT_FALSE(FileSystem::getGUID("x").isValid());
    EXPECT_FALSE(FileSystem::isFileExist("x"));
    EXPECT_STREQ(FileSystem::getAbsolutePath("x").get(), "");
    EXPECT_STREQ(FileSystem::resolvePartialVirtualPath("x").get(), "");
    // Rescan and notify calls on a file system that is down do nothing and must not fail.
    FileSystem::rescan();
    FileSystem::notifyAdded("x");

    Korvane::Vector<Korvane::String> extensions;
    // The list of package extensions is available without init and holds only "pkq".
    FileSystem::getSupportedPackagesExtensions(extensions);
    ASSERT_EQ(extensions.size(), 1);
    EXPECT_STREQ(extensions[0].get(), "pkq");
}

TEST_F(TexturedProject, ThreadsCannotStart_WalkGoesOnWithThoseThatDid)
{
    // A second mount, so that the walk covers more than one root.
    write("extra/only_extra.txt");
    // No thread of the walk starts (the caller walks alone), one does, all but one do.
    for (const int starting : {0, 1, Korvane::detail::walkThreads() - 1}) {
        SCOPED_TRACE(starting);
        LogCapture log;
        {
            const ScopedThreadStartFailure failing(starting);
            // The expectation of two mounts on each pass means each init starts over from the root
            // mount alone.
            EXPECT_TRUE(FileSystem::init(dataPath().toUtf8().constData()));
            EXPECT_TRUE(FileSystem::addMount(projectPath("extra").toUtf8().constData()));
            FileSystem::rescan();
        }
        // Threads that cannot start are not reported as errors; the walk finishes with those that
        // ran.
        EXPECT_TRUE(log.texts(Log::Error).empty());
        EXPECT_EQ(FileSystem::getNumMounts(), 2);
        EXPECT_EQ(FileSystem::getGUID("textures/wood.png"), guid("b001"));
        EXPECT_EQ(FileSystem::getGUID((".runtimes/5c/" + text(guid("c001")) + ".texture").c_str()), guid("c001"));
        EXPECT_EQ(FileSystem::getGUID("readme.txt"), KGUID::fromVirtualPath("readme.txt"));
        EXPECT_TRUE(FileSystem::isFileExist("only_extra.txt"));
    }
}

// A project of a few assets with their runtimes, and a package of more, in data/; a folder of
// plain files and one more asset beside it.
class GeneratedProject : public FileSystemTest
{
protected:
    // Kept at most 10 so each index is a single digit, which the name-length test in SetUp relies
    // on.
    static constexpr int Assets = 6;

    void SetUp() override
    {
        FileSystemTest::SetUp();
        // The package is written to data/packs/forest.pkq and later mounted by init.
        const Korvane::Ptr<Korvane::PackagePkq> package = Korvane::PackagePkq::create(nullptr, 0);
        ASSERT_TRUE(QDir().mkpath(dataPath() + "packs"));
        ASSERT_TRUE(package->createPackage(data("packs/forest.pkq").c_str()));
        for (int i = 0; i < Assets; ++i) {
            const std::string n = std::to_string(i);
            writeAsset(QString("data/textures/t%1.png").arg(i),
                       assetMeta(guid(("a1" + n).c_str()), 6, guid(("b1" + n).c_str()), guid(("c1" + n).c_str())));
            writeRuntime(guid(("c1" + n).c_str()), "texture");
            const QByteArray meta = assetMeta(guid(("a2" + n).c_str()), 6, guid(("b2" + n).c_str()));
            // Each packed asset is a picture file and its meta under trees/.
            for (const std::string &name : {"trees/p" + n + ".png", "trees/p" + n + ".png.meta"}) {
                // "trees/p0.png" has 12 characters and "trees/p0.png.meta" has 17, so a length
                // over 13 picks the meta and the picture gets the bytes "pine".
                const QByteArray bytes = name.size() > 13 ? meta : QByteArray("pine");
                ASSERT_TRUE(package->writeFile(name.c_str(), bytes.constData(), size_t(bytes.size())));
            }
        }
        // Closing finishes the package file before init reads it.
        ASSERT_TRUE(package->close());
        write("extra/notes/a.txt");
        write("extra/notes/b.txt");
        // The extra folder holds plain files, an asset, and its runtime in extra/.runtimes/5c/.
        writeAsset("extra/rocks/r.png", assetMeta(guid("a301"), 6, guid("b301"), guid("c301")));
        const std::string runtime = text(guid("c301"));
        write(QString("extra/.runtimes/5c/%1.texture").arg(runtime.c_str()));
    }

    // Nothing of extra/ is indexed.
    static void expectExtraUnknown()
    {
        // Checked after a refused addMount: neither plain files, the asset, its source nor its
        // runtime of extra/ may be known.
        EXPECT_FALSE(FileSystem::getGUID("notes/a.txt").isValid());
        EXPECT_FALSE(FileSystem::getGUID("rocks/r.png").isValid());
        for (const char *tail : {"a301", "b301", "c301"})
            EXPECT_STREQ(FileSystem::getVirtualPath(guid(tail)).get(), "") << tail;
    }

    // Every file of data/ indexed as it is on disk.
    void expectDataIndexed()
    {
        for (int i = 0; i < Assets; ++i) {
            const std::string n = std::to_string(i);
            // Each disk asset maps to its source runtime, its runtime file exists, and each packed
            // asset maps to its own source.
            EXPECT_EQ(FileSystem::getGUID(("textures/t" + n + ".png").c_str()), guid(("b1" + n).c_str())) << i;
            EXPECT_TRUE(FileSystem::isFileExist(guid(("c1" + n).c_str()))) << i;
            EXPECT_EQ(FileSystem::getGUID(("packs/trees/p" + n + ".png").c_str()), guid(("b2" + n).c_str())) << i;
        }
    }

    // The lines running out of memory may leave beside a refusal of the whole mount: a meta or a
    // package it could not read is refused alone, as a broken one is.
    static bool refusedAlone(const std::string &line)
    {
        // True for a line that mentions running out of memory but does not start with the
        // whole-mount refusal "File system: can't".
        return line.find("out of memory") != std::string::npos && line.find("File system: can't") != 0;
    }
};

TEST_F(GeneratedProject, OutOfMemory_MountRefusedWhereverItsIndexFindsNoRoom_OtherMountsKept)
{
    const std::string data_refused = "File system: can't mount " + data("") + ": out of memory\n";
    bool started = false;
    int refusals = 0;
    int packages_refused = 0;
    LogCapture log;
    // When the whole-mount refusal appears it must be the only error; otherwise every error must
    // be a lone refusal, and package-load refusals are counted.
    const auto failedRun = [&](const std::string &refused, int64_t succeeding) {
        SCOPED_TRACE(succeeding);
        const std::vector<std::string> errors = log.texts(Log::Error);
        if (std::find(errors.begin(), errors.end(), refused) != errors.end()) {
            ++refusals;
            EXPECT_EQ(errors, std::vector<std::string>{refused});
        } else {
            packages_refused += int(std::count_if(errors.begin(), errors.end(), [](const std::string &line) {
                // rfind at position 0 tests only whether the line starts with the prefix.
                return line.rfind("PackagePkq: can't load ", 0) == 0;
            }));
            for (const std::string &line : errors)
                EXPECT_TRUE(refusedAlone(line)) << line;
        }
    };

    // The data folder: the engine's start is refused.
    const int64_t starts = Korvane::testing::failEachAllocation(
        [&] {
            log.clear();
            // The first lambda is the action under test; the second checks the state it left, with
            // its count used only as the trace label.
            started = FileSystem::init(dataPath().toUtf8().constData());
        },
        [&](int64_t succeeding) {
            failedRun(data_refused, succeeding);
            EXPECT_EQ(FileSystem::isInitialized(), started);
            // A started file system has exactly the root mount; a refused one has none.
            EXPECT_EQ(FileSystem::getNumMounts(), started ? 1 : 0);
            // Shuts down after each run so the next init starts from nothing.
            FileSystem::shutdown();
        });
    EXPECT_GT(starts, 0);
    EXPECT_GT(refusals, 0);
    // Some runs must end in a whole refusal and some in a package refused alone.
    EXPECT_GT(packages_refused, 0);
    // The last run must succeed, leaving the data folder indexed for the later parts of the test.
    ASSERT_TRUE(started);
    EXPECT_TRUE(log.texts(Log::Error).empty());
    expectDataIndexed();

    // A further mount: refused, with the data folder's index as it was.
    const std::string extra_refused = "File system: can't mount " + projectPath("extra/").toStdString() +
                                      ": out of memory\n";
    refusals = 0;
    bool mounted = false;
    const int64_t mounts = Korvane::testing::failEachAllocation(
        [&] {
            log.clear();
            mounted = FileSystem::addMount(projectPath("extra").toUtf8().constData());
        },
        [&](int64_t succeeding) {
            failedRun(extra_refused, succeeding);
            // A refused addMount leaves only the root mount and nothing of extra/ indexed.
            EXPECT_EQ(FileSystem::getNumMounts(), mounted ? 2 : 1);
            if (!mounted)
                expectExtraUnknown();
            expectDataIndexed();
            // Rebuilds the index from data/ alone so the next run starts with one mount again.
            init();
        });
    EXPECT_GT(mounts, 0);
    EXPECT_GT(refusals, 0);
    ASSERT_TRUE(mounted);
    EXPECT_EQ(FileSystem::getGUID("rocks/r.png"), guid("b301"));
    EXPECT_TRUE(FileSystem::isFileExist(guid("c301")));

    // A rescan keeps the index it has.
    write("data/quiet.txt");
    const std::string rescan_refused = "File system: can't rescan " + data("") + ": out of memory\n";
    refusals = 0;
    const int64_t rescans = Korvane::testing::failEachAllocation(
        [&] {
            log.clear();
            FileSystem::rescan();
        },
        [&](int64_t succeeding) {
            failedRun(rescan_refused, succeeding);
            // A refused rescan keeps the index it had, so the new file stays unknown and data/
            // stays indexed.
            if (log.contains(rescan_refused)) {
                EXPECT_FALSE(FileSystem::getGUID("quiet.txt").isValid());
                expectDataIndexed();
            }
            // The next run starts from the index without the new file again.
            ASSERT_TRUE(QFile::remove(dataPath() + "quiet.txt"));
            init();
            write("data/quiet.txt");
        });
    EXPECT_GT(rescans, 0);
    EXPECT_GT(refusals, 0);
    // The last rescan succeeded and indexed the new file.
    EXPECT_TRUE(FileSystem::getGUID("quiet.txt").isValid());
}

TEST_F(TexturedProject, OutOfMemory_NotifyRefusedHalfWay_NextNotifyIndexesTheAssetWhole)
{
    init();
    LogCapture log;
    const int64_t refused = Korvane::testing::failEachAllocation(
        [] {
            // notifyAdded may let bad_alloc out.
            try {
                FileSystem::notifyAdded("textures/wood.png.meta");
            } catch (const std::bad_alloc &) {
                // The caller's piece of work fails; what matters is the index it leaves.
            }
        },
        [](int64_t succeeding) {
            SCOPED_TRACE(succeeding);
            // A second notify with no failing allocation must index the asset whole, whatever the
            // failed one left behind.
            FileSystem::notifyAdded("textures/wood.png.meta");
            EXPECT_STREQ(FileSystem::getVirtualPath(guid("a001")).get(), "textures/wood.png");
            EXPECT_EQ(FileSystem::getGUID("textures/wood.png"), guid("b001"));
            EXPECT_TRUE(FileSystemAssets::isRuntime(guid("c001")));
        });
    EXPECT_GT(refused, 0);
    // What a half-done notify leaves behind must not clash as a duplicate GUID when the asset is
    // indexed again.
    EXPECT_FALSE(log.contains("duplicate GUID"));
}

TEST_F(TexturedProject, PackagePaths_EmptyForFilesOnDisk)
{
    init();
    // Files on disk belong to no package, so both package paths are empty.
    EXPECT_STREQ(FileSystem::getPackageAbsolutePath("textures/wood.png").get(), "");
    EXPECT_STREQ(FileSystem::getPackageVirtualPath(guid("b001")).get(), "");
}

// A package in data/packs/ holding an asset with its meta, a plain file and a file that
// data/ also has on disk; a damaged package beside it.
class PackedProject : public TexturedProject
{
protected:
    void SetUp() override
    {
        TexturedProject::SetUp();
        const Korvane::Ptr<Korvane::PackagePkq> package = Korvane::PackagePkq::create(nullptr, 0);
        ASSERT_TRUE(QDir().mkpath(dataPath() + "packs"));
        ASSERT_TRUE(package->createPackage(data("packs/forest.pkq").c_str()));
        const QByteArray meta = assetMeta(guid("a201"), 6, guid("b201"));
        // An asset with its meta, a plain file, and shadowed.txt, which data/packs/ also has on
        // disk.
        for (const auto &entry : {std::pair<const char *, QByteArray>{"trees/pine.png", "pine"},
                                  {"trees/pine.png.meta", meta},
                                  {"notes.txt", "packed notes"},
                                  {"shadowed.txt", "packed"}})
            ASSERT_TRUE(package->writeFile(entry.first, entry.second.constData(), size_t(entry.second.size())));
        ASSERT_TRUE(package->close());
        write("data/packs/shadowed.txt", "on disk");
        // A file with the package extension but no valid package content.
        write("data/packs/damaged.pkq", "KPQ1 but nothing else");
    }
};

TEST_F(PackedProject, PackedFiles_FoundByPathAndGUIDDiskWinsDamagedRefused)
{
    LogCapture log;
    init();
    const std::string package = data("packs/forest.pkq");
    EXPECT_EQ(text(FileSystem::getGUID("packs/trees/pine.png")), text(guid("b201")));
    EXPECT_EQ(FileSystem::getVirtualPath(guid("a201")).get(), std::string("packs/trees/pine.png"));
    // A packed file's absolute path is the package's absolute path followed by the file's path
    // inside it.
    EXPECT_EQ(FileSystem::getAbsolutePath(guid("b201")).get(), package + "/trees/pine.png");
    EXPECT_EQ(FileSystem::getAbsolutePath("packs/trees/pine.png").get(), package + "/trees/pine.png");
    EXPECT_EQ(FileSystem::getPackageAbsolutePath(guid("b201")).get(), package);
    // The package's own virtual path names the package that holds a file, asked for by path or by
    // GUID.
    EXPECT_EQ(FileSystem::getPackageVirtualPath("packs/trees/pine.png").get(), std::string("packs/forest.pkq"));
    EXPECT_TRUE(FileSystem::isFileExist("packs/notes.txt"));
    const KGUID notes = KGUID::fromVirtualPath("packs/notes.txt");
    EXPECT_EQ(text(FileSystem::getGUID("packs/notes.txt")), text(notes));
    EXPECT_EQ(FileSystem::getPackageVirtualPath(notes).get(), std::string("packs/forest.pkq"));

    // The file on disk wins; the package itself is a mount, not a plain file.
    EXPECT_STREQ(FileSystem::getPackageAbsolutePath("packs/shadowed.txt").get(), "");
    EXPECT_EQ(FileSystem::getAbsolutePath(KGUID::fromVirtualPath("packs/shadowed.txt")).get(),
              data("packs/shadowed.txt"));
    // The package is a mount, not a plain file, so its own path has no GUID.
    EXPECT_FALSE(FileSystem::getGUID("packs/forest.pkq").isValid());

    // The damaged one is refused with one line and mounts nothing; the rest is intact.
    const std::vector<std::string> errors = log.texts(Log::Error);
    // Exactly one error, naming the damaged package; it mounts nothing and the disk files stay
    // indexed.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("damaged.pkq"), std::string::npos);
    EXPECT_FALSE(FileSystem::getGUID("packs/damaged.pkq").isValid());
    EXPECT_EQ(text(FileSystem::getGUID("textures/wood.png")), text(guid("b001")));

    // Removing the package takes its files out of the index.
    ASSERT_TRUE(QFile::remove(dataPath() + "packs/forest.pkq"));
    // Announcing the package's removal takes all its files out of the index.
    FileSystem::notifyRemoved("packs/forest.pkq");
    EXPECT_FALSE(FileSystem::getGUID("packs/notes.txt").isValid());
    EXPECT_STREQ(FileSystem::getPackageAbsolutePath(guid("b201")).get(), "");
}

} // namespace
