#include <editor_core/widgets/DoubleSpinBox.h>

DoubleSpinBox::DoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}
