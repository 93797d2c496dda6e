#include <editor_core/widgets/SpinBox.h>

namespace {

const QLatin1Char DECIMAL_SEPARATORS[] = {QLatin1Char(','), QLatin1Char('.')};

bool hasDecimalSeparator(const QString &text)
{
    for (const QLatin1Char separator : DECIMAL_SEPARATORS)
        if (text.contains(separator))
            return true;
    return false;
}

} // namespace

SpinBox::SpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

// Intermediate, never Acceptable: the separator stays in sight and finishing the edit keeps the
// last value. Text that would be refused without its separators is refused with them.
QValidator::State SpinBox::validate(QString &input, int &pos) const
{
    if (!hasDecimalSeparator(input))
        return QSpinBox::validate(input, pos);
    QString digits = input;
    for (const QLatin1Char separator : DECIMAL_SEPARATORS)
        digits.remove(separator);
    int digits_pos = int(digits.size());
    return QSpinBox::validate(digits, digits_pos) == QValidator::Invalid ? QValidator::Invalid
                                                                         : QValidator::Intermediate;
}

// QSpinBox's fixup removes the group separators, which would make "1,000" a number.
void SpinBox::fixup(QString &input) const
{
    if (!hasDecimalSeparator(input))
        QSpinBox::fixup(input);
}
