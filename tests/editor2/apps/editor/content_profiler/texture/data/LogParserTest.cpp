/*
 * Tests the texture profiler's log parser, which turns engine console lines into rows of a
 * TexturesList backed by the project fixture's asset manager. Lines reach it either through
 * parseLine, which checks one line with no header state, or through onConsoleOutput, which reads
 * entries only after a header line and only at LEVEL_MESSAGE from the parser's own thread. An
 * entry is an indented path followed by either "not loaded" or RAM and VRAM sizes with a format
 * and a resolution, and parseSize turns size text into bytes with 1024-based units. The members
 * are declared in dependency order: the list needs the fixture's asset manager and the parser
 * takes the list's address.
 */
#include <content_profiler/texture/data/LogParser.h>
#include <content_profiler/texture/data/TexturesList.h>

#include <korvane/KorvaneString.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QFile>

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using Korvane::Console;
using tprof::LogParser;
using tprof::TextureItem;
using tprof::TexturesList;

namespace {

// The header counts only at LEVEL_MESSAGE; the same text as a warning leaves the parser idle.
const char *const Header = "---- Streaming textures ----";
// A loaded entry: two-space indent, path, colon, both sizes, then format and width x height in
// parentheses; 1.5MB reads as 1.5 * 1048576 = 1572864 bytes.
const char *const LoadedWood = "  textures/wood_alb.png: RAM:1.5MB VRAM:2MB (BC7 1024x512)";

class LogParserTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fixture_.isValid()); }

    // Goes through onConsoleOutput, as the console would, so the header rule applies; readLine
    // keeps each line ending, which the parser has to accept.
    void feedFile(const QString &name)
    {
        QFile file(testsupport::dataPath("console/" + name));
        // ASSERT_TRUE returns only from this helper, so a missing data file leaves the list empty
        // while the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        while (!file.atEnd())
            parser_.onConsoleOutput(file.readLine().constData(), Console::LEVEL_MESSAGE);
    }

    testsupport::ProjectFixture fixture_{QStringLiteral("Showcase")};
    TexturesList list_{fixture_.assetManager()};
    LogParser parser_{&list_};
};

TEST_F(LogParserTest, EntryLines)
{
    struct Case
    {
        const char *line;
        bool entry;
    };
    // The cases show the indent is required, extra spaces and a trailing CR LF are accepted, a
    // resolution without a height is rejected, and "loaded" is not a status the parser knows.
    const Case cases[] = {
        {"  textures/wood_alb.png: not loaded", true},
        {LoadedWood, true},
        {"textures/wood_alb.png: not loaded", false},
        {"  textures/wood_alb.png:  RAM:1KB VRAM:1KB (RGBA8 2x2) \r\n", true},
        {"  textures/wood_alb.png: RAM:1KB VRAM:1KB (RGBA8 2x)", false},
        {"  textures/wood_alb.png: loaded", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parser_.parseLine(c.line), c.entry) << c.line;

    // Each accepted line appends one row in input order, so row 0 is the not-loaded entry and row
    // 1 is LoadedWood.
    ASSERT_EQ(list_.count(), 3);
    EXPECT_FALSE(list_.at(0).isLoaded());
    const TextureItem &wood = list_.at(1);
    EXPECT_EQ(wood.path, "textures/wood_alb.png");
    EXPECT_EQ(wood.format, "BC7");
    EXPECT_EQ(wood.texture_width, 1024);
    EXPECT_EQ(wood.texture_height, 512);
    // 1.5MB is 1.5 * 1024 * 1024 and 2MB is 2 * 1048576 = 2097152.
    EXPECT_EQ(wood.ram_usage, 1572864u);
    EXPECT_EQ(wood.vram_usage, 2097152u);
}

// In "  a: b.dds: not loaded" the path runs up to the last ": " whose tail still matches, so the
// path is "a: b.dds".
TEST_F(LogParserTest, PathReachesTheLastSeparatorThatLetsTheLineMatch)
{
    // The printed path names no file, so the list drops it; the match is what counts here.
    EXPECT_TRUE(parser_.parseLine("  a: b.dds: not loaded"));
    // An empty file whose name contains ": " makes the row stay as a plain file, and its stored
    // path shows the whole name was taken.
    const QString plain = fixture_.dataPath() + "odd: name.png";
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(parser_.parseLine(("  " + plain + ": not loaded").toLatin1().constData()));
    ASSERT_EQ(list_.count(), 1);
    EXPECT_EQ(list_.at(0).path, plain);
}

TEST_F(LogParserTest, NonAsciiPathsAreReadAsUtf8)
{
    // The engine prints stored paths, which are UTF-8; read as Latin-1 they named no file.
    const QString name = fixture_.dataPath() + QStringLiteral("\u0434\u0435\u0440\u0435\u0432\u043e_\u6728.png");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Encoded with toUtf8 as the engine's output is; 2KB is 2 * 1024 = 2048 bytes.
    EXPECT_TRUE(parser_.parseLine(("  " + name + ": RAM:1KB VRAM:2KB (RGBA8 16x16)").toUtf8().constData()));
    ASSERT_EQ(list_.count(), 1);
    EXPECT_EQ(list_.at(0).path, name);
    EXPECT_EQ(list_.at(0).vram_usage, 2048u);
}

TEST_F(LogParserTest, Sizes)
{
    struct Case
    {
        const char *text;
        uint64_t bytes;
    };
    // Units multiply by powers of 1024, so 3TB is 3 * 2^40; 1.2345KB is 1264.1 and gives 1264.
    // Text with no number, no unit or two decimal points gives 0, and a value past the uint64_t
    // range saturates at its maximum.
    const Case cases[] = {
        {"512B", 512},
        {"1.5KB", 1536},
        {"0.5MB", 524288},
        {"2GB", 2147483648u},
        {"1.2345KB", 1264},
        {"1KMB", 1024},
        {"3TB", 3298534883328u},
        {"1BB", 1},
        {"B", 0},
        {"1.2.3KB", 0},
        {"KB", 0},
        {"1.5", 0},
        {"99999999999999999999TB", std::numeric_limits<uint64_t>::max()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parser_.parseSize(QString::fromLatin1(c.text)), c.bytes) << c.text;

    for (uint64_t bytes : {uint64_t(1), uint64_t(1023), uint64_t(1264), uint64_t(777777), uint64_t(5) << 40,
                           uint64_t(123456789012)}) {
        const Korvane::StringStack<256> text = Korvane::String::memory(bytes);
        const double parsed = double(parser_.parseSize(QString::fromLatin1(text.get())));
        EXPECT_NEAR(parsed, double(bytes), double(bytes) * 0.005) << text.get();
    }
}

TEST_F(LogParserTest, ReadsOnlyAfterTheHeaderAndOnlyPlainOutputOfItsThread)
{
    // The entry comes before any header, then "-- streaming list --" lacks the word and the header
    // arrives as a warning, so none of these enables reading.
    parser_.onConsoleOutput(LoadedWood, Console::LEVEL_MESSAGE);
    parser_.onConsoleOutput("-- streaming list --", Console::LEVEL_MESSAGE);
    parser_.onConsoleOutput(Header, Console::LEVEL_WARNING);
    parser_.onConsoleOutput(LoadedWood, Console::LEVEL_MESSAGE);
    // A null text and an empty text have to be ignored without crashing.
    parser_.onConsoleOutput(nullptr, Console::LEVEL_MESSAGE);
    parser_.onConsoleOutput("", Console::LEVEL_MESSAGE);
    EXPECT_EQ(list_.count(), 0);

    parser_.onConsoleOutput(Header, Console::LEVEL_MESSAGE);
    EXPECT_EQ(list_.count(), 0);
    // After a valid header, an error-level entry and an entry from another thread are both
    // dropped.
    parser_.onConsoleOutput(LoadedWood, Console::LEVEL_ERROR);
    // join makes the other thread's call finish before the count is checked.
    std::thread([this] { parser_.onConsoleOutput(LoadedWood, Console::LEVEL_MESSAGE); }).join();
    EXPECT_EQ(list_.count(), 0);
    parser_.onConsoleOutput(LoadedWood, Console::LEVEL_MESSAGE);
    EXPECT_EQ(list_.count(), 1);
}

TEST_F(LogParserTest, OutputWithoutHeaderGivesNothing)
{
    feedFile("streaming_no_header.txt");
    EXPECT_EQ(list_.count(), 0);
}

TEST_F(LogParserTest, BrokenEngineOutputCountsAsZeroAndIsReported)
{
    Korvane::testing::LogCapture log;
    // The data file holds entries with sizes or a resolution the parser cannot read; those values
    // come out as 0 while the rest of the row is kept.
    feedFile("streaming_textures.txt");
    QStringList paths;
    for (int i = 0; i < list_.count(); ++i)
        paths << list_.at(i).path;
    ASSERT_EQ(paths, QStringList({"textures/wood_alb.png", "textures/rock_alb.png", "core/textures/white.png",
                                  "textures/wood_n.png", "textures/rock_alb_old.png"}));

    const TextureItem &junk_ram = list_.at(2);
    EXPECT_EQ(junk_ram.ram_usage, 0u);
    EXPECT_EQ(junk_ram.vram_usage, 4096u);
    EXPECT_TRUE(junk_ram.is_core);
    const TextureItem &junk_sizes = list_.at(3);
    EXPECT_EQ(junk_sizes.ram_usage, 0u);
    EXPECT_EQ(junk_sizes.vram_usage, 1024u);
    const TextureItem &wide = list_.at(4);
    EXPECT_EQ(wide.texture_width, 0);
    EXPECT_EQ(wide.texture_height, 2);

    // Each is loaded by its video memory, but breaks what a loaded texture has: reported, not fatal.
    log.clear();
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(list_.at(i).isLoaded());
    int reports = 0;
    // rfind(prefix, 0) == 0 tests whether the line starts with the soft-assert text that names
    // TextureItem.cpp.
    for (const std::string &line : log.texts(Korvane::Log::Error))
        reports += line.rfind("SOFT ASSERT: loaded == (!format.isEmpty() && ram_usage && vram_usage && "
                              "(texture_width > 0) && (texture_height > 0)) (editor2/apps/editor/src/"
                              "content_profiler/texture/data/TextureItem.cpp:",
                              0) == 0;
    // One report for each of rows 2, 3 and 4.
    EXPECT_EQ(reports, 3);
}

// Only two minus signs and the word matter; the word may come in any letter case.
TEST_F(LogParserTest, HeaderWithTheWordInUpperCase)
{
    parser_.onConsoleOutput("---- Streaming TEXTURES ----", Console::LEVEL_MESSAGE);
    // The header itself adds no row.
    EXPECT_EQ(list_.count(), 0);
    parser_.onConsoleOutput(LoadedWood, Console::LEVEL_MESSAGE);
    ASSERT_EQ(list_.count(), 1);
    EXPECT_EQ(list_.at(0).path, "textures/wood_alb.png");
}

} // namespace
