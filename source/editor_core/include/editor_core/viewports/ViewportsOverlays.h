#pragma once

#include <korvane/KorvaneVector.h>

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class ViewportWindowScene;

// Places widgets over the scene viewports: legends and sliders of a render debug mode in the
// top right corner under the viewport's status line, pop-ups of background work in the bottom
// right corner, each corner's widgets stacked in the order they came. Placed widgets become
// children of their viewport and follow its size; they die with it. GUI thread only.
class ViewportsOverlays : public QObject
{
    Q_OBJECT

public:
    enum Placement
    {
        // Render debug overlays, from under the status line at the right downwards.
        TopRight = 0,
        // Pop-ups of background work, from the bottom right corner upwards.
        BottomRight = 1,
    };
    Q_ENUM(Placement)

    // Makes an overlay for a viewport, given the viewport's widget as its parent.
    using WidgetFactory = std::function<QWidget *(QWidget *viewport)>;

    explicit ViewportsOverlays(QObject *parent = nullptr);
    ~ViewportsOverlays() override;

    // Emits viewportAdded; a viewport added twice is only kept once. A viewport that is
    // destroyed is removed by itself.
    void addViewport(ViewportWindowScene *scene);
    void removeViewport(ViewportWindowScene *scene);
    // In order of adding.
    Korvane::Vector<ViewportWindowScene *> getViewports() const;

    // Puts the widget on the viewport (as its child) and keeps it in place until it goes.
    void overlayOnViewport(ViewportWindowScene *scene, QWidget *widget, Placement placement);
    // Calls the factory for every viewport and places what it makes; a null result is skipped.
    void overlayOnViewports(const WidgetFactory &factory, Placement placement);

    // The first placed widget of that class on the viewport, or null.
    template <typename T>
    T *findWidget(ViewportWindowScene *scene) const
    {
        return static_cast<T *>(findWidget(scene, T::staticMetaObject));
    }
    template <typename T>
    bool hasWidget(ViewportWindowScene *scene) const
    {
        return findWidget<T>(scene) != nullptr;
    }
    QWidget *findWidget(ViewportWindowScene *scene, const QMetaObject &type) const;

signals:
    void viewportAdded(ViewportWindowScene *scene);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Overlay
    {
        QPointer<QWidget> widget;
        const QObject *object;
        Placement placement;
    };
    struct Viewport
    {
        QPointer<ViewportWindowScene> scene;
        QList<Overlay> overlays;
    };

    Viewport *find(const QObject *scene);
    const Viewport *find(const QObject *scene) const;
    // Stacks every shown overlay of the viewport in its corner.
    void arrange(Viewport &viewport);

    QList<Viewport> viewports_;
    bool arranging_ = false;
};
