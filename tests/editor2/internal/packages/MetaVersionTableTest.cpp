/*
 * Checks pkg::MetaVersionTable, which maps version text to a meta version number. Rows are sorted
 * by text, and find returns the meta version of the last row whose text is not above the query
 * when compared byte by byte. Construction checks the rows and sets an error bit for each kind of
 * fault. A faulty table answers 0 to every find and to latest. The seeded addon and package tables
 * are checked as well.
 */
#include <packages/MetaVersionTable.h>

#include <gtest/gtest.h>

#include <utility>

namespace {

using pkg::MetaVersionTable;

TEST(MetaVersionTableTest, SeededTables_AnswerOneForEveryVersion)
{
    EXPECT_TRUE(pkg::addonMetaVersionTable().isValid());
    EXPECT_TRUE(pkg::packageMetaVersionTable().isValid());
    EXPECT_EQ(pkg::getAddonMetaVersion(), 1);
    EXPECT_EQ(pkg::getPackageMetaVersion(), 1);
    // The list includes versions below and above every known version, and each still maps to 1.
    for (const char *version : {"1.0.0.0", "2.17.0.0", "2.19.0.3", "9.9.9.9"}) {
        EXPECT_EQ(pkg::getAddonMetaVersion(version), 1) << version;
        EXPECT_EQ(pkg::getPackageMetaVersion(version), 1) << version;
    }
    EXPECT_EQ(pkg::addonMetaVersionTable().latest(), 1);
}

TEST(MetaVersionTableTest, Find_GivesTheLastRowNotAboveTheTextInByteOrder)
{
    // Given out of order: sorted before use.
    const MetaVersionTable table({{"2.19.0.0", 2}, {"2.17.0.0", 1}});
    ASSERT_TRUE(table.isValid());
    const std::pair<const char *, int> cases[] = {
        {"2.18.5.0", 1}, {"2.17.0.0", 1}, {"2.19.0.0", 2}, {"2.19.0.3", 2},
        {"1.0.0.0", 1},  {"2.9.0.0", 2},  {"", 1},         {nullptr, 1},
    };
    for (const auto &[version, meta_version] : cases)
        EXPECT_EQ(table.find(version), meta_version) << (version ? version : "null");
    EXPECT_EQ(table.latest(), 2);

    const MetaVersionTable three({{"2.19.0.0", 3}, {"2.17.0.0", 1}, {"2.18.0.0", 2}});
    EXPECT_EQ(three.find("2.18.0.1"), 2);
    EXPECT_EQ(three.find("2.18.0.0"), 2);
    EXPECT_EQ(three.find("2.17.9.9"), 1);
    EXPECT_EQ(three.latest(), 3);
}

TEST(MetaVersionTableTest, FaultyTables_SetTheirBitsAndAnswerZero)
{
    struct Case
    {
        const char *name;
        MetaVersionTable table;
        int32_t errors;
    };
    // In the "several" case, two rows with the same text and both 0 set three bits.
    // DecreasingMetaVersion is not set because equal values do not fall. A single row with meta
    // version 0 is already faulty.
    const Case cases[] = {
        {"no rows", MetaVersionTable({}), MetaVersionTable::NoRows},
        {"same text", MetaVersionTable({{"2.17.0.0", 1}, {"2.17.0.0", 2}}), MetaVersionTable::DuplicateVersion},
        {"zero meta version", MetaVersionTable({{"2.17.0.0", 0}, {"2.19.0.0", 2}}), MetaVersionTable::ZeroMetaVersion},
        {"empty text", MetaVersionTable({{"", 1}, {"2.19.0.0", 2}}), MetaVersionTable::EmptyVersion},
        {"absent text", MetaVersionTable({{nullptr, 1}, {"2.19.0.0", 2}}), MetaVersionTable::EmptyVersion},
        {"same meta version", MetaVersionTable({{"2.17.0.0", 1}, {"2.19.0.0", 1}}),
         MetaVersionTable::DuplicateMetaVersion},
        {"falling", MetaVersionTable({{"2.17.0.0", 2}, {"2.19.0.0", 1}}), MetaVersionTable::DecreasingMetaVersion},
        {"several", MetaVersionTable({{"2.17.0.0", 0}, {"2.17.0.0", 0}}),
         MetaVersionTable::ZeroMetaVersion | MetaVersionTable::DuplicateVersion
             | MetaVersionTable::DuplicateMetaVersion},
        {"one faulty row", MetaVersionTable({{"2.17.0.0", 0}}), MetaVersionTable::ZeroMetaVersion},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table.getErrors(), c.errors);
        EXPECT_FALSE(c.table.isValid());
        // A faulty table gives 0 even for a version that matches one of its rows.
        EXPECT_EQ(c.table.find("2.17.0.0"), 0);
        EXPECT_EQ(c.table.find("2.19.0.3"), 0);
        EXPECT_EQ(c.table.latest(), 0);
    }
}

TEST(MetaVersionTableTest, MoveConstruction_ChecksTheRowsAgain)
{
    MetaVersionTable source({{"2.19.0.0", 2}, {"2.17.0.0", 1}});
    const MetaVersionTable moved(std::move(source));
    EXPECT_TRUE(moved.isValid());
    EXPECT_EQ(moved.find("2.18.0.0"), 1);
    EXPECT_EQ(moved.latest(), 2);

    // The move keeps the error bits, so the faulty rows stay faulty after the move.
    MetaVersionTable faulty({{"2.17.0.0", 1}, {"2.17.0.0", 2}});
    const MetaVersionTable still_faulty(std::move(faulty));
    EXPECT_EQ(still_faulty.getErrors(), MetaVersionTable::DuplicateVersion);
}

} // namespace
