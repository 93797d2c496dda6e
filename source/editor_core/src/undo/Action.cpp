/*
 * Defines Action's destructor out of line, as the default.
 */
#include <editor_core/undo/Action.h>

namespace KorvaneEditor {

Action::~Action() = default;

} // namespace KorvaneEditor
