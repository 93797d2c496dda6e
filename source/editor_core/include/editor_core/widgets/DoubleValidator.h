#pragma once

#include <QDoubleValidator>

// The editor's validator of decimal numbers in fields: plain notation with a point, whatever
// the user's locale, as the editor reads every number it writes. A comma typed or pasted is the
// decimal point; it stays in the field as entered, so that the field keeps its undo history, and
// whoever reads the field reads it with number().
class DoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    DoubleValidator(double bottom, double top, int decimals, QObject *parent);

    State validate(QString &input, int &pos) const override;

    // The number a field's text stands for, a comma read as the point; 0 for a text that is none.
    static double number(const QString &text);
};
