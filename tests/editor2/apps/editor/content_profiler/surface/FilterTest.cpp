/*
 * Tests for the profiler's column and mask filter. Each test builds a Filter through makeFilter,
 * which attaches its menu to a tool button and to a tree view over an empty model of 29 columns.
 * The test then clicks menu entries or toggles mask actions. It checks the view's hidden columns,
 * the menu's checked states and the masksChanged emissions caught by the spy. User settings live
 * under a temporary directory named by an environment variable, so the column choice a filter
 * stores can be read back after the settings are shut down and opened again.
 */
#include <content_profiler/surface/Filter.h>

#include <content_profiler/surface/model/Item.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/widgets/BitMaskDialog.h>
#include <editor_core/widgets/Menu.h>

#include <QAction>
#include <QCheckBox>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using prof::Filter;

namespace {

// A filter over a tree of the 29 columns, with the project's user settings in a scratch folder.
class FilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before EditorSettings is constructed so its config points at the scratch folder;
        // TearDown unsets it so later tests do not inherit the path.
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        editor_ = std::make_unique<EditorSettings>();
        openSettings();
        // The model holds no rows; only its column count matters, because the filter shows and
        // hides the view's columns by index.
        model_.setColumnCount(prof::Item::COLUMN_COUNT);
        view_.setModel(&model_);
    }
    void TearDown() override
    {
        // The filter is released before settings::shutdown, the same order the persistence test
        // uses before it reads back what was stored.
        filter_.reset();
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    void openSettings()
    {
        // Called from SetUp and again by the persistence test, which shuts the settings down and
        // reopens the same file in the scratch folder.
        settings::initialize(editor_->config(), dir_.filePath(QStringLiteral("settings")).toUtf8().constData());
    }

    // A new filter set up as the surfaces tab does, in `mode`.
    Filter &makeFilter(int mode = 1)
    {
        // The old filter goes first, so only one filter exists at a time. The spy is made before
        // createMenu and setMode, so it also records any signal those calls emit; FirstStart
        // expects none.
        filter_.reset();
        filter_ = std::make_unique<Filter>();
        spy_ = std::make_unique<QSignalSpy>(filter_.get(), &Filter::masksChanged);
        filter_->createMenu(&button_, &view_);
        filter_->setMode(mode);
        return *filter_;
    }

    // The menu's column entry of a column; null when the mode does not offer it.
    QAction *columnAction(int column) const
    {
        // Only actions carrying data are column entries, and an entry is matched by the column
        // number stored in its data.
        for (QAction *action : filter_->menu()->actions())
            if (action->data().isValid() && action->data().toInt() == column)
                return action;
        return nullptr;
    }

    // In mode 1 this gives 27 while 29 columns show, and in mode 2 it gives 17 while 19 show. The
    // two columns without an entry stay visible throughout the tests below.
    int columnEntries() const
    {
        int count = 0;
        for (QAction *action : filter_->menu()->actions())
            count += action->data().isValid();
        return count;
    }

    // Counts the columns the view does not hide, across every column of the model.
    int visibleColumns() const
    {
        int count = 0;
        for (int column = 0; column < prof::Item::COLUMN_COUNT; ++column)
            count += !view_.isColumnHidden(column);
        return count;
    }

    // Triggers an entry as a click in the menu does.
    static void click(QAction *action) { action->trigger(); }

    // Argument 0 of the latest masksChanged emission holds one flag per mask. The spy must already
    // hold at least one emission.
    Korvane::Vector<bool> lastEnabled() const { return spy_->last().at(0).value<Korvane::Vector<bool>>(); }

    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> editor_;
    QStandardItemModel model_;
    QTreeView view_;
    QToolButton button_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<QSignalSpy> spy_;
};

} // namespace

// On fresh settings every column of the mode shows and Enable All is checked. Mode 2 shows 19
// columns, hiding column 3 and keeping column 4, and these column changes emit no masksChanged.
TEST_F(FilterTest, FirstStart_EveryColumnOfTheModeVisible)
{
    Filter &filter = makeFilter(1);
    EXPECT_TRUE(filter.enableAllAction()->isChecked());
    EXPECT_EQ(visibleColumns(), 29);
    EXPECT_EQ(columnEntries(), 27);
    EXPECT_EQ(button_.menu(), filter.menu());

    filter.setMode(2);
    EXPECT_EQ(visibleColumns(), 19);
    EXPECT_EQ(columnEntries(), 17);
    EXPECT_TRUE(view_.isColumnHidden(3));
    EXPECT_FALSE(view_.isColumnHidden(4));
    EXPECT_EQ(spy_->count(), 0);
}

// Choosing one entry narrows the view to that column plus the two columns without an entry, 3 in
// all. Unchoosing the last choice brings Enable All back with all 29 columns.
TEST_F(FilterTest, ChoosingAndUnchoosingColumns)
{
    Filter &filter = makeFilter(1);
    QAction *viewport_polygons = columnAction(5);
    ASSERT_TRUE(viewport_polygons);
    click(viewport_polygons);
    EXPECT_FALSE(filter.enableAllAction()->isChecked());
    EXPECT_EQ(visibleColumns(), 3);
    EXPECT_FALSE(view_.isColumnHidden(5));

    click(viewport_polygons);
    EXPECT_TRUE(filter.enableAllAction()->isChecked());
    EXPECT_EQ(visibleColumns(), 29);

    // Clicking a checked "Enable All" leaves it checked.
    click(filter.enableAllAction());
    EXPECT_TRUE(filter.enableAllAction()->isChecked());
}

// A choice of column 24 made in mode 1 survives into mode 2, where that column has no entry.
// Enable All stays off and no mode-2 entry is checked, so only the two columns without an entry
// remain visible.
TEST_F(FilterTest, ChoiceCountsAcrossModes)
{
    Filter &filter = makeFilter(1);
    click(columnAction(24));
    filter.setMode(2);
    EXPECT_FALSE(filter.enableAllAction()->isChecked());
    EXPECT_EQ(columnAction(24), nullptr);
    for (QAction *action : filter.menu()->actions()) {
        if (action->data().isValid()) {
            EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
        }
    }
    EXPECT_EQ(visibleColumns(), 2);
}

// The master mask action gates the reported flags. Enable All then reports every flag off but
// leaves mask 2 checked and keeps its value 0x0F, so switching the master on again restores both.
TEST_F(FilterTest, EnableAll_SwitchesTheMasksOffAndKeepsThem)
{
    Filter &filter = makeFilter(1);
    // A mask switched on while the master switch is off still reports off.
    filter.maskActions()[2]->setChecked(true);
    ASSERT_EQ(spy_->count(), 1);
    EXPECT_FALSE(lastEnabled()[2]);
    filter.maskAction()->setChecked(true);
    EXPECT_TRUE(lastEnabled()[2]);
    EXPECT_FALSE(lastEnabled()[0]);
    // A mask value and a column choice are set first, so the test can see that Enable All resets
    // the columns but keeps the value.
    filter.maskDialogs()[2]->setValue(0x0Fu);
    click(columnAction(6));

    const int before = spy_->count();
    click(filter.enableAllAction());
    EXPECT_GT(spy_->count(), before);
    EXPECT_EQ(lastEnabled(), Korvane::Vector<bool>(6, false));
    EXPECT_TRUE(filter.enableAllAction()->isChecked());
    EXPECT_EQ(visibleColumns(), 29);
    EXPECT_TRUE(filter.maskActions()[2]->isChecked());

    filter.maskAction()->setChecked(true);
    EXPECT_TRUE(lastEnabled()[2]);
    // Argument 1 holds the mask values. Mask 0 was never edited and reads with all 32 bits set.
    const auto masks = spy_->last().at(1).value<Korvane::Vector<uint>>();
    ASSERT_EQ(masks.size(), 6u);
    EXPECT_EQ(masks[2], 0x0Fu);
    EXPECT_EQ(masks[0], 0xFFFFFFFFu);
}

// The six mask editors follow menu order with types 5, 6, 2, 1, 3 and 10, each 32 bits wide.
// Clicking the fourth checkbox of editor 4 clears bit 3: 0xFFFFFFFF minus 8 gives 0xFFFFFFF7.
TEST_F(FilterTest, MaskEditors_OfTheirTypesInMenuOrder)
{
    Filter &filter = makeFilter(1);
    const int types[] = {5, 6, 2, 1, 3, 10};
    ASSERT_EQ(filter.maskDialogs().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(filter.maskDialogs()[i]->type(), types[i]);
        EXPECT_EQ(filter.maskDialogs()[i]->bitCount(), 32);
    }
    filter.maskDialogs()[4]->findChildren<QCheckBox *>()[3]->click();
    ASSERT_EQ(spy_->count(), 1);
    EXPECT_EQ(spy_->last().at(1).value<Korvane::Vector<uint>>()[4], 0xFFFFFFF7u);
}

// The column choice is stored under the key as one '0' or '1' per column and read back by the next
// filter. The case table shows that only a 29-character string of digits is restored. The '1's at
// indexes 0 and 1 in the second case do not appear in columns(). Short, long, non-digit or empty
// text leaves column 24 unchosen.
TEST_F(FilterTest, Columns_KeptInTheUserSettings)
{
    makeFilter(1);
    click(columnAction(24));
    filter_.reset();
    settings::shutdown();
    openSettings();
    const char *key = "KorvaneEditor/SurfaceProfiler/columns";
    auto *user = KorvaneEditor::SettingManager::userSettings();
    // Expected text: 29 zeros with a '1' at index 24, the one column clicked.
    std::string stored(29, '0');
    stored[24] = '1';
    EXPECT_EQ(std::string(user->getString(key, "").get()), stored);

    Filter &filter = makeFilter(1);
    EXPECT_FALSE(filter.enableAllAction()->isChecked());
    // One chosen column plus the two columns without an entry.
    EXPECT_EQ(visibleColumns(), 3);

    const struct
    {
        std::string text;
        bool restored;
    } cases[] = {
        {stored, true},
        {"11" + stored.substr(2), true},
        {stored.substr(0, 28), false},
        {stored + "1", false},
        {std::string(29, 'x'), false},
        {"", false},
    };
    // Each case writes its text before makeFilter runs, so the new filter reads that text.
    for (const auto &c : cases) {
        filter_.reset();
        user->setString(key, c.text.c_str());
        makeFilter(1);
        Korvane::Vector<bool> expected(29, false);
        expected[24] = c.restored;
        EXPECT_EQ(filter_->columns(), expected) << c.text;
    }
}
