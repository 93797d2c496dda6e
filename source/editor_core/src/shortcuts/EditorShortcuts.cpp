#include <editor_core/shortcuts/EditorShortcuts.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/shortcuts/ShortcutManager.h>

EditorShortcuts::EditorShortcuts(QObject *parent)
    : QObject(parent)
{
}

void EditorShortcuts::init()
{
    sh::ShortcutManager *shortcuts = depr::g.shortcut_manager;
    if (!shortcuts)
        return;
    connect(shortcuts, &sh::ShortcutManager::triggered, this, [this](const QString &action) {
        if (action == QLatin1String("toggle_skinned_mesh_world_visualizer"))
            toggleHelpersGizmo({HELPER_SKINNED_MESH_WORLD_VISUALIZER});
    });
}

void EditorShortcuts::toggleHelpersGizmo(const QSet<int> &helper_types)
{
    for (int type : helper_types) {
        if (!shown_helpers_.remove(type))
            shown_helpers_.insert(type);
    }
    emit helpersGizmoToggled(helper_types);
}
