/*
 * Tests ProgressDialog::showSingleDialog and the dialog it returns, with ScriptedDialogs answering
 * each Progress request: a request may be refused, cancelled at a given progress call, or left to
 * show the real dialog. While one dialog is visible, a second call returns null without asking; a
 * closed or hidden dialog no longer blocks the next. Each test owns its dialogs through
 * unique_ptr. The user's ways of cancelling must emit cancelled once and leave the dialog open,
 * while the owner's close emits nothing. closeAtScopeEnd is checked on a throw, after dismiss, and
 * with a dialog already deleted.
 */
#include <editor_core/dialogs/ProgressDialog.h>

#include <testsupport/ScriptedDialogs.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>

namespace {

using core::ProgressDialog;
using testsupport::Kind;
using testsupport::ScriptedDialogs;

// Title and text shared by the scripted requests; a request is matched by its kind and this title.
const char title[] = "Create Build";
const char text[] = "Building your project.";

class ProgressDialogTest : public ::testing::Test
{
protected:
    // Gives the test ownership of the shown dialog; the result is null when the script refuses or
    // a dialog is already showing.
    std::unique_ptr<ProgressDialog> show()
    {
        return std::unique_ptr<ProgressDialog>(ProgressDialog::showSingleDialog(title, text, &parent_));
    }

    // Parent of every dialog; the dialogs are window modal to it.
    QWidget parent_;
    ScriptedDialogs dialogs_;
};

TEST_F(ProgressDialogTest, Shown_WindowModalWithTitleTextAndNoProgress)
{
    // withText matches only a request whose text contains this fragment.
    dialogs_.expect(Kind::Progress, title).withText(text);

    const std::unique_ptr<ProgressDialog> dialog = show();

    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->parentWidget(), &parent_);
    EXPECT_EQ(dialog->windowTitle(), title);
    EXPECT_EQ(dialog->text(), text);
    EXPECT_EQ(dialog->progress(), 0);
    dialog->setText("Copying files.");
    // Progress is capped at 100: 140 reads back as 100.
    dialog->setProgress(140);
    EXPECT_EQ(dialog->text(), "Copying files.");
    EXPECT_EQ(dialog->progress(), 100);
}

TEST_F(ProgressDialogTest, SecondWhileOneIsOpen_NullUntilTheFirstCloses)
{
    dialogs_.expect(Kind::Progress, title);
    dialogs_.expect(Kind::Progress, title);
    dialogs_.expect(Kind::Progress, title);

    std::unique_ptr<ProgressDialog> first = show();
    ASSERT_NE(first, nullptr);
    // The second call does not even ask: the scripted answers stay for the dialogs after.
    EXPECT_EQ(ProgressDialog::showSingleDialog("Export As Package", text, &parent_), nullptr);

    // Closing the first dialog frees the slot without deleting the dialog.
    first->close();
    EXPECT_FALSE(first->isVisible());
    const std::unique_ptr<ProgressDialog> second = show();
    EXPECT_NE(second, nullptr);
    // A hidden dialog does not block the next one either. The first is deleted afterwards, already
    // closed.
    second->hide();
    first.reset();
    EXPECT_NE(show(), nullptr);
}

// Memory that runs out between showing the dialog and starting the work that ends it: the dialog
// goes with the scope, so the next progress shows; once dismissed, or gone already, it is left
// to the work.
TEST_F(ProgressDialogTest, CloseAtScopeEnd_ThrownBeforeTheWorkRuns_DialogGoneAndTheNextShows)
{
    dialogs_.expect(Kind::Progress, title);
    dialogs_.expect(Kind::Progress, title);
    dialogs_.expect(Kind::Progress, title);
    // The guard closes the dialog as the throw unwinds the lambda, so the show below is not
    // refused.
    const auto startWork = [](ProgressDialog *dialog) {
        const auto close = core::closeAtScopeEnd(dialog);
        throw std::bad_alloc();
    };
    EXPECT_THROW(startWork(ProgressDialog::showSingleDialog(title, text, &parent_)), std::bad_alloc);

    ProgressDialog *running = ProgressDialog::showSingleDialog(title, text, &parent_);
    ASSERT_NE(running, nullptr);
    // The QPointer turns null if running is deleted, so the check below never reads a freed
    // dialog.
    const QPointer<ProgressDialog> left(running);
    {
        auto close = core::closeAtScopeEnd(running);
        // dismiss leaves the dialog open when the scope ends.
        close.dismiss();
    }
    EXPECT_TRUE(left && left->isVisible());
    {
        const auto close = core::closeAtScopeEnd(running);
        // The dialog is deleted while its guard still lives; the guard leaves it alone, and the
        // show after this block gets a dialog.
        delete running;
    }
    EXPECT_NE(show(), nullptr);
}

TEST_F(ProgressDialogTest, RefusedByResponder_Null)
{
    // refuse answers with no dialog; the request is still recorded exactly once.
    dialogs_.expect(Kind::Progress, title).refuse();

    EXPECT_EQ(show(), nullptr);
    EXPECT_EQ(dialogs_.requests().size(), 1);
}

TEST_F(ProgressDialogTest, CancelAtNthProgress_EmitsCancelledOnceThere)
{
    // cancelAtProgress(3) fires on the third setProgress call; the values 10, 20, 30 show that it
    // counts calls, not the value.
    dialogs_.expect(Kind::Progress, title).cancelAtProgress(3);
    const std::unique_ptr<ProgressDialog> dialog = show();
    ASSERT_NE(dialog, nullptr);
    QSignalSpy cancelled(dialog.get(), &ProgressDialog::cancelled);

    dialog->setProgress(10);
    dialog->setProgress(20);
    EXPECT_EQ(cancelled.count(), 0);
    dialog->setProgress(30);
    EXPECT_EQ(cancelled.count(), 1);
    dialog->setProgress(40);
    EXPECT_EQ(cancelled.count(), 1);
    // Cancelling leaves the dialog to the work, which ends it.
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ProgressDialogTest, UserCancels_ButtonEscapeAndWindowCloseAllCancelOnce)
{
    dialogs_.expect(Kind::Progress, title);
    dialogs_.expect(Kind::Progress, title);
    dialogs_.expect(Kind::Progress, title);

    // Shows a fresh dialog, applies action twice and returns how often cancelled was emitted, or
    // -1 if no dialog showed. The second action shows that a repeated cancel is not emitted again.
    const auto cancelWith = [this](const std::function<void(ProgressDialog *)> &action) {
        const std::unique_ptr<ProgressDialog> dialog = show();
        if (!dialog)
            return -1;
        QSignalSpy cancelled(dialog.get(), &ProgressDialog::cancelled);
        action(dialog.get());
        action(dialog.get());
        EXPECT_TRUE(dialog->isVisible());
        return cancelled.count();
    };

    // The dialog's push button, the cancel button, is clicked.
    EXPECT_EQ(cancelWith([](ProgressDialog *d) { d->findChild<QPushButton *>()->click(); }), 1);
    EXPECT_EQ(cancelWith([](ProgressDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }), 1);
    EXPECT_EQ(cancelWith([](ProgressDialog *d) {
                  // As the window system sends it when the user closes the window.
                  QCloseEvent event;
                  // Only a spontaneous close event counts as the user's; close() sends a
                  // non-spontaneous one, which the last test checks.
                  QSpontaneKeyEvent::setSpontaneous(&event);
                  qApp->notify(d, &event);
              }),
              1);
}

TEST_F(ProgressDialogTest, ClosedByOwner_ClosesWithoutCancelling)
{
    dialogs_.expect(Kind::Progress, title);
    const std::unique_ptr<ProgressDialog> dialog = show();
    ASSERT_NE(dialog, nullptr);
    QSignalSpy cancelled(dialog.get(), &ProgressDialog::cancelled);

    // close() returns true because the dialog accepts being closed.
    EXPECT_TRUE(dialog->close());

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(cancelled.count(), 0);
}

} // namespace
