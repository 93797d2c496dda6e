/*
 * Tests DiffFilesWidget, the dialog that asks which of two source files should be written to the
 * same output file. The tests check its title, texts, read-only path boxes, separators and button
 * order. They also check its fixed width and window flags, that each button click emits the
 * matching choice while the dialog stays open, and that Escape and close requests are ignored.
 */
#include <build_tool_core/ui/DiffFilesWidget.h>

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using build::DiffFilesWidget;

const QString first = QStringLiteral("/project/rules/one/readme.txt");
const QString second = QStringLiteral("/project/rules/two/readme.txt");
const QString output = QStringLiteral("data/readme.txt");

// Finds a push button by its exact text; null when none matches.
QPushButton *button(DiffFilesWidget &dialog, const char *text)
{
    for (QPushButton *candidate : dialog.findChildren<QPushButton *>()) {
        if (candidate->text() == QLatin1String(text))
            return candidate;
    }
    return nullptr;
}

TEST(DiffFilesWidget, Built_TitleTextsPathBoxesAndButtonsInOrder)
{
    DiffFilesWidget dialog(first, second, output);

    EXPECT_EQ(dialog.windowTitle(), "Output File Collision");
    QStringList labels;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        labels << label->text();
    // Exactly two labels, in this order; the first text ends with a space.
    EXPECT_EQ(labels, (QStringList{"You're trying to put two different source files to the same output file. ",
                                   "Please select the one you want to use."}));
    QStringList boxes;
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        auto *field = box->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isReadOnly());
        boxes << box->title() + QStringLiteral(": ") + field->text();
    }
    EXPECT_EQ(boxes, (QStringList{"First File: " + first, "Second File: " + second, "Output File: " + output}));
    int separators = 0;
    for (QFrame *frame : dialog.findChildren<QFrame *>())
        separators += frame->frameShape() == QFrame::HLine && frame->frameShadow() == QFrame::Sunken;
    EXPECT_EQ(separators, 3);
    ASSERT_NE(button(dialog, "Use First"), nullptr);
    ASSERT_NE(button(dialog, "Use Second"), nullptr);
    // Positions are compared after show(), when the layout has placed the buttons.
    dialog.show();
    EXPECT_LT(button(dialog, "Use First")->x(), button(dialog, "Use Second")->x());
}

TEST(DiffFilesWidget, Built_600WideFixedHeightWithoutHelpOrCloseButton)
{
    // A 300-character path is added to check that a long path does not widen the dialog past 600.
    DiffFilesWidget dialog(first + QString(300, QLatin1Char('x')), second, output);

    EXPECT_EQ(dialog.width(), 600);
    EXPECT_EQ(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.parentWidget(), nullptr);
}

TEST(DiffFilesWidget, Buttons_EmitTheirChoiceOncePerClickAndLeaveTheDialogOpen)
{
    DiffFilesWidget dialog(first, second, output);
    dialog.show();
    QList<DiffFilesWidget::Choice> choices;
    QObject::connect(&dialog, &DiffFilesWidget::selected, &dialog,
                     [&choices](DiffFilesWidget::Choice choice) { choices << choice; });

    button(dialog, "Use Second")->click();
    button(dialog, "Use First")->click();
    button(dialog, "Use Second")->click();

    EXPECT_EQ(choices, (QList<DiffFilesWidget::Choice>{DiffFilesWidget::Choice::Second, DiffFilesWidget::Choice::First,
                                                        DiffFilesWidget::Choice::Second}));
    // The numeric values of the choices are fixed: First is 0 and Second is 1.
    EXPECT_EQ(int(DiffFilesWidget::Choice::First), 0);
    EXPECT_EQ(int(DiffFilesWidget::Choice::Second), 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(DiffFilesWidget, EscapeAndCloseRequests_IgnoredDialogStaysOpenAndSilent)
{
    DiffFilesWidget dialog(first, second, output);
    dialog.setModal(true);
    dialog.show();
    QSignalSpy selected(&dialog, &DiffFilesWidget::selected);
    QSignalSpy finished(&dialog, &QDialog::finished);

    // Three ways to close are tried: the Escape key, close(), and a close event as sent by the
    // window system. close() returns false, the event stays unaccepted, and neither selected nor
    // finished is emitted.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.close());
    QCloseEvent window_system_close;
    QCoreApplication::sendEvent(&dialog, &window_system_close);

    EXPECT_FALSE(window_system_close.isAccepted());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(finished.count(), 0);
}

} // namespace
