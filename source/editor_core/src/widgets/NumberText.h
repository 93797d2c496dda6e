#pragma once

#include <QLocale>
#include <QString>

// What the editor's number fields share: the editor writes and reads numbers with a point, and
// a comma a user types (or a German keypad's decimal key gives) means the decimal point, never
// a group of thousands.
namespace number_text {

// Reads a decimal comma as the point it stands for; the text keeps its length, so the cursor
// stays where it was.
inline void takeCommaAsPoint(QString &text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// Hands `check` (Qt's own validate or fixup) the text with every comma read as the point. The
// text stays as the user entered it, comma and all, unless `check` changed more than the commas:
// a line edit takes a text its validator changed as a new one and forgets its undo history.
template <typename Check>
void checkWithPoint(QString &input, Check check)
{
    QString text = input;
    takeCommaAsPoint(text);
    const QString with_point = text;
    check(text);
    if (text != with_point)
        input = text;
}

// Plain numbers with a point, whatever the user's locale: no group separator is read or written.
inline QLocale pointLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace number_text
