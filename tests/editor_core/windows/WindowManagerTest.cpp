/*
 * Tests the window manager, which places named windows in dock areas, a central tab widget or
 * floating tool windows around the main view. Windows are added and queried through static calls
 * that reach the single live manager, and the manager reports showing, hiding and closing through
 * signals that the fixture spies on. The tests cover each area's frame, showing and hiding, user
 * closes, removal, refused input and destroyed windows. They also cover saving and restoring
 * layouts, including the default layout and its order under any hash seed, and the manager's
 * lifetime.
 */
#include <editor_core/windows/WindowManager.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/windows/Workspace.h>

#include <korvane/testing/LogCapture.h>

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using KorvaneEditor::WindowManager;

// A main window with the window manager as its central widget, and windows the test owns.
class WindowManagerTest : public ::testing::Test
{
protected:
    // Docks made by add land in this view, which the area checks read back through
    // view_.dockWidgetArea.
    WindowManagerTest() { view_.setCentralWidget(manager_.widget()); }

    // A window without a parent, as the presenter makes most of them.
    QWidget *makeWindow(const QString &name)
    {
        // windows_ is declared before manager_, so the manager is destroyed first and gives the
        // windows back before they are deleted.
        windows_.push_back(std::make_unique<QWidget>());
        QWidget *window = windows_.back().get();
        window->setObjectName(name);
        window->setWindowTitle(name + QStringLiteral(" title"));
        return window;
    }

    // A docked window's parent is its QDockWidget; for tabs, tool windows and removed windows the
    // cast gives null.
    QDockWidget *dockOf(QWidget *window) const { return qobject_cast<QDockWidget *>(window->parentWidget()); }
    QTabWidget *tabs() const { return manager_.widget()->tabArea(); }

    // Shows the main window at a known size and lays it out.
    void showView()
    {
        // Docks get real geometry only once the view is shown and laid out; the size, position and
        // visibleRegion checks depend on it.
        view_.resize(1000, 700);
        view_.show();
        QCoreApplication::processEvents();
    }

    View view_;
    std::vector<std::unique_ptr<QWidget>> windows_;
    WindowManager manager_{nullptr};
    // Spies start right after the manager is built, so they count every signal in a test; tests
    // clear them where only later signals matter.
    QSignalSpy shown_{&manager_, &WindowManager::shown};
    QSignalSpy hidden_{&manager_, &WindowManager::hidden};
    QSignalSpy closed_{&manager_, &WindowManager::closed};
};

// The names of docked windows from the top of their column down, once laid out.
std::string topDown(std::vector<QWidget *> docked)
{
    // Sorts by each dock's y in the view, so the windows must share one column and the view must
    // be laid out first; std::sort gives equal y no fixed order.
    std::sort(docked.begin(), docked.end(),
              [](QWidget *a, QWidget *b) { return a->parentWidget()->y() < b->parentWidget()->y(); });
    QStringList names;
    for (QWidget *window : docked)
        names.append(window->objectName());
    return names.join(QLatin1Char(' ')).toStdString();
}

// One row of the area table: the Qt dock area the window should land in, whether its dock floats,
// and whether add leaves it visible.
struct AreaCase
{
    WindowManager::AreaType area;
    Qt::DockWidgetArea dock_area;  // NoDockWidgetArea: not docked
    bool floating;
    bool visible;
};

class WindowManagerAreaTest : public WindowManagerTest, public ::testing::WithParamInterface<AreaCase>
{
};

TEST_P(WindowManagerAreaTest, Add_EachArea_PlacesWindowInItsFrame)
{
    const AreaCase &c = GetParam();
    QSignalSpy added(&manager_, &WindowManager::added);
    QWidget *window = makeWindow(QStringLiteral("w"));

    WindowManager::add(window, c.area);

    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<QWidget *>(), window);
    EXPECT_TRUE(WindowManager::contains(QStringLiteral("w")));
    EXPECT_EQ(WindowManager::find(QStringLiteral("w")), window);
    // Visibility right after add, without showing the view: floating docks and tool windows start
    // hidden, all others start visible.
    EXPECT_EQ(WindowManager::isVisible(window), c.visible);
    QDockWidget *dock = dockOf(window);
    if (c.dock_area != Qt::NoDockWidgetArea) {
        ASSERT_NE(dock, nullptr);
        EXPECT_EQ(view_.dockWidgetArea(dock), c.dock_area);
        EXPECT_EQ(dock->isFloating(), c.floating);
        EXPECT_EQ(dock->windowTitle(), QStringLiteral("w title"));
        // The dock's title follows later changes to the window title, not only the title at add
        // time.
        window->setWindowTitle(QStringLiteral("renamed"));
        EXPECT_EQ(dock->windowTitle(), QStringLiteral("renamed"));
    } else if (c.area == WindowManager::CentralTabArea) {
        EXPECT_EQ(tabs()->indexOf(window), 0);
        EXPECT_EQ(tabs()->tabText(0), QStringLiteral("w title"));
    } else {
        // A tool window becomes a top-level window with the Tool flag, parented to the view rather
        // than docked.
        EXPECT_TRUE(window->isWindow());
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
        EXPECT_EQ(window->parentWidget(), &view_);
    }
}

// A floating dock still reports the right dock area and starts hidden; a tool window has no dock
// at all.
INSTANTIATE_TEST_SUITE_P(
    Areas, WindowManagerAreaTest,
    ::testing::Values(AreaCase{WindowManager::BottomDockArea, Qt::BottomDockWidgetArea, false, true},
                      AreaCase{WindowManager::LeftDockArea, Qt::LeftDockWidgetArea, false, true},
                      AreaCase{WindowManager::RightDockArea, Qt::RightDockWidgetArea, false, true},
                      AreaCase{WindowManager::TopDockArea, Qt::TopDockWidgetArea, false, true},
                      AreaCase{WindowManager::CentralTabArea, Qt::NoDockWidgetArea, false, true},
                      AreaCase{WindowManager::FloatingDockArea, Qt::RightDockWidgetArea, true, false},
                      AreaCase{WindowManager::FloatingToolWindow, Qt::NoDockWidgetArea, false, false}));

TEST_F(WindowManagerTest, ShowHide_EveryFrame_TogglesAndSignalsOnlyChanges)
{
    QWidget *dock = makeWindow(QStringLiteral("console"));
    QWidget *tab = makeWindow(QStringLiteral("viewport"));
    QWidget *tool = makeWindow(QStringLiteral("settings"));
    WindowManager::add(dock, WindowManager::BottomDockArea);
    WindowManager::add(tab, WindowManager::CentralTabArea);
    WindowManager::add(tool, WindowManager::FloatingToolWindow);

    for (QWidget *window : {dock, tab, tool}) {
        SCOPED_TRACE(window->objectName().toStdString());
        shown_.clear();
        hidden_.clear();
        // Each call is made twice to check that the repeat changes nothing and raises no second
        // signal.
        WindowManager::hide(window);
        WindowManager::hide(window);
        EXPECT_FALSE(WindowManager::isVisible(window));
        WindowManager::show(window);
        WindowManager::show(window);
        EXPECT_TRUE(WindowManager::isVisible(window));
        // The tool window starts hidden, so hiding it is no change and raises nothing, while the
        // dock and tab were visible and raise one hidden each.
        ASSERT_EQ(hidden_.count(), window == tool ? 0 : 1);
        EXPECT_EQ(shown_.count(), 1);
        EXPECT_EQ(shown_.at(0).at(0).value<QWidget *>(), window);
    }
    // Qt's own visibility flag is true as well: the top-level tool window is shown even though the
    // view never is.
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(closed_.count(), 0);
}

TEST_F(WindowManagerTest, Show_HiddenTab_ReturnsToItsPositionAndFront)
{
    QWidget *first = makeWindow(QStringLiteral("first"));
    QWidget *second = makeWindow(QStringLiteral("second"));
    QWidget *third = makeWindow(QStringLiteral("third"));
    for (QWidget *window : {first, second, third})
        WindowManager::add(window, WindowManager::CentralTabArea);

    // Hiding a tab takes it out of the tab widget, so the count drops from 3 to 2.
    WindowManager::hide(second);
    EXPECT_EQ(tabs()->count(), 2);
    WindowManager::show(second);

    // Shown again, it returns to index 1 between first and third, not to the end, and becomes the
    // current tab.
    EXPECT_EQ(tabs()->indexOf(second), 1);
    EXPECT_EQ(tabs()->currentWidget(), second);
}

TEST_F(WindowManagerTest, Close_ByUser_HidesAndSignalsClosed)
{
    QWidget *dock = makeWindow(QStringLiteral("console"));
    QWidget *tab = makeWindow(QStringLiteral("viewport"));
    QWidget *tool = makeWindow(QStringLiteral("settings"));
    WindowManager::add(dock, WindowManager::BottomDockArea);
    WindowManager::add(tab, WindowManager::CentralTabArea);
    WindowManager::add(tool, WindowManager::FloatingToolWindow);
    showView();
    // The tool window starts hidden, so it is shown first to have something to close.
    WindowManager::show(tool);

    // Three user paths to a close, namely the dock's close, the tab's close request and a direct
    // close of the tool window, each counted as hidden and closed in this order.
    dockOf(dock)->close();
    emit tabs()->tabCloseRequested(tabs()->indexOf(tab));
    tool->close();

    for (QWidget *window : {dock, tab, tool})
        EXPECT_FALSE(WindowManager::isVisible(window)) << window->objectName().toStdString();
    ASSERT_EQ(closed_.count(), 3);
    EXPECT_EQ(hidden_.count(), 3);
    EXPECT_EQ(closed_.at(0).at(0).value<QWidget *>(), dock);
    EXPECT_EQ(closed_.at(1).at(0).value<QWidget *>(), tab);
    EXPECT_EQ(closed_.at(2).at(0).value<QWidget *>(), tool);
}

TEST_F(WindowManagerTest, ShowElsewhere_DockMenuItem_SignalsShown)
{
    QWidget *window = makeWindow(QStringLiteral("nodes"));
    WindowManager::add(window, WindowManager::LeftDockArea);
    showView();
    WindowManager::hide(window);
    shown_.clear();

    // The dock's own toggle action shows it without WindowManager::show, and the manager still
    // reports shown.
    dockOf(window)->toggleViewAction()->trigger();

    EXPECT_TRUE(WindowManager::isVisible(window));
    EXPECT_EQ(shown_.count(), 1);
}

TEST_F(WindowManagerTest, HideMainWindow_DockedWindows_StayVisibleAndQuiet)
{
    QWidget *window = makeWindow(QStringLiteral("console"));
    WindowManager::add(window, WindowManager::BottomDockArea);
    showView();

    // Hiding the view makes its children invisible to Qt, yet the manager still counts the docked
    // window visible and raises nothing.
    view_.hide();

    EXPECT_TRUE(WindowManager::isVisible(window));
    EXPECT_EQ(hidden_.count(), 0);
    EXPECT_EQ(closed_.count(), 0);
}

TEST_F(WindowManagerTest, Remove_EveryFrame_GivesWindowBackHidden)
{
    // docked has a parent of its own before add; remove must return it to that parent, while tab
    // and tool return parentless.
    QWidget *owner = new QWidget(&view_);
    auto *docked = new QWidget(owner);
    docked->setObjectName(QStringLiteral("docked"));
    QWidget *tab = makeWindow(QStringLiteral("tab"));
    QWidget *tool = makeWindow(QStringLiteral("tool"));
    WindowManager::add(docked, WindowManager::RightDockArea);
    WindowManager::add(tab, WindowManager::CentralTabArea);
    WindowManager::add(tool, WindowManager::FloatingToolWindow);
    WindowManager::show(tool);
    QSignalSpy removed(&manager_, &WindowManager::removed);

    for (QWidget *window : {docked, tab, tool})
        WindowManager::remove(window);

    EXPECT_EQ(removed.count(), 3);
    // docked is back with owner; tab and tool, added without a parent, come back with none, and
    // tool also loses its Tool flag.
    EXPECT_EQ(docked->parentWidget(), owner);
    EXPECT_EQ(tab->parentWidget(), nullptr);
    EXPECT_EQ(tool->parentWidget(), nullptr);
    EXPECT_FALSE(tool->windowFlags().testFlag(Qt::Tool));
    for (QWidget *window : {docked, tab, tool}) {
        // Each window comes back hidden and unregistered, and the view keeps no empty docks or
        // tabs.
        EXPECT_TRUE(window->isHidden());
        EXPECT_FALSE(WindowManager::contains(window->objectName()));
    }
    EXPECT_TRUE(view_.findChildren<QDockWidget *>().isEmpty());
    EXPECT_EQ(tabs()->count(), 0);
}

TEST_F(WindowManagerTest, Add_BadWindow_RefusedWithSoftAssert)
{
    Korvane::testing::LogCapture log;
    QWidget *first = makeWindow(QStringLiteral("same"));
    QWidget *second = makeWindow(QStringLiteral("same"));
    QWidget *unnamed = makeWindow(QString());
    // first is registered; then second repeats its name, unnamed has no name, and first is added
    // again to another area.
    WindowManager::add(first, WindowManager::LeftDockArea);

    WindowManager::add(second, WindowManager::LeftDockArea);
    WindowManager::add(unnamed, WindowManager::LeftDockArea);
    WindowManager::add(first, WindowManager::RightDockArea);

    EXPECT_TRUE(log.contains("SOFT ASSERT: !recordNamed(name) (editor_core/src/windows/WindowManager.cpp:"));
    EXPECT_TRUE(log.contains("SOFT ASSERT: !name.isEmpty()"));
    // The refused calls change nothing: the name still finds first, which stays in the left area,
    // and second is never reparented.
    EXPECT_EQ(WindowManager::find(QStringLiteral("same")), first);
    EXPECT_EQ(view_.dockWidgetArea(dockOf(first)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(second->parentWidget(), nullptr);
}

TEST_F(WindowManagerTest, Calls_UnknownWindow_SoftAssertAndChangeNothing)
{
    Korvane::testing::LogCapture log;
    QWidget *stranger = makeWindow(QStringLiteral("stranger"));

    WindowManager::show(stranger);
    WindowManager::remove(stranger);

    EXPECT_FALSE(WindowManager::isVisible(stranger));
    // The three calls on a window never added log three errors in all, and the window stays
    // hidden.
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 3u);
    EXPECT_TRUE(stranger->isHidden());
}

TEST_F(WindowManagerTest, DestroyedWindow_IsForgottenWithItsDock)
{
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("short_lived"));
    WindowManager::add(window, WindowManager::LeftDockArea);

    delete window;
    // Deferred deletes are flushed so that a dock scheduled for later deletion is gone before
    // findChildren runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(WindowManager::contains(QStringLiteral("short_lived")));
    EXPECT_TRUE(view_.findChildren<QDockWidget *>().isEmpty());
}

// The layout the presenter saves at close and restores at start: dock sizes and places, the
// current tab, each window's visibility and a tool window's geometry, through the settings file.
TEST_F(WindowManagerTest, SaveRestoreState_ThroughSettingsFile_RestoresLayout)
{
    QWidget *nodes = makeWindow(QStringLiteral("nodes"));
    QWidget *materials = makeWindow(QStringLiteral("materials"));
    QWidget *console = makeWindow(QStringLiteral("console"));
    QWidget *settings = makeWindow(QStringLiteral("settings"));
    QWidget *left_view = makeWindow(QStringLiteral("viewport_1"));
    QWidget *right_view = makeWindow(QStringLiteral("viewport_2"));
    WindowManager::add(nodes, WindowManager::LeftDockArea);
    WindowManager::add(materials, WindowManager::RightDockArea);
    WindowManager::add(console, WindowManager::BottomDockArea);
    WindowManager::add(settings, WindowManager::FloatingToolWindow);
    WindowManager::add(left_view, WindowManager::CentralTabArea);
    WindowManager::add(right_view, WindowManager::CentralTabArea);
    showView();

    // The state to save: materials hidden, settings shown at a set geometry, the nodes dock 260
    // wide, and the first viewport as the current tab.
    WindowManager::hide(materials);
    WindowManager::show(settings);
    settings->setGeometry(120, 140, 320, 210);
    view_.resizeDocks({dockOf(nodes)}, {260}, Qt::Horizontal);
    WindowManager::show(left_view);
    QCoreApplication::processEvents();
    const QRect settings_geometry = settings->geometry();
    const int nodes_width = dockOf(nodes)->width();
    ASSERT_EQ(nodes_width, 260);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("editor.json"));
    // The state makes a round trip through a JSON settings file, so it must survive that and not
    // only live in memory.
    ASSERT_TRUE(ConfigFile(path).set(QStringLiteral("windows/layout"), manager_.widget()->saveState()));

    // Every saved item is then changed, nodes is even moved to the right area, so the restore must
    // undo each change.
    WindowManager::show(materials);
    WindowManager::hide(console);
    WindowManager::hide(settings);
    settings->setGeometry(10, 10, 200, 150);
    view_.resizeDocks({dockOf(nodes)}, {150}, Qt::Horizontal);
    view_.addDockWidget(Qt::RightDockWidgetArea, dockOf(nodes));
    WindowManager::show(right_view);
    QCoreApplication::processEvents();

    manager_.widget()->restoreState(ConfigFile(path).getVariant(QStringLiteral("windows/layout")));
    QCoreApplication::processEvents();

    EXPECT_FALSE(WindowManager::isVisible(materials));
    EXPECT_TRUE(WindowManager::isVisible(console));
    EXPECT_TRUE(WindowManager::isVisible(settings));
    EXPECT_EQ(settings->geometry(), settings_geometry);
    EXPECT_EQ(view_.dockWidgetArea(dockOf(nodes)), Qt::LeftDockWidgetArea);
    // Compared in pixels with the width read after layout, which the ASSERT above pins at 260.
    EXPECT_EQ(dockOf(nodes)->width(), nodes_width);
    EXPECT_EQ(tabs()->currentWidget(), left_view);
    EXPECT_EQ(closed_.count(), 0);
}

// Resetting the layout makes a new asset browser under the old one's name: the default layout
// places it where the first start did.
TEST_F(WindowManagerTest, RestoreDefaultLayout_WindowAddedAgain_TakesItsFirstPlace)
{
    QWidget *browser = makeWindow(QStringLiteral("asset_browser"));
    QWidget *nodes = makeWindow(QStringLiteral("nodes"));
    QWidget *materials = makeWindow(QStringLiteral("materials"));
    for (QWidget *window : {browser, nodes, materials})
        WindowManager::add(window, WindowManager::LeftDockArea);
    showView();
    // The first browser is removed and a new one added under its name, so it is now registered
    // after nodes and materials.
    WindowManager::remove(browser);
    QWidget *new_browser = makeWindow(QStringLiteral("asset_browser"));
    WindowManager::add(new_browser, WindowManager::LeftDockArea);

    manager_.widget()->restoreState(workspace::getDefaultMainWindowLayout());
    QCoreApplication::processEvents();

    // The default layout puts the browser on top, ahead of its registration order, as it was at
    // the first start.
    EXPECT_EQ(topDown({nodes, materials, new_browser}), "asset_browser nodes materials");
}

TEST_F(WindowManagerTest, SaveRestoreState_TabbedDocks_KeepTheTabInFront)
{
    QWidget *materials = makeWindow(QStringLiteral("materials"));
    QWidget *browser = makeWindow(QStringLiteral("asset_browser"));
    QWidget *nodes = makeWindow(QStringLiteral("nodes"));
    for (QWidget *window : {materials, browser, nodes})
        WindowManager::add(window, WindowManager::LeftDockArea);
    // The two tabify calls stack all three docks in one tab group, so only the raised dock has a
    // visible region.
    view_.tabifyDockWidget(dockOf(materials), dockOf(browser));
    view_.tabifyDockWidget(dockOf(browser), dockOf(nodes));
    showView();
    for (QWidget *front : {materials, browser, nodes}) {
        SCOPED_TRACE(front->objectName().toStdString());
        dockOf(front)->raise();
        QCoreApplication::processEvents();
        ASSERT_FALSE(dockOf(front)->visibleRegion().isEmpty());
        // Saved with front raised, then another dock is raised so that the restore has to bring
        // front back.
        const QVariant layout = manager_.widget()->saveState();
        dockOf(front == nodes ? materials : nodes)->raise();
        QCoreApplication::processEvents();

        manager_.widget()->restoreState(layout);
        QCoreApplication::processEvents();

        // Only front is visible; the other two lie behind it.
        for (QWidget *window : {materials, browser, nodes})
            EXPECT_EQ(dockOf(window)->visibleRegion().isEmpty(), window != front) << window->objectName().toStdString();
    }
}

TEST_F(WindowManagerTest, RestoreState_DefaultOrUnknownLayout_PutsEveryWindowInItsArea)
{
    QWidget *nodes = makeWindow(QStringLiteral("nodes"));
    QWidget *floating = makeWindow(QStringLiteral("floating"));
    QWidget *tool = makeWindow(QStringLiteral("tool"));
    WindowManager::add(nodes, WindowManager::LeftDockArea);
    WindowManager::add(floating, WindowManager::FloatingDockArea);
    WindowManager::add(tool, WindowManager::FloatingToolWindow);

    // A default layout and a QVariant holding junk text; both must reset each window to the area
    // and visibility it got at add.
    for (const QVariant &layout : {workspace::getDefaultMainWindowLayout(), QVariant(QStringLiteral("junk"))}) {
        // Each pass first breaks the add-time state: nodes hidden and moved right, the floating
        // dock docked and shown, the tool window shown.
        WindowManager::hide(nodes);
        view_.addDockWidget(Qt::RightDockWidgetArea, dockOf(nodes));
        dockOf(floating)->setFloating(false);
        WindowManager::show(floating);
        WindowManager::show(tool);
        Korvane::testing::LogCapture log;

        manager_.widget()->restoreState(layout);

        EXPECT_EQ(view_.dockWidgetArea(dockOf(nodes)), Qt::LeftDockWidgetArea);
        EXPECT_TRUE(WindowManager::isVisible(nodes));
        EXPECT_TRUE(dockOf(floating)->isFloating());
        EXPECT_FALSE(WindowManager::isVisible(floating));
        EXPECT_FALSE(WindowManager::isVisible(tool));
        // Expects the default layout to be an invalid QVariant that restores quietly, while the
        // junk string is valid but unknown and logs the fallback.
        EXPECT_EQ(log.contains("WindowManager: unknown window layout, the default one is used."), layout.isValid());
    }
}

// Qt seeds hashes differently in every process (QT_HASH_SEED); a fresh first start must show
// the same default layout whatever the seed, with one area's docks in registration order.
TEST(WindowManagerOrderTest, RestoreDefaultLayout_AnyHashSeed_StacksDocksInRegistrationOrder)
{
    const QStringList names{QStringLiteral("materials"), QStringLiteral("asset_browser"), QStringLiteral("nodes"),
                            QStringLiteral("properties"), QStringLiteral("tracker"), QStringLiteral("randomizer")};
    // Seed 0 is Qt's fixed one; -1 draws a new random seed, as a new process does.
    for (const int seed : {0, -1, -1, -1, -1, -1}) {
        qSetGlobalQHashSeed(seed);
        View view;
        std::vector<std::unique_ptr<QWidget>> windows;
        WindowManager manager(nullptr);
        view.setCentralWidget(manager.widget());
        // Registration follows the list order, which the check below expects to see top-down in
        // the left column.
        for (const QString &name : names) {
            windows.push_back(std::make_unique<QWidget>());
            windows.back()->setObjectName(name);
            WindowManager::add(windows.back().get(), WindowManager::LeftDockArea);
        }

        // The default layout is restored before the view is shown, as at a first start.
        manager.widget()->restoreState(workspace::getDefaultMainWindowLayout());
        view.resize(1000, 700);
        view.show();
        QCoreApplication::processEvents();

        std::vector<QWidget *> docked;
        for (const auto &window : windows)
            docked.push_back(window.get());
        EXPECT_EQ(topDown(docked), names.join(QLatin1Char(' ')).toStdString());
    }
    // Leaves a random seed behind so later tests run as in a fresh process.
    qSetGlobalQHashSeed(-1);
}

TEST_F(WindowManagerTest, Add_AfterRestore_TakesSavedStateOfThatWindow)
{
    QWidget *tool = makeWindow(QStringLiteral("plugin_tool"));
    WindowManager::add(tool, WindowManager::FloatingToolWindow);
    WindowManager::show(tool);
    tool->setGeometry(200, 220, 300, 180);
    const QRect geometry = tool->geometry();
    const QVariant layout = manager_.widget()->saveState();
    // The window is removed and then moved, so only the restored entry can put it back at the
    // saved geometry.
    WindowManager::remove(tool);
    tool->setGeometry(0, 0, 100, 100);
    manager_.widget()->restoreState(layout);
    // A layout saved without the window keeps its entry for the next run.
    const QVariant saved_again = manager_.widget()->saveState();
    manager_.widget()->restoreState(saved_again);

    // Adding the window after the restores applies its saved entry: it is visible and at the saved
    // geometry.
    WindowManager::add(tool, WindowManager::FloatingToolWindow);

    EXPECT_TRUE(WindowManager::isVisible(tool));
    EXPECT_EQ(tool->geometry(), geometry);
}

// Each run of the editor makes its tool windows anew, with the main window as their parent as
// the presenter does, adds them, restores the last layout and saves the layout at its end. A
// window that was never on screen leaves no size of its own in the layout, so it opens at its
// layout's size hint at the next run; a size the user gave it is kept through runs that never
// show it.
TEST_F(WindowManagerTest, ToolWindowGeometry_OnlyASizeItHadOnScreenIsKept)
{
    QVariant layout;
    // One run; `use` gets the window after the layout is restored.
    const auto run = [this, &layout](const std::function<void(QWidget &)> &use) {
        auto *window = new QWidget(&view_);
        window->setObjectName(QStringLiteral("tool"));
        auto *content = new QVBoxLayout(window);
        // The label, line edit and list give the window a size hint of its own that the runs check
        // against.
        content->addWidget(new QLabel(QStringLiteral("Waiting for the engine to bake lighting.")));
        content->addWidget(new QLineEdit);
        content->addWidget(new QListWidget);
        WindowManager::add(window, WindowManager::FloatingToolWindow);
        // Restored after add, so the window's entry in the last saved layout applies to it.
        manager_.widget()->restoreState(layout);
        use(*window);
        layout = manager_.widget()->saveState();
        WindowManager::remove(window);
        delete window;
    };
    const QRect chosen(150, 160, 420, 260);

    // Run 1: the window is never shown, so the saved layout holds no size for it.
    run([](QWidget &window) { EXPECT_FALSE(window.isVisible()); });
    // Run 2: with no saved size the window opens at least at its size hint; the user then sets
    // chosen and hides it.
    run([&chosen](QWidget &window) {
        WindowManager::show(&window);
        QCoreApplication::processEvents();
        EXPECT_GE(window.width(), window.sizeHint().width());
        EXPECT_GE(window.height(), window.sizeHint().height());
        window.setGeometry(chosen);
        WindowManager::hide(&window);
    });
    // Run 3 never shows the window; the size from run 2 must survive this run's save.
    run([](QWidget &window) { EXPECT_FALSE(window.isVisible()); });
    // Run 4: the window opens at exactly the size and place chosen two runs back.
    run([&chosen](QWidget &window) {
        WindowManager::show(&window);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.geometry(), chosen);
    });
}

TEST(WindowManagerLifetimeTest, Manager_PublishesWidgetWhileItLives)
{
    Korvane::testing::LogCapture log;
    {
        WindowManager manager(nullptr);
        // While alive, the manager is the static instance, and its widget is published in the
        // global gui struct.
        EXPECT_EQ(WindowManager::instance(), &manager);
        EXPECT_EQ(depr::gui.window_manager, manager.widget());
        // The initialized flag starts false and turns true only through setApplicationInitialized.
        EXPECT_FALSE(manager.widget()->isApplicationInitialized());
        manager.widget()->setApplicationInitialized();
        EXPECT_TRUE(manager.widget()->isApplicationInitialized());
    }
    QWidget window;
    window.setObjectName(QStringLiteral("w"));

    // With the manager gone, static calls find no instance: add is refused with a soft assert and
    // the queries report nothing.
    WindowManager::add(&window, WindowManager::FloatingToolWindow);

    EXPECT_EQ(WindowManager::instance(), nullptr);
    EXPECT_EQ(depr::gui.window_manager, nullptr);
    EXPECT_FALSE(WindowManager::isVisible(&window));
    EXPECT_FALSE(WindowManager::contains(QStringLiteral("w")));
    EXPECT_TRUE(log.contains("SOFT ASSERT: instance_"));
}

TEST(WindowManagerLifetimeTest, Destroy_WithWindowsLeft_GivesThemBack)
{
    View view;
    QWidget console;
    console.setObjectName(QStringLiteral("console"));
    {
        WindowManager manager(nullptr);
        view.setCentralWidget(manager.widget());
        // console lives on the stack of the test and outlives the manager, which is destroyed at
        // the end of this block.
        WindowManager::add(&console, WindowManager::BottomDockArea);
    }

    // Destroying the manager gave console back with no parent, cleared the view's central widget
    // and removed every dock.
    EXPECT_EQ(console.parentWidget(), nullptr);
    EXPECT_EQ(view.centralWidget(), nullptr);
    EXPECT_TRUE(view.findChildren<QDockWidget *>().isEmpty());
}

} // namespace
