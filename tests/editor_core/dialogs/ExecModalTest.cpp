/*
 * Tests core::execModal under ScriptedDialogs. Instead of blocking, a scripted answer finishes the
 * dialog with that result, an onDialog callback acts on the real dialog, and an expectation with
 * no answer rejects it. Requests record the dialog's object name, and the result is returned even
 * when the dialog deletes itself on close.
 */
#include <editor_core/dialogs/ExecModal.h>

#include <testsupport/ScriptedDialogs.h>

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using testsupport::Kind;
using testsupport::ScriptedDialogs;

TEST(ExecModal_Scripted, ButtonAnswer_FinishesDialogWithThatResult)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Modal, "Collision").answer(QDialog::Accepted);
    QDialog dialog;
    dialog.setWindowTitle("Collision");
    dialog.setObjectName("CollisionDialog");
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    EXPECT_EQ(core::execModal(&dialog), QDialog::Accepted);

    // The accepted signal fires once, so the scripted answer goes through the dialog's own accept
    // path.
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialogs.requests().first().objectName, "CollisionDialog");
}

TEST(ExecModal_Scripted, OnDialog_FillsAndAcceptsTheRealDialog)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Modal, "Name").onDialog([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText("forest");
        dialog->accept();
    });
    QDialog dialog;
    dialog.setWindowTitle("Name");
    auto *edit = new QLineEdit(&dialog);

    EXPECT_EQ(core::execModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "forest");
}

TEST(ExecModal_Scripted, Decline_RejectsTheDialog)
{
    ScriptedDialogs dialogs;
    // An expectation with neither answer nor callback behaves as a decline.
    dialogs.expect(Kind::Modal, "Plain");
    QDialog plain;
    plain.setWindowTitle("Plain");
    QSignalSpy rejected(&plain, &QDialog::rejected);

    EXPECT_EQ(core::execModal(&plain), QDialog::Rejected);
    EXPECT_EQ(rejected.count(), 1);
}

TEST(ExecModal_Scripted, DeleteOnCloseDialog_ResultReadBeforeItGoes)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Modal, "Self-deleting").onDialog([](QDialog *dialog) { dialog->accept(); });
    QPointer<QDialog> dialog = new QDialog;
    dialog->setWindowTitle("Self-deleting");
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    EXPECT_EQ(core::execModal(dialog), QDialog::Accepted);
    // Deletion on close is deferred, so execModal could read the result first; posting the
    // DeferredDelete events then destroys the dialog, which the QPointer sees as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
