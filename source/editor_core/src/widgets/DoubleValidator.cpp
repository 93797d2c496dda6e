#include <editor_core/widgets/DoubleValidator.h>

#include "NumberText.h"

DoubleValidator::DoubleValidator(double bottom, double top, int decimals, QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(QDoubleValidator::StandardNotation);
    setLocale(number_text::pointLocale());
}

QValidator::State DoubleValidator::validate(QString &input, int &pos) const
{
    number_text::takeCommaAsPoint(input);
    return QDoubleValidator::validate(input, pos);
}
