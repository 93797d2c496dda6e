#pragma once

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace core {

// The one progress dialog of the editor: a text, a percentage and a Cancel button. It is
// window-modal and shown without a nested event loop; its owner deletes it when the work ends.
// Cancelling (the button, Escape or closing the window) only emits `cancelled`: the work decides
// when to end.
class ProgressDialog : public QDialog
{
    Q_OBJECT

public:
    ~ProgressDialog() override;

    // Shows a new dialog over `parent`; null while another one is open or when the dialog
    // responder refuses.
    static ProgressDialog *showSingleDialog(const QString &title, const QString &text, QWidget *parent);

    QString text() const;
    void setText(const QString &text);
    // Clamped to 0..100.
    void setProgress(int percent);
    int progress() const;

signals:
    void cancelled();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ProgressDialog(const QString &title, const QString &text, int cancelAtProgress, QWidget *parent);

    static QPointer<ProgressDialog> current_;

    QLabel *label_;
    QProgressBar *bar_;
    QPushButton *cancelButton_;
    // The n-th setProgress that a scripted answer cancels at; 0 for none.
    int cancelAtProgress_;
    int progressCalls_ = 0;
};

// Deletes `dialog`, if it is still there, when the scope ends, unless the guard is dismissed
// once the work that ends the dialog runs: anything that throws before (memory that runs out
// making the work) would leave a window-modal dialog up for good, and no other progress could
// show.
inline auto closeAtScopeEnd(ProgressDialog *dialog)
{
    return qScopeGuard([shown = QPointer<ProgressDialog>(dialog)] { delete shown.data(); });
}

} // namespace core
