#pragma once

#include <editor_core/viewports/ViewportCamera.h>
#include <editor_core/viewports/WorldWireframe.h>

#include <korvane/KorvaneCamera.h>
#include <korvane/KorvaneGui.h>
#include <korvane/KorvaneNode.h>

#include <QSet>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <utility>

class QMenu;

// A scene viewport: the open world seen from its editor camera, drawn anew on an engine frame
// that finds its camera, the selection or the world changed, unless paused. The mouse works as
// the active shortcut preset binds the viewport's actions (the default preset's bindings while
// none is loaded): "orbit", "track" (pan) and "dolly" drag the camera, "zoom_in" and "zoom_out"
// move it closer and away; "selection" selects the node under the cursor, or with a drag the
// nodes in a rectangle while rectangle selection is on, and "selection_extend" and
// "selection_exclude" add them to the selection or take them out; "viewport_context_menu" opens
// the context menu on a click and "viewport_context_menu_create_node" its node creation items
// alone, and as there is no flying camera, both look around (orbit) on a drag. It also keeps its render debug mode and the light meter's maximum intensity, which
// overlays show and change.
class ViewportWindowScene : public QWidget
{
    Q_OBJECT

public:
    // `name` is also the object name the window manager knows it by.
    explicit ViewportWindowScene(const QString &name, QWidget *parent = nullptr);
    ~ViewportWindowScene() override;

    QString getName() const { return objectName(); }
    ViewportCamera &camera() { return camera_; }
    const ViewportCamera &camera() const { return camera_; }
    // The player the viewport looks through: its own, which follows the editor camera. It is
    // no node of the world.
    Korvane::Ptr<Korvane::Player> getPlayer() { return getInternalPlayer(); }
    // The viewport's own player, brought in step with the camera first.
    Korvane::Ptr<Korvane::Player> getInternalPlayer();
    // The engine GUI laid over the picture (engine scripts put their controls there), made on
    // first use.
    const Korvane::Ptr<Korvane::Gui> &getGui();
    // The size of the picture in device pixels.
    int getSceneWidth() const;
    int getSceneHeight() const;

    // Points the camera at every node the world shows; at the origin when there is none.
    void frameWorld();
    // The engine's camera for what this viewport sees: its camera, the aspect of its size and
    // every viewport mask bit. A viewport without height gives a camera that sees nothing.
    Korvane::Ptr<Korvane::Camera> engineCamera() const;

    // A `RenderDebugMode`.
    int getRenderDebugMode() const { return render_debug_mode_; }
    void setRenderDebugMode(int mode);

    std::pair<float, float> getLightMeterMaxIntensityRange() const;
    float getLightMeterMaxIntensity() const { return light_meter_max_intensity_; }
    // Clamped to the range.
    void setLightMeterMaxIntensity(float intensity);

    // One engine frame passed: unless paused, it counts, and the picture is drawn again when its
    // camera, the selected nodes or the world changed since it was last drawn.
    void renderFrame();
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    // Frames drawn for renderFrame since the scene was made.
    quint64 renderedFrames() const { return rendered_frames_; }
    // Nodes whose boxes showed in the last picture.
    int lastDrawnNodeCount() const { return last_drawn_nodes_; }
    // Where the status line (the node count and the render debug mode) is drawn, in the scene's
    // coordinates: widgets laid over the scene keep clear of it.
    QRect statusLineRect() const;

    void setRectangleEnabled(bool enabled);
    bool isRectangleEnabled() const { return rectangle_enabled_; }
    // Whether this viewport takes the keyboard; at most one does.
    void setInputActive(bool active) { input_active_ = active; }
    bool isInputActive() const { return input_active_; }
    void setWireframeOptions(const WorldWireframe::Options &options);
    const WorldWireframe::Options &wireframeOptions() const { return options_; }

    // The camera, the render debug mode and the light meter's intensity.
    QByteArray saveState() const;
    // False, changing nothing, for a state it does not read. A state saved while the camera
    // had the Y axis up gives all but its camera.
    bool restoreState(const QByteArray &state);

signals:
    void renderDebugModeChanged(int mode);
    void lightMeterMaxIntensityChanged(float intensity);
    // The pointer came over the viewport.
    void hovered();
    // A click or a rectangle changed the editor's selection.
    void selectionActivated();
    // Its context menu is being built: fill the submenu with node creation actions.
    void nodeCreationMenuRequested(QMenu *menu);
    void skinnedMeshVisualizerToggled();
    // The scene is going: its overlays are still there, it is still a scene.
    void aboutToBeDestroyed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class MouseAction
    {
        None,
        Orbit,
        Track,
        Dolly,
        Select,
        SelectExtend,
        SelectExclude,
        ContextMenu,
        CreateMenu,
    };
    static MouseAction pressAction(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    static bool isSelection(MouseAction action);

    void showContextMenu(const QPoint &pos);
    // The node creation items alone.
    void showCreateMenu(const QPoint &pos);
    // Selects the nodes (nothing for none), or adds them to the selection or takes them out of
    // it, as the action says.
    void select(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes, MouseAction action = MouseAction::Select);
    void drawHud(QPainter &painter) const;
    QString statusLine() const;

    // What a picture shows that may change behind the scene's back.
    struct Picture
    {
        ViewportCamera camera;
        QSet<int> selected_ids;
        uint64_t world_revision = 0;

        bool operator==(const Picture &other) const;
    };
    Picture currentPicture() const;

    ViewportCamera camera_;
    Korvane::Ptr<Korvane::PlayerDummy> player_;
    Korvane::Ptr<Korvane::Gui> gui_;
    WorldWireframe::Options options_;
    int render_debug_mode_ = 0;
    float light_meter_max_intensity_;
    bool paused_ = false;
    bool rectangle_enabled_ = true;
    bool input_active_ = false;
    quint64 rendered_frames_ = 0;
    int last_drawn_nodes_ = 0;
    // Empty until the first paint.
    std::optional<Picture> drawn_;
    // The drag under way: its button and action, where it started and where it was last.
    Qt::MouseButton drag_button_ = Qt::NoButton;
    MouseAction drag_action_ = MouseAction::None;
    QPoint drag_start_;
    QPoint drag_last_;
    bool dragged_ = false;
};
