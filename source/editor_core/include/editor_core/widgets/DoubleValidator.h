#pragma once

#include <QDoubleValidator>

// The editor's validator of decimal numbers in fields: plain notation with a point, whatever
// the user's locale, as the editor reads every number it writes. A comma typed or pasted is the
// decimal point and becomes one in the field.
class DoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    DoubleValidator(double bottom, double top, int decimals, QObject *parent);

    State validate(QString &input, int &pos) const override;
};
