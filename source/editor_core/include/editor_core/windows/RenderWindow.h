#pragma once

#include <korvane/KorvaneEvent.h>

#include <QWidget>

namespace KorvaneEditor {

// A widget the engine renders into. Engine-side code follows its focus through an engine
// event, so that it need not be a Qt object to notice it.
class RenderWindow : public QWidget
{
    Q_OBJECT

public:
    enum RENDERING_POLICY
    {
        RENDERING_POLICY_WINDOW_VISIBLE = 0,  // render while the window is visible
        RENDERING_POLICY_ALWAYS = 1,
        RENDERING_POLICY_ONDEMAND = 2,
    };

    explicit RenderWindow(QWidget *parent = nullptr);
    ~RenderWindow() override;

    void setRenderingPolicy(RENDERING_POLICY policy) { rendering_policy_ = policy; }
    RENDERING_POLICY getRenderingPolicy() const { return rendering_policy_; }

    // Raised when the window gets the keyboard focus.
    Korvane::Event<> &getEventFocusIn() { return event_focus_in_; }

    // Once per editor frame.
    virtual void onUpdate();

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    RENDERING_POLICY rendering_policy_ = RENDERING_POLICY_WINDOW_VISIBLE;
    Korvane::EventInvoker<> event_focus_in_;
};

} // namespace KorvaneEditor
