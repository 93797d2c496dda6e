#include <editor_core/widgets/SpinBox.h>

namespace {

bool hasComma(const QString &text)
{
    return text.contains(QLatin1Char(','));
}

} // namespace

SpinBox::SpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

// Intermediate, never Acceptable: the comma stays in sight and finishing the edit keeps the
// last value. Text that would be refused without its commas is refused with them.
QValidator::State SpinBox::validate(QString &input, int &pos) const
{
    if (!hasComma(input))
        return QSpinBox::validate(input, pos);
    QString digits = input;
    digits.remove(QLatin1Char(','));
    int digits_pos = int(digits.size());
    return QSpinBox::validate(digits, digits_pos) == QValidator::Invalid ? QValidator::Invalid
                                                                         : QValidator::Intermediate;
}

// QSpinBox's fixup removes the group separators, which would make the comma text a number.
void SpinBox::fixup(QString &input) const
{
    if (!hasComma(input))
        QSpinBox::fixup(input);
}
