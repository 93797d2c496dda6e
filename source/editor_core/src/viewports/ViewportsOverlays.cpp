/*
 * Places widgets over viewport scenes and keeps them placed: each registered scene has a list of
 * overlays stacked along its right edge, top-right ones going downwards from below the status line
 * and bottom-right ones going upwards from the bottom margin. Event filters on scenes and overlays
 * call arrange again on resize, show, hide and layout requests; the arranging_ flag makes the
 * filter pass through the events that arrange's own geometry changes cause. A scene leaves the
 * list through its aboutToBeDestroyed signal, and an overlay through QObject::destroyed.
 */
#include <editor_core/viewports/ViewportsOverlays.h>

#include <editor_core/viewports/ViewportWindowScene.h>

#include <korvane/Assert.h>

#include <QEvent>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>

namespace {

const int overlayMargin = 10;
const int overlaySpacing = 6;

} // namespace

ViewportsOverlays::ViewportsOverlays(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ViewportWindowScene *>();
}

ViewportsOverlays::~ViewportsOverlays()
{
    // Only scenes still alive have their filters removed.
    for (const Viewport &viewport : viewports_) {
        if (viewport.scene)
            viewport.scene->removeEventFilter(this);
    }
}

void ViewportsOverlays::addViewport(ViewportWindowScene *scene)
{
    SOFT_ASSERT(scene);
    // A scene already registered is not added twice.
    if (find(scene))
        return;
    viewports_.append(Viewport{scene, {}});
    scene->installEventFilter(this);
    // Forgotten before its overlays go with it, so that none is placed on a dying viewport.
    connect(scene, &ViewportWindowScene::aboutToBeDestroyed, this, [this, scene] { removeViewport(scene); });
    emit viewportAdded(scene);
}

void ViewportsOverlays::removeViewport(ViewportWindowScene *scene)
{
    for (int i = 0; i < viewports_.size(); ++i) {
        if (viewports_[i].scene == scene) {
            // Filters and connections on the scene and its overlays go, but the overlay widgets
            // stay children of the scene.
            scene->removeEventFilter(this);
            disconnect(scene, nullptr, this, nullptr);
            for (const Overlay &overlay : viewports_[i].overlays) {
                if (overlay.widget) {
                    overlay.widget->removeEventFilter(this);
                    disconnect(overlay.widget, nullptr, this, nullptr);
                }
            }
            viewports_.removeAt(i);
            return;
        }
    }
}

Korvane::Vector<ViewportWindowScene *> ViewportsOverlays::getViewports() const
{
    Korvane::Vector<ViewportWindowScene *> scenes;
    for (const Viewport &viewport : viewports_) {
        if (viewport.scene)
            scenes.append(viewport.scene.data());
    }
    return scenes;
}

void ViewportsOverlays::overlayOnViewport(ViewportWindowScene *scene, QWidget *widget, Placement placement)
{
    Viewport *viewport = find(scene);
    SOFT_ASSERT(viewport);
    SOFT_ASSERT(widget);
    if (widget->parentWidget() != scene)
        widget->setParent(scene);
    // Stored twice: a guarded pointer that empties on destruction, and a raw object used only for
    // matching in the destroyed handler.
    viewport->overlays.append(Overlay{widget, widget, placement});
    // Overlays follow their own showing, hiding, resizing and going.
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this, scene](QObject *gone) {
        // The pointer of a widget being destroyed is not cleared yet: the raw one tells it.
        if (Viewport *v = find(scene)) {
            v->overlays.erase(std::remove_if(v->overlays.begin(), v->overlays.end(),
                                             [gone](const Overlay &o) { return o.object == gone; }),
                              v->overlays.end());
            arrange(*v);
        }
    });
    arrange(*viewport);
}

void ViewportsOverlays::overlayOnViewports(const WidgetFactory &factory, Placement placement)
{
    for (ViewportWindowScene *scene : getViewports()) {
        // The factory may return null to skip a scene.
        if (QWidget *widget = factory(scene))
            overlayOnViewport(scene, widget, placement);
    }
}

QWidget *ViewportsOverlays::findWidget(ViewportWindowScene *scene, const QMetaObject &type) const
{
    if (const Viewport *viewport = find(scene)) {
        for (const Overlay &overlay : viewport->overlays) {
            // The first overlay whose class inherits the given type.
            if (overlay.widget && overlay.widget->metaObject()->inherits(&type))
                return overlay.widget;
        }
    }
    return nullptr;
}

bool ViewportsOverlays::eventFilter(QObject *watched, QEvent *event)
{
    // Placing an overlay resizes it: that is no news.
    if (arranging_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::LayoutRequest:
        // An event on a scene rearranges that scene; an event on an overlay rearranges its parent
        // scene.
        if (Viewport *viewport = find(watched)) {
            arrange(*viewport);
        } else if (watched->isWidgetType()) {
            // An overlay: its viewport is its parent.
            if (Viewport *owner = find(static_cast<QWidget *>(watched)->parentWidget()))
                arrange(*owner);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

ViewportsOverlays::Viewport *ViewportsOverlays::find(const QObject *scene)
{
    return const_cast<Viewport *>(static_cast<const ViewportsOverlays *>(this)->find(scene));
}

const ViewportsOverlays::Viewport *ViewportsOverlays::find(const QObject *scene) const
{
    // A linear search by pointer; null finds nothing.
    if (!scene)
        return nullptr;
    for (const Viewport &viewport : viewports_) {
        if (viewport.scene == scene)
            return &viewport;
    }
    return nullptr;
}

void ViewportsOverlays::arrange(Viewport &viewport)
{
    if (!viewport.scene)
        return;
    // Resets the flag on every return, so the filter is never left blocked.
    const QScopedValueRollback<bool> arranging(arranging_, true);
    // Destroyed overlays are dropped before placing.
    viewport.overlays.erase(std::remove_if(viewport.overlays.begin(), viewport.overlays.end(),
                                           [](const Overlay &o) { return o.widget.isNull(); }),
                            viewport.overlays.end());
    const QSize area = viewport.scene->size();
    // Below the scene's status line, wherever its text ends: the overlays stay put while the
    // node count and the mode's name change its width.
    int top = std::max(overlayMargin, viewport.scene->statusLineRect().bottom() + 1 + overlaySpacing);
    int bottom = area.height() - overlayMargin;
    for (const Overlay &overlay : viewport.overlays) {
        QWidget *widget = overlay.widget;
        if (widget->isHidden())
            continue;
        const QSize size =
            widget->sizeHint().expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize()).boundedTo(area);
        // A viewport narrower than the widget shows its left part.
        const int x = std::max(0, area.width() - overlayMargin - size.width());
        if (overlay.placement == TopRight) {
            widget->setGeometry(x, top, size.width(), size.height());
            // In a 400×300 scene a 120×40 overlay goes to x 270, y 27, and the next one starts at
            // y 73.
            top += size.height() + overlaySpacing;
        } else {
            // Bottom-right overlays rise from y 290: a 30-pixel-high one sits at y 260, and the
            // next ends at y 254.
            bottom -= size.height();
            widget->setGeometry(x, bottom, size.width(), size.height());
            bottom -= overlaySpacing;
        }
        // Kept above the scene's other children.
        widget->raise();
    }
}
