#include <editor_core/widgets/IntValidator.h>

#include <testsupport/NumberEntry.h>

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using testsupport::NumberEntry;

// A line edit as the Video Grabber's width has it: a comma never gets into the field, so the
// text the grabber reads is always the number shown.
TEST(IntValidator, Comma_Refused)
{
    const testsupport::CLocaleScope c_locale;
    struct Case
    {
        const char *text;
        NumberEntry how;
        const char *shown;
    };
    const Case cases[] = {
        {"1,", NumberEntry::Typed, "1"},
        {"1,", NumberEntry::Keypad, "1"},
        {"1,000", NumberEntry::Pasted, "640"},
        {"1,5", NumberEntry::Pasted, "640"},
        {"1000", NumberEntry::Pasted, "1000"},
    };
    for (const Case &c : cases) {
        QLineEdit edit;
        edit.setValidator(new IntValidator(0, 8192, &edit));
        edit.setText("640");

        testsupport::enterNumber(&edit, &edit, QString::fromLatin1(c.text), c.how);

        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.text << " " << testsupport::nameOf(c.how);
    }
}

} // namespace
