#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QAction;

namespace sh {
class ShortcutManager;
}

// The editor-wide actions behind shortcuts that belong to no window: undo and redo, opening,
// saving and closing the world, closing the editor, which helper gizmos the viewports draw, and
// the maker's web pages. GUI thread only.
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

    // Answers the actions of the shortcut manager of the editor globals, when there is one.
    // Undo and redo are there while the history has a step to take back or make again; the
    // world and editor actions use the services of the editor globals as they are when pressed.
    void init();

    // Shows the gizmos of the given helper types that are hidden and hides those shown.
    void toggleHelpersGizmo(const QSet<int> &helper_types);
    bool isHelperGizmoShown(int helper_type) const { return shown_helpers_.contains(helper_type); }

    // The maker's pages, opened in the web browser through the system shell.
    static void openDiscordUrl();
    static void openGettingStartedUrl();
    static void openVideoTutorialsUrl();
    static void openDocumentationUrl();
    static void openForumsUrl();
    // The host names of the documentation and the forum, as the editor names them to the user.
    static QString documentationHost();
    static QString forumsHost();

signals:
    void helpersGizmoToggled(const QSet<int> &helper_types);

private:
    QAction *addAction(sh::ShortcutManager &shortcuts, const char *action, const std::function<void()> &run);
    // Asks for a world asset and opens it.
    static void openWorld();

    QSet<int> shown_helpers_;
};
