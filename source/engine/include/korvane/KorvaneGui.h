#pragma once

#include <korvane/KorvaneEvent.h>
#include <korvane/KorvanePtr.h>

#include <QPointer>
#include <QWidget>

class QBoxLayout;

namespace Korvane {

// One widget of an engine GUI, drawn by a Qt widget that it owns. Its size is its Qt widget's:
// arrange() fits it to its content, no smaller than the width and height it was given.
class Widget : public APIInterface
{
public:
    // Raised when the user clicks the widget.
    Event<> &getEventClicked() { return event_clicked_; }

    // Fits the widget to its content and its least size.
    void arrange();
    int getWidth() const;
    int getHeight() const;
    // The least width and height arrange() gives.
    void setWidth(int width);
    void setHeight(int height);

    void setHidden(bool hidden);

    // The Qt widget that draws it, or null once Qt took it down with its parent.
    QWidget *getQWidget() const { return widget_; }

protected:
    // Takes ownership of `widget`.
    explicit Widget(QWidget *widget);
    ~Widget() override;

    void raiseClicked() { event_clicked_.run(); }

private:
    QPointer<QWidget> widget_;
    EventInvoker<> event_clicked_;
};

// The engine's GUI of one host window: the widgets added to it are laid out over the host, top
// to bottom in the order added. The host is a Qt widget the GUI does not own; once it is gone,
// adding does nothing. GUI thread only.
class Gui : public APIInterface
{
public:
    enum
    {
        // The widget takes the room left over (grows with the host).
        ALIGN_EXPAND = 1 << 5,
    };

    // A GUI over `host`; its widgets become the host's children.
    static Ptr<Gui> create(QWidget *host);

    // Places the widget on the GUI (taking it from where it was); a widget added again moves.
    void addChild(const Ptr<Widget> &widget, int flags = 0);
    void removeChild(const Ptr<Widget> &widget);
    int getNumChildren() const;

    // The host window, or null once it is gone.
    QWidget *getHost() const { return host_; }

private:
    explicit Gui(QWidget *host);
    ~Gui() override;

    QPointer<QWidget> host_;
    QPointer<QBoxLayout> layout_;
    Vector<Ptr<Widget>> children_;
};

// A push button with a text.
class WidgetButton final : public Widget
{
public:
    // A button of `gui` (shown once placed on the GUI or in a container).
    static Ptr<WidgetButton> create(const Ptr<Gui> &gui, const char *text = nullptr);

    // UTF-8.
    QByteArray getText() const;

private:
    WidgetButton(QWidget *parent, const char *text);
};

// A widget of engine code's own making: a Qt widget that the engine drives itself (the
// editor script's panels).
class WidgetCustom final : public Widget
{
public:
    // Takes ownership of `widget`.
    static Ptr<WidgetCustom> create(QWidget *widget);

private:
    explicit WidgetCustom(QWidget *widget)
        : Widget(widget)
    {
    }
};

} // namespace Korvane
