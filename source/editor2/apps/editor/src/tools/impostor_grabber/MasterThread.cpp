/*
 * Runs one impostor bake as a state machine that moves one step per update. Setup collects the
 * requested tasks in ascending type order and turns the simulation off. For each task it then
 * creates a grab task, steps it until it finishes, saves its image on a background job, imports
 * the file and moves on, and the finish step puts the simulation switch back. Grab tasks drive the
 * master through direct connections to their progress and finished signals. The save's job and the
 * GUI thread share `state_.image`, `saved` and `save_out_of_memory`, and the GUI side reads them
 * only once the job has ended.
 */
#include <tools/impostor_grabber/MasterThread.h>

#include <tools/impostor_grabber/GrabFinalThread.h>
#include <tools/impostor_grabber/GrabGBufferThread.h>
#include <tools/impostor_grabber/GrabLightingThread.h>
#include <tools/impostor_grabber/GrabOpacityThread.h>
#include <tools/impostor_grabber/GrabVegetationNormalThread.h>
#include <tools/impostor_grabber/GrabVegetationTranslucenceThread.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImportParams.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/ThreadStart.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneLog.h>

#include <new>

namespace Impostors {

namespace {

// The G-buffer layer of each task type that grabs one; -1 for the other kinds.
constexpr int GBufferLayers[MasterThread::NUM_TASK_TYPES] = {-1, -1, 0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, -1};

} // namespace

MasterThread::MasterThread(const GrabParams &params, QObject *parent)
    : FrameThread(parent)
    , params_(params)
{
}

MasterThread::~MasterThread()
{
    // This must come first: the save's job reads `state_` and `tasks_`, which this destruction
    // frees.
    saver_.waitForFinished();
    // A grab task is held only while a task runs, so this is null between tasks and after
    // `dropGrabThread`.
    delete state_.grab_thread;
}

void MasterThread::addTask(int type, const QString &path)
{
    KORVANE_ASSERT_MSG(state_.step == STEP_SETUP, "state_.step == STEP_SETUP");
    // An empty path leaves any path already added for the type in place.
    if (!path.isEmpty())
        task_paths_[type] = path;
}

GrabThreadBase *MasterThread::createGrabThread(int type, const GrabParams &params)
{
    // An out-of-range type returns null after the assertion, so the caller must check it.
    if (type < 0 || type >= NUM_TASK_TYPES) {
        KORVANE_ASSERT_MSG(false, "false && \"should never get here\"");
        return nullptr;
    }
    // The table is read before the switch, so the switch sees only types 0, 1, 5, 11 and 13. For
    // example, type 9 gives a G-buffer grab of layer 6, and type 13 falls to the opacity grab. The
    // caller owns the returned object.
    if (GBufferLayers[type] >= 0)
        return new GrabGBufferThread(params, GBufferLayers[type]);
    switch (type) {
    case 0:
        return new GrabFinalThread(params);
    case 1:
        return new GrabLightingThread(params);
    case 5:
        return new GrabVegetationNormalThread(params);
    case 11:
        return new GrabVegetationTranslucenceThread(params);
    default:
        return new GrabOpacityThread(params);
    }
}

int MasterThread::imageFormatForTask(int type, const QString &path)
{
    // A ".jpg" path is saved as RGB8 whatever the type, since JPEG stores no alpha. Otherwise the
    // type decides: for example, type 12 with a ".texture" path gives R32F.
    if (core::hasExtension(path, QStringLiteral("jpg")))
        return Korvane::Image::FORMAT_RGB8;
    switch (type) {
    case 4:
    case 5:
    case 6:
        return Korvane::Image::FORMAT_RG8;
    case 8:
    case 9:
    case 10:
    case 11:
        return Korvane::Image::FORMAT_R8;
    case 12:
        return Korvane::Image::FORMAT_R32F;
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 13:
        return Korvane::Image::FORMAT_RGBA8;
    default:
        KORVANE_ASSERT_MSG(false, "false && \"should never get here\"");
        return -1;
    }
}

int MasterThread::importFormatFor(int imageFormat)
{
    // Only the four 8-bit image formats are given import codes. Any other format, R32F among them,
    // is passed on unchanged as the import code.
    switch (imageFormat) {
    case Korvane::Image::FORMAT_R8:
        return as::TextureImportParams::FORMAT_R8;
    case Korvane::Image::FORMAT_RG8:
        return as::TextureImportParams::FORMAT_RG8;
    case Korvane::Image::FORMAT_RGB8:
        return as::TextureImportParams::FORMAT_RGB8;
    case Korvane::Image::FORMAT_RGBA8:
        return as::TextureImportParams::FORMAT_RGBA8;
    default:
        return imageFormat;
    }
}

void MasterThread::update()
{
    // The step is recorded first so that `finished` is emitted once, on the update that moves into
    // STEP_DONE. A bake that ran out of memory returns before that and emits `outOfMemory`
    // instead.
    const int before = state_.step;
    try {
        advance();
    } catch (const std::bad_alloc &) {
        stopOutOfMemory();
        return;
    }
    // Told outside the step: what the tool does next is not the master's to give up.
    if (before != STEP_DONE && state_.step == STEP_DONE)
        emit finished();
}

void MasterThread::advance()
{
    switch (state_.step) {
    case STEP_SETUP:
        setupTasks();
        break;
    case STEP_START_GRAB:
        startGrabThread();
        break;
    case STEP_GRAB:
        KORVANE_ASSERT_MSG(state_.grab_thread, "state_.grab_thread");
        state_.grab_thread->update();
        break;
    case STEP_SAVE:
        // While the job runs, the update only polls and leaves the step as it is.
        if (saver_.isRunning())
            break;
        // Memory that ran out inside the job is rethrown here on the GUI thread, so `update`
        // handles it like a failure in any other step.
        if (state_.save_out_of_memory)
            throw std::bad_alloc();
        if (state_.saved) {
            // The format is read after `writeImage` has converted the image, so the import matches
            // the file on disk.
            state_.import_format = importFormatFor(state_.image->getFormat());
            saved_paths_.append(currentTask().path);
            state_.step = STEP_IMPORT;
        } else {
            // Nothing to import: an earlier texture at the path would pass for this bake's.
            failed_paths_.append(currentTask().path);
            state_.step = STEP_NEXT_TASK;
        }
        // The image is released on both paths once the job has ended.
        state_.image = {};
        break;
    case STEP_IMPORT:
        // The import and the move to the next task happen in the same update.
        importImage();
        state_.step = STEP_NEXT_TASK;
        [[fallthrough]];
    case STEP_NEXT_TASK:
        // The index is raised before it is checked, so after the last task it equals
        // `tasks_.size()` and `currentTask` must not be called.
        if (++state_.current_task < tasks_.size()) {
            state_.step = STEP_START_GRAB;
            break;
        }
        state_.step = STEP_FINISH;
        [[fallthrough]];
    case STEP_FINISH:
        // The finish step puts back the switch value that `setupTasks` read.
        Korvane::Game::setEnabled(state_.logic_enabled);
        state_.step = STEP_DONE;
        stop();
        break;
    default:
        break;
    }
}

void MasterThread::cancel()
{
    // The bake is abandoned before the base cancel, so the grab and the save have stopped by the
    // time the frame thread is cancelled.
    abandon();
    FrameThread::cancel();
}

void MasterThread::stopOutOfMemory()
{
    // The index can equal the task count after the last task. Then an empty name is logged, and
    // the name itself was encoded in setup, so nothing is allocated here.
    const char *path = state_.current_task < tasks_.size() ? currentTask().logged_path.constData() : "";
    Korvane::Log::warning("Impostor creator: out of memory while making \"%s\", the bake stopped\n", path);
    abandon();
    stop();
    emit outOfMemory();
}

void MasterThread::abandon()
{
    // The wait must come before the image is cleared, because the job reads `state_.image`.
    saver_.waitForFinished();
    if (state_.grab_thread) {
        state_.grab_thread->cancel();
        dropGrabThread();
    }
    state_.image = {};
    // `logic_switched` is set only once setup has turned the simulation off, so a cancel before
    // the first update leaves the switch untouched.
    if (state_.logic_switched)
        Korvane::Game::setEnabled(state_.logic_enabled);
    // In STEP_DONE, `advance` matches no case, so later updates do nothing.
    state_.step = STEP_DONE;
}

void MasterThread::setupTasks()
{
    if (task_paths_.empty()) {
        // With no tasks the bake ends at once: `update` sees SETUP move to DONE and emits
        // `finished`, and nothing is imported.
        state_.step = STEP_DONE;
        stop();
        return;
    }
    // Map order puts the tasks in ascending type order. Each log name is encoded here, before any
    // memory can run out.
    for (const auto &[type, path] : task_paths_)
        tasks_.push_back({type, path, path.toUtf8()});
    // The current switch is saved before it is turned off, so finishing or abandoning can restore
    // it.
    state_.logic_enabled = Korvane::Game::isEnabled();
    state_.logic_switched = true;
    Korvane::Game::setEnabled(false);
    state_.step = STEP_START_GRAB;
}

void MasterThread::startGrabThread()
{
    KORVANE_ASSERT_MSG(!state_.grab_thread, "!state_.grab_thread");
    state_.grab_thread = createGrabThread(currentTask().type, params_);
    // With direct connections, these slots run inside the grab's `update`, which `advance` calls
    // on this thread.
    connect(state_.grab_thread, &FrameThread::progress, this, &MasterThread::onGrabThreadProgress, Qt::DirectConnection);
    connect(state_.grab_thread, &FrameThread::finished, this, &MasterThread::onGrabThreadFinished, Qt::DirectConnection);
    state_.step = STEP_GRAB;
}

void MasterThread::onGrabThreadProgress(float value)
{
    KORVANE_ASSERT_MSG(state_.current_task < tasks_.size(), "state_.current_task < tasks_.size()");
    // Each task takes an equal share of the bar. For example, with three tasks and the second at
    // 0.5, this emits (1 + 0.5) / 3 = 0.5.
    emit progress((float(state_.current_task) + value) / float(tasks_.size()));
}

void MasterThread::onGrabThreadFinished()
{
    KORVANE_ASSERT_MSG(state_.grab_thread, "state_.grab_thread");
    // This runs inside the grab's own update, so `dropGrabThread` defers its deletion.
    state_.image = state_.grab_thread->takeImage();
    dropGrabThread();
    // Both flags are reset before the job starts, because only the job writes them until it ends.
    state_.saved = false;
    state_.save_out_of_memory = false;
    saver_ = tbb::runInBackground([this] { saveImage(); });
    state_.step = STEP_SAVE;
}

void MasterThread::dropGrabThread()
{
    // Disconnecting stops a late progress or finished signal of the dropped grab from reaching
    // this master.
    state_.grab_thread->disconnect(this);
    state_.grab_thread->deleteLater();
    state_.grab_thread = nullptr;
}

void MasterThread::saveImage()
{
    const Task &task = currentTask();
    bool saved = false;
    try {
        // This runs on the background job; a `bad_alloc` must not leave it, so it becomes a flag
        // instead.
        saved = writeImage(task);
    } catch (const std::bad_alloc &) {
        // Nothing may leave this job; the update that waits for it gives the bake up.
        state_.save_out_of_memory = true;
    }
    // Each log line uses the name encoded in setup and a literal suffix, so reporting memory that
    // ran out asks for none.
    if (saved)
        Korvane::Log::message("Impostor image saved to \"%s\"\n", task.logged_path.constData());
    else
        Korvane::Log::warning("Failed to save impostor image to \"%s\"%s\n", task.logged_path.constData(),
                              state_.save_out_of_memory ? ": out of memory" : "");
    // `saved` is written last; the GUI thread reads it only after `saver_` has finished.
    state_.saved = saved;
}

bool MasterThread::writeImage(const Task &task)
{
    // A grab that produced no image counts as a failed save, and the task's path goes to
    // `failed_paths_`.
    if (!state_.image || state_.image->isEmpty())
        return false;
    // A conversion that fails would write the file in a format its import does not expect.
    const int format = imageFormatForTask(task.type, task.path);
    // The image is converted only when its format differs. For example, a type-9 image that is not
    // R8 is turned into R8 before it is written.
    if (state_.image->getFormat() != format && !state_.image->convertToFormat(format))
        return false;
    // The file is written at `fs::toSourcePath` of the task path, and the engine's save result
    // becomes the return value.
    return state_.image->save(fs::toSourcePath(task.path).toUtf8().constData());
}

void MasterThread::importImage()
{
    as::AssetManager *manager = depr::g.asset_manager;
    const Task &task = currentTask();
    as::Asset asset = manager->asset(task.path);
    // A path with no asset is imported synchronously with linear mipmaps and the format worked out
    // in the save step. An existing asset is re-imported by GUID with an empty collection instead.
    if (asset.isNull()) {
        as::TextureImportParams params = as::TextureImportParams::createFromFile(task.path);
        params.setMipmapType(as::TextureImportParams::MIPMAP_LINEAR);
        params.setImageFormat(state_.import_format);
        as::Collection collection;
        params.toParams(collection);
        asset = manager->asset(manager->importSync(task.path, collection));
    } else {
        const Korvane::KGUID guid = asset.getGUID();
        manager->reimportSync(guid, as::Collection());
        asset = manager->asset(guid);
    }
    // A task type imported again overwrites its earlier entry.
    imported_[task.type] = asset.findPRuntime().getGUID();
}

const MasterThread::Task &MasterThread::currentTask() const
{
    // The index must be in range; after the last task it is not.
    KORVANE_ASSERT_MSG(state_.current_task < tasks_.size(), "state_.current_task < tasks_.size()");
    return tasks_[state_.current_task];
}

} // namespace Impostors
