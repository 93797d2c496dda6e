/*
 * Validates decimal numbers in standard notation through a point locale; number reads text after
 * takeCommaAsPoint through that same locale.
 */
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
    QValidator::State state = QValidator::Invalid;
    number_text::checkWithPoint(input, [this, &pos, &state](QString &text) {
        state = QDoubleValidator::validate(text, pos);
    });
    return state;
}

double DoubleValidator::number(const QString &text)
{
    QString copy = text;
    number_text::takeCommaAsPoint(copy);
    return number_text::pointLocale().toDouble(copy);
}
