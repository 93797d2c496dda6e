// The surfaces tab's treemap panel over the sample project's city rows, and its filter menu
// open on a mask editor, on a real display server (xvfb-run, ctest label xvfb).

#include "ScreenshotSupport.h"

#include <content_profiler/surface/Filter.h>
#include <content_profiler/surface/Treemap.h>
#include <content_profiler/surface/model/ItemCreator.h>
#include <content_profiler/surface/model/Item.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/widgets/ComboBox.h>
#include <editor_core/widgets/Menu.h>

#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(SurfacePanelsScreenshots, TreemapPanelByPrefix)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
    // Collects the surface items of the loaded city in world mode; at least one item is required,
    // because selectPairs below reads items()[0].
    prof::ItemCreator creator(project.assetManager());
    creator.setMode(prof::Mode::World);
    creator.collect();
    ASSERT_FALSE(creator.items().empty());

    prof::Treemap panel(nullptr);
    screenshots::applyEditorStyle(panel);
    panel.setWindowTitle(QStringLiteral("Treemap"));
    panel.fillSortList(2);
    // Picks index 2 in the first ComboBox among the panel's children, after fillSortList has
    // filled its list.
    panel.findChildren<ComboBox *>()[0]->setCurrentIndex(2);
    // The items are taken out of the creator and handed to the panel; the creator is not read
    // again.
    panel.setItems(creator.takeItems());
    panel.resize(900, 560);
    screenshots::showAndWait(panel);
    // Selects the first item by its node id and surface index once the panel is visible.
    panel.selectPairs({{panel.items()[0].node_id, panel.items()[0].surface_index}});
    panel.repaint();
    QCoreApplication::processEvents();
    screenshots::save(QGuiApplication::primaryScreen()->grabWindow(panel.winId()).toImage(), folder,
                      "SurfacePanelsScreenshots_TreemapPanelByPrefix");
}

TEST(SurfacePanelsScreenshots, FilterMenuOnAMask)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    // The config folder and settings are set up before any Filter exists; settings::shutdown runs
    // after the block closes, once every widget that used them is gone.
    QTemporaryDir dir;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    EditorSettings editor;
    settings::initialize(editor.config(), dir.filePath(QStringLiteral("settings")).toUtf8().constData());
    {
        QWidget window;
        screenshots::applyEditorStyle(window);
        auto *layout = new QVBoxLayout(&window);
        auto *button = new QToolButton(&window);
        button->setText(QStringLiteral("Filter"));
        button->setPopupMode(QToolButton::InstantPopup);
        auto *view = new QTreeView(&window);
        // An empty model that carries only the profiler's header titles; the view that shows it is
        // passed to createMenu below.
        QStandardItemModel model(0, prof::Item::COLUMN_COUNT);
        const Korvane::Vector<QString> titles = prof::Item::headers();
        model.setHorizontalHeaderLabels(QStringList(titles.begin(), titles.end()));
        view->setModel(&model);
        layout->addWidget(button);
        layout->addWidget(view);
        window.resize(1100, 700);
        screenshots::showAndWait(window);

        // The mask submenus have no parent window to take the style from: the editor styles the
        // whole application.
        qApp->setStyleSheet(window.styleSheet());
        prof::Filter filter;
        filter.createMenu(button, view);
        filter.setMode(1);
        // The mask action and the first mask are checked before the popups, so the menus show
        // checked items.
        filter.maskAction()->setChecked(true);
        filter.maskActions()[0]->setChecked(true);

        Menu *menu = filter.menu();
        // The three menus open one after another, each with a wait, so every menu has its geometry
        // before the next one is placed beside it.
        menu->popup(window.mapToGlobal(QPoint(20, 50)));
        QTest::qWait(100);
        QMenu *masks = filter.maskAction()->menu();
        // The masks submenu opens at the menu's right edge, moved down by the mask action's top,
        // so it lines up with that item.
        masks->popup(menu->geometry().topRight() + QPoint(0, menu->actionGeometry(filter.maskAction()).top()));
        QTest::qWait(100);
        QMenu *viewport = filter.maskActions()[0]->menu();
        viewport->popup(masks->geometry().topRight());
        QTest::qWait(200);

        // The union of the three menus' rectangles widened by 20 px left, right and below and 60
        // px above; for example (100, 200) 400 x 300 becomes (80, 140) 440 x 380.
        const QRect area = menu->geometry().united(masks->geometry()).united(viewport->geometry()).adjusted(-20, -60, 20, 20);
        // The menus are separate top-level windows, so the grab takes this rectangle of the whole
        // screen (window 0).
        screenshots::save(QGuiApplication::primaryScreen()
                              ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                              .toImage(),
                          folder, "SurfacePanelsScreenshots_FilterMenuOnAMask");
        // The menus close innermost first, and the application-wide sheet is then cleared so later
        // tests in the same process do not inherit it.
        viewport->hide();
        masks->hide();
        menu->hide();
        qApp->setStyleSheet(QString());
    }
    // Shuts down the settings initialized above and unsets the config variable, so nothing points
    // at the temporary folder once it is removed.
    settings::shutdown();
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}

} // namespace
