#include <editor_core/widgets/DoubleSpinBox.h>

#include <testsupport/NumberEntry.h>

#include <QLineEdit>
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
        EXPECT_FALSE(edit->text().contains(',')) << qPrintable(context) << ": " << qPrintable(edit->text());
        QTest::keyClick(&box, Qt::Key_Return);

        EXPECT_DOUBLE_EQ(box.value(), c.value) << qPrintable(context);
        EXPECT_EQ(box.text(), QString::number(c.value, 'f', 3)) << qPrintable(context);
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
