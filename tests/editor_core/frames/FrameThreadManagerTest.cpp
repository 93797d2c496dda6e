/*
 * Tests FrameThreadManager, which steps every running FrameThread once per update call.
 * CountingThread counts its steps, reports progress as a fraction of them, and stops and emits
 * finished after the last one. Tasks find the manager published in depr::g, so the fixture
 * publishes its own before each test and clears it after. The tests cover stepping once per tick,
 * tasks started during a tick, deleted and cancelled tasks, shutdown, and the heap's count of work
 * under way.
 */
#include <editor_core/frames/FrameThreadManager.h>

#include <editor_core/frames/FrameThread.h>
#include <editor_core/globals/EditorGlobals.h>
#include <korvane/KorvaneHeap.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A task of `steps` steps that reports its progress and finishes after the last one.
class CountingThread : public FrameThread
{
public:
    explicit CountingThread(int steps)
        : steps_(steps)
    {}

    // Progress is done over steps: with 3 steps it emits 1/3, 2/3 and then 1.0, and it stops and
    // emits finished on the third call.
    void update() override
    {
        ++done_;
        emit progress(float(done_) / float(steps_));
        if (done_ < steps_)
            return;
        stop();
        emit finished();
    }

    int done() const { return done_; }

private:
    // Fixed at construction; update finishes the task once done_ reaches it.
    const int steps_;
    int done_ = 0;
};

// The manager published where tasks find it, as the editor does.
class FrameThreadManagerTest : public ::testing::Test
{
protected:
    // Published before any task runs, and cleared afterwards so no later test finds a destroyed
    // manager.
    void SetUp() override { depr::g.frame_thread_manager = &manager_; }
    void TearDown() override { depr::g.frame_thread_manager = nullptr; }

    FrameThreadManager manager_;
};

TEST_F(FrameThreadManagerTest, Update_RunningTasks_StepsEachOncePerTick)
{
    CountingThread first(3);
    CountingThread second(2);
    CountingThread idle(1);
    QSignalSpy progress(&first, &FrameThread::progress);
    QSignalSpy first_finished(&first, &FrameThread::finished);
    QSignalSpy second_finished(&second, &FrameThread::finished);
    first.run();
    second.run();
    // Running twice does not step twice.
    first.run();

    // Tick 1: first and second each step once. idle was never run, so it is not stepped.
    manager_.update();
    EXPECT_EQ(first.done(), 1);
    EXPECT_EQ(second.done(), 1);
    EXPECT_EQ(idle.done(), 0);

    // Tick 2: second reaches its 2 steps, finishes and leaves the list.
    manager_.update();
    EXPECT_EQ(second_finished.count(), 1);
    EXPECT_EQ(manager_.threads(), QList<FrameThread *>{&first});

    // first finishes on tick 3; tick 4 steps nothing, so the counts stay the same.
    manager_.update();
    manager_.update();
    EXPECT_EQ(first.done(), 3);
    EXPECT_EQ(second.done(), 2);
    EXPECT_EQ(first_finished.count(), 1);
    // Three progress signals from first: 1/3, 2/3 and then 1.
    ASSERT_EQ(progress.count(), 3);
    EXPECT_FLOAT_EQ(progress.at(2).at(0).toFloat(), 1.0f);
    EXPECT_TRUE(manager_.threads().isEmpty());
}

TEST_F(FrameThreadManagerTest, Update_TaskStartedDuringATick_WaitsForTheNextTick)
{
    CountingThread later(1);
    // Runs another task from inside its own step, while the manager's tick is under way.
    struct Starter : CountingThread
    {
        explicit Starter(FrameThread &other)
            : CountingThread(1)
            , other_(other)
        {}
        void update() override
        {
            CountingThread::update();
            other_.run();
        }
        FrameThread &other_;
    } starter(later);
    starter.run();

    // later is not stepped in the tick that started it.
    manager_.update();
    EXPECT_EQ(later.done(), 0);
    manager_.update();
    EXPECT_EQ(later.done(), 1);
}

TEST_F(FrameThreadManagerTest, Update_DeletedTask_IsDropped)
{
    auto gone = std::make_unique<CountingThread>(5);
    CountingThread kept(5);
    gone->run();
    kept.run();
    // Deleted while running; the next tick must not step it.
    gone.reset();

    manager_.update();
    EXPECT_EQ(kept.done(), 1);
    EXPECT_EQ(manager_.threads(), QList<FrameThread *>{&kept});
}

TEST_F(FrameThreadManagerTest, Cancel_RunningTask_SignalsAndStopsStepping)
{
    CountingThread task(5);
    QSignalSpy cancelled(&task, &FrameThread::cancelled);
    QSignalSpy finished(&task, &FrameThread::finished);
    task.run();
    manager_.update();

    // After cancel, the next tick does not step the task: done stays at 1 and finished is never
    // emitted.
    manager_.cancel(&task);
    manager_.update();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(task.isRunning());
    EXPECT_EQ(task.done(), 1);
}

// A task's steps free what the next ones take again: the heap keeps it from the task's run to its
// stop, however it stops.
TEST_F(FrameThreadManagerTest, Run_MarksHeapWorkUnderWayUntilTheTaskStops)
{
    // Read as a baseline, since other code may already have marked work.
    const int before = Korvane::Heap::figures().work_under_way;
    CountingThread finishing(1);
    CountingThread cancelled(5);
    auto deleted = std::make_unique<CountingThread>(5);
    finishing.run();
    cancelled.run();
    deleted->run();
    // Running twice marks once.
    cancelled.run();
    EXPECT_EQ(Korvane::Heap::figures().work_under_way, before + 3);

    // finishing completes its single step and stops, which takes its mark back.
    manager_.update();
    EXPECT_EQ(Korvane::Heap::figures().work_under_way, before + 2) << "a finished task";
    manager_.cancel(&cancelled);
    EXPECT_EQ(Korvane::Heap::figures().work_under_way, before + 1) << "a cancelled task";
    deleted.reset();
    EXPECT_EQ(Korvane::Heap::figures().work_under_way, before) << "a task deleted while it ran";
}

TEST_F(FrameThreadManagerTest, Shutdown_RunningTasks_CancelsThemAndStepsNoMore)
{
    CountingThread running(5);
    CountingThread over(1);
    QSignalSpy running_cancelled(&running, &FrameThread::cancelled);
    QSignalSpy over_cancelled(&over, &FrameThread::cancelled);
    running.run();
    over.run();
    manager_.update();

    // Only running tasks are cancelled. over finished in the tick above, so it is not cancelled.
    manager_.shutdown();
    EXPECT_EQ(running_cancelled.count(), 1);
    EXPECT_EQ(over_cancelled.count(), 0);

    // A run after shutdown is not stepped: done stays at 1.
    running.run();
    manager_.update();
    EXPECT_EQ(running.done(), 1);
}

} // namespace
