#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

// How a user puts a number into a field: typed on the main keys, typed on the keypad (a German
// keypad's decimal key gives a comma), or pasted over the field's text.
namespace testsupport {

enum class NumberEntry { Typed, Keypad, Pasted };

inline const char *nameOf(NumberEntry how)
{
    switch (how) {
    case NumberEntry::Typed:
        return "typed";
    case NumberEntry::Keypad:
        return "keypad";
    case NumberEntry::Pasted:
        return "pasted";
    }
    return "";
}

// Replaces the text of `edit` by `text`; key events go to `target` (the spin box, or the line
// edit itself), as they do when the field has the focus.
inline void enterNumber(QWidget *target, QLineEdit *edit, const QString &text, NumberEntry how)
{
    edit->selectAll();
    switch (how) {
    case NumberEntry::Typed:
        QTest::keyClicks(target, text);
        break;
    case NumberEntry::Keypad:
        // Digits, sign and separators are keyed by their character's code (Qt::Key_Comma for
        // the German decimal key), each with its text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.unicode()), QString(c), Qt::KeypadModifier);
        break;
    case NumberEntry::Pasted:
        QApplication::clipboard()->setText(text);
        edit->paste();
        break;
    }
}

// The editor's numeric locale for the scope of a test: C, as the editor's start sets it.
class CLocaleScope
{
public:
    CLocaleScope()
        : saved_(QLocale())
    {
        QLocale::setDefault(QLocale::c());
    }
    ~CLocaleScope() { QLocale::setDefault(saved_); }
    CLocaleScope(const CLocaleScope &) = delete;
    CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
    QLocale saved_;
};

} // namespace testsupport
