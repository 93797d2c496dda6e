/*
 * Tests the path examiners that decide, for a virtual path, whether it goes to the build as
 * source, as runtime, or both. flags() renders an answer as "source,runtime", with "-" for an
 * unset flag. expectAnswers checks a table of path/answer pairs and names the failing path. The
 * tests cover an extension examiner, a wildcard examiner with merged anchored patterns, and
 * ContentExaminer. ContentExaminer applies wildcards to assets and always selects files that are
 * not assets.
 */
#include <build_tool_utils/AssetExtensionExaminer.h>
#include <build_tool_utils/AssetWildcardExaminer.h>
#include <build_tool_utils/ContentExaminer.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using build::AssetPathExaminer;
using build::AssetWildcardList;

// For example, {true, false} becomes "source,-".
std::string flags(const AssetPathExaminer::Flags &result)
{
    return std::string(result.source ? "source" : "-") + "," + (result.runtime ? "runtime" : "-");
}

using Cases = std::vector<std::pair<QString, std::string>>;

void expectAnswers(const AssetPathExaminer &examiner, const Cases &cases)
{
    // Streaming the path makes a failure name the case that broke.
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(flags(examiner.examine(path)), expected) << qPrintable(path);
}

TEST(AssetExtensionExaminer, AnswersByTheLowerCasedExtension)
{
    Korvane::Hash<QString> extensions;
    // "MESH" is stored as written. The table expects meshes/box.mesh to match nothing, so only the
    // examined path's extension is lower-cased, not the set.
    for (const QString extension : {"world", "mat", "MESH"})
        extensions.insert(extension);
    // Every path whose extension is in the set gets these flags, {source, no runtime}.
    const build::AssetExtensionExaminer examiner(std::move(extensions), {true, false});
    expectAnswers(examiner, {{"levels/city.world", "source,-"},
                             {"levels/CITY.WORLD", "source,-"},
                             {"materials/a.mat", "source,-"},
                             {"meshes/box.mesh", "-,-"},
                             {"readme.txt", "-,-"},
                             {"noextension", "-,-"},
                             {"", "-,-"}});
    // An empty set matches nothing, even with both flags given.
    expectAnswers(build::AssetExtensionExaminer({}, {true, true}), {{"levels/city.world", "-,-"}});
}

TEST(AssetWildcardExaminer, MergedAnchoredPatternsWithOredFlags)
{
    // Expected rules: equal patterns OR their flags, and a leading "/" is ignored in patterns and
    // paths. Empty patterns and patterns with no flags are dropped. Only "*" is a wildcard, so
    // brackets and parentheses are literal. Matching is anchored at the path's start, so
    // "sub/odd…" and "score/x" match nothing.
    const AssetWildcardList wildcards = {
        {"*.world", true, false},     {"*.world", false, true}, // merged into one with both flags
        {"core/*", true, false},      {"/core/*", false, true}, // one pattern, with and without "/"
        {"*.png", false, true},                                  // never takes a flag away
        {"", true, true},             {"*.mat", false, false},  // dropped
        {"odd[1]*(x).txt", true, false},
    };
    const build::AssetWildcardExaminer examiner(wildcards);
    expectAnswers(examiner, {{"levels/city.world", "source,runtime"},
                             {"/levels/city.world", "source,runtime"},
                             {"core/textures/white.png", "source,runtime"},
                             {"/core/a", "source,runtime"},
                             {"textures/wood.png", "-,runtime"},
                             {"materials/wood.mat", "-,-"},
                             {"odd[1]*(x).txt", "source,-"},
                             {"odd[1]ab(x).txt", "source,-"},
                             {"sub/odd[1]*(x).txt", "-,-"},
                             {"score/x", "-,-"}});

    // An empty path is a precondition breach: it soft-asserts and gets no flags.
    Korvane::testing::LogCapture log;
    EXPECT_EQ(flags(examiner.examine("")), "-,-");
    EXPECT_TRUE(log.contains("SOFT ASSERT: !virtual_file_path.isEmpty()"));
    // An empty wildcard list selects no path.
    expectAnswers(build::AssetWildcardExaminer({}), {{"levels/city.world", "-,-"}});
}

TEST(ContentExaminer, AssetsAsTheWildcardsSayOtherFilesAlways)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    AssetWildcardList wildcards = build::defaultAssetWildcards();
    wildcards.append({"core/*", true, true});
    // Wildcards are case-sensitive, extensions are not: an upper-case world is an asset that no
    // wildcard selects.
    expectAnswers(build::ContentExaminer(wildcards), {{"levels/city.world", "source,-"},
                                                      {"levels/CITY.WORLD", "-,-"},
                                                      {"components/Spinner.cs", "-,runtime"},
                                                      {"core/textures/white.png", "source,runtime"},
                                                      {"textures/wood_alb.png", "-,-"},
                                                      {"packages/trees.pkq", "-,-"},
                                                      {"readme.txt", "source,runtime"},
                                                      {"blobs/data.bin", "source,runtime"}});
    // With no wildcards, every asset is left out, but a plain file like notes.txt still gets both
    // flags.
    expectAnswers(build::ContentExaminer({}),
                  {{"levels/city.world", "-,-"}, {"packages/trees.pkq", "-,-"}, {"notes.txt", "source,runtime"}});
}

} // namespace
