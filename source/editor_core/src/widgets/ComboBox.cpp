/*
 * A QComboBox whose constructor adds nothing.
 */
#include <editor_core/widgets/ComboBox.h>

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
}
