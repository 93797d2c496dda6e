/*
 * Tests the check-list window that lists project assets matched by a wildcard list, using a
 * project fixture loaded from the "checklist" sample. check() fills the window's model with one
 * row per matched asset, pairing its path with a bracketed state, and colours rows whose state is
 * defective. clear() empties the model. The tests cover the row text and order, reimport, rename
 * and removal of an asset emptying the list only when that asset is listed, and a row selection
 * being passed to the editor's runtime selection. A last test runs the default wildcards on the
 * "Showcase" sample and expects sorted rows, none under core/ and none coloured.
 */
#include <build_tool/ui/AssetListWindow.h>

#include <build_tool/models/AssetsListModel.h>

#include <apps_utils/SharedConstants.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneMetaTypes.h>

#include <QColor>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace {

using build::AssetListWindow;
using build::AssetWildcardList;
using Korvane::KGUID;

// As the sorted rows show, B_PNG is the asset listed as textures/B.png and A_PNG is
// textures/a.png.
const KGUID B_PNG = KGUID::fromString("5c0000000000000000000000000000000000e001"); // has a primary runtime
const KGUID A_PNG = KGUID::fromString("5c0000000000000000000000000000000000e002"); // has none

const QString RED = QStringLiteral("red");

// Each row as "<text>" or "<text> red".
QStringList rows(const AssetListWindow &window)
{
    // Builds each row's text, adds RED when the row has a foreground colour, and checks on the way
    // that the colour is the defective one and the tooltip repeats the text.
    QStringList rows;
    const QAbstractItemModel *model = window.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QVariant colour = index.data(Qt::ForegroundRole);
        // A coloured row becomes, for example, "textures/a.png" plus ten blanks, "[No Runtime]"
        // and " red", so one string comparison checks both the text and the colour.
        rows << index.data().toString() + (colour.isValid() ? " " + RED : QString());
        if (colour.isValid()) {
            EXPECT_EQ(colour.value<QColor>(), apps_utils::DEFECTIVE_COLOR);
        }
        EXPECT_EQ(index.data(Qt::ToolTipRole), index.data());
    }
    return rows;
}

class AssetListWindowTest : public ::testing::Test
{
protected:
    // project_ is declared before window_, so it is built first and the window receives a ready
    // asset manager.
    testsupport::ProjectFixture project_{QStringLiteral("checklist")};
    AssetListWindow window_{project_.assetManager()};
};

TEST_F(AssetListWindowTest, Window_ADialogOfItsOwnWithoutHelpButton)
{
    EXPECT_EQ(window_.objectName(), "CheckList");
    EXPECT_EQ(window_.windowTitle(), "Check List");
    EXPECT_EQ(window_.size(), QSize(600, 500));
    EXPECT_EQ(window_.minimumSize(), QSize(100, 80));
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::Dialog));
    EXPECT_FALSE(window_.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(window_.table()->selectionMode(), QAbstractItemView::SingleSelection);
    // A new window lists nothing until check() is called.
    EXPECT_EQ(window_.model()->rowCount(), 0);
}

TEST_F(AssetListWindowTest, Check_StatesFromTheWildcardsSortedByPathWithoutCoreAssets)
{
    ASSERT_TRUE(project_.isValid());
    // Each row's text separates the path from its bracketed state with ten blanks.
    const QString blanks(10, ' ');
    struct Case
    {
        const char *name;
        AssetWildcardList wildcards;
        QStringList expected;
    };
    // "B.png" sorts before "a.png" because upper case comes first in the path order. A source line
    // on B is red because B has a runtime, and a runtime line on a is red because it has none. Two
    // lines on one asset merge into one row, and a leading slash in "/textures/B.*" still matches.
    // Even "*" lists only the two textures, so core assets stay out. An empty pattern and a line
    // with both flags off match nothing.
    const Case cases[] = {
        {"empty list", {}, {}},
        {"runtime only",
         {{"*.png", false, true}},
         {"textures/B.png" + blanks + "[Runtime]", "textures/a.png" + blanks + "[No Runtime] " + RED}},
        {"source only",
         {{"textures/*", true, false}},
         {"textures/B.png" + blanks + "[Source and it has a Runtime] " + RED, "textures/a.png" + blanks + "[Source]"}},
        {"two lines on one asset",
         {{"textures/B.png", true, false}, {"/textures/B.*", false, true}},
         {"textures/B.png" + blanks + "[Source and Runtime]"}},
        {"everything, core included",
         {{"*", true, true}},
         {"textures/B.png" + blanks + "[Source and Runtime]", "textures/a.png" + blanks + "[Source and Runtime]"}},
        {"lines that match nothing", {{"", true, true}, {"*.png", false, false}}, {}},
    };
    // All cases share one window, so each check() must replace the rows of the previous case, not
    // add to them.
    for (const Case &c : cases) {
        window_.check(c.wildcards);
        EXPECT_EQ(rows(window_), c.expected) << c.name;
    }

    window_.check({{"*.png", true, true}});
    EXPECT_EQ(window_.model()->index(0, 0).data(build::AssetsListModel::GuidRole).value<KGUID>(), B_PNG);
    EXPECT_EQ(window_.model()->index(1, 0).data(build::AssetsListModel::GuidRole).value<KGUID>(), A_PNG);
    // contains() answers from the listed rows, so after clear() the same GUID is no longer found.
    EXPECT_TRUE(window_.model()->contains(A_PNG));
    window_.clear();
    EXPECT_EQ(window_.model()->rowCount(), 0);
    EXPECT_FALSE(window_.model()->contains(A_PNG));
}

TEST_F(AssetListWindowTest, AssetChanges_EmptyTheListForAListedAssetOnly)
{
    ASSERT_TRUE(project_.isValid());
    as::AssetManager *assets = project_.assetManager();
    const std::function<void(const KGUID &)> operations[] = {
        [assets](const KGUID &guid) { assets->reimportSync(guid, as::Collection()); },
        [assets](const KGUID &guid) { assets->rename(guid, "renamed_" + assets->baseName(guid) + ".png"); },
        [assets](const KGUID &guid) { assets->removeSync(guid); },
    };
    int operation = 0;
    for (const auto &change : operations) {
        // Both names are listed because the rename pass renames a.png to renamed_a.png, and the
        // remove pass that follows must still find it as a listed row.
        window_.check({{"textures/a.png", true, false}, {"textures/renamed_a.png", true, false}});
        ASSERT_EQ(window_.model()->rowCount(), 1) << operation;

        // Changing B, which the list does not show, leaves the single row in place.
        change(B_PNG);
        EXPECT_EQ(window_.model()->rowCount(), 1) << operation;
        change(A_PNG);
        EXPECT_EQ(window_.model()->rowCount(), 0) << operation;
        ++operation;
    }
}

TEST_F(AssetListWindowTest, SelectingARow_SelectsTheAssetsRuntimesInTheEditor)
{
    ASSERT_TRUE(project_.isValid());
    KorvaneEditor::Selection editor_selection;
    window_.check({{"*.png", true, true}});

    // Row 1 is textures/a.png in path order, so its GUID is the one expected in the editor
    // selection.
    window_.table()->selectRow(1);

    const KorvaneEditor::SelectorGUIDs *runtimes = KorvaneEditor::Selection::getSelectorRuntimes();
    ASSERT_NE(runtimes, nullptr);
    EXPECT_EQ(runtimes->getGUIDs(), Korvane::Vector<KGUID>{A_PNG});

    // Emptying the list leaves the editor's selection alone.
    window_.clear();
    ASSERT_NE(KorvaneEditor::Selection::getSelectorRuntimes(), nullptr);
}

// The clean sample has what the default wildcards ask for: no row is red.
TEST(AssetListWindowShowcase, DefaultWildcards_ProjectAssetsInPathOrderNoneInRed)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    AssetListWindow window(project.assetManager());

    // With the default wildcards, every asset the defaults require is present, so no row should be
    // red.
    window.check(build::defaultAssetWildcards());

    const QStringList listed = rows(window);
    const QString blanks(10, ' ');
    // On failure the whole listing is printed, one row per line, to show what was found instead.
    EXPECT_TRUE(listed.contains("components/Spinner.cs" + blanks + "[Runtime]")) << listed.join('\n').toStdString();
    EXPECT_TRUE(listed.contains("levels/city.world" + blanks + "[Source]"));
    EXPECT_TRUE(listed.contains("settings/city.render" + blanks + "[Source]"));
    for (const QString &row : listed) {
        EXPECT_FALSE(row.startsWith("core/")) << row.toStdString();
        EXPECT_FALSE(row.endsWith(RED)) << row.toStdString();
    }
    QStringList sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    // std::sort compares QStrings by code unit, so equality with the sorted copy confirms the
    // window's own path order.
    EXPECT_EQ(listed, sorted);
}

} // namespace
