#pragma once

class QDialog;

namespace core {

// Runs a dialog to completion, as QDialog::exec does, after asking the dialog responder; the
// result is the dialog's result code (QDialog::Rejected for a null dialog or one deleted while
// it ran).
int execModal(QDialog *dialog);

} // namespace core
