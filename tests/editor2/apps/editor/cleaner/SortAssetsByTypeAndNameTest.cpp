/*
 * Tests SortAssetsByTypeAndName, built here with a null argument. Its prettyName takes a type's
 * text from as::typeToPrettyString and gives an empty string for codes outside that table. Its
 * less orders by pretty name and then by name. The tests expect codes without a pretty name to
 * come first, ordered among themselves by code, and names to be compared case by case, so "B"
 * sorts before "a".
 */
#include <cleaner/SortAssetsByTypeAndName.h>

#include <editor_core/assets/AssetTypes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Item
{
    int type;
    QString name;
};

TEST(SortAssetsByTypeAndName, PrettyNames_FromTheTypeTable_EmptyOutsideIt)
{
    const SortAssetsByTypeAndName sort(nullptr);
    EXPECT_EQ(sort.prettyName(as::MATERIAL), as::typeToPrettyString(as::MATERIAL));
    EXPECT_FALSE(sort.prettyName(as::MATERIAL).isEmpty());
    for (int type : {-1, 0, 28, 99})
        EXPECT_TRUE(sort.prettyName(type).isEmpty()) << type;
}

TEST(SortAssetsByTypeAndName, Sort_TypesByPrettyNameThenNames_NamelessTypesFirst)
{
    // A guard on the data: the expected order assumes MATERIAL's pretty name sorts before
    // TEXTURE's.
    ASSERT_LT(QString::compare(as::typeToPrettyString(as::MATERIAL), as::typeToPrettyString(as::TEXTURE)), 0);
    const SortAssetsByTypeAndName sort(nullptr);
    std::vector<Item> items = {
        {as::TEXTURE, "b"}, {as::MATERIAL, "a"}, {99, "m"}, {as::TEXTURE, "a"}, {0, "z"}, {0, "a"}, {as::TEXTURE, "B"},
    };
    std::sort(items.begin(), items.end(),
              [&](const Item &a, const Item &b) { return sort.less(a.type, a.name, b.type, b.name); });

    // Codes 0 and 99 have empty pretty names, so they lead, ordered by code and then by name ("a"
    // before "z"). Under TEXTURE, "B" precedes "a" and "b" because names are compared
    // case-sensitively.
    const std::vector<std::pair<int, QString>> expected = {
        {0, "a"}, {0, "z"}, {99, "m"}, {as::MATERIAL, "a"}, {as::TEXTURE, "B"}, {as::TEXTURE, "a"}, {as::TEXTURE, "b"},
    };
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].type, expected[i].first) << i;
        EXPECT_EQ(items[i].name, expected[i].second) << i;
    }
}

// std::sort needs a strict weak ordering: irreflexive, transitive, and with a transitive
// equivalence; codes without a pretty name must not make unrelated assets equivalent.
TEST(SortAssetsByTypeAndName, Ordering_IsStrictWeak_OverMixedCodes)
{
    const SortAssetsByTypeAndName sort(nullptr);
    std::vector<Item> items;
    for (int type : {-1, 0, int(as::MATERIAL), int(as::TEXTURE), 99}) {
        for (const char *name : {"a", "m", "z", "A", ""})
            items.push_back({type, name});
    }
    auto less = [&](const Item &a, const Item &b) { return sort.less(a.type, a.name, b.type, b.name); };
    auto equivalent = [&](const Item &a, const Item &b) { return !less(a, b) && !less(b, a); };
    // Brute force over 25 items, which checks all 15625 triples for transitivity of both less and
    // equivalence.
    for (const Item &a : items) {
        ASSERT_FALSE(less(a, a));
        for (const Item &b : items) {
            for (const Item &c : items) {
                if (less(a, b) && less(b, c)) {
                    ASSERT_TRUE(less(a, c)) << a.type << a.name.toStdString() << " " << c.type << c.name.toStdString();
                }
                if (equivalent(a, b) && equivalent(b, c)) {
                    ASSERT_TRUE(equivalent(a, c)) << a.type << " " << c.type;
                }
            }
        }
    }
    // Among codes without a pretty name, the code decides before the name: 0 "z" still sorts
    // before 99 "a".
    EXPECT_TRUE(less({0, "z"}, {99, "a"}));
    EXPECT_TRUE(less({-1, "z"}, {0, "a"}));
}

} // namespace
