#include <editor_core/widgets/DoubleSpinBox.h>

#include "NumberText.h"

DoubleSpinBox::DoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

// Left alone, QDoubleSpinBox would drop a comma as a group separator ("1,5" read as 15).
QValidator::State DoubleSpinBox::validate(QString &input, int &pos) const
{
    QValidator::State state = QValidator::Invalid;
    number_text::checkWithPoint(input, [this, &pos, &state](QString &text) {
        state = QDoubleSpinBox::validate(text, pos);
    });
    return state;
}

// QDoubleSpinBox's fixup removes the group separators, which would make "1," a 1 by chance and
// "1,5" a 15.
void DoubleSpinBox::fixup(QString &input) const
{
    number_text::checkWithPoint(input, [this](QString &text) { QDoubleSpinBox::fixup(text); });
}

double DoubleSpinBox::valueFromText(const QString &text) const
{
    QString copy = text;
    number_text::takeCommaAsPoint(copy);
    return QDoubleSpinBox::valueFromText(copy);
}
