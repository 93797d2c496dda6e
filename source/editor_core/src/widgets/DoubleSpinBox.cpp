#include <editor_core/widgets/DoubleSpinBox.h>

#include "NumberText.h"

DoubleSpinBox::DoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

// The field's text is what validate hands back, so the comma turns into a point as it comes in;
// left alone, QDoubleSpinBox would drop it as a group separator ("1,5" read as 15).
QValidator::State DoubleSpinBox::validate(QString &input, int &pos) const
{
    number_text::takeCommaAsPoint(input);
    return QDoubleSpinBox::validate(input, pos);
}

double DoubleSpinBox::valueFromText(const QString &text) const
{
    QString copy = text;
    number_text::takeCommaAsPoint(copy);
    return QDoubleSpinBox::valueFromText(copy);
}
