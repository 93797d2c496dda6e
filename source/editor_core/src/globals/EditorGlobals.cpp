/*
 * Defines the one shared instance each of Globals and GuiGlobals.
 */
#include <editor_core/globals/EditorGlobals.h>

namespace depr {

Globals g;
GuiGlobals gui;

} // namespace depr
