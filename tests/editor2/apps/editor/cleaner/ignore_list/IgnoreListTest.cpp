/*
 * Tests IgnoreList, which loads and saves the cleaner's ignore patterns as lines of a text file
 * under the project's data folder. Each test makes a fresh temporary project with a data folder
 * and an engine scope rooted at it, so fs::absDataPath resolves into that folder. writeRaw and
 * readRaw work directly with the file's bytes. The tests fix how load splits stored bytes into
 * lines, which must agree with what a QTextDocument makes of the same text. They also cover the
 * read limit of IgnoreListCommon::MaxReadSize bytes, saving the defaults removing the file, and
 * how failed saves are logged.
 */
#include <cleaner/ignore_list/IgnoreList.h>

#include <cleaner/ignore_list/IgnoreListCommon.h>

#include <editor_core/fs/FileUtils.h>

#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An empty project with the engine running on it, so the data folder is known.
class IgnoreListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder_.filePath(QStringLiteral("data"))));
        // The root path ends in a slash so the data folder resolves to folder_/data.
        engine_ = std::make_unique<Korvane::testing::EngineScope>(folder_.path() + QStringLiteral("/"));
        ASSERT_NE(engine_->engine(), nullptr);
    }

    QString listPath() const { return fs::absDataPath(IgnoreListCommon::FilePath); }

    void writeRaw(const QByteArray &bytes) const
    {
        // The list file lives in the ".editor2" folder, which the linked-folder test below relies
        // on, so that folder must exist before writing.
        ASSERT_TRUE(QDir().mkpath(fs::absDataPath(QStringLiteral(".editor2"))));
        QFile file(listPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readRaw() const
    {
        QFile file(listPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

TEST_F(IgnoreListTest, Defaults_FromTheTypeTable_AndLoadedWithoutFile)
{
    const QStringList expected = {"/screenshots/*", "*.brush",  "*.cpreset", "*.cs",    "*.path",  "*.physics",
                                  "*.prop",         "*.render", "*.sound",   "*.track", "*.ui",    "*.world"};
    EXPECT_EQ(IgnoreList::defaults(), expected);
    // With no file on disk, load falls back to the defaults.
    EXPECT_EQ(IgnoreList::load(), expected);
}

TEST_F(IgnoreListTest, Save_DefaultsRemoveTheFile_ReorderedDefaultsAreWritten)
{
    // A file is already present, so saving the defaults must remove it rather than leave it.
    writeRaw("*.png");
    EXPECT_TRUE(IgnoreList::save(IgnoreList::defaults()));
    EXPECT_FALSE(QFile::exists(listPath()));

    QStringList reordered = IgnoreList::defaults();
    // Same patterns in a different order. The test expects this to count as a change, so the file
    // is written.
    reordered.move(0, reordered.size() - 1);
    EXPECT_TRUE(IgnoreList::save(reordered));
    EXPECT_EQ(readRaw(), IgnoreList::toText(reordered).toUtf8());
    EXPECT_EQ(IgnoreList::load(), reordered);
}

TEST_F(IgnoreListTest, Save_ThenLoad_RoundTrips)
{
    // Blank entries, spaces at either end and the duplicate "a" are all expected back exactly as
    // given.
    const QList<QStringList> lists = {
        {},
        {"/levels/*"},
        {"a", "", "b ", " c", "a"},
        {"*.png", "/t\xc3\xa9xtures/\xe6\x9c\xa8*"},
    };
    for (const QStringList &list : lists) {
        ASSERT_TRUE(IgnoreList::save(list));
        // An empty list is stored as an empty file, which reads as one empty pattern.
        const QStringList expected = list.isEmpty() ? QStringList{QString()} : list;
        EXPECT_EQ(IgnoreList::load(), expected) << list.join('|').toStdString();
        EXPECT_FALSE(readRaw().startsWith("\xef\xbb\xbf"));
        EXPECT_EQ(IgnoreList::fromText(IgnoreList::toText(list)), expected);
    }
    // Only the last list remains on disk. Lines are joined by a single "\n" with no trailing
    // newline.
    EXPECT_EQ(readRaw(), "*.png\n/t\xc3\xa9xtures/\xe6\x9c\xa8*");
}

TEST_F(IgnoreListTest, Load_StoredBytes)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList expected;
    };
    // In "CR before CRLF", the lone CR ends "a" and the CRLF then ends an empty line, giving "a",
    // "", "b". A trailing line break always yields a final empty pattern.
    const Case cases[] = {
        {"CRLF", "a\r\nb\r\n", {"a", "b", ""}},
        {"lone CR and separators", "a\rb\xe2\x80\xa8" "c\xe2\x80\xa9" "d", {"a", "b", "c", "d"}},
        {"trailing LF", "a\n", {"a", ""}},
        {"empty file", "", {""}},
        {"NUL cuts the text", QByteArray("a\nb\0c\nd", 7), {"a", "b"}},
        {"no-break space", "a\xc2\xa0" "b", {"a b"}},
        {"invalid UTF-8", "\xff\xfe*.x", {"\xef\xbf\xbd\xef\xbf\xbd*.x"}},
        {"CR before CRLF", "a\r\r\nb", {"a", "", "b"}},
        {"frame marks", "a\xef\xb7\x90" "b\xef\xb7\x91" "c", {"a", "b", "c"}},
        {"tabs and blanks kept", "\t*.x \n", {"\t*.x ", ""}},
    };
    for (const Case &c : cases) {
        writeRaw(c.bytes);
        EXPECT_EQ(IgnoreList::load(), c.expected) << c.name;
        // The lines a plain-text document makes of the text, as the file format says.
        QTextDocument document;
        // qstrnlen cuts the bytes at the first NUL, just as load must: "a\nb\0c\nd" gives "a",
        // "b".
        document.setPlainText(QString::fromUtf8(c.bytes.left(int(qstrnlen(c.bytes.constData(), uint(c.bytes.size()))))));
        EXPECT_EQ(IgnoreList::fromText(document.toPlainText()), c.expected) << c.name;
    }
}

TEST_F(IgnoreListTest, Load_MebibyteOfEmptyLines_EveryOneKept)
{
    // Once a minute to load and match; the lines are kept as the file has them.
    writeRaw(QByteArray(IgnoreListCommon::MaxReadSize, '\n'));
    const QStringList patterns = IgnoreList::load();
    EXPECT_EQ(patterns.size(), IgnoreListCommon::MaxReadSize + 1);
    EXPECT_TRUE(patterns.first().isEmpty() && patterns.last().isEmpty());
}

TEST_F(IgnoreListTest, Load_TwoMebibytes_OnlyTheFirstCounts)
{
    // Lines of 7 bytes: the first MiB ends 4 bytes into a line.
    QByteArray bytes;
    while (bytes.size() < 2 * IgnoreListCommon::MaxReadSize)
        bytes += "abcdef\n";
    writeRaw(bytes);

    const QStringList patterns = IgnoreList::load();
    // 1048576 bytes hold 149796 whole 7-byte lines with 4 bytes left over, so the last of the
    // 149797 patterns is the cut "abcd".
    ASSERT_EQ(patterns.size(), IgnoreListCommon::MaxReadSize / 7 + 1);
    EXPECT_EQ(patterns.first(), "abcdef");
    EXPECT_EQ(patterns.last(), "abcd");
}

TEST_F(IgnoreListTest, Save_Fails_ReportsAndLeavesWhatIsThere)
{
    // A folder where the file should be: nothing can replace it.
    const QString kept = listPath() + QStringLiteral("/kept.txt");
    // The list path becomes a folder holding a file, so save cannot write the list there.
    ASSERT_TRUE(QDir().mkpath(listPath()));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();

    const Korvane::testing::LogCapture log;
    EXPECT_FALSE(IgnoreList::save({"*.png"}));
    EXPECT_TRUE(log.contains("Cleaner: could not save the ignore list"));
    EXPECT_TRUE(QFile::exists(kept));
    // The folder at the list path is not read as a list, so load gives the defaults.
    EXPECT_EQ(IgnoreList::load(), IgnoreList::defaults());
}

// A project may ship its ".editor2" folder as a link to another project's: resetting the list
// to its defaults removes no file there.
TEST_F(IgnoreListTest, Save_DefaultsWithEditorFolderLinkedOut_TheOtherListStays)
{
    QTemporaryDir other;
    const QString theirs = other.filePath(QStringLiteral(".cleanerignore"));
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("*.png");
    file.close();
    const QString folder = fs::absDataPath(QStringLiteral(".editor2"));
    // Makes the project's ".editor2" folder a link to the other temporary folder, whose list holds
    // "*.png".
    ASSERT_TRUE(QFile::link(other.path(), folder));

    const Korvane::testing::LogCapture log;
    // Save refuses to remove a file reached through the link and logs both warnings in this order.
    EXPECT_FALSE(IgnoreList::save(IgnoreList::defaults()));
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              (std::vector<std::string>{"Cleaner: cannot remove " + listPath().toStdString() + ": its folder " +
                                            folder.toStdString() + " links out of the project\n",
                                        "Cleaner: could not save the ignore list to " + listPath().toStdString() + "\n"}));
    QFile kept(theirs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "*.png");
}

TEST_F(IgnoreListTest, ToIgnorePath_RelativeToTheDataFolder)
{
    EXPECT_EQ(IgnoreList::toIgnorePath(fs::absDataPath(QStringLiteral("top.png"))), "/top.png");
    EXPECT_EQ(IgnoreList::toIgnorePath(fs::absDataPath(QStringLiteral("screenshots/a.png"))), "/screenshots/a.png");
}

} // namespace
