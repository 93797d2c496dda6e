#include <editor_core/widgets/SpinBox.h>

#include <testsupport/NumberEntry.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::NumberEntry;

// A field with a range past a thousand, as the Batch Rename's start number has it (where
// QSpinBox reads "1,000" as 1000), holding 7 before the edit. Text with a decimal comma or point,
// however it comes, is no whole number: the field keeps the value it had before the separator,
// which is the digits typed so far (the field takes each keystroke as it comes) or 7 after a
// paste; never the digits around the separator run together.
TEST(SpinBox, DecimalSeparator_NoWholeNumber_KeepsTheLastValue)
{
    const testsupport::CLocaleScope c_locale;
    struct Case
    {
        const char *text;
        NumberEntry how;
        int value;
    };
    const Case cases[] = {
        {"1,5", NumberEntry::Typed, 1},
        {"1.5", NumberEntry::Typed, 1},
        {"1,000", NumberEntry::Typed, 1},
        {"1.000,5", NumberEntry::Typed, 1},
        // The minus is refused where it is typed, as the range starts at 0.
        {"-0,25", NumberEntry::Typed, 0},
        {"1,5", NumberEntry::Keypad, 1},
        {"1.5", NumberEntry::Keypad, 1},
        {"1,000", NumberEntry::Pasted, 7},
        {"1,5", NumberEntry::Pasted, 7},
        {"1.5", NumberEntry::Pasted, 7},
        {"15", NumberEntry::Typed, 15},
        {"1000", NumberEntry::Pasted, 1000},
    };
    for (const Case &c : cases) {
        const QString context = QString("%1 %2").arg(c.text, testsupport::nameOf(c.how));
        SpinBox box;
        box.setRange(0, 999999);
        box.setValue(7);
        auto *edit = box.findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);

        testsupport::enterNumber(&box, edit, QString::fromLatin1(c.text), c.how);
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(box.value(), c.value) << qPrintable(context);

        // Leaving the field shows the value it holds.
        QFocusEvent focus_out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &focus_out);
        EXPECT_EQ(box.text(), QString::number(c.value)) << qPrintable(context);
    }
}

} // namespace
