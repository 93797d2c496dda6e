#pragma once

#include <korvane/KorvaneCustomSystemProxy.h>

#include <QObject>

#include <memory>

class EngineViewportWindow;

// The system layer through which the engine runs inside the editor's Qt application: the engine
// draws into the editor's viewports, hears from the editor when its windows gain or lose the
// input focus, and shows its own main window in a window of the editor when asked to.
class SystemProxyQt : public QObject, public Korvane::CustomSystemProxy
{
    Q_OBJECT

public:
    explicit SystemProxyQt(QObject *parent = nullptr);
    ~SystemProxyQt() override;

    // Set by whoever starts the engine: the proxy stays even when the engine renders nothing,
    // so the editor's windows still host it.
    bool force = false;
    // While false, focus changes are not handed to the engine: creating a viewport window moves
    // the focus about although the user did nothing, and the engine must not pause or resume
    // for that. Whoever creates one clears the flag around it.
    bool track_focus = true;

    // The engine started on this proxy; before that the engine cannot be asked anything.
    void engineInitialized();
    bool isEngineInitialized() const { return engine_initialized_; }

    void focusGained() override;
    void focusLost() override;

    // Shows the engine's main window (its view of the open world through the editor camera,
    // rendered while shown whenever the view or the world changed) in the editor's engine
    // viewport window, or hides it, and announces which.
    void toggleEngineViewportWindow();
    bool isEngineViewportWindowShown() const { return engine_viewport_window_shown_; }
    // Null until first shown.
    EngineViewportWindow *engineViewportWindow() const { return engine_viewport_window_.get(); }

    // Puts the engine's picture into the engine viewport window; an empty handle brings back
    // the window's note.
    void presentMainWindow(Korvane::Ptr<Korvane::Image> picture) override;

    // How often the focus was handed over, for the frame loop's tests.
    int focusGainedCount() const { return focus_gained_count_; }
    int focusLostCount() const { return focus_lost_count_; }

signals:
    void engineViewportWindowToggled(bool shown);

private:
    void setEngineViewportWindowShown(bool shown);

    bool engine_initialized_ = false;
    bool engine_viewport_window_shown_ = false;
    std::unique_ptr<EngineViewportWindow> engine_viewport_window_;
    int focus_gained_count_ = 0;
    int focus_lost_count_ = 0;
};
