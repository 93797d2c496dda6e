/*
 * Tests the core::MessageBox static helpers under ScriptedDialogs, in both the standard-button and
 * the button-text forms. A scripted answer is returned without showing a box, an onDialog callback
 * gets the real QMessageBox to inspect and click, and a decline returns whatever Escape would
 * press. In the text form the request records the button texts; empty texts are left out, except
 * that an empty first text reads as "OK".
 */
#include <editor_core/dialogs/MessageBox.h>

#include <testsupport/ScriptedDialogs.h>

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using core::MessageBox;
using testsupport::Kind;
using testsupport::ScriptedDialogs;

TEST(MessageBox_Scripted, ButtonAnswer_ReturnedWithoutShowingAndRequestDescribesBox)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Warning, "Export Package").answer(QMessageBox::Ok);

    EXPECT_EQ(MessageBox::warning(nullptr, "Export Package", "Not enough disk space."), QMessageBox::Ok);

    ASSERT_EQ(dialogs.requests().size(), 1);
    const core::DialogRequest &request = dialogs.requests().first();
    EXPECT_EQ(request.kind, Kind::Warning);
    EXPECT_EQ(request.text, "Not enough disk space.");
    // The Ok answer came back with no real box shown, and the request carries the kind, text and
    // buttons of the box.
    EXPECT_EQ(request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(MessageBox_Scripted, OnDialog_ClicksButtonOfTheRealBox)
{
    ScriptedDialogs dialogs;
    bool sawBox = false;
    dialogs.expect(Kind::Question, "Save World").onDialog([&sawBox](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_NE(box, nullptr);
        sawBox = true;
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->text(), "Save it?");
        // The default-button argument, Cancel, is applied to the real box.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Cancel));
        box->button(QMessageBox::Yes)->click();
    });

    const QMessageBox::StandardButton answer =
        MessageBox::question(nullptr, "Save World", "Save it?",
                             QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::Cancel), QMessageBox::Cancel);

    EXPECT_TRUE(sawBox);
    EXPECT_EQ(answer, QMessageBox::Yes);
}

TEST(MessageBox_Scripted, Decline_GivesTheButtonEscapeWouldPress)
{
    struct Case
    {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton expected;
    };
    // Escape prefers Cancel, then No, and a lone Ok is pressed by Escape too; a decline returns
    // that button.
    const Case cases[] = {
        {QMessageBox::Ok, QMessageBox::Ok},
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
        {QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel},
        {QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel},
    };
    for (const Case &c : cases) {
        // A fresh fixture per case, so each call consumes exactly one expectation.
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::Critical, "Error").decline();
        EXPECT_EQ(MessageBox::critical(nullptr, "Error", "text", c.buttons), c.expected) << int(c.buttons);
    }
}

TEST(MessageBox_Scripted, ButtonTextForm_NumbersButtonsAndEscapes)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Question, "Replace Asset Links").onDialog([](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->buttons().size(), 2);
        EXPECT_EQ(box->defaultButton()->text(), "Replace");
        EXPECT_EQ(box->escapeButton()->text(), "Cancel");
        box->escapeButton()->click();
    });
    dialogs.expect(Kind::Information, "Package Import").answer(0);
    dialogs.expect(Kind::Question, "Delete Package With Files").decline();
    dialogs.expect(Kind::Question, "Unlink Files From Package").decline();

    // Default index 0 is "Replace" and escape index 1 is "Cancel", so clicking the escape button
    // in the callback returns 1.
    EXPECT_EQ(MessageBox::question(nullptr, "Replace Asset Links", "Sure?", "Replace", "Cancel", QString(), 0, 1), 1);
    // A scripted answer of 0 is returned as is, even though no escape button was given.
    EXPECT_EQ(MessageBox::information(nullptr, "Package Import", "Done", "I Will Close Editor Later",
                                      "Close Editor Now", QString(), 0, -1),
              0);
    // Declining presses the escape button, here index 1, "Cancel".
    EXPECT_EQ(MessageBox::question(nullptr, "Delete Package With Files", "Sure?", "Yes", "Cancel", QString(), 0, 1), 1);
    // Without an escape button Escape presses nothing.
    EXPECT_EQ(MessageBox::question(nullptr, "Unlink Files From Package", "Sure?", "Yes", "Cancel", QString(), 0, -1),
              -1);

    ASSERT_EQ(dialogs.requests().size(), 4);
    EXPECT_EQ(dialogs.requests()[0].buttonTexts, QStringList({"Replace", "Cancel"}));
    EXPECT_EQ(dialogs.requests()[1].buttonTexts, QStringList({"I Will Close Editor Later", "Close Editor Now"}));
}

TEST(MessageBox_Scripted, ButtonTextForm_EmptyTextsLeftOutAndFirstReadsOk)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Warning, "Note").answer(1);

    // The empty first text becomes "OK", the empty second one is dropped, and "Later" follows.
    EXPECT_EQ(MessageBox::warning(nullptr, "Note", "text", QString(), QString(), "Later"), 1);

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().buttonTexts, QStringList({"OK", "Later"}));
}

} // namespace
