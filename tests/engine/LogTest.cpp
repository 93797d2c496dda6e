/*
 * Tests the engine log and its assertion macros through LogCapture listeners and the log file.
 * Listeners get each line without a prefix, while the file gets level prefixes plus any lines
 * logged before it was opened. Under a ScopedFailingAllocation shortage, lines must be kept, cut
 * short or counted as lost, never thrown. keptLines and textsOf turn the file and a capture into
 * string lists that can be compared. All tests share the log's global state, so keptLines also
 * drains whatever an earlier test left waiting for a file.
 */
#include <korvane/Assert.h>
#include <korvane/KorvaneLog.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

using Korvane::Log;
using Korvane::testing::LogCapture;
using Korvane::testing::ScopedFailingAllocation;
using Korvane::testing::Shortage;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The heap hooks exist only under AddressSanitizer; the death test that needs them skips in any
// other build.
#define KORVANE_ALLOCATION_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace {

// Opens the log at `path` and closes it again: what the log kept for its file while none was
// open, which it then lets go of. The file's lines.
std::vector<std::string> keptLines(const QTemporaryDir &dir, const char *name)
{
    // Log::open takes a C string, so the path is held as UTF-8 bytes that outlive the call.
    const QByteArray path = dir.filePath(QString::fromUtf8(name)).toUtf8();
    // Opening writes out what the log held while no file was open, and closing at once leaves only
    // those lines in this file. The next call then starts with nothing held.
    EXPECT_TRUE(Log::open(path.constData()));
    Log::close();
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::string> lines;
    // Splitting on '\n' leaves an empty piece after the last newline. Empty pieces are dropped and
    // the newline is put back, so each entry equals a line as it was logged.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines.push_back(line.toStdString() + "\n");
    return lines;
}

// The capture's texts in arrival order, without their levels.
std::vector<std::string> textsOf(const LogCapture &capture)
{
    std::vector<std::string> texts;
    for (const LogCapture::Line &line : capture.lines())
        texts.push_back(line.text);
    return texts;
}

int softCheck(int value)
{
    // On a failed condition this logs a SOFT ASSERT error and returns -1: softCheck(-3) gives -1,
    // while softCheck(4) gives 4 and logs nothing.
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

    // Fatal does not end the process here: all four calls return, and four lines arrive.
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
    // Closing first means "before open" is logged with no file, so it can only reach the file by
    // being carried over when the file opens.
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

TEST(Log, MemoryOutBeforeTheFileOpens_LinesKeptInOrderTheRestCountedOnceMemoryAllows)
{
    QTemporaryDir dir;
    // Drains lines held by earlier tests, so the later keptLines call sees only this test's lines.
    keptLines(dir, "earlier.txt");
    LogCapture capture;
    const int count = 300;
    const std::string padding(80, '-');
    {
        // While this object lives, allocations are made to fail, so each warning must find room
        // the log already holds or be counted.
        const ScopedFailingAllocation shortage(0, Shortage::Lasting);
        for (int i = 0; i < count; ++i)
            EXPECT_NO_THROW(Log::warning("line %03d while memory is out %s\n", i, padding.c_str()));
    }
    Log::message("memory is back\n");

    // The listeners got every line; the file the first ones in order, then how many are missing.
    const std::vector<std::string> handed = textsOf(capture);
    // 300 warnings, plus the lost-lines report, plus "memory is back": 302 lines reach the
    // listeners.
    ASSERT_EQ(handed.size(), size_t(count) + 2);
    const std::vector<std::string> kept = keptLines(dir, "later.txt");
    ASSERT_GE(kept.size(), 3u);
    // The file ends with the report and then "memory is back", so the kept.size() - 2 lines before
    // them are the warnings that fit. For example, 12 file lines mean 10 warnings were kept and
    // the report reads 290.
    const size_t first_lost = kept.size() - 2;
    EXPECT_GT(first_lost, 0u);
    EXPECT_LT(first_lost, size_t(count));
    for (size_t i = 0; i < first_lost; ++i)
        EXPECT_EQ(kept[i], "WARNING: " + handed[i]);
    const std::string report = "Log: lines lost here when memory ran out: " + std::to_string(count - first_lost) + "\n";
    EXPECT_EQ(kept[first_lost], "WARNING: " + report);
    EXPECT_EQ(kept.back(), "memory is back\n");
    // The report also reaches listeners, right after the 300 warnings and at Warning level.
    EXPECT_EQ(handed[size_t(count)], report);
    EXPECT_EQ(capture.lines()[size_t(count)].level, Log::Warning);
}

#ifdef KORVANE_ALLOCATION_HOOKS
// Heap blocks taken on the thread that counts them.
thread_local bool countingHeap = false;
// Atomic because the hook may run on any thread. Only blocks taken while countingHeap is set on
// the same thread are added.
std::atomic<int> heapBlocks{0};

// Malloc hook: counts a block only while the calling thread has countingHeap set.
void countHeapBlock(const volatile void *, size_t)
{
    if (countingHeap)
        ++heapBlocks;
}

// Frees don't matter to the count, so the release hook does nothing.
void ignoreRelease(const volatile void *) {}

// In a process of its own: the heap blocks that the first use of the log took to make its
// state, and whether the first line, logged while memory is out, reached the file opened after
// it. Then the process ends, as it has used its log.
[[noreturn]] void useTheLogFirstWhileMemoryIsOut()
{
    bool kept = false;
    {
        QTemporaryDir dir;
        // The hooks go in before the log's first use in this process, so every block taken to
        // build its state is seen.
        __sanitizer_install_malloc_and_free_hooks(countHeapBlock, ignoreRelease);
        countingHeap = true;
        // This is the first use of the log here. It must report no open file, which kept checks
        // below.
        const bool opened = Log::isOpened();
        countingHeap = false;
        {
            // The line finds no room, and goes to the room the state holds from the start.
            const ScopedFailingAllocation shortage(0, Shortage::Lasting);
            // Logged while allocations fail; the line is expected to be written to the file opened
            // afterwards.
            Log::error("Image::load(): can't read \"a.png\" file: out of memory\n");
        }
        kept = !opened && keptLines(dir, "first.txt") == std::vector<std::string>{
                                                            "ERROR: Image::load(): can't read \"a.png\" file: out of memory\n"};
    }
    // Printed to stderr because EXPECT_EXIT matches its regex against the child's stderr.
    std::fprintf(stderr, "heap blocks: %d, kept: %d\n", heapBlocks.load(), int(kept));
    // _Exit ends the child without running atexit handlers or static destructors.
    std::_Exit(0);
}
#endif

TEST(LogDeathTest, FirstUse_StateTakesNothingFromTheHeap_FirstLineWhileMemoryIsOutKept)
{
#ifndef KORVANE_ALLOCATION_HOOKS
    GTEST_SKIP() << "the heap is counted through the address sanitizer's allocation hooks, which this build lacks";
#else
    // A process of its own: this one has long made the log's state.
    EXPECT_EXIT(useTheLogFirstWhileMemoryIsOut(), ::testing::ExitedWithCode(0), "heap blocks: 0, kept: 1");
#endif
}

TEST(Log, LongLineWithoutMemory_CutShortAfterAWholeCharacter)
{
    // Two-byte characters after no byte or after one: the cut falls inside one or between two.
    for (const std::string lead : {"", "a"}) {
        // A lead of zero or one byte before 2000 two-byte characters shifts the character
        // boundaries, so a cut at a fixed byte count lands inside a character in one case and
        // between two in the other.
        std::string text = lead;
        for (int i = 0; i < 2000; ++i)
            text += "\xc3\xa9";
        text += "\n";
        LogCapture capture;
        {
            const ScopedFailingAllocation shortage(0, Shortage::Lasting);
            // Without memory the line is expected to come as its start plus "...\n".
            Log::message("%s", text.c_str());
        }
        Log::message("%s", text.c_str());
        const std::vector<std::string> lines = capture.texts(Log::Message);
        ASSERT_EQ(lines.size(), 2u);
        const std::string &cut = lines[0];
        ASSERT_GT(cut.size(), 4u);
        EXPECT_EQ(cut.substr(cut.size() - 4), "...\n");
        const std::string kept = cut.substr(0, cut.size() - 4);
        EXPECT_LT(kept.size(), text.size());
        EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << "the line's start";
        // QString::fromUtf8 replaces malformed sequences, so the round trip matches only if no
        // character was split.
        EXPECT_EQ(QString::fromUtf8(kept.c_str()).toStdString(), kept) << "whole characters";
        EXPECT_EQ(lines[1], text) << "with memory a long line comes whole";
    }
}

TEST(Log, Listeners_OneRunsOutOfMemoryOneRemovesItself_TheOthersGetEveryLine)
{
    LogCapture before;
    bool out_of_memory = true;
    // Throws bad_alloc while out_of_memory is set. The log must not let it escape, and it reports
    // the line this listener missed.
    const int failing = Log::addListener([&out_of_memory](Log::Level, const char *) {
        if (out_of_memory)
            throw std::bad_alloc();
    });
    int once = 0;
    int once_calls = 0;
    // Removing itself from inside its own call must take effect: once_calls stays 1 over two
    // lines.
    once = Log::addListener([&once, &once_calls](Log::Level, const char *) {
        ++once_calls;
        Log::removeListener(once);
    });
    LogCapture after;
    EXPECT_NO_THROW(Log::error("first\n"));
    out_of_memory = false;
    Log::error("second\n");
    Log::removeListener(failing);

    EXPECT_EQ(once_calls, 1);
    // Captures added before and after the failing listener get the same three lines, with the
    // lost-line report sent ahead of "second".
    const std::vector<std::string> expected = {"first\n", "Log: lines lost here when memory ran out: 1\n", "second\n"};
    EXPECT_EQ(textsOf(before), expected);
    EXPECT_EQ(textsOf(after), expected);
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
    // EXPECT_DEATH reads its pattern as a regex, so the plus and the parenthesis are escaped.
    EXPECT_DEATH(KORVANE_ASSERT(1 + 1 == 3), "ASSERTION FAILED: 1 \\+ 1 == 3 \\(");
    EXPECT_DEATH(KORVANE_ASSERT_MSG(false, "broken invariant"), "ASSERTION FAILED: broken invariant");
}

TEST(Assert, ShortSourcePath_StripsUpToSourceFolder)
{
    // The result starts after the last "source/" component; a path without one comes back
    // unchanged.
    EXPECT_STREQ(Korvane::detail::shortSourcePath("/x/source/engine/a.h"), "engine/a.h");
    EXPECT_STREQ(Korvane::detail::shortSourcePath("source/engine/source/b.h"), "b.h");
    EXPECT_STREQ(Korvane::detail::shortSourcePath("tests/a.cpp"), "tests/a.cpp");
}
