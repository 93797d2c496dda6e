/*
 * Tests OutputDirRemover, the stage that creates or empties a build output folder and leaves the
 * build folder mark in it. The fixture lays out project, editor, home and builds folders under one
 * temporary folder, points HOME at its own home folder for the test's lifetime and makes a
 * BuildFolderGuard from an EngineInfo naming those folders. run() executes the stage on a worker
 * with a fresh PostProcessingHandler and then runs that queue. Results are checked against the
 * folder contents, the logged errors, tree snapshots and the listener's reports.
 */
#include <build_tool_core/impl/pre_processing/OutputDirRemover.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/BuildFolderMark.h>
#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <korvane/testing/LogCapture.h>

#include <testsupport/OrdinaryUser.h>
#include <testsupport/TreeState.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using build::BuildFolderContent;
using build::BuildFolderGuard;
using build::BuildFolderMarkName;
using build::EngineInfo;
using build::OutputDirRemover;
using Korvane::Log;
using Korvane::testing::LogCapture;
using pipelinetest::RecordingListener;

// A project with its data folder, the editor's folders and a home folder, all in one temporary
// folder, and the guard made from them.
class OutputDirRemoverTest : public ::testing::Test
{
protected:
    // HOME is saved before it is replaced and put back in the destructor, so the home folder the
    // guard protects is the temporary one.
    OutputDirRemoverTest()
        : old_home_(qgetenv("HOME"))
    {
        for (const char *folder : {"project/data", "editor/bin", "editor/cache", "home", "builds"})
            EXPECT_TRUE(QDir().mkpath(path(folder)));
        qputenv("HOME", path("home").toUtf8());
    }
    ~OutputDirRemoverTest() override { qputenv("HOME", old_home_); }

    QString path(const char *relative) const { return root_.filePath(QLatin1String(relative)); }
    // What an earlier build left in the folder: its mark and a file.
    void earlierBuild(const char *folder, const char *file = "bin/old.so") const
    {
        // The mark written here holds "old mark", so a test can tell whether the stage wrote a
        // fresh one.
        buildtest::writeFile(path(folder) + QLatin1Char('/') + BuildFolderMarkName, "old mark");
        buildtest::writeFile(path(folder) + QLatin1Char('/') + QLatin1String(file), "old");
    }
    // The folder holds the mark and nothing else.
    bool onlyMarked(const char *folder) const
    {
        // Hidden and system entries are listed as well, so a leftover dot-file makes this false;
        // the mark must also be a file, not a folder with that name.
        return QDir(path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) ==
                   QStringList{BuildFolderMarkName} &&
               QFileInfo(path(folder) + QLatin1Char('/') + BuildFolderMarkName).isFile();
    }

    BuildFolderGuard guard() const
    {
        const EngineInfo engine(build::core_enums::Binary::Development, build::core_enums::Precision::Double,
                                EngineInfo::EditorSystem, path("editor/bin/"), path("project/data/"),
                                path("editor/cache/"), path("editor/cache/korvane.cache"),
                                path("editor/cache/editor.cache"));
        // The guard is built from the engine's folders, so the editor, project and data paths
        // above are the folders it knows about.
        return BuildFolderGuard(engine, nullptr);
    }

    bool run(OutputDirRemover &remover)
    {
        return pipelinetest::runOnWorker([&] {
            build::PostProcessingHandler queue;
            const bool result = remover.execute(&listener_, queue);
            // The queue is run after execute so that any post-processing the stage queued has
            // happened before the test inspects the folder.
            queue.run();
            return result;
        });
    }

    // The one line the stage logs, a translated text with the folder.
    std::vector<std::string> errorLine(const char *text, const char *folder) const
    {
        // %1 gets the folder exactly as it was passed to the remover, trailing slash included, and
        // a newline is appended to match the captured log line.
        return {QString::fromLatin1(text).arg(path(folder)).toStdString() + "\n"};
    }

    QTemporaryDir root_;
    QByteArray old_home_;
    RecordingListener listener_;
};

TEST_F(OutputDirRemoverTest, MissingFolder_IsCreatedWithItsParents)
{
    OutputDirRemover remover(path("builds/a/Forest/"), guard());

    ASSERT_TRUE(run(remover));

    EXPECT_TRUE(onlyMarked("builds/a/Forest"));
    // One description and a single "1/1" report, even though the parents "builds/a" had to be
    // created as well.
    EXPECT_EQ(listener_.descriptions, QStringList{"Removing build output directory."});
    EXPECT_EQ(listener_.reports, QStringList{"1/1"});
}

TEST_F(OutputDirRemoverTest, EmptyOrEarlierBuild_IsEmptiedAndMarked)
{
    ASSERT_TRUE(QDir().mkpath(path("builds/Empty")));
    earlierBuild("builds/Forest");
    buildtest::writeFile(path("builds/Forest/data/data.pkq"), "old");
    buildtest::writeFile(path("builds/Forest/.hidden"), "old");
    for (const char *folder : {"builds/Empty", "builds/Forest"}) {
        OutputDirRemover remover(path(folder), guard());

        ASSERT_TRUE(run(remover)) << folder;

        EXPECT_TRUE(onlyMarked(folder)) << folder;
        // After clearing, a folder holding only the mark counts as having no content (Nothing).
        EXPECT_EQ(build::inspectBuildFolder(path(folder)), BuildFolderContent::Nothing);
    }
}

// Nobody could be asked whether files that no build made may go: the build is refused before
// anything is touched, whatever the files are.
TEST_F(OutputDirRemoverTest, ForeignFiles_RefusedWithTheLineAndLeftAsTheyWere)
{
    // This mark lives outside the build folder so that the "linked mark" case can point a link at
    // it.
    buildtest::writeFile(path("elsewhere/") + BuildFolderMarkName, "a mark of another folder");
    const struct
    {
        const char *name;
        std::function<void(const QString &)> fill;
    } cases[] = {
        {"a file", [](const QString &folder) { buildtest::writeFile(folder + "/thesis.txt", "thesis"); }},
        {"only hidden entries",
         [](const QString &folder) {
             buildtest::writeFile(folder + "/.git/HEAD", "ref");
             buildtest::writeFile(folder + "/.config", "x");
         }},
        {"a linked mark",
         [this](const QString &folder) {
             buildtest::writeFile(folder + "/photo.png", "png");
             ASSERT_TRUE(QFile::link(path("elsewhere/") + BuildFolderMarkName, folder + '/' + BuildFolderMarkName));
         }},
        {"a folder named like the mark",
         [](const QString &folder) { buildtest::writeFile(folder + '/' + BuildFolderMarkName + "/a.txt", "a"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first time round the folder does not exist yet; later rounds wipe what the previous
        // case left, so every case starts from an empty folder.
        ASSERT_TRUE(QDir(path("builds/Forest")).removeRecursively());
        c.fill(path("builds/Forest"));
        // The snapshot covers the whole temporary root, so nothing anywhere may change because of
        // the refusal.
        const QStringList before = testsupport::treeState(root_.path());
        LogCapture log;
        OutputDirRemover remover(path("builds/Forest/"), guard());

        EXPECT_FALSE(run(remover));

        EXPECT_EQ(log.texts(Log::Error),
                  errorLine("[Build Tool] Refused to clear output directory (%1): it holds files that no build made, "
                            "and nobody confirmed that they may be deleted.",
                            "builds/Forest/"));
        EXPECT_EQ(testsupport::treeState(root_.path()), before);
        EXPECT_TRUE(listener_.reports.isEmpty());
    }
}

TEST_F(OutputDirRemoverTest, FileInTheWay_CannotCreate)
{
    buildtest::writeFile(path("builds/Forest"), "a file");
    LogCapture log;
    OutputDirRemover remover(path("builds/Forest"), guard());

    EXPECT_FALSE(run(remover));

    EXPECT_EQ(log.texts(Log::Error), errorLine("[Build Tool] Can't create output directory (%1).", "builds/Forest"));
    EXPECT_TRUE(listener_.reports.isEmpty());
}

TEST_F(OutputDirRemoverTest, RemovalThatLeavesFiles_CannotClearAndKeepsWhatIsLeft)
{
    earlierBuild("builds/Forest", "locked.so");
    LogCapture log;
    OutputDirRemover remover(path("builds/Forest/"), guard());
    // The removal is replaced by one that deletes nothing and reports failure, so locked.so and
    // the old mark stay behind.
    remover.setFolderRemoval([](QDir &) { return false; });

    EXPECT_FALSE(run(remover));

    EXPECT_EQ(log.texts(Log::Error), errorLine("[Build Tool] Can't clear output directory (%1).", "builds/Forest/"));
    EXPECT_TRUE(QFile::exists(path("builds/Forest/locked.so")));
}

TEST_F(OutputDirRemoverTest, RemovalThatLeavesOnlyHiddenFiles_GoesOnAndMarks)
{
    earlierBuild("builds/Forest", ".hidden");
    OutputDirRemover remover(path("builds/Forest/"), guard());
    // The same failing removal, but only the mark and a hidden file are left: the stage still
    // succeeds, and the mark is rewritten, since its contents are no longer "old mark".
    remover.setFolderRemoval([](QDir &) { return false; });

    EXPECT_TRUE(run(remover));

    QFile mark(path("builds/Forest/") + BuildFolderMarkName);
    ASSERT_TRUE(mark.open(QIODevice::ReadOnly));
    EXPECT_NE(mark.readAll(), "old mark");
}

// An earlier build holding links to the user's files, one in a folder that can't be written:
// the links go as links, what they point at keeps its bytes and its mode, and the build that
// can't empty its folder stops. Permissions matter here, so it runs as an ordinary user too.
TEST_F(OutputDirRemoverTest, LinksInAnEarlierBuild_LeaveWhatTheyPointAtAsItWas)
{
    buildtest::writeFile(path("elsewhere/notes.txt"), "the user's");
    buildtest::writeFile(path("elsewhere/locked/readonly.txt"), "read only");
    // The target inside "locked" is made read-only so the test can check that its mode survives
    // along with its bytes.
    ASSERT_TRUE(QFile::setPermissions(path("elsewhere/locked/readonly.txt"), QFile::ReadOwner | QFile::ReadGroup));
    earlierBuild("builds/Forest");
    ASSERT_TRUE(QFile::link(path("elsewhere/notes.txt"), path("builds/Forest/notes.txt")));
    ASSERT_TRUE(QFile::link(path("elsewhere/locked"), path("builds/Forest/locked")));
    ASSERT_TRUE(QDir().mkpath(path("builds/Forest/bin/sealed")));
    ASSERT_TRUE(QFile::link(path("elsewhere/locked/readonly.txt"), path("builds/Forest/bin/sealed/readonly.txt")));
    // With bin/sealed reduced to read and execute for the owner, an ordinary user cannot delete
    // the link inside it, which is what makes the clearing fail.
    ASSERT_TRUE(QFile::setPermissions(path("builds/Forest/bin/sealed"), QFile::ReadOwner | QFile::ExeOwner));
    ASSERT_TRUE(testsupport::giveToOrdinaryUser(root_.path()));
    // Snapshot of the link targets; they must be byte-for-byte and mode-for-mode the same
    // afterwards.
    const QStringList outside = testsupport::treeState(path("elsewhere"));

    // On this thread: a child process has no workers.
    const bool cleared = testsupport::runAsOrdinaryUser([&] {
        OutputDirRemover remover(path("builds/Forest/"), guard());
        build::PostProcessingHandler queue;
        return remover.execute(&listener_, queue);
    });

    EXPECT_FALSE(cleared);
    EXPECT_EQ(testsupport::treeState(path("elsewhere")), outside);
    // The top-level links are gone, while the link in the sealed folder is still a link; neither
    // it nor the target it points at was replaced.
    EXPECT_FALSE(QFileInfo::exists(path("builds/Forest/notes.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("builds/Forest/locked")));
    EXPECT_TRUE(QFileInfo(path("builds/Forest/bin/sealed/readonly.txt")).isSymLink());
    // Write permission is given back so that the temporary folder can be removed when the test
    // ends.
    ASSERT_TRUE(QFile::setPermissions(path("builds/Forest/bin/sealed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A folder that survives the removal in the mark's place leaves no room for the mark.
TEST_F(OutputDirRemoverTest, NoRoomForTheMark_CannotMark)
{
    earlierBuild("builds/Forest");
    LogCapture log;
    OutputDirRemover remover(path("builds/Forest/"), guard());
    // The removal really empties the folder, then puts a folder holding a sub-folder where the
    // mark goes and reports failure. Writing the mark then fails.
    remover.setFolderRemoval([](QDir &folder) {
        EXPECT_TRUE(folder.removeRecursively() && folder.mkpath(BuildFolderMarkName + "/locked"));
        return false;
    });

    EXPECT_FALSE(run(remover));

    EXPECT_EQ(log.texts(Log::Error), errorLine("[Build Tool] Can't mark output directory (%1).", "builds/Forest/"));
    EXPECT_TRUE(listener_.reports.isEmpty());
}

TEST_F(OutputDirRemoverTest, GuardedFolders_AreRefusedAndLeftUntouched)
{
    // "." is the temporary root itself, which holds both the project and home. keep.txt is
    // rewritten every round so each folder is tested against the same tree.
    for (const char *folder : {"project", "project/data", "home", "."}) {
        buildtest::writeFile(path("project/data/keep.txt"), "keep");
        LogCapture log;
        OutputDirRemover remover(path(folder), guard());

        EXPECT_FALSE(run(remover)) << folder;

        const std::vector<std::string> errors = log.texts(Log::Error);
        ASSERT_EQ(errors.size(), 1u) << folder;
        const std::string refused =
            QStringLiteral("[Build Tool] Refused to clear output directory (%1): ").arg(path(folder)).toStdString();
        // rfind at position 0 is a prefix check: only the text up to the colon is compared, the
        // reason that follows is not.
        EXPECT_EQ(errors[0].rfind(refused, 0), 0u) << errors[0];
        EXPECT_TRUE(QFile::exists(path("project/data/keep.txt"))) << folder;
        EXPECT_TRUE(QDir(path("home")).exists()) << folder;
    }
}

} // namespace
