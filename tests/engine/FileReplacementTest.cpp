/*
 * Tests replacing a file through a temporary kept in the same folder, both with writeWholeFile and
 * with FileReplacement's open, temporaryPath and commit. Failures are forced at each write step,
 * by a small file size limit, and by running as an ordinary user on read-only paths. After each
 * failure the test checks that the older file keeps its bytes and that no temporary is left in the
 * folder. The failure reason must equal the system's text for the error number. removeLeftovers is
 * checked to delete only a target's own temporaries.
 */
#include <korvane/KorvaneFileReplacement.h>
#include <korvane/KorvaneWholeFile.h>
#include <korvane/testing/FailingWrites.h>

#include <testsupport/FileSizeLimit.h>
#include <testsupport/OrdinaryUser.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Korvane::testing::ScopedFailingWrites;
using Korvane::testing::WriteStep;

const QByteArray OlderBytes = "the older file, which must keep its bytes";

class FileReplacementTest : public ::testing::Test
{
protected:
    // Writes OlderBytes to the named file in the temporary folder, overwriting what was there, and
    // returns its path. EXPECT is used instead of ASSERT because ASSERT cannot be used in a
    // function that returns a value.
    QString older(const QString &name = QStringLiteral("city.world")) const
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OlderBytes);
        return path;
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        // A missing file reads as "<missing>", so it does not compare equal to an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QStringList entries() const
    {
        // Hidden entries are included so that dot-named temporaries are counted. Sorting by name
        // fixes the order for the list comparisons.
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir dir_;
};

// A text under a buffer's size and one over it: a buffered writer meets a full disk only at the
// last flush with the first, half-way with the second.
const QByteArray SmallText(3000, 's');
const QByteArray LargeText(200000, 'L');

// Every listed failure is tried with both text sizes on a freshly written older file. The sync
// step is tried with two errors, and the rename step fails with EXDEV.
TEST_F(FileReplacementTest, WriteWholeFile_FailureAtAnyStep_KeepsTheOlderFileAndTellsWhy)
{
    const struct
    {
        WriteStep step;
        int error;
    } failures[] = {
        {WriteStep::Open, EACCES},
        {WriteStep::Write, ENOSPC},
        {WriteStep::Sync, ENOSPC},
        {WriteStep::Sync, EIO},
        {WriteStep::Rename, EXDEV},
    };
    for (const QByteArray &text : {SmallText, LargeText}) {
        for (const auto &failure : failures) {
            const QString path = older();
            QString reason;
            {
                ScopedFailingWrites failing(failure.step, failure.error);
                EXPECT_FALSE(Korvane::writeWholeFile(path, text, reason));
            }
            const std::string where =
                "step " + std::to_string(int(failure.step)) + ", " + std::to_string(text.size()) + " bytes";
            EXPECT_EQ(reason, qt_error_string(failure.error)) << where;
            EXPECT_EQ(bytesOf(path), OlderBytes) << where;
            // Only the target may remain, so any temporary must have been removed on failure.
            EXPECT_EQ(entries(), QStringList{"city.world"}) << where << ": the temporary goes";
        }
    }
}

// The 1000-byte limit is below both texts (3000 and 200000 bytes), so both writes fail with EFBIG.
// Once the limit's scope ends, the same call writes the whole text.
TEST_F(FileReplacementTest, WriteWholeFile_FileSizeLimitReached_KeepsTheOlderFileThenWritesOnceThereIsRoom)
{
    for (const QByteArray &text : {SmallText, LargeText}) {
        const QString path = older();
        QString reason;
        {
            testsupport::ScopedFileSizeLimit limit(1000);
            EXPECT_FALSE(Korvane::writeWholeFile(path, text, reason)) << text.size();
        }
        EXPECT_EQ(reason, qt_error_string(EFBIG)) << text.size();
        EXPECT_EQ(bytesOf(path), OlderBytes) << text.size();
        EXPECT_EQ(entries(), QStringList{"city.world"}) << text.size();

        EXPECT_TRUE(Korvane::writeWholeFile(path, text, reason)) << qPrintable(reason);
        EXPECT_EQ(bytesOf(path), text);
        EXPECT_EQ(entries(), QStringList{"city.world"});
    }
}

// Writing through a symlink changes the linked file and keeps the link, and the file's 0640 mode
// survives the replacement.
TEST_F(FileReplacementTest, WriteWholeFile_KeepsPermissionsAndLinksAndTakesLongNames)
{
    const QString path = older();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const QString link = dir_.filePath("linked.world");
    ASSERT_TRUE(QFile::link(path, link));
    QString reason;
    ASSERT_TRUE(Korvane::writeWholeFile(link, "through the link", reason)) << qPrintable(reason);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(path), "through the link");
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Its temporary's name must be cut to fit, at a character's start.
    const QString long_name = QString(120, QChar(0x044f)) + QStringLiteral(".mat");
    // Each of the 120 characters takes two bytes in UTF-8, plus 4 for ".mat", so 244 bytes. A
    // temporary name built from it would be longer still.
    ASSERT_EQ(QFile::encodeName(long_name).size(), 244);
    const QString long_path = older(long_name);
    EXPECT_TRUE(Korvane::writeWholeFile(long_path, "new", reason)) << qPrintable(reason);
    EXPECT_EQ(bytesOf(long_path), "new");
}

// A folder or a file the ordinary user may not write: refused with the system's reason, the
// older file as it was and no temporary left.
TEST_F(FileReplacementTest, WriteWholeFile_ReadOnlyForAnOrdinaryUser_KeepsTheOlderFile)
{
    // In the first case the folder is made read-only; in the second the file itself is, inside a
    // writable folder.
    const struct
    {
        const char *locked;
        const char *file;
    } cases[] = {
        {"folder", "folder/city.world"},
        {"file/city.world", "file/city.world"},
    };
    for (const auto &c : cases) {
        // section() takes the first path part, "folder" or "file", and creates that folder.
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QString::fromLatin1(c.file).section('/', 0, 0))));
        const QString path = older(QLatin1String(c.file));
        ASSERT_TRUE(testsupport::giveToOrdinaryUser(dir_.path()));
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.filePath(QLatin1String(c.locked))).constData(), 0555), 0);
        // The write runs as an ordinary user, since the 0555 mode would not stop an
        // administrator's write.
        EXPECT_TRUE(testsupport::runAsOrdinaryUser([path] {
            QString reason;
            return !Korvane::writeWholeFile(path, "new", reason) && reason == qt_error_string(EACCES);
        })) << c.locked;
        EXPECT_EQ(bytesOf(path), OlderBytes) << c.locked;
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"city.world"})
            << c.locked;
    }
}

// Destroying a FileReplacement without commit leaves the target as it was and removes its
// temporary; commit moves the temporary's bytes over the target.
TEST_F(FileReplacementTest, WriterByPath_CancelledOrUncommitted_LeavesTheTargetAndNoTemporary)
{
    const QString path = older(QStringLiteral("user.zpackage"));
    {
        Korvane::FileReplacement replacement(path);
        ASSERT_TRUE(replacement.open());
        QFile written(replacement.temporaryPath());
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("part of a package");
        written.close();
        EXPECT_EQ(bytesOf(path), OlderBytes) << "nothing replaced before the commit";
    }
    EXPECT_EQ(entries(), QStringList{"user.zpackage"});

    Korvane::FileReplacement replacement(path);
    ASSERT_TRUE(replacement.open());
    QFile written(replacement.temporaryPath());
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("a whole package");
    written.close();
    EXPECT_TRUE(replacement.commit()) << qPrintable(replacement.errorString());
    EXPECT_EQ(bytesOf(path), "a whole package");
    EXPECT_EQ(entries(), QStringList{"user.zpackage"});
}

// The three decoys look like temporaries: one without a middle part, one of another target, and
// one without the leading dot or the ".partial" end. removeLeftovers must keep all three and
// delete only the open replacement's temporary.
TEST_F(FileReplacementTest, RemoveLeftovers_RemovesOnlyTheTargetsTemporaries)
{
    const QString path = older(QStringLiteral("user.zpackage"));
    // What a killed write leaves: its temporary, kept here by the replacement never ending.
    auto killed = std::make_unique<Korvane::FileReplacement>(path);
    ASSERT_TRUE(killed->open());
    const QString left = QFileInfo(killed->temporaryPath()).fileName();
    for (const char *name : {".user.zpackage.partial", ".other.zpackage.abcdef.partial", "user.zpackage.abcdef"})
        older(QLatin1String(name));

    Korvane::FileReplacement::removeLeftovers(path);
    EXPECT_FALSE(entries().contains(left));
    EXPECT_EQ(entries(), (QStringList{".other.zpackage.abcdef.partial", ".user.zpackage.partial", "user.zpackage",
                                      "user.zpackage.abcdef"}));
    EXPECT_EQ(bytesOf(path), OlderBytes);
}

} // namespace
