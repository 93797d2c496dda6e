#pragma once

#include <editor_core/viewports/LightMeter.h>

#include <korvane/KorvaneVector.h>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class EditorLogic;
class IViewportManagerSettings;
class NodeControls;
class QMenu;
class View;
class ViewportWindowScene;

namespace nodes {
class NodeIconProvider;
}

namespace sh {
class ShortcutManager;
}

// The editor's scene viewports: it opens them as tabs of the central area, hides, shows and
// closes them, draws them once per engine frame and keeps which one the pointer was over last.
// Their layout (names, cameras, render debug modes) is stored through its settings at shutdown
// and comes back at init. GUI thread only.
class ViewportManager : public QObject
{
    Q_OBJECT

public:
    ViewportManager(std::unique_ptr<IViewportManagerSettings> settings, QObject *parent);
    ~ViewportManager() override;

    // Opens the stored scenes, or one editor viewport when none were stored.
    void init();
    // The editor stands ready: the scenes draw their first picture.
    void postInit();
    // Stores the layout and closes every scene.
    void shutdown();

    // One engine frame passed: every shown scene that is not paused draws again, and the engine
    // gets the camera the next frame draws from: that of the scene taking the keyboard, else of
    // the first shown scene; none without a shown scene.
    void postUpdate();
    // The editor dropped its state, or the world changed: the scenes draw what is there now.
    void editorClear();
    void nodeAdded(int id);
    void nodeRemoved(int id);
    void nodeUpdated(int id);
    // A world opened: the scenes look at all of it.
    void worldInit();
    void worldShutdown();

    // In order of opening; with `only_visible`, without the hidden ones.
    Korvane::Vector<ViewportWindowScene *> getScenes(bool only_visible) const;
    ViewportWindowScene *getScene(const QString &name) const;
    QStringList getSceneNames() const;
    // Shows the scene so named; an empty name with `create` opens a new one. Returns the scene,
    // or null for a name it does not know.
    ViewportWindowScene *showScene(const QString &name, bool create);
    void showLastHiddenScene();
    void hideLastScene();
    void closeScene(const QString &name);

    // The scene the pointer was over last; null when none, or when that one closed.
    ViewportWindowScene *lastHovered() const;
    // The scene viewport tools render from: the last hovered one while it is shown, else the
    // first shown one; null when none is shown.
    ViewportWindowScene *currentScene() const;
    // Whether a drag of the left button selects in a rectangle.
    void enableRectangle(bool enabled);
    bool isRectangleEnabled() const { return rectangle_enabled_; }
    // The scene that takes the keyboard; null: none.
    void setInputActive(ViewportWindowScene *scene);
    ViewportWindowScene *inputActive() const;
    // Paused scenes keep their picture and skip frames until started again.
    void pauseAllViewports();
    void startAllViewports();
    bool isPaused() const { return paused_; }
    LightMeter *getLightMeter() { return &light_meter_; }

signals:
    void viewportCreated(const QString &name);
    void viewportAboutToBeDestroyed(const QString &name);
    void lastHoveredChanged();
    void viewportSelectionActivated();
    void toggleSkinnedMeshWorldVisualizer();
    // A scene's context menu is being built: fill `menu` with node creation actions.
    void fillNodeCreationMenu(QMenu *menu);

private:
    ViewportWindowScene *createScene(const QString &name);
    QString freeSceneName() const;
    void setHidden(ViewportWindowScene *scene, bool hidden);
    void onHovered(ViewportWindowScene *scene);
    void onWindowClosed(QWidget *window);
    void redrawAll();
    void handOverEngineCamera() const;
    QByteArray saveState() const;
    // False when the state holds no scene.
    bool restoreState(const QByteArray &state);

    std::unique_ptr<IViewportManagerSettings> settings_;
    LightMeter light_meter_;
    QList<QPointer<ViewportWindowScene>> scenes_;
    // Hidden scenes, the last hidden last.
    QList<QPointer<ViewportWindowScene>> hidden_;
    QPointer<ViewportWindowScene> last_hovered_;
    QPointer<ViewportWindowScene> input_active_;
    bool rectangle_enabled_ = true;
    bool paused_ = false;
};

// The presenter's factory: the manager takes the settings. The other services are those a
// viewport with a renderer works with; this one draws the world without them.
ViewportManager *createViewportManager(IViewportManagerSettings *settings, sh::ShortcutManager *shortcut_manager,
                                       View *main_window, NodeControls *node_controls, EditorLogic *editor_logic,
                                       nodes::NodeIconProvider *node_icon_provider, QObject *parent);
void destroyViewportManager(ViewportManager *manager);
