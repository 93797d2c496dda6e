// The dark style sheet on the kinds of widgets the editor's windows are made of, on a real display
// server (xvfb-run, ctest label xvfb), saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Builds a parentless panel that shows the controls in the states a sheet styles: values, checked,
// partial, disabled and default; the layouts reparent every child onto the panel, and the caller
// owns the panel.
QWidget *formPanel()
{
    auto *panel = new QWidget();
    auto *column = new QVBoxLayout(panel);
    auto *group = new QGroupBox("Transform");
    auto *form = new QFormLayout(group);
    auto *position = new QHBoxLayout();
    // One label and one double spin box per axis; only Y gets a nonzero value, 12.5, so one box
    // shows digits other than zero.
    for (const char *axis : {"X", "Y", "Z"}) {
        auto *label = new QLabel(axis);
        // Object names LabelX, LabelY and LabelZ; style sheet #name selectors match on these.
        label->setObjectName(QStringLiteral("Label%1").arg(axis));
        position->addWidget(label);
        auto *value = new QDoubleSpinBox();
        value->setValue(axis[0] == 'Y' ? 12.5 : 0.0);
        position->addWidget(value);
    }
    form->addRow("Position", position);
    auto *name = new QLineEdit("crate_01");
    form->addRow("Name", name);
    auto *kind = new QComboBox();
    kind->addItems({"ObjectMeshStatic", "ObjectMeshDynamic"});
    form->addRow("Type", kind);
    auto *lod = new QSpinBox();
    lod->setObjectName("FixWidthSpinBox");
    lod->setValue(3);
    form->addRow("LOD", lod);
    auto *opacity = new QSlider(Qt::Horizontal);
    opacity->setValue(65);
    form->addRow("Opacity", opacity);
    column->addWidget(group);

    auto *checks = new QHBoxLayout();
    auto *enabled = new QCheckBox("Enabled");
    enabled->setChecked(true);
    checks->addWidget(enabled);
    auto *shadows = new QCheckBox("Cast shadows");
    checks->addWidget(shadows);
    auto *mixed = new QCheckBox("Mixed");
    // Mixed shows the third, partially checked state next to the checked, unchecked and disabled
    // boxes.
    mixed->setTristate(true);
    mixed->setCheckState(Qt::PartiallyChecked);
    checks->addWidget(mixed);
    auto *disabled = new QCheckBox("Locked");
    disabled->setEnabled(false);
    checks->addWidget(disabled);
    column->addLayout(checks);
    auto *radios = new QHBoxLayout();
    auto *local = new QRadioButton("Local");
    local->setChecked(true);
    radios->addWidget(local);
    radios->addWidget(new QRadioButton("World"));
    column->addLayout(radios);

    auto *progress = new QProgressBar();
    progress->setValue(42);
    column->addWidget(progress);
    auto *buttons = new QHBoxLayout();
    auto *apply = new QPushButton("Apply");
    // Apply is the default button, shown beside a plain button and a disabled one.
    apply->setDefault(true);
    buttons->addWidget(apply);
    buttons->addWidget(new QPushButton("Revert"));
    auto *off = new QPushButton("Unavailable");
    off->setEnabled(false);
    buttons->addWidget(off);
    column->addLayout(buttons);
    // The stretch takes any extra height, so the controls stay packed at the top.
    column->addStretch();
    return panel;
}

// The tree has one world item with five children and a grandchild under tree, all expanded;
// world->child(2) is wall_a (ground 0, tree 1, wall_a 2), so a child row shows as current.
QWidget *treePanel()
{
    auto *tree = new QTreeWidget();
    tree->setHeaderLabels({"Name", "Type"});
    tree->setAlternatingRowColors(true);
    auto *world = new QTreeWidgetItem(tree, {"city", "World"});
    for (const char *name : {"ground", "tree", "wall_a", "wall_b", "sun"}) {
        auto *item = new QTreeWidgetItem(world, {name, "ObjectMeshStatic"});
        if (qstrcmp(name, "tree") == 0)
            new QTreeWidgetItem(item, {"crown_01", "Surface"});
    }
    tree->expandAll();
    tree->setCurrentItem(world->child(2));
    tree->header()->resizeSection(0, 180);
    return tree;
}

// A 6 x 3 table with row 1 (rock.mat) selected: Size is 12 + row * 37 KB, giving 12, 49, 86, 123,
// 160 and 197 for rows 0 to 5, and Uses is row % 3, giving 0, 1, 2, 0, 1, 2.
QWidget *tablePanel()
{
    auto *tabs = new QTabWidget();
    auto *table = new QTableWidget(6, 3);
    table->setHorizontalHeaderLabels({"Asset", "Size", "Uses"});
    table->setAlternatingRowColors(true);
    // The loop reads this array by row index, so it needs at least six entries for the six rows.
    const char *assets[] = {"wood_alb.png", "rock.mat", "tree.mesh", "glass.mgraph", "city.world", "wave.anim"};
    for (int row = 0; row < 6; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(assets[row]));
        table->setItem(row, 1, new QTableWidgetItem(QString::number(12 + row * 37) + " KB"));
        table->setItem(row, 2, new QTableWidgetItem(QString::number(row % 3)));
    }
    table->selectRow(1);
    tabs->addTab(table, "Assets");
    auto *list = new QListWidget();
    list->addItems({"Materials", "Meshes", "Textures"});
    tabs->addTab(list, "Folders");
    tabs->addTab(new QWidget(), "Log");
    tabs->setTabsClosable(true);
    return tabs;
}

TEST(StyleScreenshots, Widgets)
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QFontDatabase::addApplicationFont(":/fonts/Roboto-Regular.ttf");
    // The sheet is opened before any widget exists, so a missing resource ends the test before
    // anything is shown.
    QFile sheet(":/qdarkstyle/style.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));

    QMainWindow window;
    window.setObjectName("EditorWindow");
    // The sheet is set on the main window, so every widget added to it below takes it on.
    window.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    for (const char *title : {"File", "Edit", "Create", "Windows", "Tools", "Packages", "Help"})
        window.menuBar()->addMenu(title);
    QToolBar *toolbar = window.addToolBar("Main");
    auto *precompile = new QToolButton();
    precompile->setObjectName("ToolbarButton");
    precompile->setText("Precompile All Shaders");
    precompile->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->addWidget(precompile);
    // Four checkable square tool buttons with icons from resources; only translate starts checked,
    // so checked and unchecked states show side by side.
    for (const char *icon : {"select", "translate", "rotate", "scale"}) {
        auto *tool = new QToolButton();
        tool->setObjectName("ToolbarButtonSquare");
        tool->setIcon(QIcon(QStringLiteral(":/images/tools/icon_%1.png").arg(icon)));
        tool->setCheckable(true);
        tool->setChecked(qstrcmp(icon, "translate") == 0);
        toolbar->addWidget(tool);
    }
    auto *splitter = new QSplitter();
    splitter->addWidget(treePanel());
    splitter->addWidget(tablePanel());
    splitter->addWidget(formPanel());
    // 300 + 420 + 480 = 1200, the window's width; the splitter scales the sizes to the space it
    // actually gets.
    splitter->setSizes({300, 420, 480});
    window.setCentralWidget(splitter);
    window.statusBar()->showMessage("Ready");
    window.resize(1200, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    QCoreApplication::processEvents();

    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
    // Grabbing by window id gives the client area, which should match the 1200 x 560 resize.
    EXPECT_EQ(image.size(), QSize(1200, 560));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath("StyleScreenshots_Widgets.png")));
}

} // namespace
