/*
 * Tests the build stage that compiles a project's pending C# sources. SetUp builds a sample
 * project and its cs::Manager, and connects compilationFinished so every signal is recorded with
 * the thread it ran on. Each test then queues entries, runs a CSBuilder and its post-processing
 * queue on a worker through run(), and checks four things: the result, the pending count, the
 * recorded signals and the listener's progress lines. It also checks logged errors against
 * captured log text.
 */
#include <build_tool_utils/CSBuilder.h>

#include "../build_tool_core/PipelineTestStages.h"

#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <editor_core/csharp/Manager.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The last error line the tests expect from every failed build in this file.
const std::string UnexpectedErrors = "[Build Tool] C# manager has some unexpected errors.\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as failure, not just a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The sample with its C# components switched on, and its C# manager.
class CSBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ProjectFixture::Options options;
        // Runs on the project folder before the fixture loads it. The settings file and the empty
        // csproj are what give the sample its C# components.
        options.prepare = [](const QString &project) {
            ASSERT_TRUE(writeFile(project + "Showcase.project",
                                  R"({"project_settings":{"name":"Showcase","component_system":1}})"));
            ASSERT_TRUE(writeFile(project + "Showcase.csproj", "<Project/>"));
        };
        project_ = std::make_unique<testsupport::ProjectFixture>("Showcase", options);
        ASSERT_TRUE(project_->isValid());
        manager_ = std::make_unique<cs::Manager>(project_->assetManager());
        ASSERT_TRUE(manager_->init());
        // DirectConnection runs the lambda on the emitting thread, so finished_threads_ shows
        // where compilation really finished rather than where a queued call landed.
        QObject::connect(
            manager_.get(), &cs::Manager::compilationFinished, manager_.get(),
            [this](bool success) {
                finished_.push_back(success);
                finished_threads_.push_back(QThread::currentThread());
            },
            Qt::DirectConnection);
    }

    // Queues sources that compile.
    void queueSources(int count)
    {
        // A removal needs no file to read, so each freshly generated GUID adds one pending entry
        // that cannot fail.
        for (int i = 0; i < count; ++i)
            manager_->csharpAssetRemoved(Korvane::KGUID::generate());
    }

    QString missingSource() const { return project_->dataPath() + "components/Missing.cs"; }

    // The path never exists, so reading this source fails when the manager compiles.
    void queueUnreadableSource() { manager_->csharpAssetAdded(Korvane::KGUID::generate(), missingSource()); }

    bool run()
    {
        // The builder and queue live only on the worker. queue.run() performs the deferred
        // post-processing before the builder's answer is returned.
        return pipelinetest::runOnWorker([this] {
            build::CSBuilder builder(*manager_);
            build::PostProcessingHandler queue;
            const bool result = builder.execute(&listener_, queue);
            queue.run();
            return result;
        });
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<cs::Manager> manager_;
    pipelinetest::RecordingListener listener_;
    std::vector<bool> finished_;
    std::vector<QThread *> finished_threads_;
};

TEST_F(CSBuilderTest, PendingSources_AllCompiledOnTheGuiThread)
{
    // With a FlushBatchSize of N this queues 3N+1 entries, more than three batches. The test still
    // expects a single compilationFinished and nothing left pending.
    queueSources(3 * cs::Manager::FlushBatchSize + 1);
    Korvane::testing::LogCapture log;

    EXPECT_TRUE(run());

    EXPECT_EQ(manager_->pendingCount(), 0);
    EXPECT_EQ(finished_, std::vector<bool>{true});
    // Although the builder ran on a worker, compilation is expected to finish on this test's
    // thread.
    EXPECT_EQ(finished_threads_, std::vector<QThread *>{QThread::currentThread()});
    EXPECT_EQ(listener_.descriptions, QStringList{"C# project compilation."});
    // The whole stage reports as one step, "1/1".
    EXPECT_EQ(listener_.reports, QStringList{"1/1"});
    EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
    EXPECT_EQ(build::CSBuilder(*manager_).priority(), 0);
}

TEST_F(CSBuilderTest, UnreadableSource_StopsTheBuild)
{
    queueUnreadableSource();
    queueSources(2);
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(run());

    // A failed compilation emits false once and reports no progress at all.
    EXPECT_EQ(finished_, std::vector<bool>{false});
    EXPECT_EQ(finished_threads_, std::vector<QThread *>{QThread::currentThread()});
    const std::string unread = "C# component manager: cannot read " + missingSource().toStdString() + "\n";
    EXPECT_EQ(log.texts(Korvane::Log::Error), (std::vector<std::string>{unread, UnexpectedErrors}));
    EXPECT_TRUE(listener_.reports.isEmpty());
}

TEST_F(CSBuilderTest, NotRunnable_GivesTheReasonAndCompilesNothing)
{
    queueUnreadableSource();
    // The flush on this thread fails first, so the manager's last compilation failed. The builder
    // then refuses to compile: both later entries stay pending and no second signal arrives.
    ASSERT_EQ(manager_->flush(), cs::Manager::Failed);
    queueSources(2);
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(run());

    EXPECT_EQ(manager_->pendingCount(), 2);
    EXPECT_EQ(finished_.size(), 1u);
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              (std::vector<std::string>{"[Build Tool] The last C# compilation failed.\n", UnexpectedErrors}));
}

TEST_F(CSBuilderTest, Cancelled_CompilesThenStopsWithoutALine)
{
    queueSources(2);
    // Cancellation is set before the run. The compilation still happens and reports, but the
    // result is false and nothing is logged as an error.
    listener_.cancelled = true;
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(run());

    EXPECT_EQ(manager_->pendingCount(), 0);
    EXPECT_EQ(listener_.reports, QStringList{"1/1"});
    EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
}

} // namespace
