/*
 * Pins the values and types of the shared constants: the check-state integers, the paired flag
 * variants, the label, path and suffix strings, and the three colours. It then checks that
 * folderIcon hands out the same icon object on every call.
 */
#include <apps_utils/SharedConstants.h>

#include <gtest/gtest.h>

TEST(SharedConstants_Values, EachConstant_HoldsItsValueAndType)
{
    // The variant type is checked as well as the value, since a variant of another type could
    // still convert to 2.
    EXPECT_EQ(apps_utils::CHECKED_STATE.type(), QVariant::Int);
    EXPECT_EQ(apps_utils::CHECKED_STATE.toInt(), 2);
    EXPECT_EQ(apps_utils::UNCHECKED_STATE.type(), QVariant::Int);
    EXPECT_EQ(apps_utils::UNCHECKED_STATE.toInt(), 0);
    for (const QVariant *flag : {&apps_utils::FIRST_FLAG_TRUE, &apps_utils::SECOND_FLAG_TRUE})
        EXPECT_EQ(*flag, QVariant(true));
    for (const QVariant *flag : {&apps_utils::FIRST_FLAG_FALSE, &apps_utils::SECOND_FLAG_FALSE})
        EXPECT_EQ(*flag, QVariant(false));

    EXPECT_EQ(apps_utils::ADDON_SHOW_LABEL, QStringLiteral("Show In Editor Plugin Manager"));
    EXPECT_EQ(apps_utils::IGNORE_PATH_PREFIX, QStringLiteral("/"));
    EXPECT_EQ(apps_utils::META_SUFFIX, QStringLiteral(".meta"));
    EXPECT_EQ(apps_utils::RUNTIMES_FOLDER, QStringLiteral("/.runtimes/"));

    EXPECT_EQ(apps_utils::DEPENDENCY_COLOR, QColor(QStringLiteral("#93D73B")));
    EXPECT_EQ(apps_utils::DEFECTIVE_COLOR, QColor(255, 124, 124, 255));
    EXPECT_EQ(apps_utils::WARNING_COLOR, QColor(232, 219, 76, 255));
}

TEST(SharedConstants_FolderIcon, ManyCalls_LoadTheIconOnce)
{
    const QIcon &first = apps_utils::folderIcon();
    const qint64 key = first.cacheKey();
    // A non-zero cache key is taken as a sign that an icon was made. The key staying the same over
    // later calls shows the icon was not made again.
    EXPECT_NE(key, 0);
    for (int i = 0; i < 3; ++i) {
        const QIcon &again = apps_utils::folderIcon();
        // The same address on each call means the function returns a reference to one stored icon.
        EXPECT_EQ(&again, &first);
        EXPECT_EQ(again.cacheKey(), key);
    }
}
