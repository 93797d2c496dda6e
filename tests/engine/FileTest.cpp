/*
 * Tests the engine's file and folder classes against a real temporary folder. The fixture makes a
 * "data" folder and mounts it as the file system root in SetUp, and shuts the file system down in
 * TearDown, so each test's virtual paths resolve under a fresh folder. put writes through
 * File::create and contents reads back with plain Qt I/O, so each check compares the engine's view
 * with what is on disk. The tests cover open modes, little-endian field I/O, seeking and
 * truncation, path forms, folder listing, and removal that never follows links out of the project.
 */
#include <korvane/KorvaneFile.h>

#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/OrdinaryUser.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using Korvane::Dir;
using Korvane::File;
using Korvane::FileSystem;
using Korvane::Ptr;
using Korvane::testing::LogCapture;

// A temporary data folder, mounted as the root of the file system.
class FileTest : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp ends the test before its body runs. The data folder is made before
    // init so the mount is given a folder that exists.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(dataPath()));
        ASSERT_TRUE(FileSystem::init(dataPath().toUtf8().constData()));
    }

    // Each test then mounts its own temporary folder. Dir_StaticOperations also calls shutdown
    // itself, so there it runs twice.
    void TearDown() override { FileSystem::shutdown(); }

    // The path ends with a slash so relative names append directly: "sub/x.txt" becomes
    // "<tmp>/data/sub/x.txt".
    QString dataPath() const { return root_.path() + "/data/"; }
    // Absolute form of a data path, which is what the engine's getName and getFileName results are
    // compared against.
    std::string data(const char *relative) const { return (dataPath() + relative).toStdString(); }

    QByteArray contents(const char *relative) const
    {
        QFile file(dataPath() + relative);
        // A file that can't be opened reads as "<missing>", so the comparison fails with a visible
        // value rather than matching an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The ASSERTs in this void helper only return from put; the calling test goes on after a
    // failure here.
    void put(const char *relative, const QByteArray &bytes)
    {
        // Parent folders are made with Qt first, since "wb" through the engine fails when a folder
        // on the path is missing.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dataPath() + relative).path()));
        // Tests read the bytes back as soon as put returns, so they rely on the write being on
        // disk once this handle goes.
        const Ptr<File> file = File::create(relative, "wb");
        ASSERT_TRUE(file);
        ASSERT_EQ(file->write(bytes.constData(), size_t(bytes.size())), size_t(bytes.size()));
    }

    // Removes the whole temporary tree, data folder included, when the fixture is destroyed.
    QTemporaryDir root_;
};

TEST_F(FileTest, Modes_CreateReadUpdateAndAppend)
{
    put("a.bin", "hello world");
    EXPECT_EQ(contents("a.bin"), "hello world");

    {
        // "rb+" keeps the bytes around what it overwrites, reading and writing in turn.
        const Ptr<File> file = File::create("a.bin", "rb+");
        ASSERT_TRUE(file);
        char head[5];
        // Reading 5 bytes leaves the position at 5, over the space.
        ASSERT_EQ(file->read(head, 5), 5u);
        EXPECT_EQ(std::string(head, 5), "hello");
        // The write lands at offset 5 and replaces the space, which moves the position to 6.
        ASSERT_EQ(file->write("_", 1), 1u);
        EXPECT_EQ(file->tell(), 6);
        char tail[6] = {};
        // Only 5 bytes are left, so asking for 6 returns the short count 5 rather than failing.
        EXPECT_EQ(file->read(tail, sizeof(tail)), 5u);
        EXPECT_EQ(std::string(tail, 5), "world");
    }
    EXPECT_EQ(contents("a.bin"), "hello_world");

    {
        // "ab" writes at the end, so "!" follows the 11 existing bytes.
        const Ptr<File> file = File::create("a.bin", "ab");
        ASSERT_TRUE(file);
        file->write("!", 1);
    }
    EXPECT_EQ(contents("a.bin"), "hello_world!");

    // put opens with "wb", which truncates: the 12 bytes become the 3 of "new".
    put("a.bin", "new");
    EXPECT_EQ(contents("a.bin"), "new");
    // fopen's shorter spellings are fine too.
    EXPECT_TRUE(File::create("a.bin", "r"));
    EXPECT_TRUE(File::create("a.bin", "r+b"));
}

TEST_F(FileTest, Open_BadModeMissingFileOrFolderFailsWithALogLine)
{
    put("a.bin", "x");
    ASSERT_TRUE(QDir().mkpath(dataPath() + "folder"));
    LogCapture log;
    // Each of these is refused: an empty mode, an unknown letter, a doubled "b", two access kinds,
    // a doubled "+" and "b" before the access letter.
    for (const char *mode : {"", "x", "rbb", "rw", "r+b+", "br"}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(File::create("a.bin", mode));
    }
    EXPECT_FALSE(File::create("a.bin", nullptr));
    // Seven errors: one for each of the six strings and one for the null mode.
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 7u);

    log.clear();
    // A missing file, a folder opened as a file, and a missing parent folder are logged as
    // warnings instead, one each.
    EXPECT_FALSE(File::create("missing.bin", "rb"));
    EXPECT_FALSE(File::create("folder", "rb"));
    EXPECT_FALSE(File::create("no/such/folder/x.bin", "wb"));
    EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 3u);

    // Without arguments the file is created unopened; reads give 0, size 0 and tell -1 instead of
    // failing.
    const Ptr<File> file = File::create();
    EXPECT_FALSE(file->isOpened());
    EXPECT_EQ(file->read(nullptr, 4), 0u);
    EXPECT_EQ(file->getSize(), 0u);
    EXPECT_EQ(file->tell(), -1);
}

TEST_F(FileTest, Stream_FieldsAreLittleEndian)
{
    {
        const Ptr<File> file = File::create("fields.bin", "wb");
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->writeUChar(0xab));
        EXPECT_TRUE(file->writeShort(short(0x0102)));
        EXPECT_TRUE(file->writeInt(0x01020304));
        EXPECT_TRUE(file->writeLong(0x0102030405060708LL));
        EXPECT_TRUE(file->writeInt(-2));
        EXPECT_TRUE(file->writeFloat(1.0f));
        EXPECT_TRUE(file->writeDouble(-2.5));
        EXPECT_TRUE(file->writeULong(~0ULL));
    }
    const QByteArray bytes = contents("fields.bin");
    // Each field is written low byte first. The short 0x0102 is written as 02 01, and -2 as the
    // two's complement bytes fe ff ff ff. That gives 1+2+4+8+4 = 19 bytes so far.
    EXPECT_EQ(bytes.left(19).toHex().toStdString(), "ab" "0201" "04030201" "0807060504030201" "feffffff");
    // 1.0f is 0x3f800000 in IEEE single precision, written low byte first.
    EXPECT_EQ(bytes.mid(19, 4).toHex().toStdString(), "0000803f");
    // 39 bytes in all, with no padding between fields.
    EXPECT_EQ(bytes.size(), 1 + 2 + 4 + 8 + 4 + 4 + 8 + 8);

    const Ptr<File> file = File::create("fields.bin", "rb");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->readUChar(), 0xab);
    EXPECT_EQ(file->readShort(), 0x0102);
    EXPECT_EQ(file->readInt(), 0x01020304);
    EXPECT_EQ(file->readLong(), 0x0102030405060708LL);
    EXPECT_EQ(file->readInt(), -2);
    EXPECT_EQ(file->readFloat(), 1.0f);
    EXPECT_EQ(file->readDouble(), -2.5);
    EXPECT_EQ(file->readULong(), ~0ULL);
    // Past the end a field reads as zero.
    EXPECT_EQ(file->readInt(), 0);
}

TEST_F(FileTest, SeekTellAndTruncate_MoveWithinAndCutTheFile)
{
    put("cut.bin", "0123456789");
    const Ptr<File> file = File::create("cut.bin", "rb+");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getSize(), 10u);
    // seekSet moves to an absolute offset and seekCur adds to the current one: 4 + 2 = 6, where
    // the byte is '6'.
    EXPECT_TRUE(file->seekSet(4));
    EXPECT_TRUE(file->seekCur(2));
    EXPECT_EQ(file->tell(), 6);
    EXPECT_EQ(file->readUChar(), '6');
    EXPECT_TRUE(file->seekSet(3));
    // truncate cuts at the current position, 3, leaving "012".
    EXPECT_TRUE(file->truncate());
    EXPECT_EQ(file->getSize(), 3u);
    // The write goes at position 3, which is now the end, so the size grows to 4.
    file->write("x", 1);
    EXPECT_EQ(file->getSize(), 4u);
    EXPECT_TRUE(file->close());
    EXPECT_FALSE(file->isOpened());
    // The content is checked after close, which is when the bytes are sure to be on disk.
    EXPECT_EQ(contents("cut.bin"), "012x");
}

TEST_F(FileTest, Paths_VirtualGUIDAndAbsoluteForms)
{
    put("sub/x.txt", "virtual");
    // The file was written straight to disk, so the file system is told of it before its GUID is
    // asked for.
    FileSystem::notifyAdded("sub/x.txt");
    const std::string guid_path = FileSystem::makeGUIDPath(FileSystem::getGUID("sub/x.txt")).get();
    const Ptr<File> by_guid = File::create(guid_path.c_str(), "rb");
    ASSERT_TRUE(by_guid);
    // Whatever form opened the file, getName gives the absolute path on disk.
    EXPECT_STREQ(by_guid->getName(), data("sub/x.txt").c_str());
    EXPECT_TRUE(File::create(data("sub/x.txt").c_str(), "rb"));
    // A backslash is taken as a folder separator.
    EXPECT_TRUE(File::create("sub\\x.txt", "rb"));

    // Outside every mount only as an absolute file.
    const std::string outside = (root_.path() + "/outside.txt").toStdString();
    LogCapture log;
    // The refusal is logged with the exact line checked below.
    EXPECT_FALSE(File::create(outside.c_str(), "wb"));
    EXPECT_TRUE(log.contains("File system: refused path " + outside + ": it lies outside every mount\n"));
    // With true as the third argument the same absolute path opens, and the file is created.
    EXPECT_TRUE(File::create(outside.c_str(), "wb", true));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(outside)));
}

TEST_F(FileTest, Dir_ListsDotEntriesSkipsFolderLinks)
{
    put("list/b.txt", "b");
    put("list/a.txt", "a");
    put("list/.hidden", "h");
    ASSERT_TRUE(QDir().mkpath(dataPath() + "list/.dotdir"));
    ASSERT_TRUE(QDir().mkpath(dataPath() + "list/sub"));
    // Three links: one to a folder, one to a file, and one to a target that doesn't exist.
    ASSERT_TRUE(QFile::link(dataPath() + "list/sub", dataPath() + "list/sub_link"));
    ASSERT_TRUE(QFile::link(dataPath() + "list/a.txt", dataPath() + "list/a_link.txt"));
    ASSERT_TRUE(QFile::link(dataPath() + "list/gone", dataPath() + "list/dangling"));

    // The same folder as an absolute path, the same with a trailing slash, and as a virtual path.
    for (const std::string &path : {data("list"), data("list/"), std::string("list")}) {
        SCOPED_TRACE(path);
        const Ptr<Dir> dir = Dir::create(path.c_str());
        ASSERT_TRUE(dir->isOpened());
        // The name is given as the absolute path, with the trailing slash dropped.
        EXPECT_STREQ(dir->getName(), data("list").c_str());
        std::vector<std::string> files;
        for (int i = 0; i < dir->getNumFiles(); ++i)
            files.push_back(dir->getFileName(i));
        // The files come in byte order ('.' sorts before 'a', and "a.txt" before "a_link.txt").
        // The link to a file counts as a file, and the dangling link is left out.
        EXPECT_EQ(files, (std::vector<std::string>{data("list/.hidden"), data("list/a.txt"), data("list/a_link.txt"),
                                                   data("list/b.txt")}));
        // The link to a folder is not counted, so only the two real folders are listed.
        ASSERT_EQ(dir->getNumDirs(), 2);
        EXPECT_STREQ(dir->getDirName(0), data("list/.dotdir").c_str());
        EXPECT_STREQ(dir->getDirName(1), data("list/sub").c_str());
        dir->close();
        EXPECT_FALSE(dir->isOpened());
        // After close the lists are emptied, so the count reads 0.
        EXPECT_EQ(dir->getNumFiles(), 0);
    }
    // Opening a missing folder reports failure.
    EXPECT_FALSE(Dir::create()->open(data("missing").c_str()));
}

// A project may ship a link where the editor empties a scratch folder (its user cache, at every
// start and exit): what the link points at is no part of the project.
TEST_F(FileTest, Dir_RecursiveRemovalThroughLinks_LeavesWhatLiesOutsideTheProject)
{
    // A second temporary folder, outside the mounted data folder.
    QTemporaryDir outside;
    ASSERT_TRUE(QDir().mkpath(outside.filePath("folder/inner")));
    const QString own = outside.filePath("folder/inner/own.txt");
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir().mkpath(dataPath() + "cache"));
    // Two links to the same outside folder: one stands in the place of the folder being removed,
    // the other lies above it.
    ASSERT_TRUE(QFile::link(outside.filePath("folder"), dataPath() + "cache/user"));
    ASSERT_TRUE(QFile::link(outside.filePath("folder"), dataPath() + "linked"));

    // A link in the folder's place goes itself.
    EXPECT_TRUE(Dir::rmdir(data("cache/user/").c_str(), true));
    EXPECT_FALSE(QFileInfo(dataPath() + "cache/user").isSymLink());
    EXPECT_TRUE(QFile::exists(own));
    // A folder that a link above it takes out of the project stays.
    LogCapture log;
    // The path passes through "linked", so the removal is refused with exactly one warning.
    EXPECT_FALSE(Dir::rmdir(data("linked/inner").c_str(), true));
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>{"Dir::rmdir(): cannot remove " + data("linked/inner") + ": its folder " +
                                       data("linked") + " links out of the project\n"});
    // Nor does a file go through such a folder.
    EXPECT_FALSE(Dir::remove(data("linked/inner/own.txt").c_str()));
    EXPECT_TRUE(QFile::exists(own));
}

// A link in a read-only folder can't be removed by its owner: the removal says so and goes on,
// and never changes a permission to get there (through the link that would be the outside
// file's). Run as an ordinary user too: root removes it all.
TEST_F(FileTest, Dir_RecursiveRemovalOfReadOnlyFolderHoldingLinks_NoPermissionChanged)
{
    QTemporaryDir outside;
    const QString own = outside.filePath("own.txt");
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // "a" can be removed. "ro" is made read-only below and also holds a link to the outside file.
    put("cache/user/a/scratch.bin", "s");
    put("cache/user/ro/scratch.bin", "s");
    ASSERT_TRUE(QFile::link(own, dataPath() + "cache/user/ro/link"));
    // Ownership goes to an ordinary user so that the permission bits actually stop that user.
    ASSERT_TRUE(testsupport::giveToOrdinaryUser(root_.path()) && testsupport::giveToOrdinaryUser(outside.path()));
    // The outside file is set to 0444 so that any permission change made through the link would
    // show.
    ASSERT_EQ(::chmod(own.toUtf8().constData(), 0444), 0);
    // 0555 takes write access off "ro", so entries in it can't be unlinked by anyone but root.
    ASSERT_EQ(::chmod((dataPath() + "cache/user/ro").toUtf8().constData(), 0555), 0);
    const std::string user = data("cache/user");
    // The lambda runs as the ordinary user, and its result is the only outcome passed back.
    EXPECT_TRUE(testsupport::runAsOrdinaryUser([&user, this] {
        LogCapture log;
        const std::vector<std::string> expected{"Dir::rmdir(): cannot remove " + data("cache/user/ro/link") +
                                                    ": Permission denied\n",
                                                "Dir::rmdir(): cannot remove " + data("cache/user/ro/scratch.bin") +
                                                    ": Permission denied\n"};
        const bool refused = !Dir::rmdir(user.c_str(), true);
        std::vector<std::string> warnings = log.texts(Korvane::Log::Warning);
        // Sorting keeps the check independent of the order in which the removal visits entries.
        std::sort(warnings.begin(), warnings.end());
        // rmdir reports failure, both entries in "ro" are logged, and "a" is gone anyway: the
        // removal goes on past what it can't remove.
        return refused && warnings == expected && !QFileInfo::exists(QString::fromStdString(data("cache/user/a")));
    }));
    struct stat info;
    ASSERT_EQ(::stat(own.toUtf8().constData(), &info), 0);
    // The mask takes all permission and special bits, and they are still exactly 0444.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    // The owner still has no write permission on "ro".
    EXPECT_EQ(QFileInfo(dataPath() + "cache/user/ro").permissions() & QFileDevice::WriteOwner, 0);

    // Root passes the folder's permission: all of it goes, the outside file stays as it was.
    if (!testsupport::runsAsRoot())
        return;
    // As root the read-only folder is no obstacle, so everything under "cache/user" goes, the link
    // included.
    ASSERT_TRUE(Dir::rmdir(user.c_str(), true));
    EXPECT_FALSE(QFileInfo::exists(dataPath() + "cache/user"));
    ASSERT_EQ(::stat(own.toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

TEST_F(FileTest, Dir_StaticOperations)
{
    EXPECT_TRUE(Dir::mkdir("made"));
    // Making a folder that already exists still succeeds.
    EXPECT_TRUE(Dir::mkdir("made"));
    // Without true as the second argument, missing parent folders are not made, so the call fails.
    EXPECT_FALSE(Dir::mkdir("deep/er/still"));
    EXPECT_TRUE(Dir::mkdir("deep/er/still", true));
    EXPECT_TRUE(Dir::isDir(data("deep/er/still").c_str()));
    // isDir takes virtual paths as well as absolute ones.
    EXPECT_TRUE(Dir::isDir("deep/er"));

    put("deep/er/file.txt", "f");
    EXPECT_TRUE(Dir::isFile("deep/er/file.txt"));
    EXPECT_FALSE(Dir::isFile("deep/er"));
    EXPECT_FALSE(Dir::isDir("deep/er/file.txt"));
    // remove is for files only and leaves a folder in place.
    EXPECT_FALSE(Dir::remove("deep/er"));

    // Only an empty folder goes without `recursive`.
    EXPECT_FALSE(Dir::rmdir("deep"));
    EXPECT_TRUE(Dir::isFile("deep/er/file.txt"));
    // An empty folder goes without the recursive flag.
    EXPECT_TRUE(Dir::rmdir("deep/er/still"));
    EXPECT_TRUE(Dir::remove("deep/er/file.txt"));
    // A second removal of the same file fails, because the file is already gone.
    EXPECT_FALSE(Dir::remove("deep/er/file.txt"));
    // A recursive removal takes links away without following them.
    put("kept/precious.txt", "p");
    // A link inside the tree that points at a folder in the project but outside the tree being
    // removed.
    ASSERT_TRUE(QFile::link(dataPath() + "kept", dataPath() + "deep/er/link"));
    // The link itself is removed, while "kept" and its file stay.
    EXPECT_TRUE(Dir::rmdir(data("deep").c_str(), true));
    EXPECT_FALSE(Dir::isDir("deep"));
    EXPECT_TRUE(Dir::isFile("kept/precious.txt"));
    // Removing a folder that no longer exists fails.
    EXPECT_FALSE(Dir::rmdir("deep", true));

    // Virtual paths stay in the root mount.
    LogCapture log;
    // ".." would leave the mount, so both calls are refused with one warning each.
    EXPECT_FALSE(Dir::mkdir("../escaped"));
    EXPECT_FALSE(Dir::isDir(".."));
    EXPECT_FALSE(QDir(root_.path() + "/escaped").exists());
    EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 2u);

    // After shutdown nothing is mounted: the virtual name no longer resolves, but the absolute
    // path still works.
    FileSystem::shutdown();
    EXPECT_FALSE(Dir::isDir("made"));
    EXPECT_TRUE(Dir::isDir(data("made").c_str()));
}

} // namespace
