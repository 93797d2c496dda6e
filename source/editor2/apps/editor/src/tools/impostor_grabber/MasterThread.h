#pragma once

#include <tools/impostor_grabber/GrabParams.h>

#include <editor_core/frames/FrameThread.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneImage.h>

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace Impostors {

class GrabThreadBase;

// The texture half of one impostor bake: for each requested map in turn, steps the grab task of
// its kind, saves the atlas off the GUI thread and imports (or re-imports) the file as a texture
// asset. The simulation is off while it works. When memory has no room for a grab's buffers or
// a save, the bake stops as a cancel does (logged) and emits `outOfMemory`, not `finished`.
// Nothing that runs out of memory leaves the save's thread, and its lines are logged without
// memory.
class MasterThread : public FrameThread
{
    Q_OBJECT

public:
    enum Step
    {
        STEP_SETUP = 0,
        STEP_FINISH = 1,
        STEP_START_GRAB = 2,
        STEP_GRAB = 3,
        STEP_SAVE = 4,
        STEP_IMPORT = 5,
        STEP_NEXT_TASK = 6,
        STEP_DONE = 7,
    };

    struct Task
    {
        int type = 0;
        // The absolute output file path.
        QString path;
        // The path as the log lines name it, made before the bake: a report of memory that ran
        // out must not ask for any.
        QByteArray logged_path;
    };

    // The task types, one per map: 0 to 13.
    static constexpr int NUM_TASK_TYPES = 14;

    MasterThread(const GrabParams &params, QObject *parent);
    // Waits for a running save and a running atlas copy: both write into what goes with it.
    ~MasterThread() override;

    // Only before the first update. An empty path adds nothing; a type added again takes the
    // new path.
    void addTask(int type, const QString &path);

    void update() override;
    // Waits for a running save, cancels the running grab, puts the simulation switch back.
    void cancel() override;

    int step() const { return state_.step; }
    // Task type to the GUID of the imported texture's primary runtime.
    const std::map<int, Korvane::KGUID> &imported() const { return imported_; }
    // The outputs whose image could not be written; nothing was imported for them.
    const QStringList &failedPaths() const { return failed_paths_; }
    // The outputs written so far (an import that ran out of memory leaves its file unimported).
    const QStringList &savedPaths() const { return saved_paths_; }
    // The running or last save.
    QFuture<void> saver() const { return saver_; }
    // The running grab task, null between tasks.
    GrabThreadBase *grabThread() const { return state_.grab_thread; }

    // The grab task of a task type, built from the record; null for an unknown type.
    static GrabThreadBase *createGrabThread(int type, const GrabParams &params);
    // The image format a task's file is saved in.
    static int imageFormatForTask(int type, const QString &path);
    // The import code of a saved image's format.
    static int importFormatFor(int imageFormat);

signals:
    void outOfMemory();

private:
    // One step of the update; throws std::bad_alloc when memory runs out in it.
    void advance();
    // Gives the bake up as cancel() does, with a log line, and emits outOfMemory().
    void stopOutOfMemory();
    // Waits for a running save, cancels the running grab, puts the simulation switch back.
    void abandon();
    void setupTasks();
    void startGrabThread();
    void onGrabThreadProgress(float value);
    void onGrabThreadFinished();
    // The save's job: writes the grabbed image to the current task's file.
    void saveImage();
    // Converts and writes the image; false when it could not be written.
    bool writeImage(const Task &task);
    void importImage();
    const Task &currentTask() const;
    // Detaches the grab task; it goes once the event loop runs (it may be inside its update).
    void dropGrabThread();

    struct State
    {
        bool logic_enabled = false;
        bool logic_switched = false;
        int step = STEP_SETUP;
        size_t current_task = 0;
        // Owned; deleted later once detached, as it may be inside its own update.
        GrabThreadBase *grab_thread = nullptr;
        Korvane::Ptr<Korvane::Image> image;
        int import_format = 0;
        // Written by the save off the GUI thread, read once it has ended.
        bool saved = false;
        bool save_out_of_memory = false;
    };

    GrabParams params_;
    std::map<int, QString> task_paths_;
    std::map<int, Korvane::KGUID> imported_;
    std::vector<Task> tasks_;
    QStringList failed_paths_;
    QStringList saved_paths_;
    State state_;
    QFuture<void> saver_;
};

} // namespace Impostors
