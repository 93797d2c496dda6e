/*
 * Tests Cleaner, which takes an AssetManager and FileDependencies records and lists the asset
 * GUIDs that unused_assets finds unused, with an optional filter. The hand-made cases build
 * records through Rec, records() and g(), whose GUIDs the project does not know, so only used,
 * lost, descendant, parent and asset edges decide. The other tests feed records from
 * DependenciesWalker over the Showcase or "broken" projects, to check ignore paths, source-file
 * quotes, the timed steps and stored ignore lists. One Showcase fixture is shared by the whole
 * CleanerTest suite.
 */
#include <cleaner/Cleaner.h>

#include <cleaner/ignore_list/IgnoreList.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/timers/ScopeTimer.h>

#include <korvane/KorvaneGUID.h>

#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using deps::FileDependencies;
using Korvane::KGUID;

// GUIDs of hand-made records: "ee" and a hex tail; none of them is known to a project.
KGUID g(const char *tail)
{
    // Builds 40 zeros, puts "ee" in front and the tail at the end: g("a1") gives "ee", 36 zeros,
    // then "a1".
    std::string text(40, '0');
    text.replace(0, 2, "ee");
    text.replace(40 - std::strlen(tail), std::strlen(tail), tail);
    KGUID guid;
    guid.setString(text.c_str());
    return guid;
}

// One record of a walk. The asset's own file unless `kind` says runtime.
struct Rec
{
    const char *asset;
    const char *id;
    std::vector<const char *> used = {};
    std::vector<const char *> lost = {};
    std::vector<const char *> descendants = {};
    const char *parent = nullptr;
    uint8_t kind = FileDependencies::File;
    // A file GUID other than the runtime GUID.
    const char *file_id = nullptr;
};

Korvane::Vector<FileDependencies> records(const std::vector<Rec> &recs)
{
    Korvane::Vector<FileDependencies> files;
    for (const Rec &rec : recs) {
        // A null asset makes a plain file record with an empty asset GUID; the file GUID falls
        // back to the runtime id when file_id is unset.
        FileDependencies file(rec.asset ? g(rec.asset) : KGUID(), g(rec.id), g(rec.file_id ? rec.file_id : rec.id), rec.kind);
        for (const char *guid : rec.used)
            file.addUsed(g(guid));
        for (const char *guid : rec.lost)
            file.addLost(g(guid));
        for (const char *guid : rec.descendants)
            file.addDescendant(g(guid));
        if (rec.parent)
            file.setParent(g(rec.parent));
        // The records keep the order of recs, which the case about the earlier of two assets
        // relies on.
        files.append(std::move(file));
    }
    return files;
}

std::set<std::string> asTexts(const Korvane::Vector<KGUID> &guids)
{
    // A set makes the comparison ignore order and collapse duplicates.
    std::set<std::string> texts;
    for (const KGUID &guid : guids)
        texts.insert(guid.makeString().get());
    return texts;
}

std::set<std::string> assetsNamed(std::initializer_list<const char *> tails)
{
    std::set<std::string> texts;
    for (const char *tail : tails)
        texts.insert(g(tail).makeString().get());
    return texts;
}

// The data-relative paths of the assets.
std::set<std::string> pathsOf(const as::AssetManager *assets, const Korvane::Vector<KGUID> &guids)
{
    std::set<std::string> paths;
    for (const KGUID &guid : guids)
        paths.insert(fs::relDataPath(assets->filePath(guid)).toStdString());
    return paths;
}

Korvane::Vector<FileDependencies> walk(const as::AssetManager *assets)
{
    // Walks every asset of the manager in Nodes mode, with an empty second argument.
    return deps::DependenciesWalker(*assets, {}, deps::DependenciesWalker::Mode::Nodes).runAllAssets();
}

// The analysis needs a project for ignore paths and virtual paths; hand-made GUIDs are
// unknown to it, so only the graph decides for them.
class CleanerTest : public ::testing::Test
{
protected:
    // The fixture is built once for the suite and freed in TearDownTestSuite.
    static void SetUpTestSuite() { project_ = new testsupport::ProjectFixture(QStringLiteral("Showcase")); }
    static void TearDownTestSuite()
    {
        delete project_;
        project_ = nullptr;
    }

    static as::AssetManager *assets() { return project_->assetManager(); }
    // Finds an asset by a data-relative path and returns its GUID.
    static KGUID assetAt(const QString &path) { return assets()->asset(fs::absDataPath(path)).getGUID(); }

    static testsupport::ProjectFixture *project_;
};

testsupport::ProjectFixture *CleanerTest::project_ = nullptr;

// One hand-made graph with the asset GUIDs expected unused; an empty filter means no asset is
// dropped.
struct GraphCase
{
    const char *name;
    std::vector<Rec> recs;
    std::set<std::string> unused;
    std::function<bool(const KGUID &)> filter = {};
};

TEST_F(CleanerTest, UnusedAssets_GraphCases)
{
    const auto not_a = [](const KGUID &guid) { return guid != g("a"); };
    // For example, in the parent case b's parent is a1 and c uses b1, so a and b both count as
    // used and only c is left.
    const std::vector<GraphCase> cases = {
        {"A uses B: only B is used", {{"a", "a1", {"b1"}}, {"b", "b1"}}, assetsNamed({"a"})},
        {"a use inside one asset marks nothing",
         {{"a", "a1", {"a2"}}, {"a", "a2", {}, {}, {}, nullptr, FileDependencies::PrimaryRuntime}},
         assetsNamed({"a"})},
        {"a lost edge alone marks nothing", {{"a", "a1", {}, {"b1"}}, {"b", "b1"}}, assetsNamed({"a", "b"})},
        {"a lost edge carries the use on", {{"a", "a1", {}, {"b1"}}, {"b", "b1"}, {"c", "c1", {"a1"}}}, assetsNamed({"c"})},
        {"a descendant edge alone marks nothing", {{"a", "a1", {}, {}, {"b1"}}, {"b", "b1"}}, assetsNamed({"a", "b"})},
        {"a descendant edge carries the use on",
         {{"a", "a1", {}, {}, {"b1"}}, {"b", "b1"}, {"c", "c1", {"a1"}}},
         assetsNamed({"c"})},
        {"a parent edge goes from child to parent",
         {{"a", "a1"}, {"b", "b1", {}, {}, {}, "a1"}, {"c", "c1", {"b1"}}},
         assetsNamed({"c"})},
        {"a used parent leaves its child unused",
         {{"a", "a1"}, {"b", "b1", {}, {}, {}, "a1"}, {"c", "c1", {"a1"}}},
         assetsNamed({"b", "c"})},
        {"an asset edge goes to the record carrying the asset's GUID",
         {{"d", "d1"}, {"d1", "e1"}, {"c", "c1", {"e1"}}},
         assetsNamed({"c"})},
        {"an asset edge does not go back", {{"d", "d1"}, {"d1", "e1"}, {"c", "c1", {"d1"}}}, assetsNamed({"c", "d1"})},
        {"one used record keeps its asset",
         {{"a", "a1"}, {"a", "a2", {}, {}, {}, nullptr, FileDependencies::OtherRuntime}, {"c", "c1", {"a2"}}},
         assetsNamed({"c"})},
        {"a GUID carried as one runtime and another file GUID leads to both records",
         {{"a", "ab"}, {"b", "b1", {}, {}, {}, nullptr, FileDependencies::File, "ab"}, {"c", "c1", {"ab"}}},
         assetsNamed({"c"})},
        {"a runtime GUID of two assets: a use of it keeps the earlier one too",
         {{"a", "dd"}, {"b", "dd"}, {"c", "c1", {"dd"}}},
         assetsNamed({"c"})},
        {"a lost edge to a GUID of two records carries the use to both",
         {{"a", "a1", {}, {"dd"}}, {"b", "dd"}, {"d", "dd"}, {"c", "c1", {"a1"}}},
         assetsNamed({"c"})},
        {"a GUID of two records, none referenced: both unused", {{"a", "dd"}, {"b", "dd"}}, assetsNamed({"a", "b"})},
        {"plain files never show, but their uses count", {{nullptr, "f1", {"a1"}}, {"a", "a1"}}, {}},
        {"a cycle of lost edges ends", {{"a", "a1", {}, {"b1"}}, {"b", "b1", {}, {"a1"}}, {"c", "c1", {"a1"}}}, assetsNamed({"c"})},
        {"the filter drops an asset", {{"a", "a1"}, {"b", "b1"}}, assetsNamed({"b"}), not_a},
        {"the filter drops every asset", {{"a", "a1"}, {"b", "b1"}}, {}, [](const KGUID &) { return false; }},
        {"an unknown GUID adds nothing", {{"a", "a1", {"ff"}, {"fe"}, {"fd"}, "fc"}}, assetsNamed({"a"})},
    };
    for (const GraphCase &c : cases) {
        const Korvane::Vector<FileDependencies> files = records(c.recs);
        // Each case gets its own Cleaner over the shared project's assets.
        const Cleaner cleaner(assets(), files);
        EXPECT_EQ(asTexts(cleaner.unused_assets(c.filter)), c.unused) << c.name;
        // Asking again changes nothing.
        EXPECT_EQ(asTexts(cleaner.unused_assets(c.filter)), c.unused) << c.name;
    }
}

TEST_F(CleanerTest, EmptyRecords_NothingUnused_StepsTimed)
{
    // ScopeTimings collects the labels of the scopes timed while it lives, in the order they ran.
    const core::testing::ScopeTimings timings;
    const Korvane::Vector<FileDependencies> files;
    const Cleaner cleaner(assets(), files);

    EXPECT_TRUE(cleaner.unused_assets({}).empty());
    // Even with no records, all three steps run in this order.
    EXPECT_EQ(timings.labels(), (std::vector<QByteArray>{"Cleaner::build_graph", "Cleaner::ignore_list", "Cleaner::source_files"}));
}

TEST_F(CleanerTest, IgnoredAndQuotedFiles_MarkOnlyAssetFiles)
{
    struct Case
    {
        const char *path;
        uint8_t kind;
        bool used;
    };
    // screenshots/ is ignored by default; source/Main.cpp quotes textures/stripes.png.
    const Case cases[] = {
        {"screenshots/shot.png", FileDependencies::File, true},
        {"screenshots/shot.png", FileDependencies::PrimaryRuntime, false},
        {"textures/stripes.png", FileDependencies::File, true},
        {"textures/stripes.png", FileDependencies::OtherRuntime, false},
        {"textures/noise_unused.png", FileDependencies::File, false},
    };
    for (const Case &c : cases) {
        const as::Asset asset = assets()->asset(fs::absDataPath(QString::fromUtf8(c.path)));
        ASSERT_FALSE(asset.isNull()) << c.path;
        // The asset's source runtime GUID is used as both the runtime and the file GUID of the
        // single record.
        const KGUID file = asset.findSRuntime().getGUID();
        // The analysis matches "/" and the file's virtual path: the asset's ignore path.
        EXPECT_EQ(IgnoreList::filePathOf(assets(), asset.getGUID()), QLatin1Char('/') + QString::fromUtf8(c.path));
        EXPECT_EQ(IgnoreList::filePathOf(assets(), asset.getGUID()), QLatin1Char('/') + fs::relDataPath(file));
        Korvane::Vector<FileDependencies> files;
        files.append(FileDependencies(asset.getGUID(), file, file, c.kind));
        const Cleaner cleaner(assets(), files);
        // An ignored or quoted path counts only for a File record; runtime kinds leave the asset
        // unused.
        EXPECT_EQ(cleaner.unused_assets({}).empty(), c.used) << c.path << " kind " << int(c.kind);
    }
}

TEST_F(CleanerTest, Showcase_UnusedSetPinned)
{
    const Korvane::Vector<FileDependencies> files = walk(assets());
    ASSERT_FALSE(files.empty());
    const Cleaner cleaner(assets(), files);
    // The result is compared as data-relative paths, not GUIDs.
    const std::set<std::string> unused = pathsOf(assets(), cleaner.unused_assets({}));

    // The window leaves out core assets and shaders; the analysis itself does not.
    const std::set<std::string> expected = {
        "core/korvane.ypk",
        "core/materials/impostors/billboards_impostor_base.mat",
        "core/materials/impostors/grass_impostor_base.mat",
        "materials/unused.mat",
        "packages/trees.zpackage",
        "shaders/glow.shader",
        "textures/noise_unused.png",
    };
    EXPECT_EQ(unused, expected);
}

TEST_F(CleanerTest, Showcase_SourceQuotesAndFilter)
{
    const Korvane::Vector<FileDependencies> files = walk(assets());
    const Cleaner cleaner(assets(), files);
    const KGUID noise = assetAt(QStringLiteral("textures/noise_unused.png"));

    // A filter that keeps only textures leaves just the unused noise texture.
    const std::set<std::string> only_textures =
        pathsOf(assets(), cleaner.unused_assets([](const KGUID &guid) { return assets()->assetType(guid) == as::TEXTURE; }));
    EXPECT_EQ(only_textures, (std::set<std::string>{"textures/noise_unused.png"}));
    // Dropping the noise texture removes it alone; the unused material is still reported.
    const std::set<std::string> without_noise = pathsOf(assets(), cleaner.unused_assets([&](const KGUID &guid) { return guid != noise; }));
    EXPECT_EQ(without_noise.count("textures/noise_unused.png"), 0u);
    EXPECT_EQ(without_noise.count("materials/unused.mat"), 1u);
}

TEST(CleanerBrokenTest, SharedNamesCyclesHiddenSourcesAndStoredLists)
{
    struct Case
    {
        const char *name;
        // A list put in place of the stored one (CRLF line ends, keeping kept/ and *.prop).
        const char *list;
        std::set<std::string> unused;
    };
    // The paths reported unused in both cases; the NUL case adds "old/legacy.prop".
    const std::set<std::string> always = {"case/Rock.png", "case/rock.png", "chain/a.mat", "empty/zero.mat",
                                          "hidden_quoted/only_hidden.mat", "lostref/uses_runtime.mat"};
    std::set<std::string> with_prop = always;
    with_prop.insert("old/legacy.prop");
    const Case cases[] = {
        {"stored list with CRLF", nullptr, always},
        // The list is read up to its NUL, so its last pattern "/chain/*" is not in it.
        {"list with a NUL", "cleanerignore/with_nul", with_prop},
    };
    for (const Case &c : cases) {
        testsupport::ProjectFixture::Options options;
        if (c.list) {
            // An ASSERT inside this lambda returns only from the lambda, and the failure is still
            // recorded.
            options.prepare = [&c](const QString &project_path) {
                const QString stored = project_path + QStringLiteral("data/.editor2/.cleanerignore");
                ASSERT_TRUE(QFile::remove(stored));
                ASSERT_TRUE(QFile::copy(project_path + QString::fromUtf8(c.list), stored));
            };
        }
        // Each case builds its own "broken" project, so the replaced list does not carry into the
        // next case.
        const testsupport::ProjectFixture project(QStringLiteral("broken"), options);
        ASSERT_TRUE(project.isValid());
        const Korvane::Vector<FileDependencies> files = walk(project.assetManager());
        const Cleaner cleaner(project.assetManager(), files);
        const std::set<std::string> unused = pathsOf(project.assetManager(), cleaner.unused_assets({}));

        // "wood.mat" in the sources names the files of both folders; the two files that
        // derive from each other are both used, and the analysis ends. A quote from the
        // hidden folder counts for nothing.
        EXPECT_EQ(unused, c.unused) << c.name;
    }
}

} // namespace
