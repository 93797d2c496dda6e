/*
 * Tests a widget with three single-column tables of exclusions, for extensions, directories and
 * files, each with an Add Line button above it. The fixture sorts the found tables and buttons by
 * height on screen, so index 0, 1 or 2 is also the exclusion type. dataChanged(int) carries that
 * type. setExcludes and Add Line stay silent, while typing a different text, removing a row or
 * choosing a path announce the change. Exclusions are held as Strings built from UTF-8 bytes, and
 * an exclusion type outside the three lists trips an assertion.
 */
#include <build_tool/ui/PackExcludesWidget.h>

#include "../ListEditorTestSupport.h"

#include <build_tool/ui/PathDelegate.h>

#include <testsupport/ScriptedDialogs.h>

#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using build::PackExcludesWidget;
using Strings = PackExcludesWidget::Strings;
using testsupport::Kind;

// Builds a Strings list from C strings, keeping their order, duplicates and empty entries.
Strings strings(std::initializer_list<const char *> texts)
{
    Strings list;
    for (const char *text : texts)
        list.append(Korvane::String(text));
    return list;
}

struct Editor
{
    Editor()
    {
        widget.resize(400, 700);
        widget.show();
        tables = widget.findChildren<QTableView *>();
        buttons = widget.findChildren<QPushButton *>();
        // Sorting by y makes list order match screen order from top to bottom, which the tests use
        // as the exclusion type.
        const auto top = [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); };
        std::sort(tables.begin(), tables.end(), top);
        std::sort(buttons.begin(), buttons.end(), top);
    }

    PackExcludesWidget widget;
    QList<QTableView *> tables; // top to bottom
    QList<QPushButton *> buttons;
};

TEST(PackExcludesWidget, Built_ThreeEmptyTablesWithTheirHeadersAndButtonsTopToBottom)
{
    Editor editor;

    ASSERT_EQ(editor.tables.size(), 3);
    ASSERT_EQ(editor.buttons.size(), 3);
    QStringList headers;
    for (int type = 0; type < 3; ++type) {
        const QTableView *table = editor.tables[type];
        headers << table->model()->headerData(0, Qt::Horizontal).toString();
        EXPECT_EQ(table->model()->rowCount(), 0);
        EXPECT_EQ(table->model()->columnCount(), 1);
        // Each Add Line button sits above the table it belongs to.
        EXPECT_LT(editor.buttons[type]->y(), table->y());
        EXPECT_EQ(editor.buttons[type]->text(), "Add Line");
    }
    EXPECT_EQ(headers, (QStringList{"Exclude Extensions", "Exclude Dirs", "Exclude Files"}));
    EXPECT_FALSE(editor.tables[0]->model()->headerData(0, Qt::Vertical).isValid());

    const QMetaObject &meta = PackExcludesWidget::staticMetaObject;
    // The widget adds exactly one method of its own: the dataChanged(int) signal.
    ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 1);
    EXPECT_EQ(meta.method(meta.methodOffset()).methodSignature(), "dataChanged(int)");
}

TEST(PackExcludesWidget, SetExcludes_ShowsTheListSilently)
{
    Editor editor;
    QSignalSpy changed(&editor.widget, &PackExcludesWidget::dataChanged);

    // Setting directories fills only table 1; the other two tables stay empty, and no signal is
    // sent.
    editor.widget.setExcludes(PackExcludesWidget::Dirs, strings({"/data/editor", "/data/tmp"}));

    EXPECT_EQ(editor.tables[1]->model()->rowCount(), 2);
    EXPECT_EQ(editor.tables[1]->model()->index(1, 0).data().toString(), "/data/tmp");
    EXPECT_EQ(editor.tables[0]->model()->rowCount(), 0);
    EXPECT_EQ(editor.tables[2]->model()->rowCount(), 0);
    EXPECT_EQ(editor.widget.excludes(1), strings({"/data/editor", "/data/tmp"}));

    // A damaged options file: empty and repeated entries show as they are.
    editor.widget.setExcludes(PackExcludesWidget::Files, strings({"", "a.txt", "a.txt"}));
    EXPECT_EQ(editor.tables[2]->model()->rowCount(), 3);
    EXPECT_EQ(editor.tables[2]->model()->index(0, 0).data().toString(), "");
    EXPECT_EQ(editor.tables[2]->model()->index(2, 0).data().toString(), "a.txt");
    EXPECT_EQ(changed.count(), 0);
}

TEST(PackExcludesWidget, AddLine_AddsASelectedEmptyRowSilentlyAndTypingAnnouncesIt)
{
    Editor editor;
    QSignalSpy changed(&editor.widget, &PackExcludesWidget::dataChanged);

    // Button 2 adds a row to the files table. The new row is empty and selected but not announced;
    // only typing into it emits once, with type 2.
    editor.buttons[2]->click();

    QTableView *files = editor.tables[2];
    EXPECT_EQ(editor.widget.excludes(2), strings({""}));
    EXPECT_EQ(files->selectionModel()->selectedIndexes(), QModelIndexList{files->model()->index(0, 0)});
    EXPECT_EQ(changed.count(), 0);

    buildtest::typeInto(files, 0, 0, "notes.txt");

    EXPECT_EQ(editor.widget.excludes(2), strings({"notes.txt"}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toInt(), 2);
}

TEST(PackExcludesWidget, Typing_AnnouncesOnlyRealChangesAndKeepsUtf8)
{
    struct Case
    {
        const char *name;
        const char *old_text;
        QString typed;
        int emitted;
    };
    // A signal is expected only when the typed text differs from the old one. Non-ASCII text must
    // be stored as its UTF-8 bytes and shown back unchanged.
    const Case cases[] = {
        {"empty left empty", "", "", 0},
        {"the same text", "*.log", "*.log", 0},
        {"another text", "*.log", "*.bak", 1},
        {"non-ASCII", "*.log", QStringLiteral("*.Текст纹理"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor;
        editor.widget.setExcludes(0, strings({c.old_text}));
        QSignalSpy changed(&editor.widget, &PackExcludesWidget::dataChanged);

        buildtest::typeInto(editor.tables[0], 0, 0, c.typed);

        EXPECT_EQ(changed.count(), c.emitted);
        const QByteArray utf8 = c.typed.toUtf8();
        // The expected value is built from the UTF-8 bytes with an explicit length, so multibyte
        // characters are compared byte for byte.
        EXPECT_EQ(editor.widget.excludes(0), (Strings{Korvane::String(utf8.constData(), utf8.size())}));
        EXPECT_EQ(editor.tables[0]->model()->index(0, 0).data().toString(), c.typed);
    }
}

TEST(PackExcludesWidget, RemoveLine_OutsideTheListIsSilentAndARowIsAnnounced)
{
    Editor editor;
    editor.widget.setExcludes(2, strings({"a.txt", "b.txt"}));
    QSignalSpy changed(&editor.widget, &PackExcludesWidget::dataChanged);

    // Index -1 and index 2, equal to the row count, are outside the list and are ignored without a
    // signal.
    editor.widget.removeLine(2, -1);
    editor.widget.removeLine(2, 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(editor.widget.excludes(2), strings({"a.txt", "b.txt"}));

    editor.widget.removeLine(2, 0);
    EXPECT_EQ(editor.widget.excludes(2), strings({"b.txt"}));
    EXPECT_EQ(editor.tables[2]->model()->rowCount(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toInt(), 2);
}

TEST(PackExcludesWidget, RightClick_OffersRemoveOnARowOnlyAndRemovesFromThatTable)
{
    Editor editor;
    editor.widget.setExcludes(0, strings({".psd", ".blend"}));
    editor.widget.setExcludes(1, strings({"/data/editor", "/data/tmp"}));
    QSignalSpy changed(&editor.widget, &PackExcludesWidget::dataChanged);
    QTableView *dirs = editor.tables[1];

    // Removing row 1 of the directories table leaves the extensions untouched and emits once,
    // carrying type 1.
    EXPECT_EQ(buildtest::rightClick(dirs, buildtest::cellCenter(dirs, 1), "Remove"), QStringList{"Remove"});
    EXPECT_EQ(editor.widget.excludes(1), strings({"/data/editor"}));
    EXPECT_EQ(editor.widget.excludes(0), strings({".psd", ".blend"}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toInt(), 1);

    dirs->selectRow(0);
    EXPECT_EQ(buildtest::rightClick(dirs, buildtest::belowLastRow(dirs), "Remove"), QStringList());
    QMenu menu;
    // fillContextMenu takes the exclusion type as its third argument. With no row under the point
    // it returns false, even though row 0 is selected.
    EXPECT_FALSE(editor.widget.fillContextMenu(menu, buildtest::belowLastRow(dirs), 1));
    EXPECT_EQ(editor.widget.excludes(1), strings({"/data/editor"}));
}

TEST(PackExcludesWidget, BrowseButton_DirsAndFilesOnly)
{
    Editor editor;
    for (int type = 0; type < 3; ++type)
        editor.widget.setExcludes(type, strings({"/srv/start"}));
    // The extensions table has no PathDelegate, so a press where a path button would be does
    // nothing there.
    EXPECT_EQ(qobject_cast<build::PathDelegate *>(editor.tables[0]->itemDelegate()), nullptr);

    testsupport::ScriptedDialogs dialogs;
    // The scripted chooser expects a directory chooser first, then a file chooser. allAnswered
    // later confirms that both were asked, so table 0 opened none.
    dialogs.expect(Kind::OpenDirectory, "Select directory").answerPath("/srv/chosen_dir");
    dialogs.expect(Kind::OpenFile, "Select file").answerPath("/srv/chosen.txt");
    QSignalSpy changed(&editor.widget, &PackExcludesWidget::dataChanged);
    for (QTableView *table : editor.tables) {
        // A press and release at the center of the button area of each table's first cell; only
        // the directory and file tables react, giving two signals.
        const QPoint button = build::PathDelegate::buttonRect(table->visualRect(table->model()->index(0, 0))).center();
        QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, button);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, button);
    }

    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(editor.widget.excludes(0), strings({"/srv/start"}));
    EXPECT_EQ(editor.widget.excludes(1), strings({"/srv/chosen_dir"}));
    EXPECT_EQ(editor.widget.excludes(2), strings({"/srv/chosen.txt"}));
    EXPECT_EQ(changed.count(), 2);
}

TEST(PackExcludesWidgetDeathTest, TypeOutsideTheThreeLists_IsABrokenInvariant)
{
    PackExcludesWidget widget;
    // Type 3 and type -1 each fall outside the three lists and must end the process with the range
    // assertion.
    EXPECT_DEATH(widget.setExcludes(3, strings({"x"})), "exclude_type >= 0 && exclude_type < ExcludeType::SIZE");
    EXPECT_DEATH(widget.excludes(-1), "exclude_type >= 0 && exclude_type < ExcludeType::SIZE");
}

} // namespace
