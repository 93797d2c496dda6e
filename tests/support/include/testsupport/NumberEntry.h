#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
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

// What the field shows after each step of an edit: the number entered, then Ctrl+Z, Ctrl+Y and
// Ctrl+Z again.
inline QStringList undoTrail(QWidget *target, QLineEdit *edit, const QString &text, NumberEntry how)
{
    enterNumber(target, edit, text, how);
    QStringList shown{edit->text()};
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_Z}) {
        QTest::keyClick(target, key, Qt::ControlModifier);
        shown << edit->text();
    }
    return shown;
}

// The decimal cases of the undo trails: typed, keypad and pasted commas, one that the field
// refuses where it is typed, and a paste.
struct UndoCase
{
    const char *text;
    NumberEntry how;
};
inline const UndoCase DECIMAL_UNDO_CASES[] = {
    {"1,5", NumberEntry::Typed},   {"-0,25", NumberEntry::Typed},  {"1,000", NumberEntry::Typed},
    {"1.000,5", NumberEntry::Typed}, {"1,5", NumberEntry::Keypad}, {"0,5", NumberEntry::Keypad},
    {"1,5", NumberEntry::Pasted},  {"29,97", NumberEntry::Pasted}, {"-0,25", NumberEntry::Pasted},
};

// The text with its commas as points: what Qt's own field is given for the same number.
inline QString withPoints(QString text)
{
    return text.replace(',', '.');
}

inline QStringList withPoints(QStringList texts)
{
    for (QString &text : texts)
        text = withPoints(text);
    return texts;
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
