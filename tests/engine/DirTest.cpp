#include <korvane/KorvaneDir.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/RenameFallback.h>

#include <testsupport/OrdinaryUser.h>
#include <testsupport/TreeState.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Korvane::Dir;
using Korvane::Log;
using Korvane::testing::CaseRename;
using Korvane::testing::LogCapture;
using Korvane::testing::ScopedCaseFolding;
using Korvane::testing::ScopedLinkRefused;
using Korvane::testing::ScopedRenameWithoutNoReplace;

// What the file system offers Dir::rename, each giving it a way of its own.
enum class FileSystemKind
{
    Full,
    WithoutNoReplace,
    WithoutNoReplaceOrHardLinks,
};

const FileSystemKind FileSystemKinds[] = {FileSystemKind::Full, FileSystemKind::WithoutNoReplace,
                                          FileSystemKind::WithoutNoReplaceOrHardLinks};

std::string nameOf(FileSystemKind kind)
{
    switch (kind) {
    case FileSystemKind::Full:
        return "with NOREPLACE";
    case FileSystemKind::WithoutNoReplace:
        return "without NOREPLACE";
    case FileSystemKind::WithoutNoReplaceOrHardLinks:
        return "without NOREPLACE or hard links";
    }
    return {};
}

// While it lives, Dir::rename works as on a file system of that kind.
class ScopedFileSystemKind
{
public:
    explicit ScopedFileSystemKind(FileSystemKind kind)
    {
        if (kind != FileSystemKind::Full)
            no_replace_.emplace();
        if (kind == FileSystemKind::WithoutNoReplaceOrHardLinks)
            links_.emplace();
    }

private:
    std::optional<ScopedRenameWithoutNoReplace> no_replace_;
    std::optional<ScopedLinkRefused> links_;
};

// A project, running as the file system's root mount, and the user's own folder beside it.
class DirRenameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        for (const char *folder : {"project/data/from", "project/data/to", "outside/folder"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(QLatin1String(folder)));
        put("outside/own.txt", "own");
        ASSERT_TRUE(Korvane::FileSystem::init(path("project/data").toUtf8().constData()));
    }

    void TearDown() override { Korvane::FileSystem::shutdown(); }

public:
    QString path(const QString &relative) const { return root_.filePath(relative); }
    std::string text(const QString &relative) const { return path(relative).toStdString(); }

    void put(const QString &relative, const QByteArray &bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A link at `at` to `target`, written relative to the link's folder as an archive brings it.
    void link(const QString &at, const QString &target) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(at)).path()));
        const QString relative = QDir(QFileInfo(path(at)).path()).relativeFilePath(path(target));
        ASSERT_EQ(::symlink(relative.toUtf8().constData(), path(at).toUtf8().constData()), 0) << at.toStdString();
    }

    bool rename(const QString &from, const QString &to) const
    {
        return Dir::rename(path(from).toUtf8().constData(), path(to).toUtf8().constData());
    }

protected:
    QTemporaryDir root_;
};

// Each kind of entry a project can put at the new name, and what the refusal calls it.
struct Holder
{
    const char *kind;
    std::function<void(const DirRenameTest &test, const QString &at)> make;
};

// Each kind of entry that can be renamed.
struct Source
{
    const char *name;
    std::function<void(const DirRenameTest &test, const QString &at)> make;
};

std::vector<Holder> holders()
{
    return {
        {"a file", [](const DirRenameTest &t, const QString &at) { t.put(at, "project"); }},
        {"a folder", [](const DirRenameTest &t, const QString &at) { ASSERT_TRUE(QDir().mkpath(t.path(at))); }},
        {"a link", [](const DirRenameTest &t, const QString &at) { t.link(at, "outside/own.txt"); }},
        {"a link", [](const DirRenameTest &t, const QString &at) { t.link(at, "outside/folder"); }},
        // A link to nothing, which the asset browser doesn't list: a rename that fell back
        // to copying would write the entry's bytes where it points.
        {"a link that leads nowhere",
         [](const DirRenameTest &t, const QString &at) { t.link(at, "outside/missing.txt"); }},
        {"a link that leads nowhere",
         [](const DirRenameTest &t, const QString &at) { t.link(at, "outside/missing/inner"); }},
        {"a link that leads nowhere", [](const DirRenameTest &t, const QString &at) { t.link(at, at); }},
        {"an entry that is no file",
         [](const DirRenameTest &t, const QString &at) {
             ASSERT_EQ(::mkfifo(t.path(at).toUtf8().constData(), 0600), 0);
         }},
    };
}

std::vector<Source> sources()
{
    return {
        {"file", [](const DirRenameTest &t, const QString &at) { t.put(at, "asset"); }},
        {"folder", [](const DirRenameTest &t, const QString &at) { t.put(at + "/inner/file.txt", "inner"); }},
        {"link", [](const DirRenameTest &t, const QString &at) { t.link(at, "outside/own.txt"); }},
    };
}

TEST_F(DirRenameTest, Rename_NewNameHeldByAnyEntry_RefusedWithOneWarningNothingChanged)
{
    int count = 0;
    for (const FileSystemKind kind : FileSystemKinds) {
        const ScopedFileSystemKind file_system(kind);
        for (const Source &source : sources()) {
            for (const Holder &holder : holders()) {
                const QString number = QString::number(++count);
                SCOPED_TRACE(std::string(source.name) + " onto " + holder.kind + " #" + number.toStdString() + " "
                             + nameOf(kind));
                const QString from = "project/data/from/" + number;
                const QString to = "project/data/to/" + number;
                source.make(*this, from);
                holder.make(*this, to);
                const QStringList before = testsupport::treeState(root_.path());
                LogCapture log;
                // A folder's new name may be written as a folder: the kernel would follow a link
                // named so.
                EXPECT_FALSE(rename(from, std::string(source.name) == "folder" ? to + "/" : to));
                EXPECT_EQ(testsupport::treeState(root_.path()), before);
                EXPECT_EQ(log.texts(Log::Warning),
                          std::vector<std::string>{"Dir::rename(): cannot rename " + text(from) + " to " + text(to)
                                                   + ": the name is taken by " + holder.kind + "\n"});
            }
        }
    }
}

// On every kind of file system: each takes a way of its own.
TEST_F(DirRenameTest, Rename_FreeName_TheEntryItselfTakesIt)
{
    int count = 0;
    for (const FileSystemKind kind : FileSystemKinds) {
        const ScopedFileSystemKind file_system(kind);
        for (const Source &source : sources()) {
            SCOPED_TRACE(std::string(source.name) + " " + nameOf(kind));
            const QString number = QString::number(++count);
            const QString from = "project/data/from/" + number;
            const QString to = "project/data/to/" + number;
            ASSERT_TRUE(QDir().mkpath(path(to)));
            source.make(*this, from + "/entry");
            struct stat before;
            ASSERT_EQ(::lstat(path(from + "/entry").toUtf8().constData(), &before), 0);
            const QStringList entry = testsupport::treeState(path(from));
            const QStringList outside = testsupport::treeState(path("outside"));
            LogCapture log;
            EXPECT_TRUE(rename(from + "/entry", to + "/entry"));
            EXPECT_TRUE(log.lines().empty());
            struct stat after;
            EXPECT_NE(::lstat(path(from + "/entry").toUtf8().constData(), &after), 0);
            ASSERT_EQ(::lstat(path(to + "/entry").toUtf8().constData(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(testsupport::treeState(path(to)), entry);
            EXPECT_EQ(testsupport::treeState(path("outside")), outside);
        }
    }
}

// Both names are taken themselves: only the folders holding them have to stay in the project.
TEST_F(DirRenameTest, Rename_EitherNamesFolderLinksOut_RefusedNamingTheLink)
{
    link("project/data/into", "outside/folder");
    link("project/data/outof", "outside/folder");
    put("outside/folder/theirs.txt", "theirs");
    put("project/data/from/asset.png", "asset");
    const QStringList before = testsupport::treeState(root_.path());
    const struct
    {
        const char *from;
        const char *to;
        const char *refused;
        const char *link;
    } cases[] = {
        {"project/data/from/asset.png", "project/data/into/asset.png", "project/data/into/asset.png",
         "project/data/into"},
        {"project/data/outof/theirs.txt", "project/data/to/theirs.txt", "project/data/outof/theirs.txt",
         "project/data/outof"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        LogCapture log;
        EXPECT_FALSE(rename(c.from, c.to));
        EXPECT_EQ(log.texts(Log::Warning),
                  std::vector<std::string>{"Dir::rename(): cannot remove " + text(c.refused) + ": its folder "
                                           + text(c.link) + " links out of the project\n"});
    }
    EXPECT_EQ(testsupport::treeState(root_.path()), before);
}

// Where the kernel won't rename (another file system), nothing is copied in its place.
TEST_F(DirRenameTest, Rename_AcrossFileSystems_FailsWithoutACopy)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/dir_rename_XXXXXX"));
    struct stat here;
    struct stat there;
    if (!other.isValid() || ::stat(path("project").toUtf8().constData(), &here) != 0
        || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to rename across";
    put("project/data/from/asset.png", "asset");
    const QByteArray source = path("project/data/from/asset.png").toUtf8();
    const QString target = other.filePath(QStringLiteral("asset.png"));
    const QStringList before = testsupport::treeState(root_.path());
    for (const FileSystemKind kind : FileSystemKinds) {
        SCOPED_TRACE(nameOf(kind));
        const ScopedFileSystemKind file_system(kind);
        LogCapture log;
        EXPECT_FALSE(Dir::rename(source.constData(), target.toUtf8().constData()));
        EXPECT_EQ(log.texts(Log::Warning),
                  std::vector<std::string>{"Dir::rename(): cannot rename " + text("project/data/from/asset.png")
                                           + " to " + target.toStdString() + ": " + std::strerror(EXDEV) + "\n"});
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(testsupport::treeState(root_.path()), before);
    }
}

// An entry its owner can't take out of a read-only folder stays, and without NOREPLACE the new
// name claimed for it is given up again; without hard links too the rename itself refuses.
// Root passes the folder's permission: run as an ordinary user.
TEST_F(DirRenameTest, Rename_OutOfAReadOnlyFolder_FailsAndLeavesBothNamesAsTheyWere)
{
    put("project/data/from/asset.png", "asset");
    ASSERT_TRUE(testsupport::giveToOrdinaryUser(root_.path()));
    ASSERT_EQ(::chmod(path("project/data/from").toUtf8().constData(), 0555), 0);
    const QStringList before = testsupport::treeState(root_.path());
    for (const FileSystemKind kind : FileSystemKinds) {
        SCOPED_TRACE(nameOf(kind));
        const std::string expected = "Dir::rename(): cannot rename " + text("project/data/from/asset.png") + " to "
                                     + text("project/data/to/asset.png") + ": " + std::strerror(EACCES) + "\n";
        EXPECT_TRUE(testsupport::runAsOrdinaryUser([&] {
            const ScopedFileSystemKind file_system(kind);
            LogCapture log;
            return !rename("project/data/from/asset.png", "project/data/to/asset.png")
                   && log.texts(Log::Warning) == std::vector<std::string>{expected};
        }));
        EXPECT_EQ(testsupport::treeState(root_.path()), before);
    }
    ASSERT_EQ(::chmod(path("project/data/from").toUtf8().constData(), 0755), 0);
}

// Without NOREPLACE a file's new name is claimed by a hard link. Where link(2) answers that the
// file system makes none, the file is renamed all the same; any other answer is a refusal that
// leaves both names as they were.
TEST_F(DirRenameTest, Rename_WithoutNoReplace_LinkAnswerDecidesBetweenPlainRenameAndRefusal)
{
    const struct
    {
        int error;
        bool renamed;
    } cases[] = {
        {EPERM, true},   {EOPNOTSUPP, true}, {ENOSYS, true},  {EXDEV, false}, {EACCES, false},
        {EROFS, false},  {ENOSPC, false},    {EDQUOT, false}, {EMLINK, false}, {EIO, false},
    };
    const ScopedRenameWithoutNoReplace no_replace;
    int count = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        const QString number = QString::number(++count);
        const QString from = "project/data/from/" + number + ".png";
        const QString to = "project/data/to/" + number + ".png";
        put(from, "asset");
        const QStringList before = testsupport::treeState(root_.path());
        const ScopedLinkRefused refused(c.error);
        LogCapture log;
        EXPECT_EQ(rename(from, to), c.renamed);
        EXPECT_EQ(QFileInfo(path(to)).isFile(), c.renamed);
        EXPECT_EQ(QFileInfo::exists(path(from)), !c.renamed);
        if (c.renamed) {
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(testsupport::treeState(root_.path()), before);
            EXPECT_EQ(log.texts(Log::Warning),
                      std::vector<std::string>{"Dir::rename(): cannot rename " + text(from) + " to " + text(to) + ": "
                                               + std::strerror(c.error) + "\n"});
        }
    }
}

// On a file system that folds case (exFAT, as a USB disk brings it), the new spelling of an
// entry's own name finds the entry itself: it is the entry's to take, however the file system's
// rename(2) treats the two spellings.
TEST_F(DirRenameTest, Rename_OwnNameButForCaseOnCaseFoldingDisk_TheEntryTakesTheNewSpelling)
{
    int count = 0;
    for (const CaseRename case_rename : {CaseRename::GivesNewSpelling, CaseRename::KeepsOldSpelling}) {
        const ScopedCaseFolding folding(case_rename);
        for (const FileSystemKind kind : FileSystemKinds) {
            const ScopedFileSystemKind file_system(kind);
            for (const Source &source : sources()) {
                const QString folder = "project/data/from/" + QString::number(++count);
                SCOPED_TRACE(std::string(source.name) + " " + nameOf(kind) + " #" + std::to_string(count));
                source.make(*this, folder + "/noise_unused");
                struct stat before;
                ASSERT_EQ(::lstat(path(folder + "/noise_unused").toUtf8().constData(), &before), 0);
                LogCapture log;
                EXPECT_TRUE(rename(folder + "/noise_unused", folder + "/Noise_Unused"));
                EXPECT_TRUE(log.lines().empty());
                EXPECT_EQ(QDir(path(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                       | QDir::NoDotAndDotDot),
                          QStringList{"Noise_Unused"});
                struct stat after;
                ASSERT_EQ(::lstat(path(folder + "/Noise_Unused").toUtf8().constData(), &after), 0);
                EXPECT_EQ(after.st_ino, before.st_ino);
            }
        }
    }
}

// A name that differs only by case from the entry's own yet is held by another entry stays
// refused: a hard link of the entry where case isn't folded is an entry of its own, and so is
// the entry that a folding disk finds by that name beside or elsewhere.
TEST_F(DirRenameTest, Rename_NameHeldButForCaseByAnotherEntry_Refused)
{
    const struct
    {
        const char *scenario;
        bool folding;
        const char *from;
        const char *to;
        const char *other;
        bool hard_link;
    } cases[] = {
        {"a hard link of the entry", false, "project/data/from/1/noise_unused", "project/data/from/1/Noise_Unused",
         "project/data/from/1/Noise_Unused", true},
        {"a hard link of the entry, case folded", true, "project/data/from/2/noise_unused",
         "project/data/from/2/Noise_Unused", "project/data/from/2/Noise_Unused", true},
        {"a hard link elsewhere, case folded", true, "project/data/from/3/noise_unused",
         "project/data/to/3/Noise_Unused", "project/data/to/3/noise_unused", true},
        {"another file, case folded", true, "project/data/from/4/other", "project/data/from/4/Noise_Unused",
         "project/data/from/4/noise_unused", false},
        {"another file elsewhere, case folded", true, "project/data/from/5/noise_unused",
         "project/data/to/5/Noise_Unused", "project/data/to/5/noise_unused", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scenario);
        std::optional<ScopedCaseFolding> folding;
        if (c.folding)
            folding.emplace();
        put(c.from, "asset");
        if (c.hard_link) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path(c.other)).path()));
            ASSERT_EQ(::link(path(c.from).toUtf8().constData(), path(c.other).toUtf8().constData()), 0);
        } else {
            put(c.other, "other");
        }
        for (const FileSystemKind kind : FileSystemKinds) {
            SCOPED_TRACE(nameOf(kind));
            const ScopedFileSystemKind file_system(kind);
            const QStringList before = testsupport::treeState(root_.path());
            LogCapture log;
            EXPECT_FALSE(rename(c.from, c.to));
            EXPECT_EQ(testsupport::treeState(root_.path()), before);
            EXPECT_EQ(log.texts(Log::Warning),
                      std::vector<std::string>{"Dir::rename(): cannot rename " + text(c.from) + " to " + text(c.to)
                                               + ": the name is taken by a file\n"});
        }
    }
}

// Two writers that both find one name free, the second (on a job thread) taking it while the
// first is about to: on every kind of file system the first is refused then, and nothing of
// either is lost. Without the rename that never replaces and hard links, an exclusive claim of
// the name is what keeps the first from replacing the second's entry.
TEST_F(DirRenameTest, Rename_TwoWritersOntoOneFreeName_OneTakesItTheOtherIsRefusedNothingLost)
{
    int count = 0;
    for (const FileSystemKind kind : FileSystemKinds) {
        const ScopedFileSystemKind file_system(kind);
        for (const Source &source : sources()) {
            const QString number = QString::number(++count);
            SCOPED_TRACE(std::string(source.name) + " " + nameOf(kind) + " #" + number.toStdString());
            const QString first = "project/data/from/first" + number;
            const QString second = "project/data/from/second" + number;
            const QString target = "project/data/to/" + number;
            source.make(*this, first);
            put(second, "second");
            const QStringList first_entry = testsupport::treeState(path(first));
            bool second_renamed = false;
            LogCapture log;
            bool first_renamed = false;
            {
                const Korvane::testing::ScopedBeforeTakingName meanwhile([&] {
                    std::thread writer([&] { second_renamed = rename(second, target); });
                    writer.join();
                });
                first_renamed = rename(first, target);
            }
            EXPECT_TRUE(second_renamed);
            EXPECT_FALSE(first_renamed);
            QFile taken(path(target));
            ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
            EXPECT_EQ(taken.readAll(), "second");
            EXPECT_EQ(testsupport::treeState(path(first)), first_entry);
            EXPECT_EQ(log.texts(Log::Warning),
                      std::vector<std::string>{"Dir::rename(): cannot rename " + text(first) + " to " + text(target)
                                               + ": " + std::strerror(EEXIST) + "\n"});
        }
    }
    EXPECT_EQ(QDir(path("project/data/to")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
              count);
}

TEST_F(DirRenameTest, Rename_VirtualPathsStayInTheRootMount)
{
    put("project/data/from/asset.png", "asset");
    EXPECT_TRUE(Dir::rename("from/asset.png", "to/asset.png"));
    EXPECT_TRUE(QFileInfo(path("project/data/to/asset.png")).isFile());
    LogCapture log;
    EXPECT_FALSE(Dir::rename("to/asset.png", "../escaped.png"));
    EXPECT_FALSE(QFileInfo::exists(path("project/escaped.png")));
    EXPECT_EQ(log.texts(Log::Warning).size(), 1u);
}

} // namespace
