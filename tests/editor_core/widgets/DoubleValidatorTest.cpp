#include <editor_core/widgets/DoubleValidator.h>

#include <testsupport/NumberEntry.h>

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using testsupport::NumberEntry;

// A line edit as the Video Grabber's frame rate has it, with room for negative numbers and more
// than a thousand.
TEST(DoubleValidator, DecimalComma_BecomesThePointInTheField)
{
    const testsupport::CLocaleScope c_locale;
    struct Case
    {
        const char *text;
        NumberEntry how;
        const char *shown;
    };
    const Case cases[] = {
        {"1,5", NumberEntry::Typed, "1.5"},
        {"29,97", NumberEntry::Typed, "29.97"},
        {"1.5", NumberEntry::Typed, "1.5"},
        {"-0,25", NumberEntry::Typed, "-0.25"},
        {"1,000", NumberEntry::Typed, "1.000"},
        // The second separator is refused where it is typed, so is the fourth decimal.
        {"1.000,5", NumberEntry::Typed, "1.000"},
        {"29,97", NumberEntry::Keypad, "29.97"},
        {"29,97", NumberEntry::Pasted, "29.97"},
        {"-0,25", NumberEntry::Pasted, "-0.25"},
        // No number: the paste is refused and the field keeps its text.
        {"1.000,5", NumberEntry::Pasted, "12"},
        {"1,000.5", NumberEntry::Pasted, "12"},
    };
    for (const Case &c : cases) {
        const QString context = QString("%1 %2").arg(c.text, testsupport::nameOf(c.how));
        QLineEdit edit;
        edit.setValidator(new DoubleValidator(-5000.0, 5000.0, 3, &edit));
        edit.setText("12");

        testsupport::enterNumber(&edit, &edit, QString::fromLatin1(c.text), c.how);

        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << qPrintable(context);
        EXPECT_TRUE(edit.hasAcceptableInput()) << qPrintable(context);
    }
}

} // namespace
