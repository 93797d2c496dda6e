/*
 * Checks the surface-row collector against sample worlds loaded through a project fixture. In
 * world mode it makes one row per node surface, and in viewport mode it makes rows only for
 * surfaces the last frame drew. The tests check row names, sizes, counts, mask filtering and how
 * 32-bit draw totals wrap. Helpers regroup the flat row list by node name and count the
 * soft-assertion lines in a captured error log. The fixture tests share one collector, which is
 * built after the project fixture. Viewport tests draw a frame with iterate() before they collect;
 * the computeSums and death tests need no world.
 */
#include <content_profiler/surface/model/ItemCreator.h>

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/SurfaceStatistics.h>
#include <testsupport/ProjectFixture.h>

#include <QFile>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

using Korvane::Node;
using Korvane::Ptr;
using Korvane::World;
using prof::ItemCreator;
using prof::Mode;
using prof::SurfaceItem;

namespace {

// The wrap tests feed these int limits in and expect them back out; IntMax + 1 read back as an int
// gives IntMin.
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();
// BoxBytes is 24 * 32 + 36 * 4 = 912 bytes, the base of each box-mesh row's expected RAM size;
// rows expecting three times it expect 2736.
constexpr uint64_t BoxBytes = 24 * 32 + 36 * 4;
// softAssertions only counts error lines that contain this path, so soft asserts raised from other
// sources are not counted.
const char *const Source = "editor2/apps/editor/src/content_profiler/surface/model/ItemCreator.cpp";

// Builds fixture options that pass "-video_app software" to the engine, so the fixture's iterate()
// draws real frames for the viewport and video-memory figures.
testsupport::ProjectFixture::Options drawing()
{
    testsupport::ProjectFixture::Options options;
    options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    return options;
}

// The rows of each node, by node name.
std::map<std::string, std::vector<SurfaceItem>> byNode(const Korvane::Vector<SurfaceItem> &items)
{
    // std::map orders nodes by name. Within a node, rows keep the collector's order, so [0] is the
    // first row emitted for that node. Nodes sharing a name end up in one vector.
    std::map<std::string, std::vector<SurfaceItem>> rows;
    for (const SurfaceItem &item : items)
        rows[item.node_name.toStdString()].push_back(item);
    return rows;
}

// Keeps the row order, so comparing against an expected vector checks the order as well as the
// names.
std::vector<std::string> surfaceNames(const std::vector<SurfaceItem> &rows)
{
    std::vector<std::string> names;
    for (const SurfaceItem &row : rows)
        names.push_back(row.surface_name.toStdString());
    return names;
}

// The soft assertions the log got for an expression.
int softAssertions(const Korvane::testing::LogCapture &log, const std::string &expression)
{
    // A line counts only when it starts with "SOFT ASSERT: <expression> (" and names Source. The
    // trailing " (" stops "mesh_info" from also matching "mesh_info && mesh_info->getNumSurfaces()
    // > 0". rfind(..., 0) == 0 is a prefix test, and the bool adds 0 or 1.
    int count = 0;
    for (const std::string &line : log.texts(Korvane::Log::Error)) {
        count += line.rfind("SOFT ASSERT: " + expression + " (", 0) == 0 && line.find(Source) != std::string::npos;
    }
    return count;
}

// Uses the Showcase project with its city world loaded before each test.
class ItemCreatorShowcaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before the body runs if the project or the world fails
        // to load.
        ASSERT_TRUE(fixture_.isValid());
        ASSERT_TRUE(World::loadWorld("levels/city.world"));
    }

    testsupport::ProjectFixture fixture_{QStringLiteral("Showcase")};
};

TEST_F(ItemCreatorShowcaseTest, FromWorld_CityRowsWithRuntimeNames)
{
    ItemCreator creator(fixture_.assetManager());
    creator.setMode(Mode::World);
    creator.collect();
    const auto rows = byNode(creator.items());
    // wall_a and wall_b must both list these three surfaces in this order.
    const std::vector<std::string> wall{"wall_brick_01", "wall_brick_02", "floor"};
    EXPECT_EQ(surfaceNames(rows.at("wall_a")), wall);
    EXPECT_EQ(surfaceNames(rows.at("wall_b")), wall);
    EXPECT_EQ(rows.at("wall_a")[0].mesh_name, QStringLiteral("wall"));
    // Only the third row's RAM is checked here, at 3 * 912 = 2736 bytes.
    EXPECT_EQ(rows.at("wall_a")[2].ram_size, 3 * BoxBytes);
    EXPECT_EQ(rows.at("wall_a")[0].node_type, Node::OBJECT_MESH_STATIC);
    EXPECT_EQ(rows.at("decal").size(), 1u);
    EXPECT_EQ(rows.at("decal")[0].polygons, 2);
    EXPECT_EQ(rows.at("decal")[0].mesh_name, QStringLiteral("decal"));
    EXPECT_EQ(rows.at("rock_a").size(), 1u);
    EXPECT_EQ(rows.at("rock_b").size(), 1u);
    // A hidden node yields no rows at all, not rows with zero values.
    EXPECT_EQ(rows.count("hidden_box"), 0u);
    EXPECT_EQ(rows.at("tree")[0].mesh_name, QStringLiteral("tree"));
    // Nothing drawn yet: "From Viewport" has no row.
    creator.setMode(Mode::Viewport);
    // Each collect() replaces the rows for the current mode; viewport mode with no frame drawn
    // yields nothing.
    creator.collect();
    EXPECT_TRUE(creator.items().empty());
}

TEST_F(ItemCreatorShowcaseTest, TakeItems_EmptiesTheRows)
{
    // takeItems() hands the rows over and leaves items() empty; collecting after closeWorld() also
    // yields nothing.
    ItemCreator creator(fixture_.assetManager());
    creator.setMode(Mode::World);
    creator.collect();
    const size_t count = creator.items().size();
    // More than 10 rows, so the hand-over is checked on a non-trivial list.
    EXPECT_GT(count, 10u);
    EXPECT_EQ(creator.takeItems().size(), count);
    EXPECT_TRUE(creator.items().empty());
    World::closeWorld();
    creator.collect();
    EXPECT_TRUE(creator.items().empty());
}

// Loads the profiler world with drawing enabled and puts the shared collector in world mode before
// each test.
class ItemCreatorFixtureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture_.isValid());
        ASSERT_TRUE(World::loadWorld("levels/profiler.world"));
        creator_.setMode(Mode::World);
    }

    // Resets the editor camera to a null Ptr, so a camera set by a viewport test does not carry
    // into the next test.
    void TearDown() override { Korvane::Render::setEditorCamera(Ptr<Korvane::Camera>()); }

    testsupport::ProjectFixture fixture_{QStringLiteral("profiler"), drawing()};
    // Members are built in declaration order, so fixture_ and its asset manager exist before
    // creator_ is constructed from them.
    ItemCreator creator_{fixture_.assetManager()};
};

TEST_F(ItemCreatorFixtureTest, FromWorld_RowsOfEachNodeKind)
{
    Korvane::testing::LogCapture log;
    creator_.collect();
    const auto rows = byNode(creator_.items());
    // Gives each node its row count and the RAM and VRAM expected on every one of its rows.
    struct Expected
    {
        const char *node;
        size_t rows;
        uint64_t ram;
        uint64_t vram;
    };
    // Nodes listed with 0 rows must produce no row: empty objects, decals without a usable mesh,
    // the dummy and the light.
    const Expected table[] = {
        {"static_a", 3, 3 * BoxBytes, 524288},
        {"cluster", 3, 3 * BoxBytes, 524288},
        {"clutter", 1, BoxBytes, 0},  // never drawn: no video memory yet
        {"big", 1, 104857600, 2097152},
        {"missing_mesh", 2, 0, 0},
        {"skinned", 3, 0, 0},
        {"dynamic", 3, 0, 0},
        {"spline", 3, 0, 0},
        {"decal", 1, 4 * 32 + 7 * 4, 0},
        {"outer_box", 3, 3 * BoxBytes, 524288},
        {"inner_box", 3, 3 * BoxBytes, 524288},
        {"empty_object", 0, 0, 0},
        {"decal_no_mesh", 0, 0, 0},
        {"decal_empty_mesh", 0, 0, 0},
        {"decal_proj", 0, 0, 0},
        {"decal_ortho", 0, 0, 0},
        {"object_dummy", 0, 0, 0},
        {"light", 0, 0, 0},
    };
    for (const Expected &e : table) {
        SCOPED_TRACE(e.node);
        const auto found = rows.find(e.node);
        // A node missing from the map counts as 0 rows. ASSERT stops before indexing when the
        // count is wrong.
        ASSERT_EQ(found == rows.end() ? 0u : found->second.size(), e.rows);
        // When e.rows is 0 the loop runs over an empty vector, so found, which may be end(), is
        // never dereferenced.
        for (const SurfaceItem &row : e.rows ? found->second : std::vector<SurfaceItem>()) {
            EXPECT_EQ(row.ram_size, e.ram);
            EXPECT_EQ(row.vram_size, e.vram);
            // Only static-mesh rows may carry the lightmap or custom-texture flags.
            if (row.node_type != Node::OBJECT_MESH_STATIC) {
                EXPECT_FALSE(row.lightmap);
                EXPECT_FALSE(row.custom_surface_texture);
            }
        }
    }
    // The total of 35 rows also counts nodes outside the table, such as static_b, masks_a and
    // masks_b.
    EXPECT_EQ(creator_.items().size(), 35u);

    const std::vector<SurfaceItem> &a = rows.at("static_a");
    // static_a's three surfaces carry lighting modes 0, 1 and 2 in surface order; static_b's 5
    // shows that out-of-range modes pass through.
    EXPECT_EQ((std::vector<int>{a[0].lighting_mode, a[1].lighting_mode, a[2].lighting_mode}),
              (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(a[1].lightmap);
    EXPECT_TRUE(a[2].custom_surface_texture);
    EXPECT_EQ(a[0].mesh_name, QStringLiteral("shared"));
    EXPECT_GT(a[0].disk_size, 0u);
    EXPECT_EQ(rows.at("static_b")[0].lighting_mode, 5);
    // 1,500,000,000 polygons is close to the int limit; the wrap test multiplies it.
    EXPECT_EQ(rows.at("big")[0].polygons, 1500000000);
    EXPECT_EQ(rows.at("decal")[0].polygons, 2);
    EXPECT_EQ(rows.at("decal")[0].surface_name, QStringLiteral("quad"));
    // A mesh the file system does not index by a runtime is named by its file.
    EXPECT_EQ(rows.at("clutter")[0].mesh_name, QStringLiteral("nometa.mesh"));
    // When the mesh file is missing, the row reports zero disk size and an invalid mesh GUID.
    EXPECT_EQ(rows.at("missing_mesh")[0].disk_size, 0u);
    EXPECT_FALSE(rows.at("missing_mesh")[0].mesh_guid.isValid());

    // Exact-expression matching keeps these two counts apart: each soft assert fires twice.
    EXPECT_EQ(softAssertions(log, "mesh_info"), 2);
    EXPECT_EQ(softAssertions(log, "mesh_info && mesh_info->getNumSurfaces() > 0"), 2);
    // One set of file-system queries per distinct mesh path: shared, big, quad, nometa, the
    // missing file and the dynamic object's mesh name.
    EXPECT_EQ(creator_.fileSystemQueries(), 6);
}

TEST_F(ItemCreatorFixtureTest, FromViewport_OnlyWhatTheFrameDrew)
{
    // The world-mode row count is taken first, as the upper bound for the viewport rows.
    creator_.collect();
    const size_t world_rows = creator_.items().size();

    // In front of the left half of the row: the nodes at x < 0.
    Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    camera->setModelview(Korvane::Math::translate({15.0, -0.5, -30.0}));
    camera->setPerspective(40.0f, 1.0f, 0.1f, 1000.0f);
    Korvane::Render::setEditorCamera(camera);
    // Draws one frame with the editor camera, so the viewport mode has per-surface draw statistics
    // to read.
    fixture_.iterate();

    creator_.setMode(Mode::Viewport);
    creator_.collect();
    const auto rows = byNode(creator_.items());
    EXPECT_GT(creator_.items().size(), 0u);
    EXPECT_LT(creator_.items().size(), world_rows);
    for (const SurfaceItem &row : creator_.items()) {
        SCOPED_TRACE(row.node_name.toStdString());
        // Every row in view must belong to a node left of x = 0, the half the camera looks at.
        EXPECT_LT(World::getNodeByID(row.node_id)->getWorldPosition().x, 0.0);
        EXPECT_EQ(row.dips, 2);  // with the world's light: a shadow draw too
        EXPECT_EQ(row.draw_count, 1);
        // With the single shadow draw, shadow polygons equal the surface's polygons.
        EXPECT_EQ(row.shadow_polygons, row.polygons);
    }
    // cluster lies outside the view, so it has no rows.
    EXPECT_EQ(rows.count("cluster"), 0u);
    // The two static objects of one mesh add up their instances per surface.
    EXPECT_EQ(rows.at("static_a")[0].mesh_instances, rows.at("static_b")[0].mesh_instances);
    EXPECT_GE(rows.at("static_a")[0].mesh_instances, 2);
    // Twelve rows are drawn in this view.
    EXPECT_EQ(creator_.items().size(), 12u);
    // The disabled third surface of "masks_b" was not drawn.
    EXPECT_EQ(rows.at("masks_b").size(), 2u);
}

TEST_F(ItemCreatorFixtureTest, Masks_EachFilterAndTheirCombinations)
{
    // Each case sets six enabled flags and six masks, one per filter, and gives the row count
    // expected afterwards.
    struct Case
    {
        const char *name;
        Korvane::Vector<bool> enabled;
        Korvane::Vector<uint> masks;
        size_t rows;
    };
    const uint all = 0xffffffffu;
    const Korvane::Vector<bool> none(6, false);
    // only(filter) switches on just that filter; mask(filter, value) sets that filter's mask and
    // keeps all bits set for the others.
    const auto only = [](int filter) {
        Korvane::Vector<bool> enabled(6, false);
        enabled[size_t(filter)] = true;
        return enabled;
    };
    const auto mask = [all](int filter, uint value) {
        Korvane::Vector<uint> masks(6, all);
        masks[size_t(filter)] = value;
        return masks;
    };
    // The first case switches every filter off with zero masks and still keeps all 35 rows, so a
    // disabled filter's mask has no effect.
    const Case table[] = {
        {"all filters off", none, Korvane::Vector<uint>(6, 0u), 35},
        {"viewport: masks_a's first surface out", only(ItemCreator::Viewport), mask(ItemCreator::Viewport, 0x2), 34},
        {"viewport mask 0: decals too", only(ItemCreator::Viewport), mask(ItemCreator::Viewport, 0), 0},
        {"shadow", only(ItemCreator::Shadow), mask(ItemCreator::Shadow, 0x1), 34},
        {"intersection switched off", only(ItemCreator::Intersection), mask(ItemCreator::Intersection, all), 34},
        {"intersection mask 0 leaves the decal", only(ItemCreator::Intersection), mask(ItemCreator::Intersection, 0), 1},
        {"physics intersection: one switched on", only(ItemCreator::PhysicsIntersection),
         mask(ItemCreator::PhysicsIntersection, all), 2},
        {"collision: one switched on", only(ItemCreator::Collision), mask(ItemCreator::Collision, all), 2},
        {"sound occlusion: the mask alone", only(ItemCreator::SoundOcclusion), mask(ItemCreator::SoundOcclusion, 0x40),
         34},
        {"two filters: both must pass", Korvane::Vector<bool>{true, false, false, true, false, false},
         Korvane::Vector<uint>{0x2, all, all, all, all, all}, 2},
    };
    // All cases run on the same collector; setMasks() and collect() run again for each case before
    // counting.
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        creator_.setMasks(c.enabled, c.masks);
        creator_.collect();
        EXPECT_EQ(creator_.items().size(), c.rows);
    }
}

TEST_F(ItemCreatorFixtureTest, DrawCounts_WrapAtThe32BitLimits)
{
    // Draws a frame first, so the statistics overridden below have a viewport to be read in.
    fixture_.iterate();
    const Ptr<Korvane::Object> big{World::getNodeByName("big")};
    const Ptr<Korvane::Object> a{World::getNodeByName("static_a")};
    // 1,500,000,000 triangles drawn twice pass 2^31.
    Korvane::testing::setSurfaceStatistics(big, 0, {IntMax, 2, 3, 0});
    Korvane::testing::setSurfaceStatistics(a, 0, {IntMax, IntMax, 0, 1});
    Korvane::testing::setSurfaceStatistics(Ptr<Korvane::Object>(World::getNodeByName("static_b")), 0, {1, 5, 0, 0});
    creator_.setMode(Mode::Viewport);
    creator_.collect();
    const auto rows = byNode(creator_.items());
    // ASSERT before rows.at(), so a wrong row set stops the test instead of throwing.
    ASSERT_EQ(creator_.items().size(), 3u);

    const SurfaceItem &b = rows.at("big")[0];
    // 1,500,000,000 x 2 = 3,000,000,000 fits the unsigned 64-bit sum; read as a 32-bit int it is
    // -1,294,967,296.
    EXPECT_EQ(b.sum_polygons, 3000000000u);
    EXPECT_EQ(b.viewport_polygons, int(uint32_t(3000000000u)));
    // 1,500,000,000 x 3 = 4,500,000,000 wraps modulo 2^32 to 205,032,704.
    EXPECT_EQ(b.shadow_polygons, int(uint32_t(4500000000u % 4294967296u)));

    const SurfaceItem &s = rows.at("static_a")[0];
    EXPECT_EQ(s.draw_count, IntMin);  // IntMax + 1 wraps
    EXPECT_EQ(s.sum_dips, IntMin);  // IntMax + 1
    // Both static rows of the shared mesh's first surface add up their instances: IntMax + 5.
    EXPECT_EQ(s.mesh_instances, int(uint32_t(IntMax) + 5u));
}

// Appends to the mesh file between two collections; the second collection must report the new size
// rather than the first one.
TEST_F(ItemCreatorFixtureTest, MeshFileRewritten_NextCollectionShowsItsSize)
{
    creator_.collect();
    const uint64_t before = byNode(creator_.items()).at("static_a")[0].disk_size;
    QFile file(fixture_.dataPath() + QStringLiteral("meshes/shared.mesh"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The appended text is exactly 20 bytes, including the newline, hence before + 20.
    file.write("<!-- longer now -->\n");
    file.close();
    creator_.collect();
    EXPECT_EQ(byNode(creator_.items()).at("static_a")[0].disk_size, before + 20);
}

// Rows sharing a mesh GUID and surface index are summed together. Polygon and dip totals include
// cluster rows. Instance counts add up static rows only, and a cluster row keeps its own count.
TEST(ItemCreatorSumsTest, RowsSharingMeshAndSurface)
{
    const Korvane::KGUID mesh = Korvane::KGUID::generate();
    const Korvane::KGUID other = Korvane::KGUID::generate();
    // The helper starts mesh_instances equal to draws, so the test can see computeSums overwrite
    // it.
    const auto row = [](const Korvane::KGUID &guid, int surface, int type, int polygons, int draws, int dips) {
        SurfaceItem item;
        item.mesh_guid = guid;
        item.surface_index = surface;
        item.node_type = type;
        item.polygons = polygons;
        item.draw_count = draws;
        item.mesh_instances = draws;
        item.dips = dips;
        return item;
    };
    const int Static = Node::OBJECT_MESH_STATIC;
    Korvane::Vector<SurfaceItem> items{
        row(mesh, 0, Static, 100, 2, 1),
        row(mesh, 0, Static, 100, 3, 4),
        row(mesh, 0, Static, 100, 0, 0),
        row(mesh, 0, Node::OBJECT_MESH_CLUSTER, 100, 4, 2),
        row(mesh, 1, Static, 100, 3, 3),
        row(mesh, 1, Static, 100, 4, 4),
        row(other, 0, Static, 1500000000, 2, IntMax),
        row(other, 0, Static, 1500000000, 1, 1),
    };
    ItemCreator::computeSums(items);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].mesh_instances, 5);
        // Static rows 0 to 2: instances 2 + 3 + 0 = 5 and dips 1 + 4 + 0 + 2 = 7.
        EXPECT_EQ(items[i].sum_polygons, 900u);  // 100 x (2 + 3 + 0 + 4)
        EXPECT_EQ(items[i].sum_dips, 7);
    }
    EXPECT_EQ(items[3].mesh_instances, 4);  // a cluster keeps its own
    EXPECT_EQ(items[3].sum_polygons, 900u);
    for (size_t i = 4; i < 6; ++i) {
        // Surface 1 forms its own group: instances 3 + 4 = 7, polygons 100 x 7 = 700 and dips 3 +
        // 4 = 7.
        EXPECT_EQ(items[i].mesh_instances, 7);
        EXPECT_EQ(items[i].sum_polygons, 700u);
        EXPECT_EQ(items[i].sum_dips, 7);
    }
    // A total above 2^31 stays positive; the 32-bit dip total wraps.
    EXPECT_EQ(items[6].sum_polygons, 4500000000u);
    EXPECT_EQ(items[6].sum_dips, IntMin);
    EXPECT_EQ(items[7].mesh_instances, 3);

    Korvane::Vector<SurfaceItem> empty;
    // An empty vector is accepted and stays empty.
    ItemCreator::computeSums(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ItemCreatorDeathTest, SetMasks_NotSixEntries_HardAssertion)
{
    // The collector is built with a null asset manager; only setMasks()'s size checks are
    // exercised. The regexes escape the parentheses of the assertion text.
    ItemCreator creator(nullptr);
    EXPECT_DEATH(creator.setMasks(Korvane::Vector<bool>(5, true), Korvane::Vector<uint>(6, 0u)),
                 "enabled.size\\(\\) == Masks::SIZE");
    EXPECT_DEATH(creator.setMasks(Korvane::Vector<bool>(6, true), Korvane::Vector<uint>(7, 0u)),
                 "masks.size\\(\\) == Masks::SIZE");
}

} // namespace
