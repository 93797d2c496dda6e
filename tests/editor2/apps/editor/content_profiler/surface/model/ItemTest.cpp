/*
 * Checks the table row built from one surface record. It covers display text, sort and identity
 * roles per column, item flags, column modes, the metrics list, and the translation of titles and
 * lighting names. Columns are addressed by number, so these tests pin down the column layout.
 */
#include <content_profiler/surface/model/Item.h>

#include <editor_core/translations/Translations.h>

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

using prof::Item;
using prof::SurfaceItem;

namespace {

// Columns 24, 25 and 26 show VRAM, RAM and disk size as text.
constexpr int SizeColumns[] = {24, 25, 26};

TEST(ProfilerItemTest, FreshRecord_EmptyZeroStaticAndZeroBytes)
{
    // A default record shows an empty name, zero numbers, lighting mode 0 as "Static", and "0B"
    // for each size.
    const std::unique_ptr<Item> item(Item::fromSurfaceItem(SurfaceItem()));
    EXPECT_EQ(item->data(0, Qt::DisplayRole).toString(), QString());
    EXPECT_EQ(item->data(3, Qt::DisplayRole).toInt(), 0);
    EXPECT_EQ(item->data(9, Qt::DisplayRole).toDouble(), 0.0);
    EXPECT_EQ(item->data(15, Qt::DisplayRole).toBool(), false);
    EXPECT_EQ(item->data(20, Qt::DisplayRole).toString(), QStringLiteral("Static"));
    for (int column : SizeColumns)
        EXPECT_EQ(item->data(column, Qt::DisplayRole).toString(), QStringLiteral("0B"));
    EXPECT_EQ(item->data(5, Item::NODE_ID_ROLE).toInt(), 0);
    EXPECT_EQ(item->data(5, Item::SURFACE_INDEX_ROLE).toInt(), 0);
    // 33 is Qt::ItemIsSelectable (1) | Qt::ItemIsEnabled (32): the cell is selectable but not
    // editable.
    EXPECT_EQ(int(item->flags(7)), 33);
    // Column 29 and the tool-tip role both give an invalid QVariant.
    EXPECT_FALSE(item->data(29, Qt::DisplayRole).isValid());
    EXPECT_FALSE(item->data(0, Qt::ToolTipRole).isValid());
}

TEST(ProfilerItemTest, Roles_SizesAsTextAndBytesIdentityInEveryColumn)
{
    SurfaceItem record;
    record.node_id = 204;
    record.surface_index = 2;
    record.vram_size = 524288;
    record.ram_size = 2097152;
    record.disk_size = 1536;
    record.sum_polygons = 3000000000u;
    record.lighting_mode = 5;
    const std::unique_ptr<Item> item(Item::fromSurfaceItem(record));
    const QString texts[] = {QStringLiteral("512KB"), QStringLiteral("2MB"), QStringLiteral("1.5KB")};
    const qulonglong bytes[] = {524288, 2097152, 1536};
    // 524288 = 512 x 1024 shows as "512KB", 2097152 = 2 x 1024^2 as "2MB", and 1536 = 1.5 x 1024
    // as "1.5KB". SORT_ROLE keeps the raw bytes, so sorting stays numeric.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(item->data(SizeColumns[i], Qt::DisplayRole).toString(), texts[i]);
        EXPECT_EQ(item->data(SizeColumns[i], Item::SORT_ROLE).toULongLong(), bytes[i]);
    }
    // A polygon sum above 2^31 comes back whole in both roles.
    EXPECT_EQ(item->data(8, Qt::DisplayRole).toULongLong(), 3000000000u);
    EXPECT_EQ(item->data(8, Item::SORT_ROLE).toULongLong(), 3000000000u);
    // A lighting mode beyond the three names shows its number in both roles.
    EXPECT_EQ(item->data(20, Qt::DisplayRole).toString(), QStringLiteral("5"));
    EXPECT_EQ(item->data(20, Item::SORT_ROLE).toString(), QStringLiteral("5"));
    // Every column carries the node id and surface index, so a selection in any column maps back
    // to its surface.
    for (int column = 0; column < Item::COLUMN_COUNT; ++column) {
        EXPECT_EQ(item->data(column, Item::NODE_ID_ROLE).toInt(), 204);
        EXPECT_EQ(item->data(column, Item::SURFACE_INDEX_ROLE).toInt(), 2);
    }
}

TEST(ProfilerItemTest, ColumnsAndMetrics)
{
    EXPECT_EQ(Item::headers().size(), size_t(Item::COLUMN_COUNT));
    const Korvane::Vector<int> modes = Item::columnModes();
    ASSERT_EQ(modes.size(), size_t(Item::COLUMN_COUNT));
    EXPECT_EQ(modes[0], 0);
    EXPECT_EQ(modes[3], 1);
    EXPECT_EQ(modes[23], 3);
    EXPECT_EQ(modes[28], 1);

    // Of 17 metrics, 7 sit on columns whose mode has the bit of value 2 set.
    EXPECT_EQ(prof::metrics().size(), 17u);
    int world_metrics = 0;
    for (const prof::Metric &metric : prof::metrics())
        world_metrics += (modes[size_t(metric.column)] & 2) != 0;
    EXPECT_EQ(world_metrics, 7);
    // Column 15 has no metric, so the lookup returns nullptr.
    EXPECT_EQ(prof::metricOfColumn(15), nullptr);

    SurfaceItem record;
    record.sum_polygons = 3000000000u;
    record.min_parent = -3;
    // Metric values are doubles: 3e9 stays exact, and a negative min_parent passes through as
    // -3.0.
    EXPECT_EQ(prof::metricOfColumn(8)->value(record), 3e9);
    EXPECT_EQ(prof::metricOfColumn(13)->value(record), -3.0);
    EXPECT_STREQ(prof::metricOfColumn(24)->name, "VRAM Size");
}

TEST(ProfilerItemTest, German_TitlesAndLightingNamesTranslatedMetricNamesNot)
{
    std::unique_ptr<QTranslator> german = translations::createSupportedTranslator(QStringLiteral("de"));
    ASSERT_TRUE(german);
    // The translator is installed only while the name and title are read. It is removed before the
    // checks so other tests see English, while metric names stay plain untranslated strings.
    QCoreApplication::installTranslator(german.get());
    SurfaceItem record;
    record.lighting_mode = 1;
    const std::unique_ptr<Item> item(Item::fromSurfaceItem(record));
    const QString mode = item->lightingModeName();
    const QString title = Item::headers()[4];
    QCoreApplication::removeTranslator(german.get());

    EXPECT_NE(mode, QStringLiteral("Dynamic"));
    EXPECT_FALSE(mode.isEmpty());
    EXPECT_NE(title, QStringLiteral("Polygons Per Surface"));
    EXPECT_STREQ(prof::metricOfColumn(4)->name, "Polygons Per Surface");
}

} // namespace
