/*
 * Tests UsedFilesSearcher, which takes a callback that supplies dependency records and an
 * AssetPathExaminer that flags each asset file's path, then walks depth-first from the flagged
 * roots. It collects the records in use and, separately, the GUIDs it reaches that have no record.
 * TableExaminer answers from a fixed table and remembers every path it was asked about. The first
 * test builds records by hand over real files of the Showcase project plus one added property,
 * runs the same searcher twice and counts the paths examined; the second checks that an empty
 * record set fails.
 */
#include <build_tool_utils/UsedFilesSearcher.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using build::AssetPathExaminer;
using deps::FileDependencies;
using Korvane::KGUID;

// Answers from a table of virtual paths; neither flag for any other.
class TableExaminer : public AssetPathExaminer
{
public:
    explicit TableExaminer(QHash<QString, Flags> answers)
        : answers_(std::move(answers))
    {
    }
    Flags examine(const QString &virtual_file_path) const override
    {
        examined.push_back(virtual_file_path.toStdString());
        // QHash::value gives default Flags for a path not in the table.
        return answers_.value(virtual_file_path);
    }

    // Mutable so the const examine can record each call.
    mutable std::vector<std::string> examined;

private:
    QHash<QString, Flags> answers_;
};

// Written into the extra property's file and used in a record, so the property is reached only
// through this GUID.
const char ExtraPropertyGuid[] = "5c00000000000000000000000000000000e0e0e0";

KGUID fileGuid(const char *path)
{
    const KGUID guid = Korvane::FileSystem::getGUID(path);
    EXPECT_TRUE(guid.isValid()) << path;
    return guid;
}

// The sample project with one more property, known by a GUID of its own.
std::unique_ptr<testsupport::ProjectFixture> sampleWithProperty()
{
    testsupport::ProjectFixture::Options options;
    options.prepare = [](const QString &project_path) {
        // Written before the project loads, so FileSystem gives the property a file GUID.
        QFile file(project_path + "data/props/extra.prop");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<property version=\"2.19.0.3\" name=\"extra\" guid=\"") + ExtraPropertyGuid
                   + "\"/>\n");
    };
    return std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
}

// Hand-made records over real files of the sample: a world using a material, whose use of a
// runtime brings that runtime's parent chain; a material file and a property reached only by
// GUID; a mesh wanted only as source that has a runtime; a mesh wanted only as runtime without
// one; a plain file that is never a root.
TEST(UsedFilesSearcher, RootsAndTheDepthFirstClosure)
{
    const std::unique_ptr<testsupport::ProjectFixture> project = sampleWithProperty();
    ASSERT_TRUE(project->isValid());
    const KGUID world = fileGuid("levels/city.world");
    const KGUID wood = fileGuid("materials/wood.mat");
    const KGUID box = fileGuid("meshes/box.mesh");
    const KGUID tree = fileGuid("meshes/tree.mesh");
    const KGUID readme = fileGuid("readme.txt");
    const KGUID rock = fileGuid("materials/rock.mat");
    const KGUID extra_property = fileGuid("props/extra.prop");
    const KGUID world_runtime = KGUID::generate();
    const KGUID box_runtime = KGUID::generate();
    const KGUID child_runtime = KGUID::generate();
    const KGUID parent_runtime = KGUID::generate();
    const KGUID asset = KGUID::generate();

    const auto record = [&](const KGUID &guid, uint8_t kind, const KGUID &asset_id = KGUID()) {
        // Each record uses the file GUID for both of its ids; records without an asset id share
        // one generated asset GUID.
        return FileDependencies(asset_id.isValid() ? asset_id : asset, guid, guid, kind);
    };
    build::UsedFilesSearcher::Records records;
    FileDependencies world_deps = record(world, FileDependencies::File);
    world_deps.addUsed(wood);
    world_deps.addDescendant(world_runtime);
    records.append(world_deps);
    records.append(record(world_runtime, FileDependencies::PrimaryRuntime));
    FileDependencies wood_deps = record(wood, FileDependencies::File);
    wood_deps.addUsed(child_runtime);
    records.append(wood_deps);
    FileDependencies child = record(child_runtime, FileDependencies::OtherRuntime);
    child.addUsed(rock);
    child.setParent(parent_runtime);
    records.append(child);
    FileDependencies parent = record(parent_runtime, FileDependencies::OtherRuntime);
    parent.addUsed(KGUID::fromString(ExtraPropertyGuid));
    records.append(parent);
    FileDependencies box_deps = record(box, FileDependencies::File);
    box_deps.addUsed(wood);
    box_deps.addDescendant(box_runtime);
    records.append(box_deps);
    records.append(record(box_runtime, FileDependencies::PrimaryRuntime));
    records.append(record(tree, FileDependencies::File));
    // Readme's record has no asset id, so the searcher treats it as a plain file, never examined
    // and never a root.
    records.append(FileDependencies(KGUID(), readme, readme, FileDependencies::File));

    // From the expected results, the first flag takes the file and the second its runtimes: box
    // without runtimes warns that its runtime is not copied, and tree, with no runtime, warns that
    // nothing is copied.
    const auto examiner = std::make_shared<TableExaminer>(QHash<QString, AssetPathExaminer::Flags>{
        {"levels/city.world", {true, true}},
        {"meshes/box.mesh", {true, false}},
        {"meshes/tree.mesh", {false, true}},
        {"readme.txt", {true, true}}});
    build::UsedFilesSearcher searcher([&records](const auto &) { return records; }, examiner);
    Korvane::testing::LogCapture log;

    // Two runs on one searcher must give the same results and warnings, so run must not keep state
    // from the previous call.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        log.clear();
        ASSERT_TRUE(searcher.run({}));
        std::vector<KGUID> used;
        for (const FileDependencies *deps : searcher.getUsedDeps())
            used.push_back(deps->getFileId());
        // Depth-first order: world, then what it uses (wood, wood's child runtime, that runtime's
        // parent), then world's descendant runtime, then box.
        EXPECT_EQ(used, (std::vector<KGUID>{world, wood, child_runtime, parent_runtime, world_runtime, box}));
        // Rock and the extra property have no records, so they are listed as file GUIDs in the
        // order reached: rock through the child, the property through its parent.
        EXPECT_EQ(std::vector<KGUID>(searcher.getUsedFileGuids().begin(), searcher.getUsedFileGuids().end()),
                  (std::vector<KGUID>{rock, extra_property}));
        EXPECT_EQ(log.texts(Korvane::Log::Warning),
                  (std::vector<std::string>{
                      "[Build Tool] This file has a runtime, file( \"meshes/box.mesh\" ), but the runtime is not copied.\n",
                      "[Build Tool] This file is not copied and doesn't have a runtime, file( \"meshes/tree.mesh\" )\n"}));
    }
    // Runtimes and plain files are never examined.
    EXPECT_EQ(examiner->examined.size(), 8u);
}

TEST(UsedFilesSearcher, EmptyWalkUsesNothing)
{
    build::UsedFilesSearcher searcher([](const auto &) { return build::UsedFilesSearcher::Records(); },
                                      std::make_shared<TableExaminer>(QHash<QString, AssetPathExaminer::Flags>{}));
    // run reports failure when the callback gives no records, and both results stay empty.
    EXPECT_FALSE(searcher.run({}));
    EXPECT_EQ(searcher.getUsedDeps().size(), 0);
    EXPECT_EQ(searcher.getUsedFileGuids().size(), 0);
}

} // namespace
