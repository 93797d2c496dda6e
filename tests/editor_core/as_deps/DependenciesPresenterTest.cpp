/*
 * Exercises DependenciesPresenter on the "deps" project fixture. Its walkers produce
 * FileDependencies records, either for the whole project or for named assets. Those records then
 * feed the three data builders: who uses an asset, which world nodes use it, and what an asset
 * uses. Assets are named by fixture(), which pads a short tail into a full GUID string. The second
 * half runs the reference-replacing worker and checks several things: its ReplaceInfo results, the
 * rewritten file texts, a stop part-way through, running out of memory, and files on a read-only
 * mount. Every worker is run through runWork with a listener before its records or result are
 * taken.
 */
#include <editor_core/as_deps/DependenciesPresenter.h>

#include <editor_core/as_deps/IDependenciesPresenterSettings.h>
#include <editor_core/jobs/ProgressListener.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <korvane/KorvaneGUID.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using as_deps::DependenciesPresenter;
using deps::FileDependencies;
using Korvane::KGUID;
using Korvane::testing::ScopedFailingAllocation;
using Korvane::testing::Shortage;
using Korvane::testing::ShortThreads;

// Pads the tail with zeros after "d0" so the text always has 40 characters. For example,
// fixture("a103") gives "d0", then 38 - 4 = 34 zeros, then "a103".
KGUID fixture(const char *tail)
{
    std::string text = "d0" + std::string(38 - std::strlen(tail), '0') + tail;
    return KGUID::fromString(text.c_str());
}

// Keeps the user text extensions in memory so a test can change them between walks. The getter
// copies them into the fixed-capacity stack vector the interface returns.
class FakeSettings : public as_deps::IDependenciesPresenterSettings
{
public:
    void setUserTextFileExtensions(const Korvane::Vector<Korvane::String> &extensions) override { extensions_ = extensions; }
    Korvane::VectorStack<Korvane::String, 128> userTextFileExtensions() const override
    {
        Korvane::VectorStack<Korvane::String, 128> extensions;
        extensions.append(extensions_);
        return extensions;
    }

private:
    Korvane::Vector<Korvane::String> extensions_;
};

// Accepts every progress value and never reports an interruption, so runWork always runs to its
// end.
class AcceptingListener : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override {}
};

// Runs a walker worker to completion and takes its records. A null worker fails the expectation
// and yields an empty vector instead of being dereferenced.
Korvane::Vector<FileDependencies> runWorker(std::unique_ptr<deps::DependenciesWalkerWorker> worker)
{
    AcceptingListener listener;
    EXPECT_TRUE(worker && worker->runWork(&listener));
    return worker ? worker->takeFiles() : Korvane::Vector<FileDependencies>();
}

// Keeps the records' order, so comparisons below also check the order the presenter produced.
std::vector<KGUID> filesOf(const Korvane::Vector<const FileDependencies *> &records)
{
    std::vector<KGUID> files;
    for (const FileDependencies *record : records)
        files.push_back(record->getFileId());
    return files;
}

class DependenciesPresenterTest : public ::testing::Test
{
protected:
    // One fixture is shared by the whole suite, since these tests only read the project. The
    // replace tests below copy it per test instead.
    static void SetUpTestSuite() { project_ = new testsupport::ProjectFixture(QStringLiteral("deps")); }
    static void TearDownTestSuite()
    {
        delete project_;
        project_ = nullptr;
    }

    // Every test stops at once if the fixture failed to load.
    void SetUp() override { ASSERT_TRUE(project_->isValid()); }

    static testsupport::ProjectFixture *project_;
    FakeSettings settings_;
    // settings_ is declared first, so it is constructed before the presenter that is given its
    // address. The extension test shows the settings are read again on each new walk.
    DependenciesPresenter presenter_{project_->assetManager(), &settings_};
};

testsupport::ProjectFixture *DependenciesPresenterTest::project_ = nullptr;

TEST_F(DependenciesPresenterTest, Workers_WalkTheProjectOrTheNamedAssets)
{
    // The whole project gives 19 records, while the two named GUIDs give 3.
    EXPECT_EQ(runWorker(presenter_.createWorkerToSearchDependenciesForAllAssets()).size(), 19);
    EXPECT_EQ(runWorker(presenter_.createWorkerToSearchDependencies({fixture("e501"), fixture("c302")})).size(), 3);
    // A null GUID among the targets, or an empty list, gives no worker at all rather than an empty
    // walk.
    EXPECT_EQ(presenter_.createWorkerToSearchDependencies({fixture("e501"), KGUID()}), nullptr);
    EXPECT_EQ(presenter_.createWorkerToSearchDependencies({}), nullptr);
    EXPECT_EQ(presenter_.createDependenciesWalker(deps::DependenciesWalker::Mode::Files)->getMode(),
              deps::DependenciesWalker::Mode::Files);
}

TEST_F(DependenciesPresenterTest, Workers_ScanTheUsersTextExtensionsFromTheSettings)
{
    const KGUID note = KGUID::fromVirtualPath("notes/custom.note");
    // Walks the whole project again on each call, so a settings change made between calls is seen.
    // The lambda returns 0 when the note has no record.
    auto usedByNote = [&] {
        for (const FileDependencies &record : runWorker(presenter_.createWorkerToSearchDependenciesForAllAssets()))
            if (record.getFileId() == note)
                return record.getUsed().size();
        return 0u;
    };
    // Without "note" among the user extensions the .note file finds no references. Once it is
    // listed, its one reference is found.
    EXPECT_EQ(usedByNote(), 0u);
    settings_.setUserTextFileExtensions({Korvane::String("note")});
    EXPECT_EQ(usedByNote(), 1u);
}

TEST_F(DependenciesPresenterTest, WhoUsesAssets_ListsUsersInWalkOrderAndFillsUsers)
{
    // The targets include a604, which nothing uses, so its users list must come back empty.
    const Korvane::Vector<KGUID> targets = {fixture("a103"), fixture("c302"), fixture("a601"), fixture("a604"), fixture("a201")};
    const std::unique_ptr<as_deps::UsingThisOneData> data =
        presenter_.createDataForWhoUsesAssets(targets, runWorker(presenter_.createWorkerToSearchDependenciesForAllAssets()));

    EXPECT_EQ(data->getTargets(), targets);
    const KGUID bad = KGUID::fromVirtualPath("broken/bad.mat");
    const KGUID readme = KGUID::fromVirtualPath("notes/readme.txt");
    // The users come in walk order. The broken material and the plain text readme count as users
    // like any other file.
    EXPECT_EQ(filesOf(data->getUsers(fixture("a103"))), (std::vector<KGUID>{bad, fixture("b102"), readme}));
    EXPECT_EQ(filesOf(data->getUsers(fixture("c302"))), std::vector<KGUID>{fixture("b501")}) << "a runtime by itself";
    EXPECT_EQ(filesOf(data->getUsers(fixture("a601"))), std::vector<KGUID>{fixture("b602")}) << "a derived asset uses its parent";
    EXPECT_TRUE(data->getUsers(fixture("a604")).empty());
    EXPECT_EQ(filesOf(data->getUsers(fixture("a201"))), std::vector<KGUID>{fixture("b202")});

    // Besides the per-target lists, the builder fills the users of the records it keeps: b103's
    // record carries three users, the same count as a103's list above.
    for (const FileDependencies &record : data->getFiles())
        if (record.getFileId() == fixture("b103")) {
            EXPECT_EQ(record.getUsers().size(), 3u);
        }
}

TEST_F(DependenciesPresenterTest, NodesWhatUseAssets_ListsTheWorldsNodesInDocumentOrder)
{
    const Korvane::Vector<FileDependencies> files = runWorker(presenter_.createWorkerToSearchDependenciesForAllAssets());
    // The world is a501, and a604 among the targets reaches no node of it.
    const std::unique_ptr<as_deps::NodesUsingThisOneData> data =
        presenter_.createDataForNodesWhatUseAssets(fixture("a501"), {fixture("a302"), fixture("a101"), fixture("a604")}, files);

    const Korvane::Vector<as_deps::NodesUsingThisOneData::Node> &nodes = data->getNodes();
    // Only nodes that reach a target are kept, in the world's document order with ids 1 and 2.
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0].id, 1);
    EXPECT_STREQ(nodes[0].name.get(), "box");
    EXPECT_EQ(nodes[0].targets, (Korvane::Vector<KGUID>{fixture("a101")}));
    EXPECT_EQ(nodes[1].id, 2);
    EXPECT_EQ(nodes[1].targets, (Korvane::Vector<KGUID>{fixture("a302")})) << "through the model's mesh runtime";

    // A null world, or a world GUID that names a material, gives an empty node list rather than
    // failing.
    EXPECT_TRUE(presenter_.createDataForNodesWhatUseAssets(KGUID(), {fixture("a101")}, files)->getNodes().empty());
    EXPECT_TRUE(presenter_.createDataForNodesWhatUseAssets(fixture("a101"), {fixture("a101")}, files)->getNodes().empty())
        << "a material has no nodes";
}

TEST_F(DependenciesPresenterTest, WhatAssetsUse_GivesUsedAndLostOfEachTarget)
{
    // The targets are a world, a derived asset and an asset whose only reference is lost.
    const Korvane::Vector<KGUID> targets = {fixture("a501"), fixture("b602"), fixture("a603")};
    const std::unique_ptr<as_deps::UsedData> data =
        presenter_.createDataForWhatAssetsUse(targets, runWorker(presenter_.createWorkerToSearchDependencies(targets)));

    // There is one record for each target, since the walk was made for just these GUIDs.
    EXPECT_EQ(data->getFiles().size(), 3);
    Korvane::Vector<KGUID> world_used = {fixture("b101"), fixture("b301"), fixture("b401"), fixture("c302")};
    // The used list comes back sorted, so the expected list is sorted before comparing.
    std::sort(world_used.begin(), world_used.end());
    EXPECT_EQ(data->getUsed(fixture("a501")), world_used);
    // References that name no known asset go to the lost list, not the used one.
    EXPECT_EQ(data->getLost(fixture("a501")), Korvane::Vector<KGUID>{fixture("e501")});
    EXPECT_EQ(data->getUsed(fixture("b602")), Korvane::Vector<KGUID>{fixture("b601")}) << "its parent";
    EXPECT_TRUE(data->getUsed(fixture("a603")).empty());
    EXPECT_EQ(data->getLost(fixture("a603")), Korvane::Vector<KGUID>{fixture("f603")});
}

} // namespace

namespace {

// Reads a file by its virtual path under the fixture's data path. An unopenable file gives an
// empty array, so containment checks on it then fail.
QByteArray contentOf(const testsupport::ProjectFixture &project, const char *virtual_path)
{
    QFile file(project.dataPath() + QString::fromLatin1(virtual_path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The GUID's string form, as it appears inside the project's files.
QByteArray guidText(const KGUID &guid)
{
    return QByteArray(guid.makeString().get());
}

// Replacing rewrites the shared fixture's files: each test gets a copy of its own.
class AssetReplaceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(project_.isValid()); }

    // Returns null when the factory finds nothing that can be replaced.
    std::unique_ptr<as_deps::AssetReplaceWorker> replace(const Korvane::Vector<KGUID> &guids, const KGUID &replacement)
    {
        return presenter_.createWorkerToReplaceReferences(guids, replacement);
    }

    testsupport::ProjectFixture project_{QStringLiteral("deps")};
    // No settings are given, yet the .txt readme is still rewritten below.
    DependenciesPresenter presenter_{project_.assetManager(), nullptr};
};

TEST_F(AssetReplaceTest, ReplaceAsset_RewritesUsersAndReportsParameterChanges)
{
    // Replaces the material a103 by a601 everywhere it is referenced.
    std::unique_ptr<as_deps::AssetReplaceWorker> worker = replace({fixture("a103")}, fixture("a601"));
    ASSERT_NE(worker, nullptr);
    AcceptingListener listener;
    ASSERT_TRUE(worker->runWork(&listener));
    const Korvane::Vector<as_deps::AssetReplaceWorker::ReplaceInfo> result = worker->takeResult();

    // The parameter changes first, then the assets whose files were rewritten, in walk order.
    ASSERT_EQ(result.size(), 3);
    // a602 reports just its changed parameter, now set to b601, the replacement's file GUID.
    EXPECT_EQ(result[0].asset_guid, fixture("a602"));
    EXPECT_EQ(result[0].params.size(), 1) << "only the changed parameter";
    EXPECT_EQ(result[0].params.getGUID(QStringLiteral("detail")), fixture("b601"));
    EXPECT_TRUE(result[0].runtime_params.isEmpty());
    EXPECT_EQ(result[1].asset_guid, fixture("a302"));
    EXPECT_TRUE(result[1].params.isEmpty());
    ASSERT_EQ(result[1].runtime_params.size(), 1u);
    // For a runtime, the whole parameter collection is reported: lod keeps its value of 1 beside
    // the new material.
    const as::Collection &mesh = result[1].runtime_params.get(fixture("c302"));
    EXPECT_EQ(mesh.getGUID(QStringLiteral("material")), fixture("b601"));
    EXPECT_EQ(mesh.getInt(QStringLiteral("lod")), 1) << "a runtime's whole parameters";
    EXPECT_EQ(result[2].asset_guid, fixture("a102"));
    EXPECT_TRUE(result[2].params.isEmpty());

    // The asset GUID becomes the replacement's, the file GUID its file's; plain files too.
    EXPECT_TRUE(contentOf(project_, "chain/b.mat").contains("guid://" + guidText(fixture("a601"))));
    EXPECT_FALSE(contentOf(project_, "chain/b.mat").contains(guidText(fixture("a103"))));
    const QByteArray readme = contentOf(project_, "notes/readme.txt");
    EXPECT_TRUE(readme.contains("GUID://" + guidText(fixture("b601"))));
    EXPECT_TRUE(readme.contains("x" + guidText(fixture("b604")))) << "near misses stay";
    EXPECT_TRUE(contentOf(project_, "broken/bad.mat").contains(guidText(fixture("b601"))));
    EXPECT_TRUE(contentOf(project_, "chain/c.mat").contains(guidText(fixture("b103")))) << "the replaced asset is left alone";
}

TEST_F(AssetReplaceTest, ReplaceRuntime_TakesWhatAWorldLoadsOfTheReplacement)
{
    // Replaces the runtime c302 by the asset a301.
    std::unique_ptr<as_deps::AssetReplaceWorker> worker = replace({fixture("c302")}, fixture("a301"));
    ASSERT_NE(worker, nullptr);
    // The replacements are known as soon as the worker is made, before runWork.
    EXPECT_EQ(worker->getReplacements().size(), 1u);
    AcceptingListener listener;
    ASSERT_TRUE(worker->runWork(&listener));
    const Korvane::Vector<as_deps::AssetReplaceWorker::ReplaceInfo> result = worker->takeResult();

    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].asset_guid, fixture("a501"));
    const QByteArray world = contentOf(project_, "levels/w.world");
    EXPECT_FALSE(world.contains(guidText(fixture("c302"))));
    // Both references in the world now name b301, the replacement's source.
    EXPECT_EQ(world.count("guid://" + guidText(fixture("b301"))), 2) << "the box mesh has no primary: its source";
}

TEST_F(AssetReplaceTest, NothingToReplace_GivesNoWorker)
{
    // In each of these cases the factory gives up front, so no worker ever runs.
    EXPECT_EQ(replace({fixture("a103")}, fixture("e501")), nullptr) << "an unknown replacement";
    EXPECT_EQ(replace({fixture("a103"), fixture("b103")}, fixture("a103")), nullptr) << "an asset by itself";
    EXPECT_EQ(replace({fixture("e501")}, fixture("a601")), nullptr) << "nothing known to replace";
}

TEST_F(AssetReplaceTest, MixedList_AssetsOfAnotherKindAreLeftAndLogged)
{
    // The log is captured before the worker is made, because the skipped asset is logged when the
    // worker is created.
    Korvane::testing::LogCapture log;
    // The world's text is saved so the end of the test can show that the mesh's users were not
    // rewritten.
    const QByteArray world = contentOf(project_, "levels/w.world");
    std::unique_ptr<as_deps::AssetReplaceWorker> worker = replace({fixture("a103"), fixture("a301")}, fixture("a601"));
    ASSERT_NE(worker, nullptr);
    // a103 is replaced, shown by its file GUID b103 among the replacements. a301 is dropped,
    // matching getAssetTypesForReplacing, where a material is replaced only by materials and
    // material graphs.
    EXPECT_TRUE(worker->getReplacements().contains(fixture("b103")));
    EXPECT_FALSE(worker->getReplacements().contains(fixture("b301"))) << "a mesh is no material";
    EXPECT_TRUE(log.contains("[Asset Replacer] \"meshes/box.mesh\" is left as it is")) << "one line naming it";
    AcceptingListener listener;
    ASSERT_TRUE(worker->runWork(&listener));
    EXPECT_EQ(contentOf(project_, "levels/w.world"), world);

    // With only the mismatched mesh listed, nothing remains to replace, so no worker is made.
    EXPECT_EQ(replace({fixture("a301")}, fixture("a601")), nullptr) << "nothing of the right kind is left";
}

// A listener that stops the work at the n-th progress value once the rewriting (the step after
// the walk) has begun; files are worked on several threads.
class StoppingListener : public AcceptingListener
{
public:
    explicit StoppingListener(int stop_at)
        : stop_at_(stop_at)
    {
    }
    // Counts values only after setDescription has marked the rewriting phase. From the stop_at-th
    // such value on, it returns false and reports itself interrupted.
    bool setValue(int, int) override
    {
        if (rewriting_ && ++values_ >= stop_at_)
            stopped_ = true;
        return !stopped_;
    }
    bool isInterrupted() const override { return stopped_; }
    void setDescription(const QString &) override { rewriting_ = true; }

private:
    const int stop_at_;
    // Atomic because setValue may be called from the threads that work on the files.
    std::atomic<bool> rewriting_{false};
    std::atomic<int> values_{0};
    std::atomic<bool> stopped_{false};
};

// A stop while the new texts are made changes no file, and so does a text that memory has no
// room for (on the threads that make them); once the writing has begun (a value for each of the
// three files is told before it) every file is written.
TEST(AssetReplaceStop, NoFileChangedBeforeTheWriting_EveryFileOnceItBegan)
{
    // The three files that a full replacement of a103 rewrites.
    const char *users[] = {"broken/bad.mat", "chain/b.mat", "notes/readme.txt"};
    const struct
    {
        int stop_at;
        bool memory_out;
        bool finished;
    } cases[] = {{2, false, false}, {4, false, true}, {std::numeric_limits<int>::max(), true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stop_at);
        // A fresh fixture per case, since a finished case rewrites its files.
        testsupport::ProjectFixture project(QStringLiteral("deps"));
        DependenciesPresenter presenter(project.assetManager(), nullptr);
        std::vector<QByteArray> before;
        for (const char *user : users)
            before.push_back(contentOf(project, user));
        std::unique_ptr<as_deps::AssetReplaceWorker> worker =
            presenter.createWorkerToReplaceReferences({fixture("a103")}, fixture("a601"));
        ASSERT_NE(worker, nullptr);
        const Korvane::testing::LogCapture log;
        StoppingListener listener(c.stop_at);
        {
            std::unique_ptr<ScopedFailingAllocation> failing;
            if (c.memory_out)
                failing = std::make_unique<ScopedFailingAllocation>(0, Shortage::Lasting, ShortThreads::Others);
            EXPECT_EQ(worker->runWork(&listener), c.finished);
            if (failing)
                EXPECT_TRUE(failing->failed());
        }
        for (size_t i = 0; i < std::size(users); ++i)
            EXPECT_EQ(contentOf(project, users[i]) != before[i], c.finished) << users[i];
        EXPECT_EQ(log.contains("[Asset Replacer] the work on a file ran out of memory\n"), c.memory_out);
    }
}

// A project with a read-only mount whose file uses the replaced material.
class ReadOnlyMountReplaceTest : public ::testing::Test
{
protected:
    // Passes the engine a "-mount" argument for the folder with ",ro" appended.
    static testsupport::ProjectFixture::Options mountOptions(const QString &folder)
    {
        testsupport::ProjectFixture::Options options;
        options.engine_arguments << QStringLiteral("-mount") << folder + QStringLiteral(",ro");
        return options;
    }
    // Writes a file that references b103 into the temporary folder, then returns the folder's path
    // with a trailing slash.
    static QString writeMounted(const QTemporaryDir &folder)
    {
        QFile file(folder.filePath(QStringLiteral("uses.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write("guid://" + QByteArray(fixture("b103").makeString().get()) + "\n");
        return folder.path() + QStringLiteral("/");
    }

    QTemporaryDir mounted_;
    // Declared after mounted_, so the folder and its file exist when the fixture mounts them.
    testsupport::ProjectFixture project_{QStringLiteral("deps"), mountOptions(writeMounted(mounted_))};
};

TEST_F(ReadOnlyMountReplaceTest, FilesOnTheMountAreLeftAndLogged_TheRestReplaced)
{
    ASSERT_TRUE(project_.isValid());
    Korvane::testing::LogCapture log;
    QFile mounted(mounted_.filePath(QStringLiteral("uses.txt")));
    ASSERT_TRUE(mounted.open(QIODevice::ReadOnly));
    const QByteArray before = mounted.readAll();
    // Closed so the same QFile can be reopened and read again after the run.
    mounted.close();

    const DependenciesPresenter presenter(project_.assetManager(), nullptr);
    std::unique_ptr<as_deps::AssetReplaceWorker> worker = presenter.createWorkerToReplaceReferences({fixture("a103")}, fixture("a601"));
    ASSERT_NE(worker, nullptr);
    AcceptingListener listener;
    ASSERT_TRUE(worker->runWork(&listener));

    ASSERT_TRUE(mounted.open(QIODevice::ReadOnly));
    // The mounted file is unchanged, while the project's own users are still rewritten.
    EXPECT_EQ(mounted.readAll(), before);
    EXPECT_TRUE(log.contains("uses.txt\" is read-only and left as it is."));
    EXPECT_TRUE(contentOf(project_, "chain/b.mat").contains(guidText(fixture("a601"))));
}

} // namespace
