#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Korvane::Log;
using Korvane::testing::LogCapture;

namespace {

int softCheck(int value)
{
    SOFT_ASSERT_RETURN(value > 0, -1);
    return value;
}

} // namespace

TEST(Log, Levels_ReachListenersWithoutPrefix)
{
    LogCapture capture;
    Log::message("one %d\n", 1);
    Log::warning("two %s\n", "x");
    Log::error("three\n");
    Log::fatal("four\n");

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, Log::Message);
    EXPECT_EQ(lines[0].text, "one 1\n");
    EXPECT_EQ(lines[1].level, Log::Warning);
    EXPECT_EQ(lines[1].text, "two x\n");
    EXPECT_EQ(lines[3].level, Log::Fatal);
}

TEST(Log, File_KeepsEarlierLinesAndPrefixesLevels)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("editor_log.txt")).toUtf8();
    Log::close();
    Log::message("before open\n");
    ASSERT_TRUE(Log::open(path.constData()));
    Log::warning("careful\n");
    Log::error("broken\n");
    Log::fatal("fatal but alive\n");
    Log::close();

    QFile file(QString::fromUtf8(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("before open\n"));
    EXPECT_TRUE(text.contains("WARNING: careful\n"));
    EXPECT_TRUE(text.contains("ERROR: broken\n"));
    EXPECT_TRUE(text.contains("FATAL: fatal but alive\n"));
    EXPECT_LT(text.indexOf("before open"), text.indexOf("careful"));
}

TEST(Assert, Soft_LogsExpressionAndShortPathThenReturns)
{
    LogCapture capture;
    EXPECT_EQ(softCheck(-3), -1);
    const auto errors = capture.texts(Log::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("SOFT ASSERT: value > 0 (", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("LogTest.cpp:"), std::string::npos);
    EXPECT_EQ(softCheck(4), 4);
}

TEST(AssertDeathTest, Hard_AbortsWithMessage)
{
    EXPECT_DEATH(KORVANE_ASSERT(1 + 1 == 3), "ASSERTION FAILED: 1 \\+ 1 == 3 \\(");
    EXPECT_DEATH(KORVANE_ASSERT_MSG(false, "broken invariant"), "ASSERTION FAILED: broken invariant");
}

TEST(Assert, ShortSourcePath_StripsUpToSourceFolder)
{
    EXPECT_STREQ(Korvane::detail::shortSourcePath("/x/source/engine/a.h"), "engine/a.h");
    EXPECT_STREQ(Korvane::detail::shortSourcePath("source/engine/source/b.h"), "b.h");
    EXPECT_STREQ(Korvane::detail::shortSourcePath("tests/a.cpp"), "tests/a.cpp");
}
