#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;

namespace core {

// What kind of dialog a request stands for.
enum class DialogKind {
    Information,
    Warning,
    Critical,
    Question,
    Modal,         // a QDialog run with execModal
    OpenFile,
    OpenFiles,
    OpenPaths,     // files and folders
    SaveFile,
    OpenDirectory,
    Progress,
};

// Every dialog the editor is about to show, before it is shown.
struct DialogRequest
{
    DialogKind kind = DialogKind::Modal;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    // The buttons of the message-box forms that take button texts, in number order.
    QStringList buttonTexts;
    QString filter;
    QString startDir;
    QString objectName;
    // The real dialog, built and not yet shown; null for a progress dialog.
    QDialog *dialog = nullptr;
};

// How a responder answers a request in place of the user.
class DialogAnswer
{
public:
    enum class Type {
        Decline,   // Escape: no button, no paths, a rejected dialog, a refused progress dialog
        Button,    // a standard button, a button number or a QDialog result code
        Paths,
        OnDialog,  // acts on the real dialog, which then gives the result
        Show,      // a progress dialog is shown
    };

    static DialogAnswer decline() { return DialogAnswer(Type::Decline); }
    static DialogAnswer button(int button);
    static DialogAnswer paths(const QStringList &paths);
    static DialogAnswer onDialog(std::function<void(QDialog *)> callback);
    // Shows a progress dialog; with `cancelAtProgress` n > 0 the dialog is cancelled by the
    // n-th setProgress, as if the user had pressed its button then.
    static DialogAnswer showProgress(int cancelAtProgress = 0);

    Type type() const { return type_; }
    int buttonValue() const { return button_; }
    const QStringList &pathList() const { return paths_; }
    int cancelAtProgress() const { return cancelAtProgress_; }
    // Runs the callback on the dialog; false when this answer has none.
    bool applyTo(QDialog *dialog) const;

private:
    explicit DialogAnswer(Type type) : type_(type) {}

    Type type_;
    int button_ = 0;
    QStringList paths_;
    std::function<void(QDialog *)> callback_;
    int cancelAtProgress_ = 0;
};

// Answers dialogs in place of the user (tests). The editor installs none, so every dialog is
// real; test programs install a strict one that fails on any request nobody scripted.
class DialogResponder
{
public:
    DialogResponder() = default;
    virtual ~DialogResponder() = default;
    DialogResponder(const DialogResponder &) = delete;
    DialogResponder &operator=(const DialogResponder &) = delete;

    // The answer, or nothing to let the real dialog run.
    virtual std::optional<DialogAnswer> respond(const DialogRequest &request) = 0;
};

// Installs `responder` (not owned; null for real dialogs) and returns the one it replaces.
DialogResponder *setDialogResponder(DialogResponder *responder);
DialogResponder *dialogResponder();
// What the installed responder answers; nothing when none is installed.
std::optional<DialogAnswer> askResponder(const DialogRequest &request);

} // namespace core
