#include <editor_core/engine/EditorLogic.h>

EditorLogic::EditorLogic(QObject *parent)
    : QObject(parent)
{
}

EditorLogic::~EditorLogic() = default;

void EditorLogic::init()
{
    emit onInit();
}

// The engine drops its logics when it shuts down: whatever the editor keeps about the engine's
// objects is stale from here on.
void EditorLogic::shutdown()
{
    emit onClear();
}

void EditorLogic::update()
{
    emit onUpdate();
}

void EditorLogic::postUpdate()
{
    emit onPostUpdate();
}

void EditorLogic::worldInit()
{
    emit onWorldInit();
}

void EditorLogic::worldShutdown()
{
    emit onWorldShutdown();
}

void EditorLogic::worldSave()
{
    emit onWorldSave();
}

void EditorLogic::onMaterialMoved(const Korvane::KGUID &guid)
{
    moved_materials_.append(guid);
}
