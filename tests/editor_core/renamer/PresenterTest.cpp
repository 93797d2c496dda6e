/*
 * Drives a renamer::Presenter, built on a bare parent widget, through its public calls and through
 * its window's child widgets, which are found by object name ("rename", "refusals",
 * "refusals_area"). Each test registers selection callbacks per kind and loads a parameter hash
 * whose target picks one kind. It then renames with the button or with renameSelection and checks
 * what the callbacks produced or what the window shows. A callback gets a NameFunction, applies it
 * to its own names and returns refusal texts, which the presenter puts in a label inside a scroll
 * area. The layout tests check that long or many refusals keep the window within its width and its
 * screen.
 */
#include <editor_core/renamer/Presenter.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds every key the round-trip test expects back. Target 1 is the materials kind in the rename
// test, and start 7 is the first number appended.
const QVariantHash PARAMS{
    {"target", 1},         {"find", "old"},      {"replace", "new"}, {"prefix", "m_"},
    {"suffix", "_x"},      {"numbering", true},  {"start", 7},
};

TEST(RenamerPresenterTest, LoadParams_ThenSave_GivesTheSameParams)
{
    QWidget main_window;
    renamer::Presenter presenter(&main_window);

    // saveParams must return an equal hash, so no loaded key may be dropped, renamed or change its
    // variant type.
    presenter.loadParams(PARAMS);

    EXPECT_EQ(presenter.saveParams(), PARAMS);
}

TEST(RenamerPresenterTest, Rename_ChosenKind_NamesEachThingByTheRule)
{
    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    std::vector<std::string> renamed;
    // Builds a selection callback over a null-terminated name array. It passes each name through
    // the presenter's NameFunction, records the results in order and returns an empty list,
    // meaning nothing was refused.
    const auto rename_all = [&renamed](const char *const *names) {
        return [&renamed, names](const renamer::Presenter::NameFunction &name) {
            for (const char *const *old_name = names; *old_name; ++old_name)
                renamed.push_back(name(*old_name).get());
            return QStringList();
        };
    };
    // These are static so the pointers the callbacks keep stay valid for as long as the presenter,
    // which is declared earlier and so destroyed later.
    static const char *const materials[] = {"old_wood", "stone", nullptr};
    static const char *const nodes[] = {"node", nullptr};
    // The renamer's kinds: 0 world nodes, 1 materials.
    presenter.registerSelection(KorvaneEditor::SelectorType(1), rename_all(materials));
    // The nodes callback is registered too, so the expectation below also shows that only the
    // target kind's callback runs: "node" never appears.
    presenter.registerSelection(KorvaneEditor::SelectorType(0), rename_all(nodes));
    presenter.loadParams(PARAMS);

    // Clicking the button found by object name takes the same path a user's click does.
    presenter.window()->findChild<QPushButton *>(QStringLiteral("rename"))->click();

    // For old_wood, "old" becomes "new", giving new_wood; m_ and _x wrap it and numbering from 7
    // appends _7. Stone has no "old" and gets the next number, 8.
    EXPECT_EQ(renamed, (std::vector<std::string>{"m_new_wood_x_7", "m_stone_x_8"}));
}

TEST(RenamerPresenterTest, Rename_SelectionRefusesNames_TheWindowShowsTheRefusalsUntilTheNextRename)
{
    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    QStringList refusals = {"Cannot rename a.mat to \"a/b\".", "Cannot rename c.mat to \"..\"."};
    // The lambda captures refusals by reference, so clearing the list later changes what the next
    // rename returns.
    presenter.registerSelection(KorvaneEditor::SelectorType(3), [&refusals](const renamer::Presenter::NameFunction &) {
        return refusals;
    });
    presenter.loadParams({{"target", 3}});
    // The window must be shown, because in Qt a child reads as visible only when all its ancestors
    // are, so otherwise the label would always read hidden.
    presenter.showBatchRenamer();
    const auto *shown = presenter.window()->findChild<QLabel *>(QStringLiteral("refusals"));
    ASSERT_TRUE(shown);
    // No rename has run yet, so the refusal label starts hidden.
    EXPECT_FALSE(shown->isVisible());

    presenter.renameSelection();
    EXPECT_TRUE(shown->isVisible());
    // The refusals are shown one per line.
    EXPECT_EQ(shown->text(), refusals.join('\n'));

    refusals.clear();
    presenter.renameSelection();
    // An empty refusal list hides the label again.
    EXPECT_FALSE(shown->isVisible());
}

// A refused name as long as a file system takes, which breaks at no space, leaves the window as
// wide as it was, and the window grows to show every line of the list.
TEST(RenamerPresenterTest, Rename_RefusalOfALongName_WindowKeepsItsWidth_ShowsTheWholeList)
{
    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    presenter.registerSelection(KorvaneEditor::SelectorType(3), [](const renamer::Presenter::NameFunction &) {
        // A single name of 251 letters plus ".mat", with no space where word wrap could break it.
        return QStringList{"Cannot rename a.mat to \"" + QString(251, 'a') + ".mat\": the name is too long.",
                           "Cannot rename b.mat to \"c.mat\": another file there has this name."};
    });
    presenter.loadParams({{"target", 3}});
    presenter.showBatchRenamer();
    QWidget *window = presenter.window();
    // The window is set to its smallest size before renaming, so any widening caused by the
    // refusal would show in both the hint and the real width.
    const int width = window->minimumSizeHint().width();
    window->resize(width, window->minimumSizeHint().height());

    presenter.renameSelection();

    EXPECT_TRUE(window->findChild<QLabel *>(QStringLiteral("refusals"))->isVisible());
    EXPECT_EQ(window->minimumSizeHint().width(), width);
    EXPECT_EQ(window->width(), width);
    const auto *area = window->findChild<QScrollArea *>(QStringLiteral("refusals_area"));
    ASSERT_TRUE(area);
    // A maximum of 0 means the scroll area never needs to scroll, because every line fits.
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
}

// 120 names refused, each too long (a prefix of 250 letters): the window grows no further than
// the free area of its screen, wherever it stood, the list scrolls and the Rename button under it
// stays on the screen. The list keeps every refusal.
TEST(RenamerPresenterTest, Rename_MoreRefusalsThanTheScreenHolds_WindowStaysOnTheScreen_ListScrolls)
{
    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    QStringList refusals;
    const QString prefix(250, 'p');
    for (int i = 0; i < 120; ++i)
        refusals << QString("Cannot rename m%1.mat to \"%2m%1.mat\": the name is too long.").arg(i).arg(prefix);
    presenter.registerSelection(KorvaneEditor::SelectorType(3),
                                [&refusals](const renamer::Presenter::NameFunction &) { return refusals; });
    presenter.loadParams({{"target", 3}});
    presenter.showBatchRenamer();
    QWidget *window = presenter.window();
    // This is the screen's free area, without reserved bars; the window's frame must stay inside
    // it.
    const QRect available = window->screen()->availableGeometry();
    // The test runs once with the window at the top of the free area and once at its middle. From
    // the middle, growing downward alone would leave the screen.
    for (const int top : {available.top(), available.center().y()}) {
        const std::string context = "window at " + std::to_string(top);
        // The window is reset to its smallest size on each pass, so the second pass starts like
        // the first rather than from the grown window.
        window->resize(window->minimumSizeHint());
        window->move(available.left(), top);

        presenter.renameSelection();

        EXPECT_TRUE(available.contains(window->frameGeometry())) << context;
        // The window must take more than half the free height, so the list gets most of the room
        // instead of staying small.
        EXPECT_GT(window->height(), available.height() / 2) << context;
        const auto *rename = window->findChild<QPushButton *>(QStringLiteral("rename"));
        // The button's rectangle, mapped to global coordinates, must lie within the free area so
        // it stays clickable.
        EXPECT_TRUE(available.contains(QRect(rename->mapToGlobal(QPoint(0, 0)), rename->size()))) << context;
        const auto *area = window->findChild<QScrollArea *>(QStringLiteral("refusals_area"));
        // A positive maximum means the list scrolls because not every line fits.
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << context;
        EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("refusals"))->text(), refusals.join('\n')) << context;
    }
}

TEST(RenamerPresenterTest, Toggle_ShowThenHide_FollowsTheWindow)
{
    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    // Before any show call, the renamer reports itself hidden.
    EXPECT_FALSE(presenter.isBatchRenamerVisible());

    presenter.showBatchRenamer();
    EXPECT_TRUE(presenter.isBatchRenamerVisible());
    presenter.hideBatchRenamer();
    EXPECT_FALSE(presenter.isBatchRenamerVisible());
}

} // namespace
