/*
 * Tests the dotnet helpers. A prepared process is handed back unstarted and passes shell-like
 * arguments to the tool unchanged, as recorded by FakeDotnet. A missing tool gives a null process
 * and an empty tool path. Output splitting accepts any line ending and drops empty lines.
 */
#include <editor_core/csharp/Dotnet.h>

#include <testsupport/FakeDotnet.h>

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(Dotnet, PrepareForRunning_ConfiguredTool_RunsItWithTheArgumentsAsTheyAre)
{
    testsupport::FakeDotnet tool;
    // Spaces, quotes and shell syntax must reach the tool as single, unchanged arguments, so they
    // prove that no shell or quoting sits in between.
    const QStringList arguments{"publish", "a b.csproj", "$(touch x)", "'; echo", "*"};

    const std::unique_ptr<QProcess> process = cs::dotnet::prepareForRunning(arguments);
    ASSERT_TRUE(process);
    EXPECT_EQ(process->state(), QProcess::NotRunning);
    process->start();
    ASSERT_TRUE(process->waitForFinished(10000));

    EXPECT_EQ(tool.runs(), QList<QStringList>{arguments});
}

TEST(Dotnet, PrepareForRunning_MissingTool_GivesNone)
{
    testsupport::FakeDotnet tool;
    tool.useTool("/nonexistent/dotnet");
    EXPECT_EQ(cs::dotnet::prepareForRunning({"publish"}), nullptr);
    EXPECT_TRUE(cs::dotnet::toolPath().isEmpty());
}

TEST(Dotnet, SplitProcessOutput_AnyLineEnd_GivesTheLines)
{
    EXPECT_EQ(cs::dotnet::splitProcessOutput("a\nb\r\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    // Empty lines are dropped, while spaces inside and at the end of a line are kept.
    EXPECT_EQ(cs::dotnet::splitProcessOutput("\n\nonly  one \n"), QStringList{"only  one "});
    EXPECT_TRUE(cs::dotnet::splitProcessOutput("").isEmpty());
}

} // namespace
