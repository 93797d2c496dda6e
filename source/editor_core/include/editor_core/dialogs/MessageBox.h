#pragma once

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace core {

// The editor's message boxes: the static forms of QMessageBox with the same arguments, each
// asking the dialog responder before a box is shown.
class MessageBox
{
    Q_DECLARE_TR_FUNCTIONS(MessageBox)

public:
    MessageBox() = delete;

    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::StandardButtons(
                                                    QMessageBox::Yes | QMessageBox::No),
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // The forms with button texts: buttons are numbered 0, 1, 2 in the order given (empty texts
    // are left out; an empty first text reads "OK"); the result is the number of the button
    // pressed, the escape button's number on Escape (-1 without one).
    static int information(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                           const QString &button1Text = QString(), const QString &button2Text = QString(),
                           int defaultButtonNumber = 0, int escapeButtonNumber = -1);
    static int question(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                        const QString &button1Text = QString(), const QString &button2Text = QString(),
                        int defaultButtonNumber = 0, int escapeButtonNumber = -1);
    static int warning(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                       const QString &button1Text = QString(), const QString &button2Text = QString(),
                       int defaultButtonNumber = 0, int escapeButtonNumber = -1);
    static int critical(QWidget *parent, const QString &title, const QString &text, const QString &button0Text,
                        const QString &button1Text = QString(), const QString &button2Text = QString(),
                        int defaultButtonNumber = 0, int escapeButtonNumber = -1);
};

} // namespace core
