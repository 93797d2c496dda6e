/*
 * A widget that shows one viewport: it paints the world's wireframe through its own orbit camera,
 * a dashed selection rectangle and a status line, and turns mouse input into camera moves, node
 * selection and menus. Mouse bindings come from the shortcut manager's loaded preset, or from a
 * built-in table when none is loaded. renderFrame is called once per frame and asks for a repaint
 * only when the Picture recorded at the last paint (camera, selected node IDs, world revision)
 * differs from the current one; setters that change what is shown call update directly. Camera,
 * debug mode and light meter limit stream to a tagged blob for the manager's saved layout.
 */
#include <editor_core/viewports/ViewportWindowScene.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/viewports/RenderDebugMode.h>

#include <korvane/KorvaneWorld.h>

#include <QDataStream>
#include <QFontMetrics>
#include <QIODevice>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// "VPS2".
const quint32 stateMagic = 0x56505332;
// "VPS1": the same state from before the Z axis was up. Its camera's target would land
// elsewhere now, so only the camera is dropped.
const quint32 yUpStateMagic = 0x56505331;
// setLightMeterMaxIntensity clamps to this range, and the default lies inside it.
const float lightMeterMinIntensity = 1.0f;
const float lightMeterMaxIntensity = 100000.0f;
const float lightMeterDefaultIntensity = 1000.0f;
// Degrees the camera turns per pixel of a drag.
const double orbitSpeed = 0.4;
// Zoom steps per pixel of a dolly drag.
const double dollySpeed = 0.02;
// A press that moves less than this many pixels is a click.
const int dragThreshold = 4;
// How far the engine's camera of a viewport sees.
const float farClip = 100000.0f;
// The status line's place inside the scene's edges.
const QMargins statusLineMargins(8, 6, 8, 6);

// The IDs are part of the Picture, so a change of selection triggers a repaint. With no node
// selector the set is empty, and null nodes are skipped.
QSet<int> selectedNodeIds()
{
    QSet<int> ids;
    if (const KorvaneEditor::SelectorNodes *nodes = KorvaneEditor::Selection::getSelectorNodes()) {
        for (const Korvane::Ptr<Korvane::Node> &node : nodes->getNodes()) {
            if (node)
                ids.insert(node->getID());
        }
    }
    return ids;
}

struct DebugModeEntry
{
    // Titles are marked with QT_TRANSLATE_NOOP and translated at use by tr in the same context.
    int mode;
    const char *title;
};

// This order sets the order of the Render Debug Mode menu and of the status line search.
const DebugModeEntry debugModes[] = {
    {RENDER_DEBUG_NONE, QT_TRANSLATE_NOOP("ViewportWindowScene", "Lit")},
    {RENDER_DEBUG_LIGHT_METER, QT_TRANSLATE_NOOP("ViewportWindowScene", "Light Meter")},
    {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY, QT_TRANSLATE_NOOP("ViewportWindowScene", "Texture Screen Density")},
    {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS,
     QT_TRANSLATE_NOOP("ViewportWindowScene", "Texture Screen Density (Mip Levels)")},
};

// The viewport's mouse bindings in the default preset, for a viewport without a loaded preset:
// the action, the buttons, the wheel movement and the modifiers.
const struct
{
    const char *action;
    int buttons;
    int wheel;
    int modifiers;
} DEFAULT_MOUSE_BINDINGS[] = {
    {"orbit", 1, 0, sh::MODIFIER_ALT},
    {"track", 4, 0, 0},
    {"dolly", 2, 0, sh::MODIFIER_ALT},
    {"selection", 1, 0, 0},
    {"selection_extend", 1, 0, sh::MODIFIER_SHIFT},
    {"selection_exclude", 1, 0, sh::MODIFIER_CTRL},
    {"viewport_context_menu", 2, 0, 0},
    {"viewport_context_menu_create_node", 2, 0, sh::MODIFIER_SHIFT},
    {"zoom_in", 0, 1, 0},
    {"zoom_out", 0, 2, 0},
};

// The first of the actions bound to the buttons (or the wheel movement) with the modifiers.
QString boundMouseAction(const QStringList &actions, int buttons, int wheel, Qt::KeyboardModifiers modifiers)
{
    // A loaded preset decides alone. Otherwise the first entry of actions whose table row matches
    // wins, with modifiers matching exactly. Buttons follow Qt's values (1 left, 2 right, 4
    // middle), and wheel is 1 up and 2 down: a left press with Alt gives "orbit", a plain left
    // press gives "selection", and Alt+Shift with left gives an empty string.
    const int bits = sh::modifierBits(modifiers);
    const sh::ShortcutManager *shortcuts = depr::g.shortcut_manager;
    if (shortcuts && !shortcuts->getCurrentPresetName().isEmpty())
        return shortcuts->findMouseAction(actions, buttons, wheel, bits);
    for (const QString &action : actions) {
        for (const auto &binding : DEFAULT_MOUSE_BINDINGS) {
            if (action == QLatin1String(binding.action) && binding.buttons == buttons && binding.wheel == wheel
                && binding.modifiers == bits)
                return action;
        }
    }
    return QString();
}

} // namespace

ViewportWindowScene::ViewportWindowScene(const QString &name, QWidget *parent)
    : QWidget(parent)
    , light_meter_max_intensity_(lightMeterDefaultIntensity)
{
    setObjectName(name);
    setWindowTitle(name);
    // Tracking delivers moves without a button; mouseMoveEvent ignores them outside a drag.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    // Frames the world at once, so a new scene starts on the world's bounds or on the default
    // camera.
    frameWorld();
}

ViewportWindowScene::~ViewportWindowScene()
{
    // Emitted while the scene is still a complete widget, so listeners such as the overlay keeper
    // can let go of it first.
    emit aboutToBeDestroyed();
}

Korvane::Ptr<Korvane::Player> ViewportWindowScene::getInternalPlayer()
{
    // Created once, with manual lifetime and named after the scene.
    if (!player_) {
        player_ = Korvane::PlayerDummy::create();
        player_->setLifetime(Korvane::Node::LIFETIME_MANUAL);
        player_->setName(qUtf8Printable(objectName()));
    }
    // Each call copies the current camera transform and fov into the player.
    player_->setWorldTransform(camera_.worldTransform());
    player_->setFov(float(camera_.fov()));
    return player_;
}

const Korvane::Ptr<Korvane::Gui> &ViewportWindowScene::getGui()
{
    if (!gui_)
        gui_ = Korvane::Gui::create(this);
    return gui_;
}

int ViewportWindowScene::getSceneWidth() const
{
    // In device pixels: a width of 800 at ratio 1.5 gives 1200.
    return qRound(width() * devicePixelRatioF());
}

int ViewportWindowScene::getSceneHeight() const
{
    return qRound(height() * devicePixelRatioF());
}

void ViewportWindowScene::frameWorld()
{
    // Without world bounds the camera returns to its defaults.
    if (const auto bounds = WorldWireframe::bounds())
        camera_.frame(bounds->first, bounds->second);
    else
        camera_ = ViewportCamera();
    update();
}

void ViewportWindowScene::setRenderDebugMode(int mode)
{
    // An unchanged mode causes no repaint and no signal.
    if (mode == render_debug_mode_)
        return;
    render_debug_mode_ = mode;
    update();
    emit renderDebugModeChanged(mode);
}

std::pair<float, float> ViewportWindowScene::getLightMeterMaxIntensityRange() const
{
    return {lightMeterMinIntensity, lightMeterMaxIntensity};
}

void ViewportWindowScene::setLightMeterMaxIntensity(float intensity)
{
    // Clamped before the comparison: 0 becomes 1, and 200000 becomes 100000.
    intensity = std::clamp(intensity, lightMeterMinIntensity, lightMeterMaxIntensity);
    if (intensity == light_meter_max_intensity_)
        return;
    light_meter_max_intensity_ = intensity;
    update();
    emit lightMeterMaxIntensityChanged(intensity);
}

Korvane::Ptr<Korvane::Camera> ViewportWindowScene::engineCamera() const
{
    // A new engine camera on each call, carrying the current view.
    Korvane::Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    camera->setModelview(camera_.modelview());
    // A zero height gives aspect 0 instead of a division by zero.
    const float aspect = height() > 0 ? float(width()) / float(height()) : 0.0f;
    camera->setPerspective(float(camera_.fov()), aspect, float(ViewportCamera::nearClip()), farClip);
    camera->setViewportMask(0xffffffffu);
    return camera;
}

void ViewportWindowScene::renderFrame()
{
    // A paused scene neither counts the frame nor repaints.
    if (paused_)
        return;
    ++rendered_frames_;
    // drawn_ is empty before the first paint, so the first frame always asks for one.
    if (!drawn_ || !(*drawn_ == currentPicture()))
        update();
}

bool ViewportWindowScene::Picture::operator==(const Picture &other) const
{
    return world_revision == other.world_revision && camera == other.camera && selected_ids == other.selected_ids;
}

ViewportWindowScene::Picture ViewportWindowScene::currentPicture() const
{
    return {camera_, selectedNodeIds(), Korvane::World::getRevision()};
}

void ViewportWindowScene::setPaused(bool paused)
{
    paused_ = paused;
    if (!paused)
        update();
}

void ViewportWindowScene::setRectangleEnabled(bool enabled)
{
    rectangle_enabled_ = enabled;
    // A rectangle being dragged goes at once.
    if (!enabled && isSelection(drag_action_)) {
        drag_button_ = Qt::NoButton;
        drag_action_ = MouseAction::None;
        update();
    }
}

void ViewportWindowScene::setWireframeOptions(const WorldWireframe::Options &options)
{
    options_ = options;
    update();
}

QByteArray ViewportWindowScene::saveState() const
{
    QByteArray state;
    QDataStream stream(&state, QIODevice::WriteOnly);
    // The order must match restoreState; the camera is written without its fov.
    stream << stateMagic << camera_ << qint32(render_debug_mode_) << light_meter_max_intensity_;
    return state;
}

bool ViewportWindowScene::restoreState(const QByteArray &state)
{
    QDataStream stream(state);
    quint32 magic = 0;
    // Reading into a copy of the current camera means a camera the stream rejects leaves the old
    // values.
    ViewportCamera camera = camera_;
    qint32 mode = 0;
    float intensity = 0.0f;
    stream >> magic >> camera >> mode >> intensity;
    // On failure nothing changes and false is returned.
    if (stream.status() != QDataStream::Ok || (magic != stateMagic && magic != yUpStateMagic))
        return false;
    // Blobs with the older tag keep their mode and intensity but not their camera.
    if (magic == stateMagic)
        camera_ = camera;
    setRenderDebugMode(mode);
    // The setter clamps whatever intensity was stored.
    setLightMeterMaxIntensity(intensity);
    update();
    return true;
}

void ViewportWindowScene::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x26, 0x28, 0x2c));
    // Recorded before drawing, so renderFrame compares against what this paint shows.
    drawn_ = currentPicture();
    last_drawn_nodes_ = WorldWireframe::draw(painter, camera_, size(), drawn_->selected_ids, options_);
    // The rectangle appears only after the press has moved past the drag threshold, and only while
    // rectangles are enabled.
    if (isSelection(drag_action_) && dragged_ && rectangle_enabled_) {
        painter.setPen(QPen(QColor(0xff, 0x90, 0x20), 1.0, Qt::DashLine));
        painter.setBrush(QColor(0xff, 0x90, 0x20, 0x30));
        painter.drawRect(QRect(drag_start_, drag_last_).normalized());
    }
    drawHud(painter);
}

QString ViewportWindowScene::statusLine() const
{
    // The node count from the last paint, with a plural form by %n; the mode name is appended
    // unless the mode is Lit.
    QString text = tr("%n node(s)", nullptr, last_drawn_nodes_);
    for (const DebugModeEntry &entry : debugModes) {
        if (entry.mode == render_debug_mode_ && entry.mode != RENDER_DEBUG_NONE)
            text += QStringLiteral("  |  ") + tr(entry.title);
    }
    return text;
}

QRect ViewportWindowScene::statusLineRect() const
{
    const QRect area = rect().marginsRemoved(statusLineMargins);
    const QFontMetrics metrics = fontMetrics();
    // The width is capped by the area. The overlays place themselves below this box, so its
    // margins must match drawHud.
    return {area.topLeft(), QSize(qMin(metrics.horizontalAdvance(statusLine()), area.width()), metrics.height())};
}

void ViewportWindowScene::drawHud(QPainter &painter) const
{
    painter.setPen(QColor(0xd0, 0xd0, 0xd0));
    painter.drawText(rect().marginsRemoved(statusLineMargins), Qt::AlignLeft | Qt::AlignTop, statusLine());
}

void ViewportWindowScene::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit hovered();
}

bool ViewportWindowScene::isSelection(MouseAction action)
{
    return action == MouseAction::Select || action == MouseAction::SelectExtend || action == MouseAction::SelectExclude;
}

ViewportWindowScene::MouseAction ViewportWindowScene::pressAction(Qt::MouseButton button,
                                                                  Qt::KeyboardModifiers modifiers)
{
    static const std::pair<const char *, MouseAction> actions[] = {
        {"orbit", MouseAction::Orbit},
        {"track", MouseAction::Track},
        {"dolly", MouseAction::Dolly},
        {"selection", MouseAction::Select},
        {"selection_extend", MouseAction::SelectExtend},
        {"selection_exclude", MouseAction::SelectExclude},
        {"viewport_context_menu", MouseAction::ContextMenu},
        {"viewport_context_menu_create_node", MouseAction::CreateMenu},
    };
    // Names are offered in table order, and the first bound one wins; an unbound press gives None.
    QStringList names;
    for (const auto &action : actions)
        names << QLatin1String(action.first);
    const QString bound = boundMouseAction(names, int(button), 0, modifiers);
    for (const auto &action : actions) {
        if (bound == QLatin1String(action.first))
            return action.second;
    }
    return MouseAction::None;
}

void ViewportWindowScene::mousePressEvent(QMouseEvent *event)
{
    // Only one drag runs at a time: pressing another button during a drag is ignored.
    if (drag_button_ != Qt::NoButton)
        return;
    drag_action_ = pressAction(event->button(), event->modifiers());
    if (drag_action_ == MouseAction::None)
        return;
    drag_button_ = event->button();
    drag_start_ = drag_last_ = event->pos();
    dragged_ = false;
}

void ViewportWindowScene::mouseMoveEvent(QMouseEvent *event)
{
    if (drag_button_ == Qt::NoButton)
        return;
    const QPoint delta = event->pos() - drag_last_;
    drag_last_ = event->pos();
    // dragged_ stays set once the cursor has moved 4 or more pixels (Manhattan distance) from the
    // press.
    dragged_ = dragged_ || (drag_last_ - drag_start_).manhattanLength() >= dragThreshold;
    switch (drag_action_) {
    case MouseAction::Orbit:
    case MouseAction::ContextMenu:
    case MouseAction::CreateMenu:
        // The context-menu buttons orbit while dragged. Dragging 10 pixels right turns the heading
        // by -4°; dragging 10 pixels down raises the pitch by 4°.
        camera_.orbit(-delta.x() * orbitSpeed, delta.y() * orbitSpeed);
        break;
    case MouseAction::Track:
        // Uses the widget's logical height, the same space as the event positions.
        camera_.pan(delta, height());
        break;
    case MouseAction::Dolly:
        // Dragging 50 pixels up (delta.y = -50) is one step in, so the distance shrinks by 0.9.
        camera_.zoom(-delta.y() * dollySpeed);
        break;
    default:
        break;
    }
    update();
}

void ViewportWindowScene::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing any other button leaves the drag running.
    if (event->button() != drag_button_)
        return;
    const MouseAction action = drag_action_;
    drag_button_ = Qt::NoButton;
    drag_action_ = MouseAction::None;
    // A drag with a menu button was an orbit, so its release opens no menu.
    if (action == MouseAction::ContextMenu && !dragged_) {
        showContextMenu(event->pos());
    } else if (action == MouseAction::CreateMenu && !dragged_) {
        showCreateMenu(event->pos());
    } else if (isSelection(action)) {
        if (!dragged_) {
            Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
            // A click selects the node under the cursor, or an empty list, which plain Select then
            // applies as no selection.
            if (Korvane::Ptr<Korvane::Node> node = WorldWireframe::nodeAt(camera_, size(), event->pos()))
                nodes.append(node);
            select(nodes, action);
        } else if (rectangle_enabled_) {
            select(WorldWireframe::nodesIn(camera_, size(), QRect(drag_start_, event->pos()).normalized()), action);
        }
    }
    update();
}

void ViewportWindowScene::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    const QString action = boundMouseAction({QStringLiteral("zoom_in"), QStringLiteral("zoom_out")}, 0,
                                            delta > 0 ? 1 : 2, event->modifiers());
    if (action.isEmpty())
        return;
    // 120 units make one wheel notch: 240 gives 2 steps, so zoom_in multiplies the distance by
    // 0.81.
    const double steps = std::abs(delta) / 120.0;
    camera_.zoom(action == QLatin1String("zoom_in") ? steps : -steps);
    update();
}

void ViewportWindowScene::select(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes, MouseAction action)
{
    using NodeList = Korvane::Vector<Korvane::Ptr<Korvane::Node>>;
    const auto identities = [](const NodeList &list) {
        QSet<const Korvane::Node *> set;
        for (const Korvane::Ptr<Korvane::Node> &node : list)
            set.insert(node.get());
        return set;
    };
    NodeList chosen;
    // Select replaces the selection. Extend keeps the current nodes and appends picked ones not
    // yet present; Exclude keeps the current nodes minus the picked. With {A,B} selected and {B,C}
    // picked: Select gives B,C, Extend gives A,B,C, and Exclude gives A.
    if (action == MouseAction::Select) {
        chosen = nodes;
    } else if (const KorvaneEditor::SelectorNodes *current = KorvaneEditor::Selection::getSelectorNodes()) {
        const QSet<const Korvane::Node *> picked = identities(nodes);
        for (const Korvane::Ptr<Korvane::Node> &node : current->getNodes()) {
            // Nodes are matched by identity. Without a current node selector, Extend starts from
            // nothing and Exclude yields nothing.
            if (action == MouseAction::SelectExtend || !picked.contains(node.get()))
                chosen.append(node);
        }
    }
    if (action == MouseAction::SelectExtend) {
        QSet<const Korvane::Node *> kept = identities(chosen);
        for (const Korvane::Ptr<Korvane::Node> &node : nodes) {
            if (!kept.contains(node.get())) {
                kept.insert(node.get());
                chosen.append(node);
            }
        }
    }
    std::unique_ptr<KorvaneEditor::Selector> selector;
    // An empty result applies a null selector.
    if (!chosen.empty())
        selector = KorvaneEditor::SelectorNodes::createObjectsSelector(chosen);
    KorvaneEditor::SelectionAction::applySelection(std::move(selector));
    emit selectionActivated();
}

void ViewportWindowScene::showCreateMenu(const QPoint &pos)
{
    auto *menu = new QMenu(this);
    // The menu deletes itself on close; its entries come from whoever handles the signal.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    emit nodeCreationMenuRequested(menu);
    menu->popup(mapToGlobal(pos));
}

void ViewportWindowScene::showContextMenu(const QPoint &pos)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    emit nodeCreationMenuRequested(menu->addMenu(tr("Create")));
    QMenu *modes = menu->addMenu(tr("Render Debug Mode"));
    for (const DebugModeEntry &entry : debugModes) {
        QAction *action = modes->addAction(tr(entry.title));
        action->setCheckable(true);
        action->setChecked(entry.mode == render_debug_mode_);
        // The mode is captured by value, so each entry sets its own mode.
        connect(action, &QAction::triggered, this, [this, mode = entry.mode] { setRenderDebugMode(mode); });
    }
    menu->addAction(tr("Frame World"), this, &ViewportWindowScene::frameWorld);
    menu->addAction(tr("Skinned Mesh Helpers"), this, &ViewportWindowScene::skinnedMeshVisualizerToggled);
    menu->popup(mapToGlobal(pos));
}
