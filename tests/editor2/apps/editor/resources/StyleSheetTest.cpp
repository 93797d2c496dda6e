/*
 * Builds one main window holding many standard Qt widget kinds, applies the dark style sheet from
 * resources, and checks two things. First, that styling and painting raise no Qt warnings. Second,
 * that rules keyed on object names change the sizes and colours of the named widgets. SetUp
 * installs a temporary message handler before building the window and removes it after one grab,
 * so both tests read the same setup's results through g_warnings and the fixture's widget
 * pointers.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads the sheet from the Qt resource. A failed open marks the test failed but still returns,
// leaving the window with an empty sheet.
QString darkStyleSheet()
{
    QFile file(":/qdarkstyle/style.qss");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Qt reports a sheet it cannot parse, and an image it cannot load, as warnings.
std::vector<std::string> g_warnings;

// Records warning, critical and fatal messages. Debug and info messages pass without being
// recorded.
void catchWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The offscreen platform's note on window size hints is no fault of the sheet.
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith("This plugin does not support"))
        g_warnings.push_back(message.toStdString());
}

// The layout hands the new widget to its parent widget, which then owns it. The optional object
// name lets the sheet's name selectors match the widget.
template <typename T>
T *add(QLayout *layout, const char *objectName = nullptr)
{
    auto *widget = new T();
    if (objectName)
        widget->setObjectName(objectName);
    layout->addWidget(widget);
    return widget;
}

// A main window with every kind of widget the editor shows, under the dark sheet.
class StyledWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_warnings.clear();
        // Installed before anything is built, so messages from setStyleSheet, polishing and
        // painting all land in g_warnings. The previous handler is kept so it can be restored.
        const QtMessageHandler previous = qInstallMessageHandler(catchWarnings);
        window_.setObjectName("EditorWindow");
        auto *central = new QWidget();
        auto *layout = new QVBoxLayout(central);
        window_.setCentralWidget(central);
        toolbarButton_ = add<QToolButton>(layout, "ToolbarButton");
        toolbarButton_->setText("Precompile All Shaders");
        fixedSpin_ = add<QSpinBox>(layout, "FixWidthSpinBox");
        labelX_ = add<QLabel>(layout, "LabelX");
        labelX_->setText("X");
        // The extra states set here and below make the sheet's rules for those states take part
        // too: default button, tristate, checkable, closable tabs, sorting and the expanded tree.
        add<QPushButton>(layout)->setDefault(true);
        add<QLineEdit>(layout)->setText("text");
        add<QPlainTextEdit>(layout);
        add<QDoubleSpinBox>(layout);
        add<QCheckBox>(layout)->setTristate(true);
        add<QRadioButton>(layout);
        add<QComboBox>(layout, "ToolbarComboBox")->addItems({"a", "b"});
        add<QSlider>(layout)->setOrientation(Qt::Horizontal);
        add<QProgressBar>(layout)->setValue(40);
        add<QGroupBox>(layout)->setCheckable(true);
        auto *tabs = add<QTabWidget>(layout);
        tabs->setTabsClosable(true);
        tabs->addTab(new QWidget(), "One");
        tabs->addTab(new QWidget(), "Two");
        auto *tree = add<QTreeWidget>(layout);
        auto *parent = new QTreeWidgetItem(tree, {"parent"});
        new QTreeWidgetItem(parent, {"child"});
        tree->expandAll();
        add<QListWidget>(layout)->addItems({"one", "two"});
        auto *table = add<QTableWidget>(layout);
        table->setRowCount(2);
        table->setColumnCount(2);
        table->setSortingEnabled(true);
        scrollBar_ = add<QScrollBar>(layout);
        auto *splitter = add<QSplitter>(layout);
        splitter->addWidget(new QWidget());
        splitter->addWidget(new QWidget());
        window_.menuBar()->addMenu("File")->addAction("Open")->setCheckable(true);
        window_.addToolBar("Tools")->addAction("Run");
        window_.addDockWidget(Qt::LeftDockWidgetArea, new QDockWidget("Dock"));
        window_.statusBar()->showMessage("ready");

        window_.setStyleSheet(darkStyleSheet());
        window_.resize(800, 1200);
        window_.show();
        // Polishing and painting are where Qt reads the sheet and its images.
        window_.grab();
        // Restoring the handler here means only setup's messages are recorded. Anything a test
        // does later goes to the previous handler.
        qInstallMessageHandler(previous);
    }

    // Destroyed with the fixture, taking every child widget with it. The raw pointers below point
    // into it and are valid only during one test.
    QMainWindow window_;
    QToolButton *toolbarButton_ = nullptr;
    QSpinBox *fixedSpin_ = nullptr;
    QLabel *labelX_ = nullptr;
    QScrollBar *scrollBar_ = nullptr;
};

TEST_F(StyledWindow, EveryWidgetKind_StyledWithoutWarnings)
{
    // gtest streams the message only on failure, so front() is read only when the vector has an
    // entry.
    EXPECT_TRUE(g_warnings.empty()) << g_warnings.front();
}

TEST_F(StyledWindow, ObjectNamedRules_Apply)
{
    EXPECT_GE(toolbarButton_->minimumWidth(), 48);
    EXPECT_EQ(toolbarButton_->height(), 28);
    // Equal minimum and maximum widths mean the sheet fixed the spin box's width.
    EXPECT_EQ(fixedSpin_->minimumWidth(), fixedSpin_->maximumWidth());
    EXPECT_GE(fixedSpin_->width(), 75);
    EXPECT_EQ(scrollBar_->sizeHint().width(), 9);

    // The axis label's ground is its axis colour.
    const QImage label = labelX_->grab().toImage();
    // QColor(QRgb) drops alpha, so only the red, green and blue of the pixel at x=1, halfway down,
    // are compared.
    EXPECT_EQ(QColor(label.pixel(1, label.height() / 2)), QColor("#c34949"));
}

} // namespace
