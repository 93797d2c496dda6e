/*
 * Tests DepGraph, which follows a UserSelection and works out the selected assets, the assets they
 * depend on through file dependency records, and the selected plain files. The first fixture feeds
 * made-up records with no asset manager, so only GUIDs matter. The project fixture uses the
 * Showcase project, so that selected paths and folders can be resolved. Signal spies count
 * onChanged for each recomputation and onReseted for a clear.
 */
#include <packages/DepGraph.h>

#include "ProjectFiles.h"

#include <packages/UserSelection.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/FileDependencies.h>

#include <testsupport/ProjectFixture.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using deps::FileDependencies;
using Korvane::KGUID;
using Records = Korvane::Vector<FileDependencies>;
using Set = std::set<std::string>;

// 40 hex digits: two for the prefix and 38 for n, so the families never share a GUID. For example,
// prefix 0xa0 with n = 1 gives "a0", then 37 zeros and a 1.
KGUID numbered(unsigned prefix, unsigned n)
{
    char text[41];
    std::snprintf(text, sizeof(text), "%02x%038x", prefix, n);
    return KGUID::fromString(text);
}

// Asset n: its asset GUID, the GUID of its file (its source runtime) and of one more runtime.
KGUID asset(unsigned n) { return numbered(0xa0, n); }
// The GUID of asset n's file record, which its references name to reach asset n.
KGUID source(unsigned n) { return numbered(0xb0, n); }
KGUID runtime(unsigned n) { return numbered(0xc0, n); }
// No record has this GUID, so references to it lead nowhere.
KGUID unknown() { return numbered(0xee, 1); }

// A plain file's record: no asset.
KGUID plain(unsigned n) { return numbered(0xf0, n); }

// What a record refers to, built up by name.
struct Refs
{
    // Each method returns *this, so a test can chain calls such as Refs().use(a).lose(b).
    Refs &use(const KGUID &guid) { used.push_back(guid); return *this; }
    Refs &lose(const KGUID &guid) { lost.push_back(guid); return *this; }
    Refs &descend(const KGUID &guid) { descendants.push_back(guid); return *this; }
    Refs &usedBy(const KGUID &guid) { users.push_back(guid); return *this; }
    // The parent stays a default KGUID unless derive is called.
    Refs &derive(const KGUID &guid) { parent = guid; return *this; }

    std::vector<KGUID> used, lost, descendants, users;
    KGUID parent;
};

// The lists are added in the order used, lost, descendants, users, and setParent is always called,
// with a default KGUID when no parent was set.
FileDependencies record(const KGUID &asset_id, const KGUID &id, const Refs &refs = Refs(),
                        uint8_t kind = FileDependencies::File)
{
    FileDependencies record(asset_id, id, id, kind);
    for (const KGUID &guid : refs.used)
        record.addUsed(guid);
    for (const KGUID &guid : refs.lost)
        record.addLost(guid);
    for (const KGUID &guid : refs.descendants)
        record.addDescendant(guid);
    for (const KGUID &guid : refs.users)
        record.addUser(guid);
    record.setParent(refs.parent);
    return record;
}

// The file record of asset n.
FileDependencies assetFile(unsigned n, const Refs &refs = Refs())
{
    // Always kind File, under asset(n) and with source(n) as the record GUID.
    return record(asset(n), source(n), refs);
}

// Turning the results into a std::set of strings makes the comparisons ignore order.
Set names(const Korvane::Hash<KGUID> &guids)
{
    Set out;
    for (const KGUID &guid : guids)
        out.insert(guid.makeString().get());
    return out;
}

Set assets(std::initializer_list<unsigned> ns)
{
    Set out;
    for (unsigned n : ns)
        out.insert(asset(n).makeString().get());
    return out;
}

Set texts(const Korvane::Hash<Korvane::String> &paths)
{
    Set out;
    for (const Korvane::String &path : paths)
        out.insert(path.get());
    return out;
}

// The graph has no asset manager, and the spies are attached before any change, so their counts
// include every emission.
class DepGraphTest : public ::testing::Test
{
protected:
    pkg::UserSelection selection_;
    pkg::DepGraph graph_{&selection_, nullptr};
    QSignalSpy changed_{&graph_, &pkg::DepGraph::onChanged};
    QSignalSpy reseted_{&graph_, &pkg::DepGraph::onReseted};
};

TEST_F(DepGraphTest, SelectAssets_ClosureOverTheRecords)
{
    struct Case
    {
        const char *name;
        // A function, so that each case builds fresh records in a local that lives as long as that
        // case's graph.
        std::function<Records()> records;
        std::vector<unsigned> selected;
        Set seeds;
        Set dependencies;
    };
    // Used, lost, descendant and parent references are followed, and so are records without an
    // asset. Users are not followed. Self and unknown references add nothing. A runtime GUID leads
    // to its asset. When two records share a GUID, the later one is used. A selected asset is only
    // a seed. Selecting the same asset twice counts once. An asset with no record is still a seed.
    const std::vector<Case> cases = {
        {"chain", [] { return Records{assetFile(1, Refs().use(source(2))), assetFile(2, Refs().use(source(3))), assetFile(3)}; },
         {1}, assets({1}), assets({2, 3})},
        {"cycle", [] { return Records{assetFile(1, Refs().use(source(2))), assetFile(2, Refs().use(source(1)))}; }, {1}, assets({1}),
         assets({2})},
        {"self reference",
         [] { return Records{assetFile(1, Refs().use(source(1)).lose(source(1)).derive(source(1))), assetFile(2)}; }, {1},
         assets({1}), {}},
        {"unknown GUIDs", [] { return Records{assetFile(1, Refs().use(unknown()).lose(unknown()).derive(unknown()))}; }, {1},
         assets({1}), {}},
        {"lost set followed", [] { return Records{assetFile(1, Refs().lose(source(2))), assetFile(2)}; }, {1},
         assets({1}), assets({2})},
        {"users not followed", [] { return Records{assetFile(1, Refs().usedBy(source(2))), assetFile(2)}; }, {1},
         assets({1}), {}},
        {"descendant and its uses followed",
         [] {
             return Records{assetFile(1, Refs().descend(runtime(1))),
                            record(asset(1), runtime(1), Refs().use(source(2)), FileDependencies::PrimaryRuntime),
                            assetFile(2)};
         },
         {1}, assets({1}), assets({2})},
        {"a runtime leads to its asset's file",
         [] {
             return Records{assetFile(1, Refs().use(runtime(2))),
                            assetFile(2, Refs().use(source(3))),
                            record(asset(2), runtime(2), Refs(), FileDependencies::PrimaryRuntime), assetFile(3)};
         },
         {1}, assets({1}), assets({2, 3})},
        {"parent followed", [] { return Records{assetFile(1, Refs().derive(source(2))), assetFile(2)}; }, {1},
         assets({1}), assets({2})},
        {"record without asset walked through",
         [] { return Records{assetFile(1, Refs().use(plain(1))), record(KGUID(), plain(1), Refs().use(source(2))), assetFile(2)}; },
         {1}, assets({1}), assets({2})},
        {"shared runtime GUID: the later record wins",
         [] {
             return Records{assetFile(1, Refs().use(runtime(9))),
                            record(asset(2), runtime(9), Refs(), FileDependencies::PrimaryRuntime),
                            record(asset(3), runtime(9), Refs(), FileDependencies::PrimaryRuntime)};
         },
         {1}, assets({1}), assets({3})},
        {"a selected asset is never a dependency",
         [] { return Records{assetFile(1, Refs().use(source(2))), assetFile(2, Refs().use(source(3))), assetFile(3)}; }, {1, 2},
         assets({1, 2}), assets({3})},
        {"selected twice", [] { return Records{assetFile(1, Refs().use(source(2))), assetFile(2)}; }, {1, 1}, assets({1}),
         assets({2})},
        {"selected asset without a record", [] { return Records{assetFile(1)}; }, {7}, assets({7}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pkg::UserSelection selection;
        pkg::DepGraph graph(&selection, nullptr);
        QSignalSpy changed(&graph, &pkg::DepGraph::onChanged);
        const Records records = c.records();
        graph.setFiles(&records);
        Korvane::Vector<KGUID> guids;
        for (unsigned n : c.selected)
            guids.append(asset(n));
        selection.add(guids, {});

        EXPECT_EQ(names(graph.selectedAssets()), c.seeds);
        EXPECT_EQ(names(graph.dependencies()), c.dependencies);
        EXPECT_TRUE(graph.plainFiles().isEmpty());
        // One onChanged from setFiles and one from the selection change.
        EXPECT_EQ(changed.count(), 2);
    }
}

// Selecting asset 2 moves it from the dependencies to the seeds, and containsAsset is true for
// both seeds and dependencies.
TEST_F(DepGraphTest, DependencyLaterSelected_MovesToTheSeeds)
{
    const Records records{assetFile(1, Refs().use(source(2))), assetFile(2, Refs().use(source(3))), assetFile(3)};
    graph_.setFiles(&records);
    selection_.addAssets({asset(1)});
    ASSERT_EQ(names(graph_.dependencies()), assets({2, 3}));

    selection_.addAssets({asset(2)});

    EXPECT_EQ(names(graph_.selectedAssets()), assets({1, 2}));
    EXPECT_EQ(names(graph_.dependencies()), assets({3}));
    EXPECT_TRUE(graph_.containsAsset(asset(2)));
    EXPECT_TRUE(graph_.containsAsset(asset(3)));
    EXPECT_FALSE(graph_.containsAsset(asset(4)));
    EXPECT_EQ(changed_.count(), 3);
}

// Without setFiles nothing is followed, but the seed and the signal still appear.
TEST_F(DepGraphTest, WithoutRecords_NothingFollowedAndStillChanged)
{
    selection_.addAssets({asset(1)});

    EXPECT_EQ(names(graph_.selectedAssets()), assets({1}));
    EXPECT_TRUE(graph_.dependencies().isEmpty());
    EXPECT_EQ(changed_.count(), 1);
}

TEST_F(DepGraphTest, Reset_EmptiesAndTheNextAdditionNeedsNoNewRecords)
{
    const Records records{assetFile(1, Refs().use(source(2))), assetFile(2), assetFile(3, Refs().use(source(2)))};
    graph_.setFiles(&records);
    selection_.addAssets({asset(1)});

    // A clear empties both sets and emits onReseted but not onChanged; the count stays at 2.
    selection_.clear();
    EXPECT_TRUE(graph_.selectedAssets().isEmpty());
    EXPECT_TRUE(graph_.dependencies().isEmpty());
    EXPECT_EQ(reseted_.count(), 1);
    EXPECT_EQ(changed_.count(), 2);

    // The marks went with the reset: asset 2 is reached again.
    selection_.addAssets({asset(3)});
    EXPECT_EQ(names(graph_.selectedAssets()), assets({3}));
    EXPECT_EQ(names(graph_.dependencies()), assets({2}));
    EXPECT_EQ(changed_.count(), 3);
}

// Swapping the records recomputes everything. source(2) no longer resolves, so asset 2 and asset
// 3, which was reached only through it, both disappear.
TEST_F(DepGraphTest, SetFilesDroppingARecord_ItsGuidResolvesToNothing)
{
    const Records before{assetFile(1, Refs().use(source(2))), assetFile(2, Refs().use(source(3))), assetFile(3)};
    graph_.setFiles(&before);
    selection_.addAssets({asset(1)});
    ASSERT_EQ(names(graph_.dependencies()), assets({2, 3}));

    const Records after{assetFile(1, Refs().use(source(2))), assetFile(3)};
    graph_.setFiles(&after);

    EXPECT_EQ(names(graph_.selectedAssets()), assets({1}));
    EXPECT_TRUE(graph_.dependencies().isEmpty());
    EXPECT_EQ(changed_.count(), 3);
}

TEST_F(DepGraphTest, RemovalFromTheSelection_ClosureOfWhatIsLeft)
{
    const Records records{assetFile(1, Refs().use(source(2))), assetFile(2), assetFile(3, Refs().use(source(4))), assetFile(4)};
    graph_.setFiles(&records);
    selection_.add({asset(1), asset(3)}, {});
    ASSERT_EQ(names(graph_.dependencies()), assets({2, 4}));

    // Removing the last asset recomputes the dependencies of what remains. Even removing
    // everything emits onChanged, never onReseted.
    selection_.removeLastAssets(1);
    EXPECT_EQ(names(graph_.selectedAssets()), assets({1}));
    EXPECT_EQ(names(graph_.dependencies()), assets({2}));

    selection_.removeLastAssets(1);
    EXPECT_TRUE(graph_.selectedAssets().isEmpty());
    EXPECT_TRUE(graph_.dependencies().isEmpty());
    EXPECT_EQ(changed_.count(), 4);
    EXPECT_EQ(reseted_.count(), 0);
}

// Paths need the project: what is an asset, and where the data folder is.
class DepGraphProjectTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(project_.isValid()); }

    // Looks up the asset by its absolute path under the data folder.
    KGUID assetAt(const QString &relative) const
    {
        return project_.assetManager()->asset(project_.dataPath() + relative).getGUID();
    }

    Set assetsAt(std::initializer_list<const char *> relatives) const
    {
        Set out;
        for (const char *relative : relatives)
            out.insert(assetAt(relative).makeString().get());
        return out;
    }

    // Converts through UTF-8.
    static Korvane::String engineString(const QString &path) { return Korvane::String(path.toUtf8().constData()); }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
};

TEST_F(DepGraphProjectTest, Showcase_MaterialBringsItsTexturesAndCoreParent)
{
    // The walker builds the project's real records in Files mode.
    const deps::DependenciesWalker walker(*project_.assetManager(), {}, deps::DependenciesWalker::Mode::Files);
    const Records records = walker.runAllAssets();
    pkg::UserSelection selection;
    pkg::DepGraph graph(&selection, project_.assetManager());
    graph.setFiles(&records);

    // Selecting the material's path resolves it to its asset.
    selection.addPaths({engineString(project_.dataPath() + "materials/wood.mat")});

    EXPECT_EQ(names(graph.selectedAssets()), assetsAt({"materials/wood.mat"}));
    const Set dependencies = names(graph.dependencies());
    // Each expected path must name an asset, so a missing file fails here rather than counting as
    // absent.
    for (const char *used : {"textures/wood_alb.png", "textures/wood_n.png", "core/materials/base.mat"}) {
        ASSERT_TRUE(assetAt(used).isValid()) << used;
        EXPECT_EQ(dependencies.count(assetAt(used).makeString().get()), 1u) << used;
    }
    // A texture the material doesn't use must not be reached.
    EXPECT_EQ(dependencies.count(assetAt("textures/rock_alb.png").makeString().get()), 0u);
}

TEST_F(DepGraphProjectTest, SelectedFolders_AssetsBelowAndPlainFilesWithoutDataMetas)
{
    const QString data = project_.dataPath();
    // Under the data folder, a .meta file is not listed as a plain file, while files in nested
    // folders are.
    for (const char *file : {"export/a.txt", "export/sub/deep/b.txt", "export/sub/c.txt.meta"})
        testsupport::writeBytes(data + file, "x");
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // Outside the data folder, a .meta file counts as a plain file.
    testsupport::writeBytes(outside.path() + "/loose.meta", "x");
    testsupport::writeBytes(outside.path() + "/in/d.txt", "x");
    pkg::UserSelection selection;
    pkg::DepGraph graph(&selection, project_.assetManager());
    const Records records;
    graph.setFiles(&records);

    // Folders bring the assets below them, the folder outside the data folder brings its files,
    // the .meta path adds no plain file, and a path that doesn't exist adds nothing.
    selection.addPaths({engineString(data + "export"), engineString(data + "materials"),
                        engineString(outside.path()), engineString(data + "materials/wood.mat.meta"),
                        engineString(data + "no/such/thing")});

    EXPECT_EQ(names(graph.selectedAssets()),
              assetsAt({"materials/glass.mgraph", "materials/glass_tint.msubgraph", "materials/rock.mat",
                        "materials/rock_old.mat", "materials/unused.mat", "materials/wood.mat"}));
    EXPECT_EQ(texts(graph.plainFiles()),
              (Set{(data + "export/a.txt").toStdString(), (data + "export/sub/deep/b.txt").toStdString(),
                   (outside.path() + "/loose.meta").toStdString(), (outside.path() + "/in/d.txt").toStdString()}));
    EXPECT_TRUE(graph.containsFile(engineString(data + "export/a.txt")));
    // A path that differs only in letter case is not contained.
    EXPECT_FALSE(graph.containsFile(engineString(data + "export/A.txt")));
}

} // namespace
