#pragma once

#include <QObject>

class EditorLogic;

namespace vr {

// Renders the editor's world into a VR headset. This system has no VR runtime, so none is ever
// initialised and the editor makes no VR presenter; the class keeps the render switch the
// editor pauses with its viewports.
class VRPresenter : public QObject
{
    Q_OBJECT

public:
    explicit VRPresenter(EditorLogic *editor);

    static bool isVRInitialized() { return false; }

    void pauseRender();
    void startRender();
    bool isRenderPaused() const { return paused_; }

private:
    bool paused_ = false;
};

} // namespace vr
