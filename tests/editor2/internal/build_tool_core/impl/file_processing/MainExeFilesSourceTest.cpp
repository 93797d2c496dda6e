/*
 * Checks that the main executable stage copies one existing file to the binary prefix plus its
 * bare file name. It fills exeRelativePath only once collect succeeds and reports a single
 * progress step. A missing executable makes the stage fail with one error line and leaves the path
 * empty.
 */
#include <build_tool_core/impl/file_processing/MainExeFilesSource.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <korvane/testing/LogCapture.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MainExeFilesSource, Executable_LandsInTheBinaryFolderAndAnIconChangesNothing)
{
    QTemporaryDir root;
    // The "somewhere/" folder is dropped, and only the file name is joined to "bin/", giving
    // "bin/Demo_x64.exe".
    const QString exe = root.filePath("somewhere/Demo_x64.exe");
    buildtest::writeFile(exe, "exe");
    build::MainExeFilesSource source(exe, QStringLiteral("bin/"));
    EXPECT_TRUE(source.exeRelativePath().isEmpty());
    // The icon path names no file that exists, yet the output below is still the same single pair.
    source.setIconFile(root.filePath("icon.ico"));
    pipelinetest::RecordingListener listener;
    build::PostProcessingHandler queue;
    build::FileList out;

    ASSERT_TRUE(pipelinetest::runOnWorker([&] { return source.collect(&listener, queue, out); }));

    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].source, exe);
    EXPECT_EQ(out[0].relative_dest, "bin/Demo_x64.exe");
    EXPECT_EQ(source.exeRelativePath(), "bin/Demo_x64.exe");
    EXPECT_EQ(listener.descriptions, QStringList{"Preparing main executable file."});
    EXPECT_EQ(listener.reports, QStringList{"1/1"});
}

TEST(MainExeFilesSource, MissingExecutable_OneLineAndNoPath)
{
    QTemporaryDir root;
    build::MainExeFilesSource source(root.filePath("Demo_x64.exe"), QStringLiteral("bin/"));
    pipelinetest::RecordingListener listener;
    build::PostProcessingHandler queue;
    build::FileList out;
    Korvane::testing::LogCapture log;

    // Nothing was written at that path, so collect returns false, out stays empty and the relative
    // path is never set.
    EXPECT_FALSE(pipelinetest::runOnWorker([&] { return source.collect(&listener, queue, out); }));

    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(source.exeRelativePath().isEmpty());
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>{"[Build Tool] Required file doesn't exist (" + root.filePath("Demo_x64.exe").toStdString()
                                       + ").\n"});
}

} // namespace
