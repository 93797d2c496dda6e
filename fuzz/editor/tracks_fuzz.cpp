#include "EditorProject.h"

#include <video_grabber/VideoGrabberController.h>
#include <video_grabber/VideoGrabberState.h>

#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneVariable.h>
#include <korvane/KorvaneWorld.h>

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>

// Every input is the video grabber's stored settings (the project's user settings file) and,
// after the first NUL byte, the track file it captures along, in the sample project with its
// city world open. The grabber's window loads the settings; saved and loaded again they give the
// same state. Then the user starts a sequence along the track: a track that loads has a finite
// length of at least 0 and a finite unit time above 0, the capture counts at least one frame and
// no more frame files than it can name, and posing the world at the track's start, middle and
// end crashes nothing. The capture is stopped before its first frame is rendered.

namespace {

using S = VideoGrabberState;
using Korvane::Variable;

const Korvane::KGUID FlyTrack = Korvane::KGUID::fromString("5c0000000000000000000000000000000000a060");
// The frame files a capture can name: numbers 0 to 2,147,483,645.
constexpr int MaxFrames = 2147483646;

bool writeFile(const QString &path, const char *data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data, qint64(size)) == qint64(size);
}

// The stored settings as the window shows them.
struct Settings
{
    S::Mode mode;
    QString camera;
    S::AA antialiasing;
    S::Format format;
    QString save_path;
    float fps;
    int warmup, width, height;
    bool alpha;

    explicit Settings(const S &state)
        : mode(state.getMode())
        , camera(state.getCameraName())
        , antialiasing(state.getAntialiasing())
        , format(state.getFormat())
        , save_path(state.getSavePath())
        , fps(state.getFps())
        , warmup(state.getWarmupFrames())
        , width(state.getWidth())
        , height(state.getHeight())
        , alpha(state.isAlphaMask())
    {
    }

    bool operator==(const Settings &other) const
    {
        const bool same_fps = fps == other.fps || (std::isnan(fps) && std::isnan(other.fps));
        return mode == other.mode && camera == other.camera && antialiasing == other.antialiasing
            && format == other.format && save_path == other.save_path && same_fps && warmup == other.warmup
            && width == other.width && height == other.height && alpha == other.alpha;
    }
};

// A state with its controller, the window's pair, the settings loaded.
struct Grabber
{
    Grabber()
    {
        controller.init();
    }
    ~Grabber() { controller.shutdown(); }

    S state{nullptr};
    VideoGrabberController controller{&state, nullptr};
};

Variable callScript(const char *name, const Variable &argument)
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    return engine->runFunction(Variable(engine->getFunctionHandle(name, 1)), argument);
}

Variable callScript(const char *name)
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    return engine->runFunction(Variable(engine->getFunctionHandle(name, 0)));
}

void checkSequence(Grabber &grabber, const QString &save_path)
{
    grabber.state.setSavePath(save_path);
    grabber.state.setTrackGUID(FlyTrack);
    grabber.state.setMode(S::Sequence);
    grabber.state.setState(S::StartRequested);
    grabber.controller.process();
    if (grabber.state.getState() == S::Grabbing && grabber.state.getMode() == S::Sequence) {
        const float length = callScript("VideoGrabber::track_get_max_time").getFloat();
        const float unit_time = callScript("VideoGrabber::track_get_unit_time").getFloat();
        const int frames = grabber.state.getNumFrames();
        if (!std::isfinite(length) || length < 0.0f || !std::isfinite(unit_time) || !(unit_time > 0.0f) || frames < 1
            || frames > MaxFrames)
            __builtin_trap();
        for (const float time : {0.0f, length / 2.0f, length})
            callScript("VideoGrabber::track_set", Variable(time));
    }
    grabber.state.setState(S::Idle);
    grabber.controller.process();
}

// The sample with the editor script and the city world loaded. The script's state is made while
// the project is, so it outlives the engine's shutdown at exit.
struct GrabberProject
{
    GrabberProject()
        : opened(project.isValid() && QDir().mkpath(settings_folder) && Korvane::Editor::load("editor2/editor.ypk")
                 && Korvane::World::loadWorld("levels/city.world"))
    {
    }

    EditorProject project{EditorProject::sample("Showcase")};
    const QString settings_folder = project.dataPath() + QStringLiteral(".editor2/settings");
    ConfigFile editor_config{project.projectPath() + QStringLiteral("../editor.json")};
    const bool opened;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static GrabberProject grabber_project;
    const EditorProject &project = grabber_project.project;
    const char *text = reinterpret_cast<const char *>(data);
    const size_t settings_size = strnlen(text, size);
    const size_t track_start = std::min(settings_size + 1, size);
    if (!grabber_project.opened
        || !writeFile(grabber_project.settings_folder + QStringLiteral("/user.json"), text, settings_size)
        || !writeFile(project.dataPath() + QStringLiteral("tracks/fly.track"), text + track_start, size - track_start))
        return 0;
    settings::initialize(grabber_project.editor_config, grabber_project.settings_folder.toUtf8().constData());
    {
        // The window's pair loads the settings and saves them when the editor ends.
        const Settings loaded = [] {
            const Grabber grabber;
            return Settings(grabber.state);
        }();
        Grabber grabber;
        if (!(Settings(grabber.state) == loaded))
            __builtin_trap();
        checkSequence(grabber, project.dataPath() + QStringLiteral("screenshots"));
    }
    settings::shutdown();
    return 0;
}
