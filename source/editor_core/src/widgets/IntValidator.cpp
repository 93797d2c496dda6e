/*
 * An integer validator that ignores the user's locale, with no group separators read or written.
 */
#include <editor_core/widgets/IntValidator.h>

#include "NumberText.h"

IntValidator::IntValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
    setLocale(number_text::pointLocale());
}
