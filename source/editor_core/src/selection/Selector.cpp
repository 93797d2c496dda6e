/*
 * Stores the selector's type, fixed at construction, for typed lookups.
 */
#include <editor_core/selection/Selector.h>

namespace KorvaneEditor {

Selector::Selector(SelectorType type)
    : type_(type)
{
}

Selector::~Selector() = default;

} // namespace KorvaneEditor
