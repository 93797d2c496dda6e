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

// Plain numbers with a point, whatever the user's locale: no group separator is read or written.
inline QLocale pointLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace number_text
