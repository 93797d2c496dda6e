/*
 * A window-modal progress dialog with a wrapped label, a 0–100 bar and a Cancel button;
 * showSingleDialog creates at most one shown instance at a time. Cancelling by button, Escape, the
 * window's close button or a responder-set call count only emits cancelled, once, and disables the
 * button. The owner's work must close or delete the dialog itself. The dialog responder can refuse
 * the dialog or set the setProgress call on which it cancels.
 */
#include <editor_core/dialogs/ProgressDialog.h>

#include <editor_core/dialogs/DialogResponder.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace core {

// The last dialog made by showSingleDialog; QPointer clears it when that dialog is deleted.
QPointer<ProgressDialog> ProgressDialog::current_;

ProgressDialog::ProgressDialog(const QString &title, const QString &text, int cancelAtProgress, QWidget *parent)
    : QDialog(parent)
    , label_(new QLabel(text, this))
    , bar_(new QProgressBar(this))
    , cancelButton_(new QPushButton(tr("Cancel"), this))
    , cancelAtProgress_(cancelAtProgress)
{
    setObjectName(QStringLiteral("ProgressDialog"));
    setWindowTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::WindowModal);
    label_->setWordWrap(true);
    bar_->setRange(0, 100);
    bar_->setValue(0);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addLayout(buttons);

    // Goes through the overridden reject, so the click only asks the work to stop and does not
    // close the dialog.
    connect(cancelButton_, &QPushButton::clicked, this, &ProgressDialog::reject);
}

ProgressDialog::~ProgressDialog() = default;

ProgressDialog *ProgressDialog::showSingleDialog(const QString &title, const QString &text, QWidget *parent)
{
    // Refuses while the previous dialog is still shown; a hidden or deleted one does not block.
    if (current_ && !current_->isHidden())
        return nullptr;

    DialogRequest request;
    request.kind = DialogKind::Progress;
    request.title = title;
    request.text = text;
    const std::optional<DialogAnswer> answer = askResponder(request);
    // An answer other than Show refuses the dialog; no answer at all shows it with no cancel
    // count.
    if (answer && answer->type() != DialogAnswer::Type::Show)
        return nullptr;

    // A count of 0 is never reached, since setProgress counts its calls from 1.
    auto *dialog = new ProgressDialog(title, text, answer ? answer->cancelAtProgress() : 0, parent);
    current_ = dialog;
    dialog->show();
    return dialog;
}

QString ProgressDialog::text() const
{
    return label_->text();
}

void ProgressDialog::setText(const QString &text)
{
    label_->setText(text);
}

void ProgressDialog::setProgress(int percent)
{
    bar_->setValue(std::clamp(percent, 0, 100));
    // Counts calls, not percent: with cancelAtProgress_ at 3, the third call cancels whatever
    // value it carries.
    if (++progressCalls_ == cancelAtProgress_)
        reject();
}

int ProgressDialog::progress() const
{
    return bar_->value();
}

void ProgressDialog::reject()
{
    // The work ends the dialog once it has stopped; one request to stop is enough.
    if (!cancelButton_->isEnabled())
        return;
    cancelButton_->setEnabled(false);
    emit cancelled();
}

void ProgressDialog::closeEvent(QCloseEvent *event)
{
    // The window's close button cancels like the Cancel button; close() from the owner closes.
    if (!event->spontaneous()) {
        event->accept();
        return;
    }
    event->ignore();
    reject();
}

} // namespace core
