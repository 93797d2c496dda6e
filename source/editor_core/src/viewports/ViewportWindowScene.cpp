#include <editor_core/viewports/ViewportWindowScene.h>

#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorNodes.h>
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

namespace {

// "VPS2".
const quint32 stateMagic = 0x56505332;
// "VPS1": the same state from before the Z axis was up. Its camera's target would land
// elsewhere now, so only the camera is dropped.
const quint32 yUpStateMagic = 0x56505331;
const float lightMeterMinIntensity = 1.0f;
const float lightMeterMaxIntensity = 100000.0f;
const float lightMeterDefaultIntensity = 1000.0f;
// Degrees the camera turns per pixel of a drag.
const double orbitSpeed = 0.4;
// A press that moves less than this many pixels is a click.
const int dragThreshold = 4;
// How far the engine's camera of a viewport sees.
const float farClip = 100000.0f;
// The status line's place inside the scene's edges.
const QMargins statusLineMargins(8, 6, 8, 6);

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
    int mode;
    const char *title;
};

const DebugModeEntry debugModes[] = {
    {RENDER_DEBUG_NONE, QT_TRANSLATE_NOOP("ViewportWindowScene", "Lit")},
    {RENDER_DEBUG_LIGHT_METER, QT_TRANSLATE_NOOP("ViewportWindowScene", "Light Meter")},
    {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY, QT_TRANSLATE_NOOP("ViewportWindowScene", "Texture Screen Density")},
    {RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS,
     QT_TRANSLATE_NOOP("ViewportWindowScene", "Texture Screen Density (Mip Levels)")},
};

} // namespace

ViewportWindowScene::ViewportWindowScene(const QString &name, QWidget *parent)
    : QWidget(parent)
    , light_meter_max_intensity_(lightMeterDefaultIntensity)
{
    setObjectName(name);
    setWindowTitle(name);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    frameWorld();
}

ViewportWindowScene::~ViewportWindowScene()
{
    emit aboutToBeDestroyed();
}

Korvane::Ptr<Korvane::Player> ViewportWindowScene::getInternalPlayer()
{
    if (!player_) {
        player_ = Korvane::PlayerDummy::create();
        player_->setLifetime(Korvane::Node::LIFETIME_MANUAL);
        player_->setName(qUtf8Printable(objectName()));
    }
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
    return qRound(width() * devicePixelRatioF());
}

int ViewportWindowScene::getSceneHeight() const
{
    return qRound(height() * devicePixelRatioF());
}

void ViewportWindowScene::frameWorld()
{
    if (const auto bounds = WorldWireframe::bounds())
        camera_.frame(bounds->first, bounds->second);
    else
        camera_ = ViewportCamera();
    update();
}

void ViewportWindowScene::setRenderDebugMode(int mode)
{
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
    intensity = std::clamp(intensity, lightMeterMinIntensity, lightMeterMaxIntensity);
    if (intensity == light_meter_max_intensity_)
        return;
    light_meter_max_intensity_ = intensity;
    update();
    emit lightMeterMaxIntensityChanged(intensity);
}

Korvane::Ptr<Korvane::Camera> ViewportWindowScene::engineCamera() const
{
    Korvane::Ptr<Korvane::Camera> camera = Korvane::Camera::create();
    camera->setModelview(camera_.modelview());
    const float aspect = height() > 0 ? float(width()) / float(height()) : 0.0f;
    camera->setPerspective(float(camera_.fov()), aspect, float(ViewportCamera::nearClip()), farClip);
    camera->setViewportMask(0xffffffffu);
    return camera;
}

void ViewportWindowScene::renderFrame()
{
    if (paused_)
        return;
    ++rendered_frames_;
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
    if (!enabled && drag_button_ == Qt::LeftButton) {
        drag_button_ = Qt::NoButton;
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
    stream << stateMagic << camera_ << qint32(render_debug_mode_) << light_meter_max_intensity_;
    return state;
}

bool ViewportWindowScene::restoreState(const QByteArray &state)
{
    QDataStream stream(state);
    quint32 magic = 0;
    ViewportCamera camera = camera_;
    qint32 mode = 0;
    float intensity = 0.0f;
    stream >> magic >> camera >> mode >> intensity;
    if (stream.status() != QDataStream::Ok || (magic != stateMagic && magic != yUpStateMagic))
        return false;
    if (magic == stateMagic)
        camera_ = camera;
    setRenderDebugMode(mode);
    setLightMeterMaxIntensity(intensity);
    update();
    return true;
}

void ViewportWindowScene::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x26, 0x28, 0x2c));
    drawn_ = currentPicture();
    last_drawn_nodes_ = WorldWireframe::draw(painter, camera_, size(), drawn_->selected_ids, options_);
    if (drag_button_ == Qt::LeftButton && dragged_) {
        painter.setPen(QPen(QColor(0xff, 0x90, 0x20), 1.0, Qt::DashLine));
        painter.setBrush(QColor(0xff, 0x90, 0x20, 0x30));
        painter.drawRect(QRect(drag_start_, drag_last_).normalized());
    }
    drawHud(painter);
}

QString ViewportWindowScene::statusLine() const
{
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

void ViewportWindowScene::mousePressEvent(QMouseEvent *event)
{
    if (drag_button_ != Qt::NoButton)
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
    dragged_ = dragged_ || (drag_last_ - drag_start_).manhattanLength() >= dragThreshold;
    if (drag_button_ == Qt::RightButton)
        camera_.orbit(-delta.x() * orbitSpeed, delta.y() * orbitSpeed);
    else if (drag_button_ == Qt::MiddleButton)
        camera_.pan(delta, height());
    update();
}

void ViewportWindowScene::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != drag_button_)
        return;
    drag_button_ = Qt::NoButton;
    if (event->button() == Qt::RightButton && !dragged_) {
        showContextMenu(event->pos());
    } else if (event->button() == Qt::LeftButton) {
        if (!dragged_) {
            Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
            if (Korvane::Ptr<Korvane::Node> node = WorldWireframe::nodeAt(camera_, size(), event->pos()))
                nodes.append(node);
            select(nodes);
        } else if (rectangle_enabled_) {
            select(WorldWireframe::nodesIn(camera_, size(), QRect(drag_start_, event->pos()).normalized()));
        }
    }
    update();
}

void ViewportWindowScene::wheelEvent(QWheelEvent *event)
{
    camera_.zoom(event->angleDelta().y() / 120.0);
    update();
}

void ViewportWindowScene::select(const Korvane::Vector<Korvane::Ptr<Korvane::Node>> &nodes)
{
    std::unique_ptr<KorvaneEditor::Selector> selector;
    if (!nodes.empty())
        selector = KorvaneEditor::SelectorNodes::createObjectsSelector(nodes);
    KorvaneEditor::SelectionAction::applySelection(std::move(selector));
    emit selectionActivated();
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
        connect(action, &QAction::triggered, this, [this, mode = entry.mode] { setRenderDebugMode(mode); });
    }
    menu->addAction(tr("Frame World"), this, &ViewportWindowScene::frameWorld);
    menu->addAction(tr("Skinned Mesh Helpers"), this, &ViewportWindowScene::skinnedMeshVisualizerToggled);
    menu->popup(mapToGlobal(pos));
}
