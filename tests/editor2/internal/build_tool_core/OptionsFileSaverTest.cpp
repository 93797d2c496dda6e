/*
 * Checks that an OptionsFileSaver, built over a UserOptions and a file path, writes the options to
 * the file each time they become dirty and then clears the dirty mark. The fixture shares a
 * temporary folder and one options object across each test, and savedName reads the "name" key
 * back from disk. The tests cover options that are clean or already dirty at construction, a
 * damaged file on disk, a write that fails, and changes made after the saver is destroyed.
 */
#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/OptionsFileSaver.h>
#include <build_tool_core/UserOptions.h>

#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using build::OptionsFileSaver;
using build::UserOptions;
using Korvane::Log;
using Korvane::testing::LogCapture;

class OptionsFileSaverTest : public ::testing::Test
{
protected:
    // The options file path inside this test's temporary folder.
    QString path() const { return build::OptionsFile::path(dir_.path()); }
    QString savedName() const
    {
        // A missing or unreadable file gives an empty object, so this yields an empty name rather
        // than failing.
        return build::OptionsFile::read(path()).value(QLatin1String("name")).toString();
    }

    QTemporaryDir dir_;
    UserOptions options_;
};

TEST_F(OptionsFileSaverTest, CleanAtStart_EveryLaterChangeIsWrittenAtOnce)
{
    OptionsFileSaver saver(options_, path());
    // Clean options are not written at construction; only a change writes the file.
    EXPECT_FALSE(QFile::exists(path()));

    options_.setProjectName("A");
    EXPECT_EQ(savedName(), QStringLiteral("A"));
    // The mark is cleared after each write, so the next change makes the options dirty again and
    // is announced.
    EXPECT_FALSE(options_.isDirty());
    options_.setProjectName("B");
    EXPECT_EQ(savedName(), QStringLiteral("B"));
}

// Options left dirty by loading would never announce a later change; the saver writes them first.
TEST_F(OptionsFileSaverTest, DirtyAtStart_IsSavedSoLaterChangesStillReachTheFile)
{
    options_.setProjectName("loaded");
    ASSERT_TRUE(options_.isDirty());

    OptionsFileSaver saver(options_, path());
    EXPECT_EQ(savedName(), QStringLiteral("loaded"));
    EXPECT_FALSE(options_.isDirty());

    options_.setProjectName("edited");
    EXPECT_EQ(savedName(), QStringLiteral("edited"));
}

TEST_F(OptionsFileSaverTest, InvalidFileOnDisk_IsReplacedByTheFirstChange)
{
    QDir(dir_.path()).mkpath(QStringLiteral(".editor2"));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ broken");
    file.close();

    OptionsFileSaver saver(options_, path());
    options_.setPackEnabled(true);
    EXPECT_EQ(build::OptionsFile::read(path()), options_.serialize());
}

TEST_F(OptionsFileSaverTest, FailedWrite_ClearsTheMarkAndTheNextChangeTriesAgain)
{
    // A folder created at the file's own path makes every write there fail.
    ASSERT_TRUE(QDir(dir_.path()).mkpath(path()));
    OptionsFileSaver saver(options_, path());
    {
        LogCapture capture;
        options_.setProjectName("A");
        EXPECT_EQ(capture.texts(Log::Warning).size(), 1u);
        // The mark is cleared even though the write failed; otherwise the next change would not be
        // announced.
        EXPECT_FALSE(options_.isDirty());
    }
    // Removing the folder lets the next write succeed, proving the saver still listens.
    ASSERT_TRUE(QDir(path()).removeRecursively());
    options_.setProjectName("B");
    EXPECT_EQ(savedName(), QStringLiteral("B"));
}

TEST_F(OptionsFileSaverTest, AfterTheSaverEnds_ChangesAreNoLongerWritten)
{
    {
        OptionsFileSaver saver(options_, path());
        options_.setProjectName("A");
    }
    // Destroying the saver leaves no handler on the made-dirty event.
    EXPECT_TRUE(options_.getEventMadeDirty().empty());
    options_.setProjectName("B");
    EXPECT_EQ(savedName(), QStringLiteral("A"));
    // With no saver left, nothing clears the mark.
    EXPECT_TRUE(options_.isDirty());
}
