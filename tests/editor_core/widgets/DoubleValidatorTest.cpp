#include <editor_core/widgets/DoubleValidator.h>

#include <testsupport/NumberEntry.h>

#include <QLineEdit>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using testsupport::NumberEntry;

// A line edit as the Video Grabber's frame rate has it, with room for negative numbers and more
// than a thousand.
void frameRateField(QLineEdit &edit)
{
    edit.setValidator(new DoubleValidator(-5000.0, 5000.0, 3, &edit));
    edit.setText("12");
}

// A comma is the decimal point: the field keeps the text as entered and reads as the number meant.
TEST(DoubleValidator, DecimalComma_ReadAsThePoint)
{
    const testsupport::CLocaleScope c_locale;
    struct Case
    {
        const char *text;
        NumberEntry how;
        const char *shown;
        double number;
    };
    const Case cases[] = {
        {"1,5", NumberEntry::Typed, "1,5", 1.5},
        {"29,97", NumberEntry::Typed, "29,97", 29.97},
        {"1.5", NumberEntry::Typed, "1.5", 1.5},
        {"-0,25", NumberEntry::Typed, "-0,25", -0.25},
        {"1,000", NumberEntry::Typed, "1,000", 1.0},
        // The second separator is refused where it is typed, so is the fourth decimal.
        {"1.000,5", NumberEntry::Typed, "1.000", 1.0},
        {"29,97", NumberEntry::Keypad, "29,97", 29.97},
        {"29,97", NumberEntry::Pasted, "29,97", 29.97},
        {"-0,25", NumberEntry::Pasted, "-0,25", -0.25},
        // No number: the paste is refused and the field keeps its text.
        {"1.000,5", NumberEntry::Pasted, "12", 12.0},
        {"1,000.5", NumberEntry::Pasted, "12", 12.0},
    };
    for (const Case &c : cases) {
        const QString context = QString("%1 %2").arg(c.text, testsupport::nameOf(c.how));
        QLineEdit edit;
        frameRateField(edit);

        testsupport::enterNumber(&edit, &edit, QString::fromLatin1(c.text), c.how);

        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << qPrintable(context);
        EXPECT_TRUE(edit.hasAcceptableInput()) << qPrintable(context);
        EXPECT_DOUBLE_EQ(DoubleValidator::number(edit.text()), c.number) << qPrintable(context);
    }
    EXPECT_DOUBLE_EQ(DoubleValidator::number("abc"), 0.0);
}

// Ctrl+Z and Ctrl+Y after a comma go back and forth as in a line edit with Qt's own validator
// given the same number with a point: Ctrl+Z brings back 12.
TEST(DoubleValidator, Undo_AfterAComma_AsInQtsOwnField)
{
    const testsupport::CLocaleScope c_locale;
    for (const testsupport::UndoCase &c : testsupport::DECIMAL_UNDO_CASES) {
        const QString context = QString("%1 %2").arg(c.text, testsupport::nameOf(c.how));
        QLineEdit ours;
        frameRateField(ours);
        QLineEdit qts;
        qts.setValidator(new QDoubleValidator(-5000.0, 5000.0, 3, &qts));
        qts.setText("12");

        const QStringList our_trail = testsupport::undoTrail(&ours, &ours, QString::fromLatin1(c.text), c.how);
        const QStringList qt_trail = testsupport::undoTrail(&qts, &qts, testsupport::withPoints(c.text), c.how);

        EXPECT_EQ(testsupport::withPoints(our_trail).join('|').toStdString(),
                  qt_trail.join('|').toStdString()) << qPrintable(context);
        EXPECT_EQ(our_trail.value(1).toStdString(), "12") << qPrintable(context);
        EXPECT_NE(qt_trail.value(2), qt_trail.value(1)) << qPrintable(context);
    }
}

} // namespace
