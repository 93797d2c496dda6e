/*
 * Runs a dialog modally, but first offers it to the dialog responder. With no answer the dialog's
 * own exec() loop runs. Otherwise a button answer closes it with that value, an on-dialog answer
 * acts on the dialog itself, and any other answer rejects it.
 */
#include <editor_core/dialogs/ExecModal.h>

#include <editor_core/dialogs/DialogResponder.h>

#include <korvane/Assert.h>

#include <QDialog>
#include <QPointer>

#include <optional>

namespace core {

int execModal(QDialog *dialog)
{
    SOFT_ASSERT_RETURN(dialog, QDialog::Rejected);

    DialogRequest request;
    request.kind = DialogKind::Modal;
    request.title = dialog->windowTitle();
    request.objectName = dialog->objectName();
    request.dialog = dialog;
    const std::optional<DialogAnswer> answer = askResponder(request);
    if (!answer)
        return dialog->exec();

    // A dialog that deletes itself on close may be gone once it is answered.
    QPointer<QDialog> guard(dialog);
    switch (answer->type()) {
    case DialogAnswer::Type::Button:
        dialog->done(answer->buttonValue());
        return answer->buttonValue();
    case DialogAnswer::Type::OnDialog:
        answer->applyTo(dialog);
        // Without the guard, a deleted dialog would be dereferenced here; if it is gone, the
        // result reads as Rejected.
        return guard ? guard->result() : QDialog::Rejected;
    default:
        dialog->done(QDialog::Rejected);
        return QDialog::Rejected;
    }
}

} // namespace core
