#pragma once

#include <QIntValidator>

// The editor's validator of whole numbers in fields: digits only, whatever the user's locale. A
// comma is refused rather than read as a group of thousands ("1,5" never becomes 15).
class IntValidator : public QIntValidator
{
    Q_OBJECT

public:
    IntValidator(int bottom, int top, QObject *parent);
};
