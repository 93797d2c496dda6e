/*
 * Tests the delegate that draws a folder button at the right end of path cells and opens a file or
 * directory chooser when the button is pressed. PathTable holds three rows with a path in column 0
 * and a destination in column 1. It installs the delegate, with browse_files choosing the file
 * chooser, and records every region it repaints. send() delivers synthetic mouse events straight
 * to the viewport. ScriptedDialogs supplies the chooser answers and records each request, with its
 * start directory and filter.
 */
#include <build_tool/ui/PathDelegate.h>

#include <testsupport/ScriptedDialogs.h>

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using build::PathDelegate;
using testsupport::Kind;

// A table of paths (column 0) and destinations (column 1) that records what it repaints.
class PathTable : public QTableView
{
public:
    explicit PathTable(bool browse_files)
    {
        model_.setHorizontalHeaderLabels({"Path", "Destination"});
        for (const char *path : {"/srv/assets/a.txt", "/srv/assets/b.txt", "/srv/assets/c.txt"})
            model_.appendRow({new QStandardItem(path), new QStandardItem("copied")});
        setModel(&model_);
        delegate = PathDelegate::install(this, browse_files);
        resize(400, 200);
        show();
        // Processing events after show lets the first paints finish before a test resets the
        // painted region.
        QApplication::processEvents();
    }

    QString text(int row, int column = 0) const { return model_.index(row, column).data().toString(); }
    QRect cell(int row, int column = 0) const { return visualRect(model_.index(row, column)); }
    QPoint inButton(int row) const { return PathDelegate::buttonRect(cell(row)).center(); }
    // Four pixels in from the cell's left edge, at half its height, lies on the text and clear of
    // the button.
    QPoint onText(int row) const { return cell(row).topLeft() + QPoint(4, cell(row).height() / 2); }

    void send(QEvent::Type type, const QPoint &pos)
    {
        // The button argument is always left. The held-buttons set is empty for moves and holds
        // the left button for presses, double clicks and releases.
        QMouseEvent event(type, pos, viewport()->mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }

    PathDelegate *delegate = nullptr;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The region is added before the base class paints, so every repaint request reaches the
        // record.
        painted += event->region();
        QTableView::paintEvent(event);
    }

private:
    QStandardItemModel model_;
};

TEST(PathDelegate, FolderIcon_LoadedOnceForEveryDelegate)
{
    // folderIcon must return the same object, with the same cacheKey, for file and directory
    // delegates alike.
    const QIcon &first = build::PathDelegate::folderIcon();
    EXPECT_FALSE(first.isNull());
    for (int i = 0; i < 3; ++i) {
        const build::PathDelegate delegate(i % 2 == 0);
        EXPECT_EQ(&build::PathDelegate::folderIcon(), &first);
        EXPECT_EQ(build::PathDelegate::folderIcon().cacheKey(), first.cacheKey());
    }
}

TEST(PathDelegate, ButtonRect_SquareAsHighAsTheCellAtItsRightEnd)
{
    // The button is a square whose side equals the cell height, 30, and whose right edge is the
    // cell's right edge. That edge is 10 + 200 - 1 = 209, so the button's left edge is 209 - 30 +
    // 1 = 179.
    EXPECT_EQ(PathDelegate::buttonRect(QRect(10, 20, 200, 30)), QRect(179, 20, 30, 30));
}

TEST(PathDelegate, PressInTheButton_AsksForTheRightChooserAtTheCellsPathAndWritesTheAnswer)
{
    struct Case
    {
        const char *name;
        bool browse_files;
        QEvent::Type press;
        Kind kind;
        const char *title;
        QString filter;
    };
    // A double click opens the chooser just as a press does. The file chooser filters with "All
    // Files (*)", while the directory chooser has no filter.
    const Case cases[] = {
        {"file, press", true, QEvent::MouseButtonPress, Kind::OpenFile, "Select file", "All Files (*)"},
        {"file, double click", true, QEvent::MouseButtonDblClick, Kind::OpenFile, "Select file", "All Files (*)"},
        {"directory, press", false, QEvent::MouseButtonPress, Kind::OpenDirectory, "Select directory", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PathTable table(c.browse_files);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(c.kind, c.title).answerPath("/home/ann/chosen");

        table.send(c.press, table.inButton(1));

        ASSERT_EQ(dialogs.requests().size(), 1);
        // The chooser starts at the pressed cell's current path, here row 1.
        EXPECT_EQ(dialogs.requests().first().startDir, "/srv/assets/b.txt");
        EXPECT_EQ(dialogs.requests().first().filter, c.filter);
        EXPECT_EQ(table.text(1), "/home/ann/chosen");
        EXPECT_EQ(table.text(0), "/srv/assets/a.txt");
        // A viewport without child widgets shows that pressing the button opened no editor.
        EXPECT_EQ(table.viewport()->findChild<QWidget *>(), nullptr); // no editor opened
    }
}

TEST(PathDelegate, EmptyAnswerOrPressBesideTheButton_ChangesNothing)
{
    PathTable table(true);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(Kind::OpenFile, "Select file").decline();
        // The scripted responder's scope ends with this block, so a declined chooser is answered
        // and the cell keeps its old path.
        table.send(QEvent::MouseButtonPress, table.inButton(0));
    }
    // The strict responder fails the test on any chooser these open.
    table.send(QEvent::MouseButtonPress, table.onText(0));
    // A press on the button area of column 1, which holds destinations, and a release on a button
    // open no chooser either.
    table.send(QEvent::MouseButtonPress, PathDelegate::buttonRect(table.cell(0, 1)).center());
    table.send(QEvent::MouseButtonRelease, table.inButton(0));

    EXPECT_EQ(table.text(0), "/srv/assets/a.txt");
    EXPECT_EQ(table.text(0, 1), "copied");
}

TEST(PathDelegate, MouseMoves_RepaintTheCellsWhoseButtonChanges)
{
    struct Case
    {
        const char *name;
        int from_row;
        bool from_button;
        int to_row;
        bool to_button;
        QVector<int> repainted; // rows whose column-0 cell is repainted
    };
    const Case cases[] = {
        {"to another row", 0, false, 2, false, {0, 2}},
        {"onto the button", 1, false, 1, true, {1}},
        {"off the button", 1, true, 1, false, {1}},
        {"along the text", 1, false, 1, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PathTable table(true);
        table.send(QEvent::MouseMove, c.from_button ? table.inButton(c.from_row) : table.onText(c.from_row));
        QApplication::processEvents();
        // The record is cleared after the first move has been painted, so only the second move's
        // repaints count.
        table.painted = QRegion();

        // The six-pixel shift makes the move along the text a real change of position.
        const QPoint to = c.to_button ? table.inButton(c.to_row) : table.onText(c.to_row) + QPoint(6, 0);
        table.send(QEvent::MouseMove, to);
        QApplication::processEvents();

        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            // A cell counts as repainted only when the recorded region covers its whole rectangle.
            EXPECT_EQ(table.painted.contains(table.cell(row)), c.repainted.contains(row));
        }
    }
}

TEST(PathDelegate, SizeHint_PathColumnWidenedByTheRowHeight)
{
    PathTable table(true);
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.rect = QRect(0, 0, 120, 26);
    QItemDelegate plain;

    for (int column : {0, 1}) {
        const QModelIndex index = table.model()->index(0, column);
        const QSize base = plain.sizeHint(option, index);
        // Column 0 is widened by the option's height, 26, to make room for the square button, so a
        // base width w becomes w + 26. Column 1 keeps the plain QItemDelegate size.
        EXPECT_EQ(table.delegate->sizeHint(option, index), base + QSize(column == 0 ? 26 : 0, 0)) << column;
    }
}

} // namespace
