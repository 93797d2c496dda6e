#pragma once

#include <QObject>
#include <QSet>

// The editor-wide actions behind shortcuts that belong to no window: for now which helper
// gizmos the viewports draw. GUI thread only.
class EditorShortcuts : public QObject
{
    Q_OBJECT

public:
    // Helper types whose gizmos can be toggled.
    enum HelperType
    {
        HELPER_SKINNED_MESH_WORLD_VISUALIZER = 39,
    };

    explicit EditorShortcuts(QObject *parent = nullptr);

    // Follows the shortcut manager of the editor globals, when there is one.
    void init();

    // Shows the gizmos of the given helper types that are hidden and hides those shown.
    void toggleHelpersGizmo(const QSet<int> &helper_types);
    bool isHelperGizmoShown(int helper_type) const { return shown_helpers_.contains(helper_type); }

signals:
    void helpersGizmoToggled(const QSet<int> &helper_types);

private:
    QSet<int> shown_helpers_;
};
