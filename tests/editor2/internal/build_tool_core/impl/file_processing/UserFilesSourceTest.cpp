/*
 * Tests UserFilesSource, which turns copy rules (a source path, which may end in a wildcard, and a
 * destination) into the list of files to copy into the build. The first test checks the two static
 * path normalisers on their own. The fixture then writes a fixed tree under a temporary folder,
 * runs a source over given rules through pipelinetest::collectPairs and returns the pairs as "from
 * -> to" text. Paths on the left are relative to src(). Warnings are checked with LogCapture, and
 * rules that produce nothing still leave the collection successful.
 */
#include <build_tool_core/impl/file_processing/UserFilesSource.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using build::UserFilesSource;
using Korvane::Log;
using Strings = std::vector<std::string>;

TEST(UserFilesSource, NormalisesSourcesAndDestinations)
{
    // Source paths: backslashes become slashes and runs of slashes collapse to one, so "/a//b///c"
    // gives "/a/b/c"; a root alone or an empty path normalises to an empty string.
    const std::pair<QString, QString> sources[] = {
        {"C:\\data\\readme.txt", "C:/data/readme.txt"},
        {"/a//b///c", "/a/b/c"},
        {"/", ""},
        {"//", ""},
        {"", ""},
    };
    for (const auto &[path, normalised] : sources)
        EXPECT_EQ(UserFilesSource::normalizeSource(path), normalised) << qPrintable(path);

    // Destinations lose their leading slashes and keep a trailing one, "/docs/../x" folds to
    // "docs/x", and a leading ".." or a trailing ".." is kept as written. The skipping test
    // further down relies on those kept ".." segments.
    const std::pair<QString, QString> destinations[] = {
        {"/docs/../x", "docs/x"}, {"../x", "../x"}, {"docs\\sub\\", "docs/sub/"}, {"//docs//x", "docs/x"},
        {"/", ""},                {"a/../../b", "a/b"}, {"docs/..", "docs/.."},
    };
    for (const auto &[path, normalised] : destinations)
        EXPECT_EQ(UserFilesSource::normalizeDestination(path), normalised) << qPrintable(path);
}

// Files under a temporary folder "<root>/src/".
class UserFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The set mixes extension case (a.png, b.PNG), includes a hidden file, a file without an
        // extension and a folder whose name matches "*.png", and nests files two levels down; the
        // folder "empty" is created with nothing in it.
        for (const QString file : {"readme.txt", "LICENSE", "a.png", "b.PNG", "c.jpg", ".hidden.png", "icons/x.png",
                                    "more.png/y.png", "more.png/z.txt", "sub/deep/d.txt"})
            buildtest::writeFile(src() + file);
        QDir().mkpath(src() + "empty");
    }

    QString src() const { return root_.path() + "/src/"; }

    // Every call also expects the collection to report success, even when the rules produce no
    // pairs.
    QStringList collect(const build::CopyRuleList &rules)
    {
        UserFilesSource source(rules);
        bool result = false;
        const QStringList pairs = pipelinetest::collectPairs(source, src(), &result);
        EXPECT_TRUE(result);
        return pairs;
    }

    QTemporaryDir root_;
};

TEST_F(UserFilesTest, FileRuleDestinations)
{
    struct Case
    {
        QString from;
        QString to;
        QString pair;
    };
    // Per these cases, "docs" with no trailing slash is a folder for readme.txt but the target
    // file name for LICENSE. A destination with an extension names the file even when its case
    // differs ("notes.TXT"), and an empty destination keeps the file's own name.
    const Case cases[] = {
        {"readme.txt", "docs", "readme.txt -> docs/readme.txt"},
        {"readme.txt", "docs/", "readme.txt -> docs/readme.txt"},
        {"readme.txt", "docs/readme.txt", "readme.txt -> docs/readme.txt"},
        {"readme.txt", "notes.TXT", "readme.txt -> notes.TXT"},
        {"readme.txt", "", "readme.txt -> readme.txt"},
        {"readme.txt", "/docs/../x", "readme.txt -> docs/x/readme.txt"},
        {"LICENSE", "docs", "LICENSE -> docs"},
        {"LICENSE", "docs/", "LICENSE -> docs/LICENSE"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE((test.from + " to " + test.to).toStdString());
        // Each case runs a single rule whose source is an absolute path under src().
        EXPECT_EQ(collect({{src() + test.from, test.to}}), QStringList{test.pair});
    }
}

// chopped(1) drops the trailing slash from src(), so the rule names the folder itself. In the
// expected list LICENSE falls between icons and more.png, and the empty folder contributes
// nothing.
TEST_F(UserFilesTest, FolderRulesKeepTheTreeAndPatternsFilterFoldersToo)
{
    // Whole folder, sorted by name ignoring case, hidden files left out, empty destination.
    EXPECT_EQ(collect({{src().chopped(1), ""}}),
              (QStringList{"a.png -> a.png", "b.PNG -> b.PNG", "c.jpg -> c.jpg", "icons/x.png -> icons/x.png",
                           "LICENSE -> LICENSE", "more.png/y.png -> more.png/y.png", "more.png/z.txt -> more.png/z.txt",
                           "readme.txt -> readme.txt", "sub/deep/d.txt -> sub/deep/d.txt"}));
    // The pattern: matching files directly in the folder, and matching sub-folders only.
    EXPECT_EQ(collect({{src() + "*.png", "img"}}),
              (QStringList{"a.png -> img/a.png", "b.PNG -> img/b.PNG", "more.png/y.png -> img/more.png/y.png"}));
}

TEST_F(UserFilesTest, RulesThatYieldNothingWarn)
{
    Korvane::testing::LogCapture log;
    // Six rules and only four warnings: an empty source and "/" produce nothing without a warning.
    // An existing folder, or a pattern under the existing root, gives "No files will be copied";
    // an absolute path that does not exist or a relative path gives "not recognized".
    EXPECT_TRUE(collect({{"", ""},
                         {"/", "x"},
                         {src() + "empty", "x"},
                         {src() + "missing/*.png", "x"},
                         {"/no_such_folder_anywhere/x", "x"},
                         {"relative/readme.txt", "x"}})
                    .isEmpty());
    const std::string root = src().toStdString();
    EXPECT_EQ(log.texts(Log::Warning),
              (Strings{"[Build Tool] No files will be copied from this path (" + root + "empty).\n",
                       "[Build Tool] No files will be copied from this path (" + root + "missing/*.png).\n",
                       "[Build Tool] Path (and/or wildcard) not recognized (/no_such_folder_anywhere/x).\n",
                       "[Build Tool] Path (and/or wildcard) not recognized (relative/readme.txt).\n"}));
}

TEST_F(UserFilesTest, DestinationsLeavingTheBuildFolderAreSkipped)
{
    Korvane::testing::LogCapture log;
    // Each skipped rule logs its destination in normalised form, so "a\\..\\..\\b" shows up as
    // "../b". The last rule is still collected.
    EXPECT_EQ(collect({{src() + "readme.txt", "../x"},
                       {src() + "readme.txt", "docs/.."},
                       {src() + "readme.txt", "a\\..\\..\\b"},
                       {src() + "c.jpg", "ok"}}),
              QStringList{"c.jpg -> ok/c.jpg"});
    const std::string file = src().toStdString() + "readme.txt";
    EXPECT_EQ(log.texts(Log::Warning),
              (Strings{"[Build Tool] Rule skipped, its destination leaves the build folder (" + file
                           + " -> ../x).\n",
                       "[Build Tool] Rule skipped, its destination leaves the build folder (" + file
                           + " -> docs/..).\n",
                       "[Build Tool] Rule skipped, its destination leaves the build folder (" + file
                           + " -> ../b).\n"}));
}

TEST_F(UserFilesTest, LinkLoopsAreNotFollowed)
{
    // sub/deep/loop points back at the whole source tree and sub/link.txt points at readme.txt;
    // the result holds only d.txt, so neither the folder link nor the file link is copied.
    ASSERT_TRUE(QFile::link(src(), src() + "sub/deep/loop"));
    ASSERT_TRUE(QFile::link(src() + "readme.txt", src() + "sub/link.txt"));
    EXPECT_EQ(collect({{src() + "sub", "s"}}), QStringList{"sub/deep/d.txt -> s/deep/d.txt"});
}

} // namespace
