/*
 * Gives every EditorLogic hook an empty body, so a subclass overrides only the hooks it needs.
 */
#include <korvane/KorvaneEditorLogic.h>

namespace Korvane {

EditorLogic::~EditorLogic() = default;

void EditorLogic::init() {}
void EditorLogic::shutdown() {}
void EditorLogic::update() {}
void EditorLogic::postUpdate() {}
void EditorLogic::worldInit() {}
void EditorLogic::worldShutdown() {}
void EditorLogic::worldSave() {}

} // namespace Korvane
