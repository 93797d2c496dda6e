#include <content_profiler/texture/model/TreemapGroupings.h>

#include <core_base/widgets/TreemapScene.h>

#include <editor_core/assets/AssetManager.h>

#include <testsupport/ProjectFixture.h>

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using tprof::TextureItem;

namespace {

TextureItem texture(const char *path, uint64_t vram, int width = 64, int height = 64, const char *format = "RGBA8")
{
    TextureItem item;
    item.path = QString::fromLatin1(path);
    item.vram_usage = vram;
    item.texture_width = width;
    item.texture_height = height;
    item.format = QString::fromLatin1(format);
    return item;
}

// Lays textures out by a grouping of the "Group By" list, weighted by video memory.
class TextureGroupingTest : public ::testing::Test
{
protected:
    TextureGroupingTest()
    {
        scene_.setGroupAlgo(tprof::createGroupBy(0, nullptr));
        scene_.setWeightFunction([](const TextureItem &item) { return double(item.vram_usage); });
    }

    const widgets::TreemapLayout &layOut(int index, Korvane::Vector<TextureItem> items)
    {
        scene_.setItems(std::move(items));
        scene_.setGroupAlgo(tprof::createGroupBy(index, nullptr));
        return scene_.layout();
    }

    // Every rectangle in the unit square, areas in proportion to the weights, and group indexes
    // 0 to n-1 each used.
    void checkPartition(const widgets::TreemapLayout &layout) const
    {
        const auto &items = scene_.items();
        double total = 0.0;
        for (const TextureItem &item : items)
            total += double(item.vram_usage);
        std::set<int> groups;
        for (int i = 0; i < int(items.size()); ++i) {
            const QRectF &r = layout.rects[i];
            EXPECT_GE(r.left(), -1e-9);
            EXPECT_GE(r.top(), -1e-9);
            EXPECT_LE(r.right(), 1.0 + 1e-9);
            EXPECT_LE(r.bottom(), 1.0 + 1e-9);
            EXPECT_NEAR(r.width() * r.height(), double(items[i].vram_usage) / total, 1e-9) << i;
            groups.insert(layout.groups[i]);
        }
        if (!groups.empty()) {
            EXPECT_EQ(*groups.begin(), 0);
            EXPECT_EQ(*groups.rbegin(), int(groups.size()) - 1);
        }
    }

    // The item indexes of every group.
    static std::map<int, std::set<int>> members(const widgets::TreemapLayout &layout)
    {
        std::map<int, std::set<int>> groups;
        for (int i = 0; i < int(layout.groups.size()); ++i)
            groups[layout.groups[i]].insert(i);
        return groups;
    }

    widgets::TreemapScene<TextureItem> scene_{nullptr};
};

} // namespace

TEST_F(TextureGroupingTest, KeyGroupings_OneGroupPerKey)
{
    const Korvane::Vector<TextureItem> items = {
        texture("a/wall_n.png", 100, 512, 256, "BC5"),  texture("b/rock_n.PNG", 200, 256, 512, "BC5"),
        texture("a/wall_alb.png", 300, 512, 512, "BC1"), texture("c/plain.PNG", 50, 64, 64, "BC1"),
        texture("c/other.png", 150, 64, 64, ""),
    };
    const struct
    {
        int index;
        std::set<std::set<int>> groups;
    } cases[] = {
        {1, {{0, 1}, {2}, {3, 4}}},     // postfix, else the lower-case extension
        {3, {{0, 2, 4}, {1, 3}}},       // extension as written
        {5, {{0, 1}, {2}, {3, 4}}},     // pixel count
        {6, {{0, 1}, {2, 3}, {4}}},     // format
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        const widgets::TreemapLayout &layout = layOut(c.index, items);
        checkPartition(layout);
        std::set<std::set<int>> groups;
        for (const auto &group : members(layout))
            groups.insert(group.second);
        EXPECT_EQ(groups, c.groups);
    }
    EXPECT_EQ(tprof::createGroupBy(7, nullptr), nullptr);
    EXPECT_EQ(tprof::createGroupBy(-1, nullptr), nullptr);

    // Back to "Default": one group.
    EXPECT_EQ(layOut(0, items).groups, Korvane::Vector<int>(5, 0));
}

TEST_F(TextureGroupingTest, Format_NotLoadedShareAGroupWithoutArea)
{
    Korvane::Vector<TextureItem> items = {texture("a.png", 100), texture("b.png", 0, 0, 0, ""),
                                          texture("c.png", 0, 0, 0, "")};
    const widgets::TreemapLayout &layout = layOut(6, items);
    EXPECT_EQ(layout.groups[1], layout.groups[2]);
    EXPECT_NE(layout.groups[0], layout.groups[1]);
    EXPECT_EQ(layout.rects[1].width() * layout.rects[1].height(), 0.0);
    checkPartition(layout);
}

TEST_F(TextureGroupingTest, Path_FoldersBeforeTheirOwnFilesNumberedAsTheyFinish)
{
    // x in a, y in a/b, z at the root, w in d/e (d holds only a folder).
    const Korvane::Vector<TextureItem> items = {texture("a/x.png", 100), texture("a/b/y.png", 300),
                                                texture("z.png", 50), texture("d/e/w.png", 150)};
    const widgets::TreemapLayout &layout = layOut(4, items);
    checkPartition(layout);
    // a/b finishes first, then a, then d/e; the root's own file last. d takes no number.
    EXPECT_EQ(layout.groups, Korvane::Vector<int>({1, 0, 3, 2}));

    // The block of a holds x and y: their rectangles share one rectangle of area x + y.
    const QRectF a = layout.rects[0].united(layout.rects[1]);
    EXPECT_NEAR(a.width() * a.height(), 400.0 / 600.0, 1e-9);
}

// "Texture Preset" asks the asset manager for each texture's import preset; a texture of no
// asset, like one imported without a preset, falls into the default preset's group.
TEST(TexturePresetGroupingTest, OneGroupPerImportPreset)
{
    testsupport::ProjectFixture::Options options;
    options.prepare = [](const QString &project) {
        const struct
        {
            const char *meta;
            const char *preset;
        } presets[] = {{"wood_alb.png.meta", "Albedo"}, {"rock_alb.png.meta", "Albedo"}, {"wood_n.png.meta", "Normal"}};
        for (const auto &entry : presets) {
            QFile file(project + QStringLiteral("data/textures/") + QLatin1String(entry.meta));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            file.close();
            text.replace("\t</parameters>", "\t\t<parameter name=\"preset\" type=\"string\">" + QByteArray(entry.preset) +
                                                 "</parameter>\n\t</parameters>");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        }
    };
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    const auto asset = [&project](const char *path) {
        TextureItem item = texture(path, 100);
        item.guid = project.assetManager()->asset(project.dataPath() + QLatin1String(path)).getGUID();
        EXPECT_TRUE(item.guid.isValid()) << path;
        return item;
    };
    const Korvane::Vector<TextureItem> items = {asset("textures/wood_alb.png"), asset("textures/wood_n.png"),
                                                asset("textures/rock_alb.png"), asset("textures/noise_unused.png"),
                                                texture("engine/loose.dds", 100)};

    widgets::TreemapScene<TextureItem> scene(nullptr);
    scene.setGroupAlgo(tprof::createGroupBy(2, project.assetManager()));
    scene.setWeightFunction([](const TextureItem &item) { return double(item.vram_usage); });
    scene.setItems(items);
    std::map<int, std::set<int>> groups;
    for (int i = 0; i < int(scene.layout().groups.size()); ++i)
        groups[scene.layout().groups[i]].insert(i);
    std::set<std::set<int>> members;
    for (const auto &group : groups)
        members.insert(group.second);
    EXPECT_EQ(members, (std::set<std::set<int>>{{0, 2}, {1}, {3, 4}}));
}
