/*
 * Provides static message-box calls in two shapes: standard buttons, and up to three text buttons.
 * Each call builds a QMessageBox, describes it to the dialog responder, and then either runs the
 * box itself or takes the responder's answer. The public functions only pick the kind and pass
 * through to runStandard or runWithTexts. A button answer is returned as given. An on-dialog
 * answer acts on the box, and then the clicked button is read. Any other answer reads as the
 * button Escape would press.
 */
#include <editor_core/dialogs/MessageBox.h>

#include <editor_core/dialogs/DialogResponder.h>

#include <QAbstractButton>
#include <QPushButton>

#include <optional>

namespace core {

namespace {

// Any kind other than the three named, Question included, gets the question icon.
QMessageBox::Icon iconOf(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Information:
        return QMessageBox::Information;
    case DialogKind::Warning:
        return QMessageBox::Warning;
    case DialogKind::Critical:
        return QMessageBox::Critical;
    default:
        return QMessageBox::Question;
    }
}

// The button Escape would press, found as QMessageBox finds it when it is shown: the one set,
// the only button, the first rejecting one, else the only "no" one.
QAbstractButton *escapeButtonOf(const QMessageBox &box)
{
    if (box.escapeButton())
        return box.escapeButton();
    const QList<QAbstractButton *> buttons = box.buttons();
    if (buttons.size() == 1)
        return buttons.first();
    QAbstractButton *noButton = nullptr;
    int noButtons = 0;
    for (QAbstractButton *button : buttons) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        // A rejecting button wins as soon as it is met in button order, even if a NoRole button
        // came before it.
        if (role == QMessageBox::RejectRole)
            return button;
        if (role == QMessageBox::NoRole) {
            noButton = button;
            ++noButtons;
        }
    }
    // Two or more NoRole buttons leave no clear choice and give nullptr; a single one, as in a
    // Yes|No box, is taken.
    return noButtons == 1 ? noButton : nullptr;
}

// Reads the box's current state, so buttons and texts must already be set. buttonTexts is empty
// for standard-button boxes.
std::optional<DialogAnswer> askAbout(DialogKind kind, QMessageBox &box, const QStringList &buttonTexts)
{
    DialogRequest request;
    request.kind = kind;
    request.title = box.windowTitle();
    request.text = box.text();
    request.buttons = box.standardButtons();
    request.buttonTexts = buttonTexts;
    request.objectName = box.objectName();
    request.dialog = &box;
    return askResponder(request);
}

// Shows a box with standard buttons and returns the StandardButton chosen.
QMessageBox::StandardButton runStandard(DialogKind kind, QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(iconOf(kind), title, text, buttons, parent);
    box.setDefaultButton(defaultButton);

    const std::optional<DialogAnswer> answer = askAbout(kind, box, {});
    if (!answer) {
        // As QMessageBox's own static forms: a box closed without any button reads as Cancel.
        if (box.exec() == -1)
            return QMessageBox::Cancel;
        // A box closed by a button that is not standard gives NoButton here.
        return box.standardButton(box.clickedButton());
    }
    switch (answer->type()) {
    case DialogAnswer::Type::Button:
        // The responder's value is cast without checking that it is among the box's buttons.
        return static_cast<QMessageBox::StandardButton>(answer->buttonValue());
    case DialogAnswer::Type::OnDialog:
        answer->applyTo(&box);
        // After the answer has acted on the box, the clicked button decides; if nothing was
        // clicked, this is NoButton.
        return box.standardButton(box.clickedButton());
    default:
        // Any other answer counts as Escape: for example, Yes|No gives No. With no escape button
        // found, the result is NoButton.
        return box.standardButton(escapeButtonOf(box));
    }
}

// Shows a box with up to three text buttons and returns the chosen button's index into the list of
// buttons made, or -1 when there is none.
int runWithTexts(DialogKind kind, QWidget *parent, const QString &title, const QString &text,
                 const QString &button0Text, const QString &button1Text, const QString &button2Text,
                 int defaultButtonNumber, int escapeButtonNumber)
{
    QMessageBox box(iconOf(kind), title, text, QMessageBox::NoButton, parent);
    // An empty first text becomes a translated OK, so the box always has a button. Empty second or
    // third texts are skipped and the indices close up: "Yes", "", "Later" give buttons 0 and 1.
    QStringList texts{button0Text.isEmpty() ? MessageBox::tr("OK") : button0Text};
    for (const QString &buttonText : {button1Text, button2Text}) {
        if (!buttonText.isEmpty())
            texts << buttonText;
    }
    QList<QAbstractButton *> buttons;
    for (const QString &buttonText : texts)
        buttons << box.addButton(buttonText, QMessageBox::ActionRole);
    // QList::value gives nullptr for an out-of-range number, so -1 or a skipped slot leaves no
    // default or escape button.
    box.setDefaultButton(qobject_cast<QPushButton *>(buttons.value(defaultButtonNumber)));
    box.setEscapeButton(buttons.value(escapeButtonNumber));

    const std::optional<DialogAnswer> answer = askAbout(kind, box, texts);
    if (!answer) {
        box.exec();
        // indexOf gives -1 when the box closed without a click on one of these buttons.
        return buttons.indexOf(box.clickedButton());
    }
    switch (answer->type()) {
    case DialogAnswer::Type::Button:
        // The responder's index is returned unchecked.
        return answer->buttonValue();
    case DialogAnswer::Type::OnDialog:
        answer->applyTo(&box);
        return buttons.indexOf(box.clickedButton());
    default:
        // Only an escape button set from escapeButtonNumber counts here, unlike escapeButtonOf;
        // with none set, the result is -1.
        return buttons.indexOf(box.escapeButton());
    }
}

} // namespace

// Each public form only fixes the kind. The standard-button forms return Cancel when the box is
// closed without any button.
QMessageBox::StandardButton MessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    return runStandard(DialogKind::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return runStandard(DialogKind::Question, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return runStandard(DialogKind::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton MessageBox::critical(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return runStandard(DialogKind::Critical, parent, title, text, buttons, defaultButton);
}

// The text-button forms return the index among the non-empty texts, counting the first text as 0.
int MessageBox::information(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                            const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                            int escapeButtonNumber)
{
    return runWithTexts(DialogKind::Information, parent, title, text, button0Text, button1Text, button2Text,
                        defaultButtonNumber, escapeButtonNumber);
}

int MessageBox::question(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                         const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                         int escapeButtonNumber)
{
    return runWithTexts(DialogKind::Question, parent, title, text, button0Text, button1Text, button2Text,
                        defaultButtonNumber, escapeButtonNumber);
}

int MessageBox::warning(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                        const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                        int escapeButtonNumber)
{
    return runWithTexts(DialogKind::Warning, parent, title, text, button0Text, button1Text, button2Text,
                        defaultButtonNumber, escapeButtonNumber);
}

int MessageBox::critical(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                         const QString &button1Text, const QString &button2Text, int defaultButtonNumber,
                         int escapeButtonNumber)
{
    return runWithTexts(DialogKind::Critical, parent, title, text, button0Text, button1Text, button2Text,
                        defaultButtonNumber, escapeButtonNumber);
}

} // namespace core
