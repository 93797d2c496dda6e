/*
 * Tests the helpers that list folder contents into a FileList and pick fresh file names.
 * collectDirectory appends source and destination pairs to a list that may already hold entries.
 * The tests expect it to skip symbolic links always and hidden entries unless asked.
 * makeUniquePath builds a clock-seeded numbered name, and createTemporaryFile opens a new file in
 * the temp folder. The fixture's tree mixes plain, hidden and linked entries, with the links
 * pointing outside "plugins".
 */
#include <build_tool_core/impl/file_processing/FileListing.h>

#include "../../BuildModelTestSupport.h"

#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace {

using build::FileList;
using build::FilePair;

QStringList describe(const FileList &list, const QString &root)
{
    QStringList texts;
    for (const FilePair &pair : list)
        texts << QDir(root).relativeFilePath(pair.source) + QStringLiteral(" -> ") + pair.relative_dest;
    return texts;
}

class FileListingTest : public ::testing::Test
{
protected:
    // "plugins" gets a plain file, a nested file, a hidden file, a hidden folder, a file link and
    // a folder link. The link targets live in "elsewhere", so listing them would show up as
    // outside paths.
    void SetUp() override
    {
        buildtest::writeFile(path("plugins/a.txt"));
        buildtest::writeFile(path("plugins/sub/b.txt"));
        buildtest::writeFile(path("plugins/.hidden"));
        buildtest::writeFile(path("plugins/.cache/d.txt"));
        buildtest::writeFile(path("elsewhere/linked.txt"));
        buildtest::writeFile(path("elsewhere/folder/c.txt"));
        ASSERT_TRUE(QFile::link(path("elsewhere/linked.txt"), path("plugins/link.txt")));
        ASSERT_TRUE(QFile::link(path("elsewhere/folder"), path("plugins/folder_link")));
    }

    QString path(const char *relative) const { return root_.filePath(QLatin1String(relative)); }

    QTemporaryDir root_;
};

TEST_F(FileListingTest, CollectDirectory_FilesOfAFolderBeforeItsSubfoldersWithoutHiddenFilesOrLinks)
{
    struct Case
    {
        const char *folder;
        const char *prefix;
        bool recursive;
        QStringList expected;
    };
    // A trailing slash on the folder and prefix gives the same pairs. Non-recursive listing keeps
    // only top-level files, so "bin" becomes "bin/a.txt".
    const Case cases[] = {
        {"plugins", "bin/plugins", true,
         {"plugins/a.txt -> bin/plugins/a.txt", "plugins/sub/b.txt -> bin/plugins/sub/b.txt"}},
        {"plugins/", "bin/plugins/", true,
         {"plugins/a.txt -> bin/plugins/a.txt", "plugins/sub/b.txt -> bin/plugins/sub/b.txt"}},
        {"plugins", "bin", false, {"plugins/a.txt -> bin/a.txt"}},
    };
    for (const Case &c : cases) {
        FileList out;
        // Pre-seeded so the test also checks that existing entries stay first and new pairs are
        // appended after them.
        out.append(FilePair{path("elsewhere/linked.txt"), QStringLiteral("kept.txt")});

        build::collectDirectory(path(c.folder), QLatin1String(c.prefix), c.recursive, out);

        EXPECT_EQ(describe(out, root_.path()), QStringList{"elsewhere/linked.txt -> kept.txt"} + c.expected)
            << c.folder;
    }
}

TEST_F(FileListingTest, CollectDirectory_HiddenFilesAndFoldersOnRequestLinksNever)
{
    FileList out;
    // With hidden entries listed, the hidden file and the hidden folder's contents appear, but
    // both links still do not. The result is sorted since this test does not check order.
    build::collectDirectory(path("plugins"), QStringLiteral("bin"), true, out, build::HiddenEntries::Listed);
    QStringList listed = describe(out, root_.path());
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"plugins/.cache/d.txt -> bin/.cache/d.txt", "plugins/.hidden -> bin/.hidden",
                                   "plugins/a.txt -> bin/a.txt", "plugins/sub/b.txt -> bin/sub/b.txt"}));
}

// A missing folder logs an error and leaves the list untouched.
TEST_F(FileListingTest, CollectDirectory_MissingFolderLoggedAndNothingListed)
{
    Korvane::testing::LogCapture log;
    FileList out;

    build::collectDirectory(path("missing"), QStringLiteral("bin"), true, out);

    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.contains("[Build Tool] Directory doesn't exist ("));
}

TEST_F(FileListingTest, MakeUniquePath_TakenNameMovesTheNumberOnByOne)
{
    const QRegularExpression name(QStringLiteral("^ico_file(\\d+)\\.ico$"));
    // Both calls must fall into one second of the clock that seeds the number.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const QString first = build::makeUniquePath(root_.path(), QStringLiteral("ico_file"), QStringLiteral(".ico"));
        buildtest::writeFile(first);
        const QString second = build::makeUniquePath(root_.path(), QStringLiteral("ico_file"), QStringLiteral(".ico"));
        if (std::time(nullptr) != before)
            continue;

        EXPECT_EQ(QFileInfo(first).path(), root_.path());
        const auto first_match = name.match(QFileInfo(first).fileName());
        const auto second_match = name.match(QFileInfo(second).fileName());
        ASSERT_TRUE(first_match.hasMatch()) << first.toStdString();
        ASSERT_TRUE(second_match.hasMatch()) << second.toStdString();
        // With the first name taken, the second call's number is exactly one higher.
        EXPECT_EQ(second_match.captured(1).toUInt(), first_match.captured(1).toUInt() + 1);
        // makeUniquePath only picks a name; it does not create the file.
        EXPECT_FALSE(QFile::exists(second));
        return;
    }
    FAIL() << "the clock moved on during every attempt";
}

TEST_F(FileListingTest, CreateTemporaryFile_NeverWritesThroughAPlantedLink)
{
    // On Unix, Qt's temp path follows TMPDIR, so this redirects createTemporaryFile into the test
    // tree.
    const QByteArray old_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", path("shared_tmp").toUtf8());
    ASSERT_TRUE(QDir().mkpath(path("shared_tmp")));
    // Another user plants a link under the name the clock-seeded rule would pick next.
    const QString planted = build::makeUniquePath(path("shared_tmp"), QStringLiteral("boot"), QStringLiteral(".boot"));
    ASSERT_TRUE(QFile::link(path("elsewhere/linked.txt"), planted));

    std::unique_ptr<QTemporaryFile> first = build::createTemporaryFile(QStringLiteral("boot"), QStringLiteral(".boot"));
    std::unique_ptr<QTemporaryFile> second = build::createTemporaryFile(QStringLiteral("boot"), QStringLiteral(".boot"));
    // Restored before any ASSERT can return early and leave TMPDIR pointing into a deleted folder.
    qputenv("TMPDIR", old_tmpdir);

    ASSERT_TRUE(first && second);
    // Both files must be open, real files in the redirected folder with the requested prefix and
    // suffix, not the planted link.
    for (QTemporaryFile *file : {first.get(), second.get()}) {
        const QFileInfo info(file->fileName());
        EXPECT_TRUE(file->isOpen());
        EXPECT_FALSE(info.isSymLink());
        EXPECT_EQ(info.path(), path("shared_tmp"));
        EXPECT_TRUE(info.fileName().startsWith("boot") && info.fileName().endsWith(".boot"));
        EXPECT_EQ(file->write("written"), 7);
        file->close();
    }
    EXPECT_NE(first->fileName(), second->fileName());
    QFile target(path("elsewhere/linked.txt"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    // The link target was written empty in SetUp, so any write through the link would show here.
    EXPECT_TRUE(target.readAll().isEmpty()) << "the link's target is untouched";
    QFile::remove(first->fileName());
    QFile::remove(second->fileName());
}

} // namespace
