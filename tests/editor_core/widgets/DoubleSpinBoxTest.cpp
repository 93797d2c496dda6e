#include <editor_core/widgets/DoubleSpinBox.h>

#include <testsupport/NumberEntry.h>

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::NumberEntry;

// A field as the Randomizer's ranges have it: three decimals and a range past a thousand (where
// QDoubleSpinBox starts to read a comma as a group separator), holding 7 before the edit.
TEST(DoubleSpinBox, DecimalComma_ReadAsThePointUnderTheCLocale)
{
    const testsupport::CLocaleScope c_locale;
    struct Case
    {
        const char *text;
        NumberEntry how;
        double value;
    };
    const Case cases[] = {
        {"1,5", NumberEntry::Typed, 1.5},
        {"1.5", NumberEntry::Typed, 1.5},
        {"-0,25", NumberEntry::Typed, -0.25},
        {"1,000", NumberEntry::Typed, 1.0},
        // The second separator is refused where it is typed, so is the fourth decimal.
        {"1.000,5", NumberEntry::Typed, 1.0},
        {"1,5", NumberEntry::Keypad, 1.5},
        {"0,5", NumberEntry::Keypad, 0.5},
        {"1,5", NumberEntry::Pasted, 1.5},
        {"-0,25", NumberEntry::Pasted, -0.25},
        {"1,000", NumberEntry::Pasted, 1.0},
        // No number: the paste is refused and the field keeps its value.
        {"1.000,5", NumberEntry::Pasted, 7.0},
    };
    for (const Case &c : cases) {
        const QString context = QString("%1 %2").arg(c.text, testsupport::nameOf(c.how));
        DoubleSpinBox box;
        box.setDecimals(3);
        box.setRange(-99999999.0, 99999999.0);
        box.setValue(7.0);
        auto *edit = box.findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);

        testsupport::enterNumber(&box, edit, QString::fromLatin1(c.text), c.how);
        // While the edit goes on, the text stands for the value as entered, comma and all.
        EXPECT_DOUBLE_EQ(box.valueFromText(edit->text()), c.value) << qPrintable(context);
        QTest::keyClick(&box, Qt::Key_Return);

        EXPECT_DOUBLE_EQ(box.value(), c.value) << qPrintable(context);
        EXPECT_EQ(box.text(), QString::number(c.value, 'f', 3)) << qPrintable(context);
    }
}

// Ctrl+Z and Ctrl+Y after a comma go back and forth as in QDoubleSpinBox given the same number
// with a point: Ctrl+Z brings back 7.000, not the text the comma was typed into; the value follows.
TEST(DoubleSpinBox, Undo_AfterAComma_AsInQtsOwnField)
{
    const testsupport::CLocaleScope c_locale;
    const auto field = [](QDoubleSpinBox &box) {
        box.setDecimals(3);
        box.setRange(-99999999.0, 99999999.0);
        box.setValue(7.0);
        return box.findChild<QLineEdit *>();
    };
    for (const testsupport::UndoCase &c : testsupport::DECIMAL_UNDO_CASES) {
        const QString context = QString("%1 %2").arg(c.text, testsupport::nameOf(c.how));
        DoubleSpinBox ours;
        QDoubleSpinBox qts;
        QLineEdit *our_edit = field(ours);
        QLineEdit *qt_edit = field(qts);

        const QStringList our_trail = testsupport::undoTrail(&ours, our_edit, QString::fromLatin1(c.text), c.how);
        const QStringList qt_trail = testsupport::undoTrail(&qts, qt_edit, testsupport::withPoints(c.text), c.how);

        EXPECT_EQ(testsupport::withPoints(our_trail).join('|').toStdString(),
                  qt_trail.join('|').toStdString()) << qPrintable(context);
        EXPECT_EQ(our_trail.value(1).toStdString(), "7.000") << qPrintable(context);
        EXPECT_NE(qt_trail.value(2), qt_trail.value(1)) << qPrintable(context);
        EXPECT_DOUBLE_EQ(ours.value(), 7.0) << qPrintable(context);
    }
}

TEST(DoubleSpinBox, ValueFromText_CommaIsThePoint)
{
    const testsupport::CLocaleScope c_locale;
    DoubleSpinBox box;
    box.setRange(-99999999.0, 99999999.0);
    EXPECT_DOUBLE_EQ(box.valueFromText("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(box.valueFromText("-0,25"), -0.25);
    EXPECT_DOUBLE_EQ(box.valueFromText("2.5"), 2.5);
}

} // namespace
