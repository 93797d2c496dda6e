// The impostor creator's default bake of the sample's tree, as the editor runs it: the tree of
// levels/city in a copy of examples/Showcase, the creator window's defaults (resolution 4096,
// supersampling 4, 8 x 4 views, aspect 1, padding 16; albedo with SSAO, vegetation normal,
// shading and vegetation translucence as .tiff, depth and opacity as .texture), the camera fit,
// the grabs, saves and imports, the material and the node, stepped by the frame-thread manager
// with the event loop and one engine frame between the steps, as the editor's frame tick does.
// The argument is the number of threads the renderer's workers may use (the atlas copies and
// saves run on one thread of their own each).
//
// Counters: the wall time of the bake (the benchmark's time), the longest frame tick (how long
// the progress dialog and Cancel may have to wait), the processor time of the GUI thread and of
// the whole process, the number of ticks, and the resident memory before the bake and once the
// editor has sat idle for a few seconds after it, as the editor's heap gives back what the bake
// freed once the work has ended.

#include <support/EditorProcess.h>
#include <support/ProjectFiles.h>

#include <app/HeapReturn.h>

#include <tools/impostor_grabber/GrabberTool.h>

#include <editor_core/frames/FrameThreadManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/testing/ProjectSession.h>
#include <editor_core/undo/Undo.h>

#include <korvane/KorvaneNode.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/RenderThreads.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// How long the editor sits idle after a bake: longer than the heap's return waits for.
const int idleAfterBakeMs = (KorvaneEditor::HeapReturnPolicy::QuietFigures + 2) * KorvaneEditor::HeapReturn::IntervalMs;

double residentMiB()
{
    return double(bench::statusKiB(getpid(), "VmRSS")) / 1024.0;
}

void idle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

double cpuSeconds(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

// The sample with its city open and the editor services a bake reaches. Made once; it lives
// until the program ends, as the engine may only start once.
class Sample
{
public:
    static Sample &instance()
    {
        static Sample *sample = new Sample;
        return *sample;
    }

    bool isValid() const { return valid_; }
    QString dataPath() const { return folder_.filePath(QStringLiteral("Showcase/data/")); }
    core::testing::ProjectSession &session() { return *session_; }
    FrameThreadManager &frames() { return frames_; }

private:
    Sample()
    {
        const QString project = folder_.filePath(QStringLiteral("Showcase"));
        if (!bench::copyFolder(QStringLiteral(KORVANE_SOURCE_DIR "/examples/Showcase"), project))
            return;
        core::testing::ProjectSession::Options options;
        options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        session_ = std::make_unique<core::testing::ProjectSession>(
            project + QLatin1Char('/'), folder_.filePath(QStringLiteral("editor.json")), options);
        if (!session_->assetManager())
            return;
        depr::g.asset_manager = session_->assetManager();
        depr::g.frame_thread_manager = &frames_;
        valid_ = Korvane::World::loadWorld("levels/city.world") && Korvane::World::getNodeByName("tree");
    }

    QTemporaryDir folder_;
    std::unique_ptr<core::testing::ProjectSession> session_;
    FrameThreadManager frames_;
    KorvaneEditor::Selection selection_;
    KorvaneEditor::Undo undo_;
    bool valid_ = false;
};

void BM_DefaultBake(benchmark::State &state)
{
    Sample &sample = Sample::instance();
    if (!sample.isValid()) {
        state.SkipWithError("the sample did not open");
        return;
    }
    const int threads = int(state.range(0));
    Korvane::testing::setRenderThreads(threads);
    KorvaneEditor::HeapReturn heap_return(nullptr);

    for (auto _ : state) {
        // A folder of its own for each bake, so each imports its maps anew.
        const QString folder = sample.dataPath() + QStringLiteral("impostors_%1").arg(threads);
        QDir().mkpath(folder);
        Impostors::GrabberTool tool(nullptr);
        tool.setNode(Korvane::World::getNodeByName("tree"));
        Impostors::GrabberTool::Params &params = tool.params();
        params.directory = folder;
        params.resolution = 4096;
        params.supersampling = 4;
        params.numPhi = 8;
        params.numTheta = 4;
        params.aspect = 1.0f;
        params.padding = 16;
        params.outputs[3] = QStringLiteral("tree_alb.tiff");
        params.outputs[5] = QStringLiteral("tree_n.tiff");
        params.outputs[7] = QStringLiteral("tree_sh.tiff");
        params.outputs[11] = QStringLiteral("tree_t.tiff");
        params.outputs[12] = QStringLiteral("tree_depth.texture");
        params.outputs[13] = QStringLiteral("tree_opacity.texture");

        state.counters["resident_before_MiB"] = residentMiB();
        const double gui_cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double process_cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const Clock::time_point start = Clock::now();
        Clock::duration longest{};
        int ticks = 0;
        if (!tool.start()) {
            state.SkipWithError("the bake did not start");
            return;
        }
        while (tool.step() != Impostors::GrabberTool::STEP_FINISHED && tool.step() != Impostors::GrabberTool::STEP_FAILED) {
            const Clock::time_point tick = Clock::now();
            QCoreApplication::processEvents();
            sample.frames().update();
            sample.session().iterate();
            longest = std::max(longest, Clock::now() - tick);
            ++ticks;
        }
        if (tool.step() == Impostors::GrabberTool::STEP_FAILED) {
            state.SkipWithError("memory ran out");
            return;
        }
        state.SetIterationTime(seconds(Clock::now() - start));
        state.counters["longest_tick_ms"] = seconds(longest) * 1e3;
        state.counters["gui_cpu_s"] = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gui_cpu;
        state.counters["process_cpu_s"] = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process_cpu;
        state.counters["ticks"] = ticks;
        if (!tool.outcome().failedSaves.isEmpty() || tool.outcome().materialFailed)
            state.SkipWithError("a map or the material could not be made");
        // The impostor node goes again: the next bake draws the tree alone.
        KorvaneEditor::Undo::undo();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idle(idleAfterBakeMs);
        state.counters["resident_after_MiB"] = residentMiB();
    }
    Korvane::testing::setRenderThreads(0);
}

BENCHMARK(BM_DefaultBake)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
