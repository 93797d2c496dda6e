/*
 * Tests TexturesModel, a six-column Qt item model over a TexturesList, and
 * TexturesFilterProxyModel, which hides core and not-loaded rows and sorts numeric columns by
 * their numbers. QAbstractItemModelTester watches the model for the whole test in fatal mode, so
 * any reset or signal that breaks Qt's model rules aborts it. SetUp builds the list with append,
 * so the tests need no engine output, and Wood and Rock are fixed GUIDs shared by several rows.
 * The model shows nothing until reset is given a list.
 */
#include <content_profiler/texture/model/TexturesFilterProxyModel.h>
#include <content_profiler/texture/model/TexturesModel.h>

#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <testsupport/ProjectFixture.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using tprof::TexturesFilterProxyModel;
using tprof::TexturesList;
using tprof::TexturesModel;

namespace {

const Korvane::KGUID Wood = Korvane::KGUID::fromString("5c0000000000000000000000000000000000c010");
const Korvane::KGUID Rock = Korvane::KGUID::fromString("5c0000000000000000000000000000000000c012");

class TexturesModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture_.isValid());
        // Rows: a core asset, a not-loaded asset, a plain file, two of one asset.
        list_.append(Rock, "core/r.png", "png", "RGBA8", 100, 2048, 256, 256, true);
        list_.append(Rock, "textures/rock_alb.png", "png", "", 0, 0, 0, 0, false);
        list_.append(Korvane::KGUID::empty, "/abs/file.dds", "dds", "BC7", 3000, 512 * 1024, 512, 128, false);
        list_.append(Wood, "textures/wood_alb.png", "png", "RGBA8", 1536, 2097152, 2048, 1024, false);
        list_.append(Wood, "textures/wood_alb.png", "png", "RGBA8", 1, 1024, 1024, 512, false);
    }

    QStringList column(const QAbstractItemModel &model, int column) const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }

    testsupport::ProjectFixture fixture_{QStringLiteral("Showcase")};
    TexturesList list_{fixture_.assetManager()};
    ThumbnailProvider thumbnails_;
    TexturesModel model_{&thumbnails_};
    // Declared after the model it watches, so it is built after the model and destroyed before it.
    QAbstractItemModelTester tester_{&model_, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(TexturesModelTest, HeadersBeforeTheFirstResetAndCells)
{
    // Before the first reset the model has no rows, yet the horizontal headers already answer.
    EXPECT_EQ(model_.rowCount(), 0);
    ASSERT_EQ(model_.columnCount(), 6);
    QStringList headers;
    for (int section = 0; section < 6; ++section)
        headers << model_.headerData(section, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Path", "Extension", "RAM", "Video Memory", "Format", "Resolution"}));
    // Only horizontal display headers carry data.
    EXPECT_FALSE(model_.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model_.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    model_.reset(&list_);
    ASSERT_EQ(model_.rowCount(), 5);
    // 3000 bytes shows as 3000 / 1024 = 2.93KB; the not-loaded row shows empty text.
    EXPECT_EQ(column(model_, 2), QStringList({"100B", "", "2.93KB", "1.5KB", "1B"}));
    EXPECT_EQ(column(model_, 3), QStringList({"2KB", "", "512KB", "2MB", "1KB"}));
    EXPECT_EQ(column(model_, 5), QStringList({"256x256", "", "512x128", "2048x1024", "1024x512"}));
    // The not-loaded row has no display data in its numeric columns, while VideoMemoryRole still
    // gives 0.
    for (int column = 2; column < 6; ++column)
        EXPECT_FALSE(model_.index(1, column).data().isValid());
    EXPECT_EQ(model_.index(1, 0).data().toString(), "textures/rock_alb.png");
    EXPECT_EQ(model_.index(1, 3).data(TexturesModel::VideoMemoryRole), QVariant(qulonglong(0)));
    EXPECT_EQ(model_.index(3, 3).data(TexturesModel::VideoMemoryRole), QVariant(qulonglong(2097152)));
    // The plain file has an empty GUID, so GuidRole is invalid.
    EXPECT_FALSE(model_.index(2, 0).data(TexturesModel::GuidRole).isValid());
    EXPECT_EQ(model_.index(3, 0).data(TexturesModel::GuidRole).value<Korvane::KGUID>(), Wood);
    EXPECT_TRUE(model_.index(0, 0).data(Qt::ToolTipRole).toString().contains("core/r.png"));
    EXPECT_FALSE(model_.index(0, 0).data(Qt::WhatsThisRole).isValid());
    // itemAt gives the list's own row, whatever the column.
    EXPECT_EQ(model_.itemAt(model_.index(4, 1)), &list_.at(4));
    EXPECT_NE(model_.flags(model_.index(4, 1)), Qt::NoItemFlags);
}

TEST_F(TexturesModelTest, GuidIndexAndRepaints)
{
    model_.reset(&list_);
    // indexOf gives column 0 of the last row of that GUID: row 4 for Wood and row 1 for Rock.
    EXPECT_EQ(model_.indexOf(Wood), model_.index(4, 0));
    EXPECT_EQ(model_.indexOf(Rock), model_.index(1, 0));
    EXPECT_FALSE(model_.indexOf(Korvane::KGUID::fromString("5c0000000000000000000000000000000000ffff")).isValid());

    QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);
    model_.updateAsset(Wood);
    // One dataChanged for each Wood row, spanning path and extension, columns 0 to 1.
    ASSERT_EQ(changed.count(), 2);
    for (const QList<QVariant> &signal : changed) {
        const QModelIndex left = signal[0].toModelIndex();
        const QModelIndex right = signal[1].toModelIndex();
        EXPECT_EQ(left.row(), right.row());
        EXPECT_EQ(left.column(), 0);
        EXPECT_EQ(right.column(), 1);
    }
    changed.clear();
    // The empty GUID matches no row and emits nothing.
    model_.updateAsset(Korvane::KGUID::empty);
    EXPECT_EQ(changed.count(), 0);

    // With no list the model is empty, and lookups and updates do nothing.
    model_.reset(nullptr);
    EXPECT_EQ(model_.rowCount(), 0);
    EXPECT_FALSE(model_.indexOf(Wood).isValid());
    model_.updateAsset(Wood);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TexturesModelTest, FilterMatrix)
{
    model_.reset(&list_);
    TexturesFilterProxyModel proxy;
    proxy.setSourceModel(&model_);
    struct Case
    {
        bool core;
        bool not_loaded;
        QStringList paths;
    };
    // The core flag hides row 0 and the not-loaded flag hides row 1, each independently of the
    // other.
    const Case cases[] = {
        {true, true, {"core/r.png", "textures/rock_alb.png", "/abs/file.dds", "textures/wood_alb.png",
                      "textures/wood_alb.png"}},
        {false, true, {"textures/rock_alb.png", "/abs/file.dds", "textures/wood_alb.png", "textures/wood_alb.png"}},
        {true, false, {"core/r.png", "/abs/file.dds", "textures/wood_alb.png", "textures/wood_alb.png"}},
        {false, false, {"/abs/file.dds", "textures/wood_alb.png", "textures/wood_alb.png"}},
    };
    for (const Case &c : cases) {
        proxy.setDisplayCoreAssets(c.core);
        proxy.setShowNotLoaded(c.not_loaded);
        EXPECT_EQ(column(proxy, 0), c.paths) << c.core << c.not_loaded;
    }
}

TEST_F(TexturesModelTest, NumericColumnsSortByTheirNumbers)
{
    model_.reset(&list_);
    TexturesFilterProxyModel proxy;
    proxy.setSourceModel(&model_);
    // With the not-loaded row hidden, every numeric cell has a value.
    proxy.setShowNotLoaded(false);

    // 256x256 and 512x128 hold as many pixels: they compare equal and keep their order.
    proxy.sort(TexturesModel::COLUMN_RESOLUTION);
    EXPECT_EQ(column(proxy, 5), QStringList({"256x256", "512x128", "1024x512", "2048x1024"}));
    proxy.sort(TexturesModel::COLUMN_VIDEO_MEMORY);
    // Text order would put "2MB" before "512KB"; numeric order goes by bytes.
    EXPECT_EQ(column(proxy, 3), QStringList({"1KB", "2KB", "512KB", "2MB"}));
    proxy.sort(TexturesModel::COLUMN_RAM, Qt::DescendingOrder);
    // Descending by bytes: 3000, 1536, 100 and 1.
    EXPECT_EQ(column(proxy, 2), QStringList({"2.93KB", "1.5KB", "100B", "1B"}));
    proxy.sort(TexturesModel::COLUMN_PATH);
    // '/' sorts before letters, so the absolute path comes first.
    EXPECT_EQ(column(proxy, 0).first(), "/abs/file.dds");
}

} // namespace
