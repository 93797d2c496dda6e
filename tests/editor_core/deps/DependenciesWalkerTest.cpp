/*
 * Tests DependenciesWalker, which reads every file of a project and returns one FileDependencies
 * record per file, in walk order. Each record holds the GUIDs the file uses or names without a
 * match, its parent and descendant runtimes, and, for world and node files, a record per node.
 * Most tests share one copy of the "deps" fixture project, built once for the suite, and compare
 * against hand-made expectations. Others add a second mount or oversized text files through the
 * fixture's prepare hook, or check that the Showcase sample has no lost references. The worker
 * tests wrap a walker in DependenciesWalkerWorker, run it directly and as a ProgressiveJob on the
 * job Queue, and take its records afterwards.
 */
#include <editor_core/deps/DependenciesWalker.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalkerWorker.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/jobs/ProgressListener.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>

#include <testsupport/Jobs.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneGUID.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using deps::DependenciesWalker;
using deps::FileDependencies;
using Korvane::KGUID;

// A GUID of the "deps" fixture by its readable tail.
KGUID fixture(const char *tail)
{
    // Pads the tail with zeros to 38 characters after "d0", giving 40 characters: fixture("b101")
    // is "d0", 34 zeros and then "b101".
    std::string text = "d0" + std::string(38 - std::strlen(tail), '0') + tail;
    return KGUID::fromString(text.c_str());
}

KGUID plain(const char *virtual_path)
{
    // Plain files without a meta are identified by a GUID made from their virtual path.
    return KGUID::fromVirtualPath(virtual_path);
}

// Converts to sorted strings so comparisons ignore hash order and failures print readable GUID
// text.
std::set<std::string> textsOf(const Korvane::Hash<KGUID> &guids)
{
    std::set<std::string> texts;
    for (const KGUID &guid : guids)
        texts.insert(guid.makeString().get());
    return texts;
}

std::set<std::string> textsOf(std::initializer_list<KGUID> guids)
{
    std::set<std::string> texts;
    for (const KGUID &guid : guids)
        texts.insert(guid.makeString().get());
    return texts;
}

// A linear search that returns nullptr for an unknown file; most callers dereference the result
// without checking it.
const FileDependencies *recordOf(const Korvane::Vector<FileDependencies> &records, const KGUID &file)
{
    for (const FileDependencies &record : records)
        if (record.getFileId() == file)
            return &record;
    return nullptr;
}

class DependenciesWalkerTest : public ::testing::Test
{
protected:
    // One project shared by the whole suite, so no test may leave changes behind; the Copy test
    // removes the file it adds.
    static void SetUpTestSuite() { project_ = new testsupport::ProjectFixture(QStringLiteral("deps")); }
    static void TearDownTestSuite()
    {
        delete project_;
        project_ = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(project_->isValid()); }

    // Defaults to Nodes mode with no extra text extensions.
    static DependenciesWalker walker(DependenciesWalker::Mode mode = DependenciesWalker::Mode::Nodes,
                                     const Korvane::Vector<Korvane::String> &extensions = {})
    {
        return DependenciesWalker(*project_->assetManager(), extensions, mode);
    }

    static testsupport::ProjectFixture *project_;
};

testsupport::ProjectFixture *DependenciesWalkerTest::project_ = nullptr;

// One expected record of the fixture, in walk order.
struct Expected
{
    const char *file;
    // The GUID expected as both file id and runtime id; plain files use their path GUID.
    KGUID guid;
    KGUID asset;
    // 0 for a file record; the runtimes of the model use other values, and isRuntime() must agree.
    uint8_t kind;
    std::set<std::string> used;
    std::set<std::string> lost;
    KGUID parent;
    std::set<std::string> descendants;
};

TEST_F(DependenciesWalkerTest, RunAllAssets_Fixture_RecordsExactlyInWalkOrder)
{
    // Files come in path order, and a model's runtimes follow directly after the model. Plain
    // files have no asset id.
    const std::vector<Expected> expected = {
        {"blobs/data.bin: binary, its GUID text is not read", plain("blobs/data.bin"), KGUID(), 0, {}, {}, KGUID(), {}},
        {"broken/bad.mat: a broken meta makes a plain file", plain("broken/bad.mat"), KGUID(), 0, textsOf({fixture("b103")}), {},
         KGUID(), {}},
        {"chain/a.mat", fixture("b101"), fixture("a101"), 0, textsOf({fixture("b102")}), {}, KGUID(), {}},
        {"chain/b.mat: an asset GUID stands for its file", fixture("b102"), fixture("a102"), 0, textsOf({fixture("b103")}), {},
         KGUID(), {}},
        {"chain/c.mat: its own GUIDs are ignored", fixture("b103"), fixture("a103"), 0, {}, {}, KGUID(), {}},
        {"cyc/x.mat", fixture("b201"), fixture("a201"), 0, textsOf({fixture("b202")}), {}, KGUID(), {}},
        {"cyc/y.mat", fixture("b202"), fixture("a202"), 0, textsOf({fixture("b201")}), {}, KGUID(), {}},
        {"levels/w.world", fixture("b501"), fixture("a501"), 0,
         textsOf({fixture("b101"), fixture("b301"), fixture("c302"), fixture("b401")}), textsOf({fixture("e501")}), KGUID(), {}},
        {"materials/base.mat", fixture("b601"), fixture("a601"), 0, {}, {}, KGUID(), {}},
        {"materials/derived.mat", fixture("b602"), fixture("a602"), 0, {}, {}, fixture("b601"), {}},
        {"materials/orphan.mat: its parent is lost", fixture("b603"), fixture("a603"), 0, {}, textsOf({fixture("f603")}), KGUID(),
         {}},
        {"materials/unused.mat", fixture("b604"), fixture("a604"), 0, {}, {}, KGUID(), {}},
        {"meshes/box.mesh", fixture("b301"), fixture("a301"), 0, {}, {}, KGUID(), {}},
        {"models/crate.model", fixture("b302"), fixture("a302"), 0, {}, {}, KGUID(), textsOf({fixture("c302"), fixture("d302")})},
        {"its primary mesh runtime", fixture("c302"), fixture("a302"), 1, {}, {}, fixture("b302"), {}},
        {"its animation runtime", fixture("d302"), fixture("a302"), 2, {}, {}, fixture("b302"), {}},
        {"nodes/pile.node", fixture("b401"), fixture("a401"), 0, textsOf({fixture("b301")}), {}, KGUID(), {}},
        {"notes/custom.note: not a text kind by default", plain("notes/custom.note"), KGUID(), 0, {}, {}, KGUID(), {}},
        {"notes/readme.txt: upper case, near misses", plain("notes/readme.txt"), KGUID(), 0, textsOf({fixture("b103")}), {}, KGUID(),
         {}},
    };

    const Korvane::Vector<FileDependencies> records = walker().runAllAssets();

    ASSERT_EQ(size_t(records.size()), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected &e = expected[i];
        const FileDependencies &record = records[i];
        SCOPED_TRACE(e.file);
        EXPECT_EQ(record.getFileId(), e.guid);
        // In this fixture the file id and the runtime id are the same for every record.
        EXPECT_EQ(record.getRuntimeId(), e.guid);
        EXPECT_EQ(record.getAssetId(), e.asset);
        EXPECT_EQ(record.getKind(), e.kind);
        EXPECT_EQ(record.isRuntime(), e.kind != 0);
        EXPECT_EQ(textsOf(record.getUsed()), e.used);
        EXPECT_EQ(textsOf(record.getLost()), e.lost);
        EXPECT_EQ(record.getParent(), e.parent);
        EXPECT_EQ(textsOf(record.getDescendants()), e.descendants);
        // Only outgoing references are filled in; no record lists its users.
        EXPECT_TRUE(record.getUsers().isEmpty());
    }
}

TEST_F(DependenciesWalkerTest, RunAllAssets_Fixture_UsedUnusedAndLostAcrossTheProject)
{
    const Korvane::Vector<FileDependencies> records = walker().runAllAssets();
    std::set<std::string> used, lost, unused;
    for (const FileDependencies &record : records) {
        used.merge(textsOf(record.getUsed()));
        lost.merge(textsOf(record.getLost()));
        // A derived material's parent counts as used, but a runtime's parent, its model, does not.
        if (record.getParent().isValid() && !record.isRuntime())
            used.insert(record.getParent().makeString().get());
    }
    // Unused means an asset file, not a runtime, whose GUID no record uses.
    for (const FileDependencies &record : records)
        if (record.getAssetId().isValid() && !record.isRuntime() && !used.count(record.getFileId().makeString().get()))
            unused.insert(record.getFileId().makeString().get());

    // The cycle x <-> y is used; nothing but text outside the walk, a binary file or a near
    // miss names the unused material.
    EXPECT_EQ(used, textsOf({fixture("b101"), fixture("b102"), fixture("b103"), fixture("b201"), fixture("b202"), fixture("b301"),
                             fixture("c302"), fixture("b401"), fixture("b601")}));
    // Only GUIDs that resolve to no file are lost: one from the world and the orphan's parent.
    EXPECT_EQ(lost, textsOf({fixture("e501"), fixture("f603")}));
    // The crate model is unused even though its runtime c302 is used, because using a runtime does
    // not use its model.
    EXPECT_EQ(unused, textsOf({fixture("b501"), fixture("b602"), fixture("b603"), fixture("b604"), fixture("b302")}));
}

TEST_F(DependenciesWalkerTest, RunAllAssets_WorldAndNodeFiles_RecordTheirNodes)
{
    const Korvane::Vector<FileDependencies> records = walker().runAllAssets();

    // The four nodes together cover the world record's own used and lost sets from the first test.
    const deps::NodeDependenciesHierarchy world = recordOf(records, fixture("b501"))->getNodes();
    ASSERT_EQ(world.size(), 4);
    // Per-node expectations in file order. The empty node still gets a record, with empty sets.
    const struct
    {
        int id;
        const char *name;
        std::set<std::string> used, lost;
    } nodes[] = {
        {1, "box", textsOf({fixture("b301"), fixture("b101")}), {}},
        {2, "crate", textsOf({fixture("c302")}), textsOf({fixture("e501")})},
        {3, "pile & co", textsOf({fixture("b401")}), {}},
        {4, "empty", {}, {}},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(nodes[i].name);
        EXPECT_EQ(world[size_t(i)].id, nodes[i].id);
        EXPECT_STREQ(world[size_t(i)].name.get(), nodes[i].name);
        EXPECT_EQ(textsOf(world[size_t(i)].used), nodes[i].used);
        EXPECT_EQ(textsOf(world[size_t(i)].lost), nodes[i].lost);
    }

    // The node file records its single node, which uses the box mesh.
    const deps::NodeDependenciesHierarchy pile = recordOf(records, fixture("b401"))->getNodes();
    ASSERT_EQ(pile.size(), 1);
    EXPECT_EQ(textsOf(pile[0].used), textsOf({fixture("b301")}));

    // Only the world and the node file carry the nodes property.
    for (const FileDependencies &record : records)
        if (record.getFileId() != fixture("b501") && record.getFileId() != fixture("b401")) {
            EXPECT_FALSE(record.getProperties().contains(FileDependencies::NodesProperty)) << record.getFileId().makeString().get();
        }
}

TEST_F(DependenciesWalkerTest, RunAllAssets_FilesMode_SameSetsWithoutNodes)
{
    const Korvane::Vector<FileDependencies> with_nodes = walker().runAllAssets();
    // Both walks return records in the same order, so records are compared by index.
    const Korvane::Vector<FileDependencies> files = walker(DependenciesWalker::Mode::Files).runAllAssets();

    ASSERT_EQ(files.size(), with_nodes.size());
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(textsOf(files[size_t(i)].getUsed()), textsOf(with_nodes[size_t(i)].getUsed()));
        EXPECT_EQ(textsOf(files[size_t(i)].getLost()), textsOf(with_nodes[size_t(i)].getLost()));
        EXPECT_TRUE(files[size_t(i)].getProperties().isEmpty());
    }
}

TEST_F(DependenciesWalkerTest, RunAllAssets_UserTextExtensions_AreScannedInAnyForm)
{
    // The extension matches after trimming spaces, with or without a leading dot and in any case.
    // With it, custom.note is scanned and uses b202.
    for (const char *extension : {"note", ".NOTE", " Note "}) {
        const Korvane::Vector<FileDependencies> records =
            walker(DependenciesWalker::Mode::Nodes, {Korvane::String(extension)}).runAllAssets();
        EXPECT_EQ(textsOf(recordOf(records, plain("notes/custom.note"))->getUsed()), textsOf({fixture("b202")})) << extension;
    }
}

TEST_F(DependenciesWalkerTest, RunAssets_AssetOrRuntimeGuids_WalkTheirWholeGroupsInWalkOrder)
{
    const DependenciesWalker walk = walker();
    // Each case lists the GUIDs given and the file ids expected, in walk order.
    const struct
    {
        const char *what;
        Korvane::Vector<KGUID> guids;
        std::vector<KGUID> files;
    } cases[] = {
        {"a runtime brings its asset's group", {fixture("d302")}, {fixture("b302"), fixture("c302"), fixture("d302")}},
        {"given out of order, asset GUID and source", {fixture("b401"), fixture("a103"), fixture("a103")}, {fixture("b103"), fixture("b401")}},
        {"a plain file by its GUID", {plain("notes/readme.txt")}, {plain("notes/readme.txt")}},
        {"unknown GUIDs walk nothing", {fixture("e501"), KGUID()}, {}},
    };
    for (const auto &c : cases) {
        const Korvane::Vector<FileDependencies> records = walk.runAssets(c.guids);
        std::vector<KGUID> files;
        for (const FileDependencies &record : records)
            files.push_back(record.getFileId());
        EXPECT_EQ(files, c.files) << c.what;
    }
    // GUIDs still resolve against the whole project.
    const Korvane::Vector<FileDependencies> world = walk.runAssets({fixture("a501")});
    ASSERT_EQ(world.size(), 1);
    // Only e501 is lost, so the GUIDs that the world names outside this one-record walk still
    // count as found.
    EXPECT_EQ(textsOf(world[0].getLost()), textsOf({fixture("e501")}));
}

TEST_F(DependenciesWalkerTest, RunAllAssets_Progress_ReportsEachFileAndStopsWhenRefused)
{
    const DependenciesWalker walk = walker();
    const int total = walk.getNumFiles();
    // 19 matches the length of the expected table in the first test.
    ASSERT_EQ(total, 19);

    std::vector<std::pair<int, int>> reports;
    // The callback receives the total and the count of files done so far, from 1 to total.
    const Korvane::Vector<FileDependencies> all = walk.runAllAssets([&](int max, int value) {
        reports.emplace_back(max, value);
        return true;
    });
    EXPECT_EQ(all.size(), total);
    ASSERT_EQ(int(reports.size()), total);
    for (int i = 0; i < total; ++i)
        EXPECT_EQ(reports[size_t(i)], std::make_pair(total, i + 1));

    int calls = 0;
    // Returning false at value 5 stops the walk, so the callback runs exactly five times.
    const Korvane::Vector<FileDependencies> stopped = walk.runAllAssets([&](int, int value) {
        ++calls;
        return value < 5;
    });
    EXPECT_TRUE(stopped.empty()) << "a stopped walk hands out no partial records";
    EXPECT_EQ(calls, 5);
}

TEST_F(DependenciesWalkerTest, Copy_SharesThePictureTakenWhenMade)
{
    const DependenciesWalker original = walker();
    // A file added after the walker was made is not walked, by the walker or its copies.
    const QString added = project_->dataPath() + QStringLiteral("notes/later.txt");
    QFile file(added);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The copy is made after the file was added, yet it still walks the 19 files the original saw
    // when it was made.
    const DependenciesWalker copy = original;
    EXPECT_EQ(copy.runAllAssets().size(), original.getNumFiles());
    EXPECT_EQ(copy.getMode(), DependenciesWalker::Mode::Nodes);
    ASSERT_TRUE(QFile::remove(added));
}

// A listener that refuses progress from a given value on.
class RefusingListener : public core::ProgressListener
{
public:
    // Once a value reaches refuse_at, interrupted_ stays set, so later, smaller values are refused
    // too.
    explicit RefusingListener(int refuse_at)
        : refuse_at_(refuse_at)
    {
    }
    bool setValue(int, int value) override
    {
        interrupted_ = interrupted_ || value >= refuse_at_;
        return !interrupted_;
    }
    bool isInterrupted() const override { return interrupted_; }
    void setDescription(const QString &) override {}

private:
    int refuse_at_;
    bool interrupted_ = false;
};

TEST_F(DependenciesWalkerTest, Worker_RunWork_HandsOverTheRecordsOrFailsWhenInterrupted)
{
    deps::DependenciesWalkerWorker worker(std::make_unique<DependenciesWalker>(walker()));
    // 1000 is above the 19 files, so this listener never refuses and can be reused below.
    RefusingListener willing(1000);
    EXPECT_TRUE(worker.runWork(&willing));
    // takeFiles() moves the records out, so a second call returns nothing.
    EXPECT_EQ(worker.takeFiles().size(), 19);
    EXPECT_TRUE(worker.takeFiles().empty()) << "taken once";

    // Refusing at value 3 interrupts the walk, so runWork() fails and there are no records to
    // take.
    RefusingListener refusing(3);
    EXPECT_FALSE(worker.runWork(&refusing));
    EXPECT_TRUE(worker.takeFiles().empty());

    // The model's asset GUID selects the model and its two runtimes, 3 records in all.
    deps::DependenciesWalkerWorker selected(std::make_unique<DependenciesWalker>(walker()), {fixture("a302")});
    EXPECT_TRUE(selected.runWork(&willing));
    EXPECT_EQ(selected.takeFiles().size(), 3);
}

TEST_F(DependenciesWalkerTest, Worker_InAProgressiveJob_RunsOnTheQueue)
{
    // The job owns the worker and the worker owns the walker.
    auto job = std::make_shared<tbb::ProgressiveJob>(std::make_unique<deps::DependenciesWalkerWorker>(
        std::make_unique<DependenciesWalker>(walker())));
    std::vector<std::pair<int, int>> progress;
    // Progress is connected with the job itself as the receiver context, and recorded until the
    // job is done.
    QObject::connect(job.get(), &tbb::ProgressiveJob::progressValue, job.get(),
                     [&](int max, int value) { progress.emplace_back(max, value); });
    tbb::Queue::instance()->enqueue(job);
    ASSERT_TRUE(testsupport::waitForDone(job));

    EXPECT_TRUE(job->isSuccess());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(19, 19));
    // takeWorker() hands ownership back; the static_cast holds because this job was given a
    // DependenciesWalkerWorker.
    std::unique_ptr<tbb::ProgressiveWorker> worker = job->takeWorker();
    EXPECT_EQ(static_cast<deps::DependenciesWalkerWorker *>(worker.get())->takeFiles().size(), 19);
}

TEST(DependenciesWalkerMountsTest, RunAllAssets_SecondMount_WalkedAfterTheFirstAndShadowed)
{
    testsupport::ProjectFixture::Options options;
    // The mount's folder is known once the project is copied, before the engine starts.
    options.prepare = [&options](const QString &project_path) {
        // The prepare hook receives the copied project's path, so the mount argument can point
        // inside the copy.
        const QString extra = project_path + QStringLiteral("extra/");
        options.engine_arguments << QStringLiteral("-mount") << extra;
        QDir().mkpath(extra + QStringLiteral("chain"));
        QFile early(extra + QStringLiteral("aaa.txt"));
        early.open(QIODevice::WriteOnly);
        // This text names the GUID that fixture("b101") builds.
        early.write("guid://d00000000000000000000000000000000000b101\n");
        // An empty file at the same virtual path as the first mount's chain/a.mat.
        QFile shadowed(extra + QStringLiteral("chain/a.mat"));
        shadowed.open(QIODevice::WriteOnly);
    };
    testsupport::ProjectFixture project(QStringLiteral("deps"), options);
    ASSERT_TRUE(project.isValid());

    const Korvane::Vector<FileDependencies> records =
        DependenciesWalker(*project.assetManager(), {}, DependenciesWalker::Mode::Nodes).runAllAssets();

    // 19 fixture files plus aaa.txt; the shadowed chain/a.mat adds no record of its own.
    ASSERT_EQ(records.size(), 20);
    EXPECT_EQ(records[0].getFileId(), plain("blobs/data.bin"));
    // "aaa.txt" would sort first, but every file of the second mount comes after all files of the
    // first.
    EXPECT_EQ(records.last().getFileId(), plain("aaa.txt")) << "the second mount comes after every file of the first";
    EXPECT_EQ(textsOf(records.last().getUsed()), textsOf({fixture("b101")}));
    EXPECT_EQ(recordOf(records, fixture("b101"))->getAssetId(), fixture("a101")) << "the first mount's chain/a.mat wins";
}

TEST(DependenciesWalkerLimitTest, RunAllAssets_TextOverTheSizeLimit_IsRecordedUnread)
{
    testsupport::ProjectFixture::Options options;
    options.prepare = [](const QString &project_path) {
        // Each names a GUID at its very end: only the one within the limit is read.
        for (const auto &file : {std::make_pair("notes/at_limit.txt", 0), std::make_pair("notes/over_limit.txt", 1)}) {
            // Files are written under the copied project's data folder before the engine starts.
            QFile text(project_path + QStringLiteral("data/") + QString::fromLatin1(file.first));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            const QByteArray guid = " d00000000000000000000000000000000000b101";
            // With limit L, the file is resized to L or L + 1 minus the GUID's length, and the
            // GUID is written at the end, so at_limit is exactly L bytes and over_limit is L + 1.
            ASSERT_TRUE(text.resize(DependenciesWalker::MaxScannedFileSize + file.second - guid.size()));
            ASSERT_TRUE(text.seek(text.size()));
            ASSERT_EQ(text.write(guid), guid.size());
        }
    };
    testsupport::ProjectFixture project(QStringLiteral("deps"), options);
    ASSERT_TRUE(project.isValid());

    const Korvane::Vector<FileDependencies> records =
        DependenciesWalker(*project.assetManager(), {}, DependenciesWalker::Mode::Nodes).runAllAssets();

    // The oversized file still gets a record; only its contents are left unread.
    ASSERT_NE(recordOf(records, plain("notes/over_limit.txt")), nullptr);
    EXPECT_EQ(textsOf(recordOf(records, plain("notes/at_limit.txt"))->getUsed()), textsOf({fixture("b101")}));
    EXPECT_TRUE(recordOf(records, plain("notes/over_limit.txt"))->getUsed().isEmpty());
}

TEST(DependenciesWalkerShowcaseTest, RunAllAssets_Showcase_NoLostReferencesAndConsistentRecords)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    const Korvane::Vector<FileDependencies> records =
        DependenciesWalker(*project.assetManager(), {}, DependenciesWalker::Mode::Nodes).runAllAssets();
    // A lower bound on record count, so the walk is known to have covered the sample.
    ASSERT_GT(records.size(), 50);

    std::map<std::string, const FileDependencies *> by_file;
    for (const FileDependencies &record : records)
        EXPECT_TRUE(by_file.emplace(record.getFileId().makeString().get(), &record).second) << "one record per GUID";
    // True when the GUID is the file id of some record.
    auto named = [&](const KGUID &guid) { return by_file.count(guid.makeString().get()) == 1; };
    for (const FileDependencies &record : records) {
        const std::string file = record.getFileId().makeString().get();
        EXPECT_TRUE(record.getLost().isEmpty()) << file;
        for (const KGUID &guid : record.getUsed())
            EXPECT_TRUE(named(guid)) << file;
        for (const KGUID &guid : record.getDescendants())
            EXPECT_TRUE(named(guid)) << file;
        if (record.getParent().isValid()) {
            EXPECT_TRUE(named(record.getParent())) << file;
        }
        for (const deps::NodeDependencies &node : record.getNodes())
            EXPECT_TRUE(node.lost.isEmpty()) << file << " node " << node.name.get();
    }

    // The city world: its tree uses tree.mesh (b030), the glass material's primary runtime
    // (c023) and wood.mat (b020); a record per node.
    const FileDependencies *city = nullptr;
    // The city world is found as the record with more than 10 nodes; if several qualify, the last
    // one wins.
    for (const FileDependencies &record : records)
        if (record.getNodes().size() > 10)
            city = &record;
    ASSERT_NE(city, nullptr);
    const KGUID tree_mesh = KGUID::fromString("5c0000000000000000000000000000000000b030");
    const KGUID glass = KGUID::fromString("5c0000000000000000000000000000000000c023");
    EXPECT_TRUE(city->getUsed().contains(tree_mesh));
    EXPECT_TRUE(city->getUsed().contains(glass));
    bool tree_found = false;
    // The node named "tree" must carry the same two GUIDs as the world record.
    for (const deps::NodeDependencies &node : city->getNodes())
        if (std::string(node.name.get()) == "tree") {
            tree_found = true;
            EXPECT_TRUE(node.used.contains(tree_mesh));
            EXPECT_TRUE(node.used.contains(glass));
        }
    EXPECT_TRUE(tree_found);
}

} // namespace
