#include <video_grabber/VideoGrabberController.h>

#include <video_grabber/VideoGrabberState.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/windows/View.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneInterpreter.h>

#include <QString>

VideoGrabberController::VideoGrabberController(VideoGrabberState *state, QObject *parent)
    : QObject(parent)
    , state_(state)
{
}

VideoGrabberController::~VideoGrabberController() = default;

void VideoGrabberController::init()
{
    if (const View *main_window = depr::gui.main_window) {
        state_->setWidth(main_window->width());
        state_->setHeight(main_window->height());
    }
    if (const Korvane::Engine *engine = Korvane::Engine::get())
        state_->setSavePath(QString::fromUtf8(engine->getDataPath()) + QStringLiteral("screenshots"));
}

void VideoGrabberController::shutdown()
{
    // The script is not loaded in every run (tests, a failed start): then there is nothing to
    // release.
    Korvane::Interpreter::runFunction(SCRIPT_SHUTDOWN);
}
