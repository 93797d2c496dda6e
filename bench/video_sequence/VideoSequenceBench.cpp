// The video grabber's sequence capture: 300 frames at 1280 x 720 of levels/city from cam1 along
// a generated track (its length gives 300 frames at 30 fps), TGA files written outside the data
// folder. Side by side in one run:
//   a  the controller's capture: engine frame, track, render, read-back, conversion, save;
//   b  the same 300 views rendered by a viewport of the same kind, with the same engine frames
//      and track poses, without read-back or saving;
//   s  the grabber's saving alone: the engine's TGA writer on the 300 captured pictures;
//   c  QImage writing the same 300 pictures as BMP files.
// Counters: a_over_b (goal at most 1.3) and s_over_c (goal at most 1.5). Times are wall-clock.

#include <support/ProjectFiles.h>

#include <video_grabber/VideoGrabberController.h>
#include <video_grabber/VideoGrabberState.h>

#include <apps_utils/EditorSystemsInitializer.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneViewport.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/EngineScope.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr float Fps = 30.0f;
constexpr int Frames = 300;

// Wall-clock time: the renderer draws on threads of its own, which a thread's processor time
// would leave out.
double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The sample with the generated track, the engine rendering on it, the editor script and the
// city loaded, and the editor logic the grabber steps on.
class Project
{
public:
    Project()
    {
        qputenv("KORVANE_EDITOR_CONFIG_DIR", folder_.filePath(QStringLiteral("config")).toUtf8());
        const QString project = folder_.filePath(QStringLiteral("Showcase"));
        if (!bench::copyFolder(QStringLiteral(KORVANE_SOURCE_DIR "/examples/Showcase"), project))
            return;
        // Frames at 0, step, ... up to the length: 299.5 steps give 300 frames, clear of the
        // rounding of the length (299 steps in single precision fall short of the 300th).
        QFile track(project + QStringLiteral("/data/tracks/bench.track"));
        if (!track.open(QIODevice::WriteOnly))
            return;
        track.write(QStringLiteral("<track version=\"2.19.0.3\" length=\"%1\" unit_time=\"1\">\n"
                                   "\t<key time=\"0\" node=\"110\" position=\"0 14 6\" rotation=\"0 0.707107 0.707107 0\"/>\n"
                                   "\t<key time=\"%1\" node=\"110\" position=\"6 10 4\" "
                                   "rotation=\"0.183013 0.683013 0.683013 0.183013\"/>\n"
                                   "</track>\n")
                        .arg(double(299.5f / Fps), 0, 'g', 9)
                        .toUtf8());
        track.close();
        engine_ = std::make_unique<Korvane::testing::EngineScope>(
            project, QStringList{QStringLiteral("-video_app"), QStringLiteral("software")});
        if (!engine_->engine())
            return;
        settings_ = std::make_unique<EditorSettings>();
        apps_utils::initializeSettings(*settings_, (project + QStringLiteral("/data/")).toUtf8().constData());
        engine_->engine()->addEditorLogic(&logic_);
        depr::g.editor = &logic_;
        valid_ = Korvane::Editor::load("editor2/editor.ypk") && Korvane::World::loadWorld("levels/city.world");
        track_ = Korvane::FileSystem::getGUID("tracks/bench.track");
    }

    bool isValid() const { return valid_ && track_.isValid(); }
    Korvane::Engine *engine() const { return engine_->engine(); }
    const Korvane::KGUID &track() const { return track_; }
    QString output(const char *name) const { return folder_.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
    std::unique_ptr<EditorSettings> settings_;
    EditorLogic logic_;
    Korvane::KGUID track_;
    bool valid_ = false;
};

Project *project()
{
    static Project *instance = new Project;
    return instance;
}

// a: the whole capture through the controller, as the editor runs it.
double captureSeconds(const QString &folder, int &files)
{
    VideoGrabberState state(nullptr);
    VideoGrabberController controller(&state, nullptr);
    controller.init();
    state.setMode(VideoGrabberState::Sequence);
    state.setTrackGUID(project()->track());
    state.setCameraName(QStringLiteral("cam1"));
    state.setFps(Fps);
    state.setWidth(Width);
    state.setHeight(Height);
    state.setAntialiasing(VideoGrabberState::None);
    state.setFormat(VideoGrabberState::Tga);
    state.setWarmupFrames(0);
    state.setSavePath(folder);
    state.setState(VideoGrabberState::StartRequested);
    const double start = wallSeconds();
    for (int i = 0; i < 2 * Frames && state.getState() != VideoGrabberState::Idle; ++i)
        project()->engine()->iterate();
    const double seconds = wallSeconds() - start;
    files = int(QDir(folder).entryList({QStringLiteral("frame_*.tga")}, QDir::Files).size());
    return seconds;
}

// b: the same views, engine frames and poses without read-back or saving.
double renderSeconds()
{
    Korvane::Engine *engine = project()->engine();
    const Korvane::Variable track_set(engine->getFunctionHandle("VideoGrabber::track_set", 1));
    engine->runFunction(Korvane::Variable("VideoGrabber::load_track"),
                        Korvane::Variable(Korvane::FileSystem::guidToPath(project()->track()).get()));
    const float length = engine->runFunction(Korvane::Variable("VideoGrabber::track_get_max_time")).getFloat();
    const Korvane::Ptr<Korvane::Player> player(Korvane::World::getNodeByName("cam1"));
    const Korvane::Ptr<Korvane::Viewport> viewport = Korvane::Viewport::create();
    viewport->setSkipFlags(Korvane::Viewport::SKIP_BACKGROUND);
    const Korvane::Ptr<Korvane::Texture> texture = Korvane::Texture::create();
    const float step = 1.0f / Fps;
    const double start = wallSeconds();
    engine->iterate();
    for (int i = 0; i < Frames; ++i) {
        engine->iterate();
        engine->runFunction(track_set, Korvane::Variable(std::min(float(i) * step, length)));
        viewport->renderTexture2D(player->getCamera(), texture, Width, Height, 0);
    }
    const double seconds = wallSeconds() - start;
    engine->runFunction(Korvane::Variable("VideoGrabber::reset_track"));
    return seconds;
}

void BM_VideoSequence(benchmark::State &state)
{
    if (!project()->isValid()) {
        state.SkipWithError("the sample project did not start");
        return;
    }
    for (auto _ : state) {
        QDir(project()->output("frames")).removeRecursively();
        QDir(project()->output("again")).removeRecursively();
        QDir(project()->output("bmp")).removeRecursively();
        int files = 0;
        const double a = captureSeconds(project()->output("frames"), files);
        if (files != Frames) {
            state.SkipWithError("the capture did not write 300 frames");
            return;
        }
        const double b = renderSeconds();

        // The captured pictures, read back untimed for s and c.
        std::vector<Korvane::Ptr<Korvane::Image>> images;
        std::vector<QImage> qimages;
        for (int i = 0; i < Frames; ++i) {
            const QString path = project()->output("frames") + QStringLiteral("/frame_%1.tga").arg(i);
            images.push_back(Korvane::Image::create(path.toUtf8().constData()));
            const Korvane::Ptr<Korvane::Image> &image = images.back();
            const int pixel = Korvane::Image::getFormatPixelSize(image->getFormat());
            QImage copy(image->getWidth(), image->getHeight(),
                        pixel == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
            const size_t row = size_t(copy.width()) * size_t(pixel);
            for (int y = 0; y < copy.height(); ++y)
                std::copy_n(image->getPixels() + size_t(y) * row, row, copy.scanLine(y));
            qimages.push_back(copy);
        }
        QDir().mkpath(project()->output("again"));
        QDir().mkpath(project()->output("bmp"));
        double start = wallSeconds();
        for (int i = 0; i < Frames; ++i)
            images[size_t(i)]->save(
                (project()->output("again") + QStringLiteral("/frame_%1.tga").arg(i)).toUtf8().constData());
        const double s = wallSeconds() - start;
        start = wallSeconds();
        for (int i = 0; i < Frames; ++i)
            qimages[size_t(i)].save(project()->output("bmp") + QStringLiteral("/frame_%1.bmp").arg(i), "BMP");
        const double c = wallSeconds() - start;

        state.SetIterationTime(a);
        state.counters["a_ms"] = a * 1e3;
        state.counters["b_ms"] = b * 1e3;
        state.counters["s_ms"] = s * 1e3;
        state.counters["c_ms"] = c * 1e3;
        state.counters["a_over_b"] = a / b;
        state.counters["s_over_c"] = s / c;
    }
}

BENCHMARK(BM_VideoSequence)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
