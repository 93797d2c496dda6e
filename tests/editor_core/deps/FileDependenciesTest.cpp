/*
 * Tests that a FileDependencies record keeps every field through copy construction, copy
 * assignment, move construction and copies made by a growing vector. It also checks that isRuntime
 * is false for the File kind and true for both runtime kinds, and that an invalid runtime or file
 * GUID aborts with the stated assertion text. filledRecord sets each field to a known value and
 * expectFilled checks each one, so both must change together when a field is added.
 */
#include <editor_core/deps/FileDependencies.h>

#include <korvane/KorvaneGUID.h>

#include <gtest/gtest.h>

namespace {

using deps::FileDependencies;
using Korvane::KGUID;

// Three distinct valid GUIDs; Asset is also put in the lost set, so that set holds something other
// than the used set.
const KGUID Asset = KGUID::fromString("d00000000000000000000000000000000000a001");
const KGUID Source = KGUID::fromString("d00000000000000000000000000000000000b001");
const KGUID Other = KGUID::fromString("d00000000000000000000000000000000000c001");

// Builds a File record whose runtime and file ids are both Source, with every set, the parent and
// the nodes property filled, so a dropped field shows up in expectFilled.
FileDependencies filledRecord()
{
    FileDependencies record(Asset, Source, Source, FileDependencies::File);
    record.addUsed(Other);
    record.addLost(Asset);
    record.setParent(Other);
    record.addUser(Other);
    record.addDescendant(Other);
    deps::NodeDependencies node;
    node.id = 7;
    node.name = Korvane::String("tree");
    node.used.insert(Other);
    // Nodes go in through the generic property map as a QVariant holding a
    // NodeDependenciesHierarchy, and getNodes reads them back from there.
    record.setProperty(FileDependencies::NodesProperty, QVariant::fromValue(deps::NodeDependenciesHierarchy{node}));
    return record;
}

void expectFilled(const FileDependencies &record)
{
    EXPECT_EQ(record.getAssetId(), Asset);
    EXPECT_EQ(record.getRuntimeId(), Source);
    EXPECT_EQ(record.getFileId(), Source);
    EXPECT_TRUE(record.getUsed().contains(Other));
    EXPECT_TRUE(record.getLost().contains(Asset));
    EXPECT_EQ(record.getParent(), Other);
    EXPECT_TRUE(record.getUsers().contains(Other));
    EXPECT_TRUE(record.getDescendants().contains(Other));
    // ASSERT rather than EXPECT, so the indexing below never runs on an empty node list.
    ASSERT_EQ(record.getNodes().size(), 1);
    EXPECT_EQ(record.getNodes()[0].id, 7);
    EXPECT_STREQ(record.getNodes()[0].name.get(), "tree");
    EXPECT_TRUE(record.getNodes()[0].used.contains(Other));
    EXPECT_EQ(record.getKind(), FileDependencies::File);
}

TEST(FileDependencies, CopyAndMove_KeepEveryField)
{
    const FileDependencies original = filledRecord();
    const FileDependencies copy(original);
    expectFilled(copy);
    // The original is checked after copying too, to catch a copy that takes state away from its
    // source.
    expectFilled(original);

    // The target starts with other ids and another kind, so passing checks show that assignment
    // overwrote every field.
    FileDependencies target(KGUID(), Other, Other, FileDependencies::OtherRuntime);
    target = copy;
    expectFilled(target);
    FileDependencies moved(std::move(target));
    expectFilled(moved);

    Korvane::Vector<FileDependencies> records;
    // Forty appends make the vector grow several times, so the last element has been through the
    // container's own copies or moves.
    for (int i = 0; i < 40; ++i)
        records.append(original);
    expectFilled(records.last());
}

TEST(FileDependencies, Kinds_RuntimeFlagIsAnyKindButFile)
{
    EXPECT_FALSE(FileDependencies(KGUID(), Source, Source, FileDependencies::File).isRuntime());
    EXPECT_TRUE(FileDependencies(Asset, Other, Other, FileDependencies::PrimaryRuntime).isRuntime());
    EXPECT_TRUE(FileDependencies(Asset, Other, Other, FileDependencies::OtherRuntime).isRuntime());
    // A record built without a nodes property reports an empty node list.
    EXPECT_TRUE(FileDependencies(Asset, Other, Other, FileDependencies::File).getNodes().empty());
}

TEST(FileDependenciesDeathTest, EmptyFileGuid_Aborts)
{
    // The expected text is a regex, hence the escaped parentheses; an empty asset id is accepted,
    // as the File case in the kinds test shows, but an empty file or runtime id is not.
    EXPECT_DEATH(FileDependencies(Asset, Source, KGUID(), FileDependencies::File),
                 "ASSERTION FAILED: runtime_id_.isValid\\(\\) && file_id_.isValid\\(\\)");
    EXPECT_DEATH(FileDependencies(Asset, KGUID(), Source, FileDependencies::File), "runtime_id_.isValid");
}

} // namespace
