/*
 * Takes a screenshot of the assembled main window: a view with the window manager as its central
 * widget, the main menu, and four sample windows docked left, right and bottom and placed as a
 * central tab. It runs only when the output folder is set in the environment. It checks that the
 * grabbed image has the window's size and is not one flat colour, then saves it as a PNG. Finally
 * it removes and deletes the windows while the manager still exists.
 */
#include <editor_core/windows/View.h>

#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

using KorvaneEditor::WindowManager;

// Sets the object name the window manager registers a window by and the title its dock or tab
// shows, and returns the widget so that creating and naming fit in one expression.
template <typename Widget>
Widget *named(Widget *widget, const QString &name, const QString &title)
{
    widget->setObjectName(name);
    widget->setWindowTitle(title);
    return widget;
}

// Whether any pixel differs from the first one.
bool hasContent(const QImage &image)
{
    // Compares every pixel with the top-left one, so an image of a single colour, such as an
    // unpainted window, gives false.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

// The main window with its menu, docks and a central tab, as people see it. Runs on a real
// display server (xvfb-run with QT_QPA_PLATFORM=xcb) when KORVANE_SCREENSHOT_DIR names the
// folder for the picture.
TEST(ViewScreenshotTest, View_DockedWindowsAndMenu_Screenshot)
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "KORVANE_SCREENSHOT_DIR is not set";

    View view;
    view.setWindowTitle(QStringLiteral("KorvaneEditor"));
    WindowManager manager(nullptr);
    view.setCentralWidget(manager.widget());
    auto *menu = new MainMenu(&view);
    view.setMenuBar(menu);
    menu->init();

    auto *nodes = named(new QTreeWidget, QStringLiteral("nodes_w"), QStringLiteral("Nodes"));
    nodes->setHeaderLabels({QStringLiteral("Node"), QStringLiteral("Type")});
    auto *city = new QTreeWidgetItem(nodes, {QStringLiteral("city"), QStringLiteral("World")});
    for (const char *name : {"ground", "tree", "wall_a", "wall_b", "rocks", "cam1", "sun"})
        new QTreeWidgetItem(city, {QString::fromLatin1(name), QStringLiteral("Node")});
    nodes->expandAll();
    auto *materials = named(new QListWidget, QStringLiteral("materials_w"), QStringLiteral("Materials"));
    materials->addItems({QStringLiteral("wood.mat"), QStringLiteral("rock.mat"), QStringLiteral("glass.mgraph")});
    auto *console = named(new QPlainTextEdit, QStringLiteral("console_w"), QStringLiteral("Console"));
    console->setPlainText(QStringLiteral("---- KorvaneEditor ----\nFilesystem initialization (Time: 12ms, Files: 96, Mounts: 1)\n"));
    auto *viewport = named(new QLabel(QStringLiteral("Viewport")), QStringLiteral("viewport_1"), QStringLiteral("Viewport"));
    viewport->setAlignment(Qt::AlignCenter);
    viewport->setAutoFillBackground(true);
    viewport->setStyleSheet(QStringLiteral("background: #242526; color: #c2c5cc;"));
    WindowManager::add(nodes, WindowManager::LeftDockArea);
    WindowManager::add(materials, WindowManager::RightDockArea);
    WindowManager::add(console, WindowManager::BottomDockArea);
    WindowManager::add(viewport, WindowManager::CentralTabArea);

    view.resize(1024, 640);
    view.show();
    // One round of events lets the shown window lay itself out and paint before grab.
    QCoreApplication::processEvents();
    const QImage image = view.grab().toImage();

    ASSERT_EQ(image.size(), QSize(1024, 640));
    EXPECT_TRUE(hasContent(image));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("editor_core_View.png"))));
    // Each window is taken out of the manager before it is deleted, while the manager still lives;
    // the manager, menu and view go at the end of the scope.
    for (QWidget *window : {static_cast<QWidget *>(nodes), static_cast<QWidget *>(materials),
                            static_cast<QWidget *>(console), static_cast<QWidget *>(viewport)}) {
        WindowManager::remove(window);
        delete window;
    }
}

} // namespace
