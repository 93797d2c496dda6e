/*
 * Runs build::Executor pipelines built from the test stages of PipelineTestStages.h the way the
 * build tool does: pre-actions, system and other file sources, and a copier, wrapped in an
 * ExecutorWorker inside a tbb::ProgressiveJob on the job queue while the test thread waits for
 * done. Every stage writes its runs, post-operations and destruction into one shared Trace along
 * with the thread, so tests can assert order, failure and cancel handling, and that all work ran
 * on a single worker. The progress values the job reports are collected without repeats and
 * compared with the expected split of PRS_MAXIMUM. The ProgressRepeater tests at the end check on
 * their own how a stage's values map into its share of a parent range.
 */
#include <build_tool_core/executor/Executor.h>

#include "../PipelineTestStages.h"

#include <build_tool_core/executor/ExecutorWorker.h>
#include <build_tool_core/executor/ProgressRepeater.h>

#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>

#include <korvane/testing/LogCapture.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Korvane::Log;
using Korvane::testing::LogCapture;
using namespace pipelinetest;

// A pre-action of two steps that stops after the first and still claims success.
class HalfDonePreAction : public build::PreAction
{
public:
    int priority() const override { return 0; }
    bool execute(core::ProgressListener *listener, build::PostOperationQueue &) override
    {
        // Returns whatever the listener answers, so the stage claims success after reporting only
        // 1 of 2.
        return listener->setValue(2, 1);
    }
};

// Builds a pipeline of test stages and runs it as the build tool does: an executor inside a
// progressive job on a worker of the job queue, the GUI thread waiting for done.
class ExecutorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp creates an empty engine.so in a temporary directory; each listed file of the build
        // uses it as its source path.
        ASSERT_TRUE(files_.isValid());
        source_path_ = files_.filePath(QStringLiteral("engine.so"));
        QFile file(source_path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    void addPreAction(const QString &name, PreActionBody body, int priority = 0)
    {
        pre_actions_.append(std::make_unique<TestPreAction>(trace_, name, std::move(body), priority));
    }

    // A pre-action of one step that queues the post-operation "post <name>".
    void addCleaningPreAction(const QString &name)
    {
        // name is captured by value, so each post-operation traces "post <name>" even after this
        // call returns.
        addPreAction(name, [this, name](core::ProgressListener *listener, build::PostOperationQueue &queue) {
            queue.add([this, name] { trace_->add(QStringLiteral("post ") + name); });
            return oneStep(listener);
        });
    }

    void addSource(const QString &name, SourceBody body)
    {
        system_sources_.append(std::make_unique<TestSource>(trace_, name, std::move(body)));
    }

    // A source listing one file of the build.
    void addFileSource(const QString &name, const QString &destination)
    {
        addSource(name, listing({{source_path_, destination}}));
    }

    // A copier reporting one step per pair.
    void setCopier(CopierBody body = nullptr)
    {
        if (!body) {
            // The default body traces each pair's destination and reports i + 1 of the list size,
            // so the copier ends having reported its whole range.
            body = [this](const build::FileList &list, core::ProgressListener *listener, build::PostOperationQueue &) {
                for (int i = 0; i < list.size(); ++i) {
                    trace_->add(QStringLiteral("copy ") + list[size_t(i)].relative_dest);
                    listener->setValue(list.size(), i + 1);
                }
                return true;
            };
        }
        copier_ = std::make_unique<TestCopier>(trace_, QStringLiteral("copier"), std::move(body));
    }

    std::unique_ptr<build::Executor> create()
    {
        // The stage lists are moved out, so each test can call create or run only once with the
        // stages it added.
        return build::Executor::create(std::move(pre_actions_), std::move(system_sources_), std::move(other_sources_),
                                       std::move(copier_));
    }

    // Runs the pipeline on a worker; the result is the job's.
    bool run()
    {
        std::unique_ptr<build::Executor> executor = create();
        EXPECT_NE(executor, nullptr);
        if (!executor)
            return false;
        // job_ is a member so stage bodies can cancel the job while it runs.
        job_ = std::make_shared<tbb::ProgressiveJob>(std::make_unique<build::ExecutorWorker>(std::move(executor)));
        // Connected before the job is queued, so nothing it reports can slip past.
        QObject::connect(job_.get(), &tbb::ProgressiveJob::progressValue, &receiver_, [this](int max, int value) {
            EXPECT_EQ(max, build::Executor::PRS_MAXIMUM);
            // Repeated values are dropped, so the lists below hold only the points where the bar
            // moved.
            if (values_.isEmpty() || values_.last() != value)
                values_ << value;
        });
        QObject::connect(job_.get(), &tbb::ProgressiveJob::progressDescription, &receiver_,
                         [this](const QString &text) { descriptions_ << text; });
        QSignalSpy done(job_.get(), &tbb::QJob::done);
        queue_.enqueue(job_);
        // Ten seconds at most; if the job never finishes, the test fails here instead of hanging.
        EXPECT_TRUE(done.wait(10000));
        return job_->isSuccess();
    }

    // The thread on which every traced event ran: one worker, never the GUI thread.
    QThread *onlyWorkerThread() const
    {
        const std::vector<QThread *> threads = trace_->threads();
        const std::set<QThread *> distinct(threads.begin(), threads.end());
        // Exactly one distinct thread, and not the test's own.
        EXPECT_EQ(distinct.size(), 1u);
        EXPECT_EQ(distinct.count(QThread::currentThread()), 0u);
        return threads.empty() ? nullptr : threads.front();
    }

    QTemporaryDir files_;
    QString source_path_;
    std::shared_ptr<Trace> trace_ = std::make_shared<Trace>();
    build::PreActions pre_actions_;
    build::FilesSources system_sources_;
    build::FilesSources other_sources_;
    std::unique_ptr<build::FilesCopier> copier_;
    tbb::Queue queue_;
    std::shared_ptr<tbb::ProgressiveJob> job_;
    QObject receiver_;
    QList<int> values_;
    QStringList descriptions_;
};

TEST_F(ExecutorTest, ThreePreActions_BarShows6_13_20ThenSharesOfSourcesCopierAnd100)
{
    // Each pre-action reports half its range first: that must not move the bar.
    for (const char *name : {"stop editor", "clear folder", "shaders"}) {
        addPreAction(name, [](core::ProgressListener *listener, build::PostOperationQueue &) {
            return listener->setValue(2, 1) && listener->setValue(2, 2);
        });
    }
    addFileSource(QStringLiteral("engine"), QStringLiteral("bin/engine.so"));
    addFileSource(QStringLiteral("sound"), QStringLiteral("bin/sound.so"));
    setCopier();

    ASSERT_TRUE(run());

    // The shares are 20 for pre-actions, 35 for sources and 44 for the copier, truncated. Three
    // pre-actions give 20×1/3=6, 13 and 20. Two sources give 20+17=37, then 55. Two copied files
    // give 55+22=77, then 99. The final 100 comes after post-processing.
    EXPECT_EQ(values_, (QList<int>{0, 6, 13, 20, 37, 55, 77, 99, 100}));
    EXPECT_EQ(descriptions_.last(), "Post-processing...");
    onlyWorkerThread();
}

TEST_F(ExecutorTest, PostOperationsQueuedABC_RunCBAOnTheWorkerAfterTheStages)
{
    addCleaningPreAction(QStringLiteral("A"));
    addCleaningPreAction(QStringLiteral("B"));
    addSource(QStringLiteral("engine"), [this](core::ProgressListener *listener, build::PostOperationQueue &queue,
                                               build::FileList &out) {
        queue.add([this] { trace_->add(QStringLiteral("post C")); });
        out.append({source_path_, QStringLiteral("bin/engine.so")});
        return oneStep(listener);
    });
    setCopier();

    ASSERT_TRUE(run());

    // Stages run in pipeline order, then the post-operations run last-queued first: C, B, A.
    EXPECT_EQ(trace_->events(), (QStringList{"A", "B", "engine", "copier", "copy bin/engine.so", "post C", "post B",
                                             "post A"}));
    onlyWorkerThread();
}

TEST_F(ExecutorTest, SecondPreActionFails_FirstOnesPostOperationRunsNo100AndNothingLaterRuns)
{
    addCleaningPreAction(QStringLiteral("A"));
    addPreAction(QStringLiteral("failing"), [](core::ProgressListener *, build::PostOperationQueue &) { return false; });
    addCleaningPreAction(QStringLiteral("never"));
    addFileSource(QStringLiteral("engine"), QStringLiteral("bin/engine.so"));
    setCopier();

    EXPECT_FALSE(run());

    // The post-operation of the pre-action that finished still runs; the third pre-action, the
    // source and the copier never do.
    EXPECT_EQ(trace_->events(), (QStringList{"A", "failing", "post A"}));
    EXPECT_FALSE(values_.contains(100));
    // Only the first third of the pre-action share, 6, was reached.
    EXPECT_EQ(values_.last(), 6);
    EXPECT_EQ(descriptions_.last(), "Post-processing...");
    onlyWorkerThread();
}

TEST_F(ExecutorTest, PreActionsGivenOutOfOrder_RunHighestPriorityFirstEqualsInTheirOrder)
{
    const auto step = [](core::ProgressListener *listener, build::PostOperationQueue &) { return oneStep(listener); };
    addPreAction(QStringLiteral("shaders"), step, -1);
    addPreAction(QStringLiteral("clear folder"), step, 0);
    addPreAction(QStringLiteral("stop editor"), step, 100);
    addPreAction(QStringLiteral("compile C#"), step, 0);
    addFileSource(QStringLiteral("engine"), QStringLiteral("bin/engine.so"));
    setCopier();

    ASSERT_TRUE(run());

    // Highest priority first; "clear folder" and "compile C#" share 0 and keep the order they were
    // added in.
    EXPECT_EQ(trace_->events().mid(0, 4), (QStringList{"stop editor", "clear folder", "compile C#", "shaders"}));
}

TEST_F(ExecutorTest, CancelWhileCopying_CopierFinishesPostOperationsRunResultFalse)
{
    addCleaningPreAction(QStringLiteral("A"));
    addSource(QStringLiteral("engine"), listing({{source_path_, QStringLiteral("bin/one.so")},
                                                 {source_path_, QStringLiteral("bin/two.so")},
                                                 {source_path_, QStringLiteral("bin/three.so")}}));
    setCopier([this](const build::FileList &list, core::ProgressListener *listener, build::PostOperationQueue &) {
        for (int i = 0; i < list.size(); ++i) {
            // Cancelling before the first copy shows the copier runs to its end while its
            // post-operation still runs and the result is false.
            if (i == 0)
                job_->cancel();
            trace_->add(QStringLiteral("copy ") + list[size_t(i)].relative_dest);
            // The copier goes on whatever its listener answers.
            listener->setValue(list.size(), i + 1);
        }
        return true;
    });

    EXPECT_FALSE(run());

    EXPECT_EQ(trace_->events(),
              (QStringList{"A", "engine", "copier", "copy bin/one.so", "copy bin/two.so", "copy bin/three.so", "post A"}));
    EXPECT_TRUE(job_->isCanceled());
    onlyWorkerThread();
}

TEST_F(ExecutorTest, CancelDuringCollection_SourcesStopPostOperationOfFirstPreActionRuns)
{
    addCleaningPreAction(QStringLiteral("A"));
    addSource(QStringLiteral("engine"), [this](core::ProgressListener *listener, build::PostOperationQueue &,
                                               build::FileList &) {
        // After this cancel the next source never runs, but the queued post A still does.
        job_->cancel();
        return oneStep(listener);
    });
    addFileSource(QStringLiteral("never"), QStringLiteral("bin/sound.so"));
    setCopier();

    EXPECT_FALSE(run());

    EXPECT_EQ(trace_->events(), (QStringList{"A", "engine", "post A"}));
}

TEST_F(ExecutorTest, NoPreActionsNoOtherSources_BuildsAndFillsThePreActionShareAtOnce)
{
    addFileSource(QStringLiteral("engine"), QStringLiteral("bin/engine.so"));
    setCopier();

    ASSERT_TRUE(run());

    // With no pre-actions the bar jumps straight to 20; one source fills 35 to make 55, one file
    // fills 44 to make 99, then 100.
    EXPECT_EQ(values_, (QList<int>{20, 55, 99, 100}));
}

TEST_F(ExecutorTest, StageSucceedsWithoutItsWholeProgress_BuildFailsNamingTheStage)
{
    LogCapture log;
    // Added directly because it writes no trace; with an empty trace, "never" did not run.
    pre_actions_.append(std::make_unique<HalfDonePreAction>());
    addCleaningPreAction(QStringLiteral("never"));
    addFileSource(QStringLiteral("engine"), QStringLiteral("bin/engine.so"));
    setCopier();

    EXPECT_FALSE(run());

    EXPECT_TRUE(trace_->events().isEmpty());
    ASSERT_EQ(log.texts(Log::Error).size(), 1u);
    // The error names the stage by its type, here one in the anonymous namespace.
    EXPECT_NE(log.texts(Log::Error)[0].find("[Build Tool] Stage (anonymous namespace)::HalfDonePreAction succeeded "
                                            "without reporting exactly its whole progress."),
              std::string::npos);
}

TEST_F(ExecutorTest, StageFailsWithoutAnyReport_NoProgressComplaint)
{
    LogCapture log;
    addPreAction(QStringLiteral("failing"), [](core::ProgressListener *, build::PostOperationQueue &) { return false; });
    addFileSource(QStringLiteral("engine"), QStringLiteral("bin/engine.so"));
    setCopier();

    EXPECT_FALSE(run());

    // A stage that fails is not also blamed for missing progress.
    EXPECT_TRUE(log.texts(Log::Error).empty());
}

TEST_F(ExecutorTest, Create_WithoutCopierOrSystemSource_NoExecutorAndOneCriticalLine)
{
    {
        LogCapture log;
        addFileSource(QStringLiteral("engine"), QStringLiteral("bin/engine.so"));
        // The file source is moved into this call, so the second block starts with no system
        // source.
        EXPECT_EQ(create(), nullptr);
        EXPECT_EQ(log.texts(Log::Error),
                  std::vector<std::string>{"[Build Tool] Can't create Executor (no FilesCopier found).\n"});
    }
    {
        LogCapture log;
        setCopier();
        // Only an other source is given, and that is not enough to build an Executor.
        other_sources_.append(std::make_unique<TestSource>(trace_, QStringLiteral("user"), listing({})));
        EXPECT_EQ(create(), nullptr);
        EXPECT_EQ(log.texts(Log::Error),
                  std::vector<std::string>{"[Build Tool] Can't create Executor (no FilesSource found).\n"});
    }
    // What it did not use is gone.
    QStringList events = trace_->events();
    // Sorted because only which stages were destroyed is checked here, not in what order.
    events.sort();
    EXPECT_EQ(events, (QStringList{"~copier", "~engine", "~user"}));
}

TEST_F(ExecutorTest, Destroyed_CopierFirstThenSourcesOtherBeforeSystemThenPreActions)
{
    addCleaningPreAction(QStringLiteral("A"));
    addFileSource(QStringLiteral("engine"), QStringLiteral("bin/engine.so"));
    other_sources_.append(std::make_unique<TestSource>(trace_, QStringLiteral("user"), listing({})));
    setCopier();

    auto worker = std::make_unique<build::ExecutorWorker>(create());
    // Destroying the worker destroys its Executor, and the trace records the order its stages go.
    worker.reset();

    EXPECT_EQ(trace_->events(), (QStringList{"~copier", "~user", "~engine", "~A"}));
}

TEST(ProgressRepeater, Values_MappedIntoTheShareWithTruncation)
{
    struct Case
    {
        int full;
        int share;
        // Steps of this repeater that called next() before the checked report; each adds the whole
        // share.
        int common_steps; // steps of this share closed before the report
        int max_value;
        int value;
        int sent;
    };
    const Case cases[] = {
        {100, 20, 0, 3, 1, 6},
        {100, 20, 0, 3, 2, 13},
        {100, 35, 1, 7, 3, 50},
        {100, 44, 0, 3, 1, 14},
        {100, 44, 0, 48806446, 48806445, 43},
        {100, 44, 0, 2147483647, 2147483647, 44},
        {3, 1, 2, 2, 1, 2},
    };
    for (const Case &c : cases) {
        RecordingListener parent;
        build::ProgressRepeater repeater(&parent, c.full, c.share);
        for (int step = 0; step < c.common_steps; ++step) {
            repeater.setValue(1, 1);
            EXPECT_TRUE(repeater.next());
        }
        EXPECT_TRUE(repeater.setValue(c.max_value, c.value));
        // The recording parent stores each report as "value/maximum".
        EXPECT_EQ(parent.reports.last(), QStringLiteral("%1/%2").arg(c.sent).arg(c.full))
            << c.share << " " << c.max_value << " " << c.value;
    }
}

TEST(ProgressRepeater, StepEndingShortOfItsShare_NextIsFalse)
{
    RecordingListener parent;
    build::ProgressRepeater repeater(&parent, 10, 5);
    repeater.setValue(2, 1);
    // next() reports that the step ended at 1 of 2, yet the common progress still moves on by the
    // whole share, 5.
    EXPECT_FALSE(repeater.next());
    EXPECT_EQ(repeater.getCommonProgress(), 5);
}

TEST(ProgressRepeater, ZeroMaximum_RefusedWithSoftAssertion)
{
    LogCapture log;
    RecordingListener parent;
    build::ProgressRepeater repeater(&parent, 10, 5);

    // A zero maximum would divide by zero, so it is refused: nothing reaches the parent and a soft
    // assertion is logged.
    EXPECT_FALSE(repeater.setValue(0, 0));

    EXPECT_TRUE(parent.reports.isEmpty());
    EXPECT_TRUE(log.contains("SOFT ASSERT: max_value > 0"));
}

TEST(ProgressRepeater, CancelAndDescription_PassedThrough)
{
    RecordingListener parent;
    build::ProgressRepeater repeater(&parent, 10, 5);
    repeater.setDescription(QStringLiteral("Preparing Engine files."));
    parent.cancelled = true;

    // Once the parent is cancelled, setValue answers false and the repeater reports itself
    // interrupted, while descriptions pass through unchanged.
    EXPECT_FALSE(repeater.setValue(1, 1));
    EXPECT_TRUE(repeater.isInterrupted());
    EXPECT_EQ(parent.descriptions, QStringList{"Preparing Engine files."});
}

} // namespace
