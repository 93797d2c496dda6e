#include <build_tool_core/impl/pre_processing/OutputDirRemover.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using build::BuildFolderGuard;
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
    OutputDirRemoverTest()
        : old_home_(qgetenv("HOME"))
    {
        for (const char *folder : {"project/data", "editor/bin", "editor/cache", "home", "builds"})
            EXPECT_TRUE(QDir().mkpath(path(folder)));
        qputenv("HOME", path("home").toUtf8());
    }
    ~OutputDirRemoverTest() override { qputenv("HOME", old_home_); }

    QString path(const char *relative) const { return root_.filePath(QLatin1String(relative)); }

    BuildFolderGuard guard() const
    {
        const EngineInfo engine(build::core_enums::Binary::Development, build::core_enums::Precision::Double,
                                EngineInfo::EditorSystem, path("editor/bin/"), path("project/data/"),
                                path("editor/cache/"), path("editor/cache/korvane.cache"),
                                path("editor/cache/editor.cache"));
        return BuildFolderGuard(engine, nullptr);
    }

    bool run(OutputDirRemover &remover)
    {
        return pipelinetest::runOnWorker([&] {
            build::PostProcessingHandler queue;
            const bool result = remover.execute(&listener_, queue);
            queue.run();
            return result;
        });
    }

    // The one line the stage logs, a translated text with the folder.
    std::vector<std::string> errorLine(const char *text, const char *folder) const
    {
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

    EXPECT_TRUE(QDir(path("builds/a/Forest")).exists());
    EXPECT_EQ(listener_.descriptions, QStringList{"Removing build output directory."});
    EXPECT_EQ(listener_.reports, QStringList{"1/1"});
}

TEST_F(OutputDirRemoverTest, FolderWithContent_IsEmptied)
{
    buildtest::writeFile(path("builds/Forest/bin/old.so"), "old");
    buildtest::writeFile(path("builds/Forest/data/data.pkq"), "old");
    OutputDirRemover remover(path("builds/Forest/"), guard());

    ASSERT_TRUE(run(remover));

    EXPECT_TRUE(QDir(path("builds/Forest")).exists());
    EXPECT_TRUE(QDir(path("builds/Forest")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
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
    buildtest::writeFile(path("builds/Forest/locked.so"), "locked");
    LogCapture log;
    OutputDirRemover remover(path("builds/Forest/"), guard());
    remover.setFolderRemoval([](QDir &) { return false; });

    EXPECT_FALSE(run(remover));

    EXPECT_EQ(log.texts(Log::Error), errorLine("[Build Tool] Can't clear output directory (%1).", "builds/Forest/"));
    EXPECT_TRUE(QFile::exists(path("builds/Forest/locked.so")));
}

TEST_F(OutputDirRemoverTest, RemovalThatLeavesOnlyHiddenFiles_GoesOn)
{
    buildtest::writeFile(path("builds/Forest/.hidden"), "kept");
    OutputDirRemover remover(path("builds/Forest/"), guard());
    remover.setFolderRemoval([](QDir &) { return false; });

    EXPECT_TRUE(run(remover));
}

TEST_F(OutputDirRemoverTest, GuardedFolders_AreRefusedAndLeftUntouched)
{
    for (const char *folder : {"project", "project/data", "home", "."}) {
        buildtest::writeFile(path("project/data/keep.txt"), "keep");
        LogCapture log;
        OutputDirRemover remover(path(folder), guard());

        EXPECT_FALSE(run(remover)) << folder;

        const std::vector<std::string> errors = log.texts(Log::Error);
        ASSERT_EQ(errors.size(), 1u) << folder;
        const std::string refused =
            QStringLiteral("[Build Tool] Refused to clear output directory (%1): ").arg(path(folder)).toStdString();
        EXPECT_EQ(errors[0].rfind(refused, 0), 0u) << errors[0];
        EXPECT_TRUE(QFile::exists(path("project/data/keep.txt"))) << folder;
        EXPECT_TRUE(QDir(path("home")).exists()) << folder;
    }
}

} // namespace
