/*
 * Tests a combo box whose popup rows carry check boxes, together with the item delegate that
 * toggles those boxes. The helpers turn style metrics into screen points inside a row's check box
 * or on its text. Each test sends mouse or key events to a list view or to the combo's popup. It
 * then reads the check state back from the model and counts dataChanged emissions with a
 * QSignalSpy. The popup tests check that toggling keeps the popup open, and a fake clock shows
 * that one hide request within a second of a toggle is swallowed.
 */
#include <build_tool/ui/ComboBoxWithCheckboxes.h>

#include <build_tool/models/ResolutionsModel.h>

#include <korvane/testing/FakeClock.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using build::ComboBoxWithCheckboxes;
using build::ResolutionsModel;
using build::private_impl::ComboBoxWithCheckboxesDelegate;

// Compares against Qt::Checked only, so a PartiallyChecked row counts as unchecked here.
bool isChecked(const QAbstractItemModel &model, int row)
{
    return model.index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Where an item view draws a row's check box, and a point on the row's text.
QPoint inCheckBox(const QAbstractItemView *view, int row)
{
    // The x coordinate is the row's left edge, plus the focus frame margin plus one, plus half the
    // indicator width. For example, a margin of 2 and a 13-pixel indicator put the point 3 + 6 = 9
    // pixels right of the row's left edge; y is the row's vertical center.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int box = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view);
    return {rect.left() + margin + box / 2, rect.center().y()};
}

// QTest::keyClick knows no Key_Select.
void pressKey(QWidget *widget, Qt::Key key)
{
    // Only a KeyPress is sent, with no release, so exactly one key event reaches the delegate.
    // sendEvent delivers it synchronously, so its effect is visible when this returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

QPoint onText(const QAbstractItemView *view, int row)
{
    // Sixty pixels right of the box center is taken to be past the indicator and on the row's
    // text, where a press must not toggle.
    return inCheckBox(view, row) + QPoint(60, 0);
}

// Methods from methodOffset onward are the delegate's own, declared after the inherited ones. The
// delegate must add exactly one: the dataChanged() signal.
TEST(ComboBoxWithCheckboxesDelegate, MetaObject_OneSignal)
{
    const QMetaObject &meta = ComboBoxWithCheckboxesDelegate::staticMetaObject;
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 1);
    EXPECT_EQ(meta.method(meta.methodOffset()).methodSignature(), "dataChanged()");
}

TEST(ComboBoxWithCheckboxesDelegate, Events_ToggleOnLeftButtonInTheBoxAndOnSpaceOrSelect)
{
    struct Case
    {
        const char *name;
        std::function<void(QListView &)> act;
        bool enabled;
        bool checked;
        int toggles;
    };
    const auto viewport = [](QListView &view) { return view.viewport(); };
    // A full click counts two toggles and ends unchecked, because press and release each toggle.
    // Only a left press inside the box, Space or Select toggle, and a disabled view ignores the
    // press.
    const Case cases[] = {
        {"left press in the box",
         [&](QListView &view) { QTest::mousePress(viewport(view), Qt::LeftButton, {}, inCheckBox(&view, 2)); }, true,
         true, 1},
        {"left click in the box: press and release each toggle",
         [&](QListView &view) { QTest::mouseClick(viewport(view), Qt::LeftButton, {}, inCheckBox(&view, 2)); }, true,
         false, 2},
        {"left press on the text",
         [&](QListView &view) { QTest::mousePress(viewport(view), Qt::LeftButton, {}, onText(&view, 2)); }, true,
         false, 0},
        {"right press in the box",
         [&](QListView &view) { QTest::mousePress(viewport(view), Qt::RightButton, {}, inCheckBox(&view, 2)); },
         true, false, 0},
        {"Space", [](QListView &view) { pressKey(&view, Qt::Key_Space); }, true, true, 1},
        {"Select", [](QListView &view) { pressKey(&view, Qt::Key_Select); }, true, true, 1},
        {"another key", [](QListView &view) { pressKey(&view, Qt::Key_Return); }, true, false, 0},
        {"disabled view",
         [&](QListView &view) { QTest::mousePress(viewport(view), Qt::LeftButton, {}, inCheckBox(&view, 2)); },
         false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a fresh model and view, so states from earlier cases cannot leak in.
        // The delegate is parented to the view and goes with it.
        ResolutionsModel model;
        model.setResolutions(build::defaultResolutions());
        QListView view;
        auto *delegate = new ComboBoxWithCheckboxesDelegate(&view);
        view.setItemDelegate(delegate);
        view.setModel(&model);
        // Row 2 is made current so that the key cases act on it. The view is sized and shown so
        // that visualRect returns real geometry.
        view.setCurrentIndex(model.index(2));
        view.setEnabled(c.enabled);
        view.resize(300, 400);
        view.show();
        // The spy is created after setup, so only the case's own action is counted.
        QSignalSpy toggled(delegate, &ComboBoxWithCheckboxesDelegate::dataChanged);

        c.act(view);

        EXPECT_EQ(isChecked(model, 2), c.checked);
        EXPECT_EQ(toggled.count(), c.toggles);
        // Row 1 stays unchecked, which shows that an event affects only the targeted or current
        // row.
        EXPECT_FALSE(isChecked(model, 1));
    }
}

// A tristate item that starts Checked moves, with each Space, to Unchecked, then PartiallyChecked,
// then Checked. keyClick sends both press and release, yet the state advances once per click.
TEST(ComboBoxWithCheckboxesDelegate, TristateItem_StepsThroughThreeStates)
{
    QStandardItemModel model;
    auto *item = new QStandardItem("tri");
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
    item->setCheckState(Qt::Checked);
    model.appendRow(item);
    QListView view;
    view.setItemDelegate(new ComboBoxWithCheckboxesDelegate(&view));
    view.setModel(&model);
    view.setCurrentIndex(model.index(0, 0));
    view.show();

    QVector<int> states;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&view, Qt::Key_Space);
        states << item->checkState();
    }
    EXPECT_EQ(states, (QVector<int>{Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked}));
}

// Declared before combo, model is destroyed after it, since members are destroyed in reverse order
// and the combo holds a pointer to the model.
struct Popup
{
    Popup()
    {
        model.setResolutions(build::defaultResolutions());
        combo.setModel(&model);
        combo.show();
        combo.showPopup();
    }

    // The popup counts as open while the combo's item view is visible.
    bool isOpen() const { return combo.view()->isVisible(); }
    QWidget *viewport() const { return combo.view()->viewport(); }

    ResolutionsModel model;
    ComboBoxWithCheckboxes combo;
};

TEST(ComboBoxWithCheckboxes, ClicksInTheBoxes_KeepThePopupOpenAndAClickOnATextClosesIt)
{
    Popup popup;
    ASSERT_TRUE(popup.isOpen());

    // Clicks land in the boxes of rows 1, 3 and 4; each such click must leave the popup open.
    for (int row : {1, 3, 4})
        QTest::mouseClick(popup.viewport(), Qt::LeftButton, {}, inCheckBox(popup.combo.view(), row));
    EXPECT_TRUE(popup.isOpen());
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(isChecked(popup.model, row), row == 1 || row == 3 || row == 4) << row;

    // A click on row 5's text closes the popup and selects row 5, but does not check it.
    QTest::mouseClick(popup.viewport(), Qt::LeftButton, {}, onText(popup.combo.view(), 5));
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(popup.combo.currentIndex(), 5);
    EXPECT_FALSE(isChecked(popup.model, 5));
}

// Times are in microseconds, so 999'000 is 999 ms. At exactly 1000 ms the first hidePopup already
// closes the popup, and a second call closes it in every case.
TEST(ComboBoxWithCheckboxes, HidePopup_SwallowsOneRequestWithinASecondOfAToggle)
{
    struct Case
    {
        const char *name;
        bool toggle;
        uint64_t after_us;
        bool open_after_first;
    };
    const Case cases[] = {
        {"999 ms after a toggle", true, 999'000, true},
        {"1000 ms after a toggle", true, 1'000'000, false},
        {"no toggle", false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Korvane::testing::FakeClock clock;
        Popup popup;
        if (c.toggle)
            QTest::mousePress(popup.viewport(), Qt::LeftButton, {}, inCheckBox(popup.combo.view(), 2));
        EXPECT_EQ(isChecked(popup.model, 2), c.toggle);
        // Advancing the fake clock is what sets the time between the toggle and the hide request.
        clock.advance(c.after_us);

        popup.combo.hidePopup();
        EXPECT_EQ(popup.isOpen(), c.open_after_first);
        popup.combo.hidePopup();
        EXPECT_FALSE(popup.isOpen());
    }
}

} // namespace
