#pragma once

#include <build_tool_core/PipelineStages.h>

#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/ProgressListener.h>
#include <editor_core/jobs/Queue.h>
#include <testsupport/Jobs.h>

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Hand-made stages for pipeline tests: each runs a body that the test gives, and a shared trace
// records what ran, in order, with the thread it ran on.

namespace pipelinetest {

class Trace
{
public:
    void add(const QString &event)
    {
        QMutexLocker locker(&mutex_);
        events_ << event;
        threads_.push_back(QThread::currentThread());
    }

    QStringList events() const
    {
        QMutexLocker locker(&mutex_);
        return events_;
    }

    std::vector<QThread *> threads() const
    {
        QMutexLocker locker(&mutex_);
        return threads_;
    }

private:
    mutable QMutex mutex_;
    QStringList events_;
    std::vector<QThread *> threads_;
};

using PreActionBody = std::function<bool(core::ProgressListener *, build::PostOperationQueue &)>;
using SourceBody = std::function<bool(core::ProgressListener *, build::PostOperationQueue &, build::FileList &)>;
using CopierBody = std::function<bool(const build::FileList &, core::ProgressListener *, build::PostOperationQueue &)>;

// The one report of a stage of one step.
inline bool oneStep(core::ProgressListener *listener)
{
    return listener->setValue(1, 1);
}

// Records its run and its destruction as "<name>" and "~<name>".
class Traced
{
public:
    Traced(std::shared_ptr<Trace> trace, QString name)
        : trace_(std::move(trace))
        , name_(std::move(name))
    {
    }
    ~Traced() { trace_->add(QLatin1Char('~') + name_); }

protected:
    void ran() const { trace_->add(name_); }

private:
    std::shared_ptr<Trace> trace_;
    QString name_;
};

class TestPreAction : public build::PreAction, private Traced
{
public:
    TestPreAction(std::shared_ptr<Trace> trace, QString name, PreActionBody body, int priority = 0)
        : Traced(std::move(trace), std::move(name))
        , body_(std::move(body))
        , priority_(priority)
    {
    }

    int priority() const override { return priority_; }
    bool execute(core::ProgressListener *listener, build::PostOperationQueue &queue) override
    {
        ran();
        return body_(listener, queue);
    }

private:
    PreActionBody body_;
    int priority_;
};

class TestSource : public build::FilesSource, private Traced
{
public:
    TestSource(std::shared_ptr<Trace> trace, QString name, SourceBody body)
        : Traced(std::move(trace), std::move(name))
        , body_(std::move(body))
    {
    }

    bool collect(core::ProgressListener *listener, build::PostOperationQueue &queue, build::FileList &out) override
    {
        ran();
        return body_(listener, queue, out);
    }

private:
    SourceBody body_;
};

class TestCopier : public build::FilesCopier, private Traced
{
public:
    TestCopier(std::shared_ptr<Trace> trace, QString name, CopierBody body)
        : Traced(std::move(trace), std::move(name))
        , body_(std::move(body))
    {
    }

    bool copy(const build::FileList &list, core::ProgressListener *listener, build::PostOperationQueue &queue) override
    {
        ran();
        return body_(list, listener, queue);
    }

private:
    CopierBody body_;
};

// A source of one step that lists `pairs`.
inline SourceBody listing(std::vector<build::FilePair> pairs)
{
    return [pairs = std::move(pairs)](core::ProgressListener *listener, build::PostOperationQueue &,
                                      build::FileList &out) {
        for (const build::FilePair &pair : pairs)
            out.append(pair);
        return oneStep(listener);
    };
}

// A listener that records "value/max" of every report and every description, and answers
// false once `cancelled` is set.
class RecordingListener : public core::ProgressListener
{
public:
    bool setValue(int max_value, int value) override
    {
        reports << QStringLiteral("%1/%2").arg(value).arg(max_value);
        return !cancelled;
    }
    bool isInterrupted() const override { return cancelled; }
    void setDescription(const QString &description) override { descriptions << description; }

    QStringList reports;
    QStringList descriptions;
    bool cancelled = false;
};

// A post-operation queue for stages that queue nothing.
class NoPostOperations : public build::PostOperationQueue
{
public:
    void add(Operation) override { ADD_FAILURE() << "unexpected post-operation"; }
};

// Runs a files source here and gives its pairs as "<source> -> <destination>", with `root` cut
// from the front of each source; `result` gets the source's answer.
inline QStringList collectPairs(build::FilesSource &source, const QString &root, bool *result = nullptr)
{
    RecordingListener listener;
    NoPostOperations queue;
    build::FileList out;
    const bool ok = source.collect(&listener, queue, out);
    if (result)
        *result = ok;
    QStringList pairs;
    for (const build::FilePair &pair : out)
        pairs << (pair.source.startsWith(root) ? pair.source.mid(root.size()) : pair.source) + " -> "
                     + pair.relative_dest;
    return pairs;
}

// Runs `body` as a build runs its stages: on a worker of the shared job queue, while this (GUI)
// thread waits in an event loop that serves the worker's GUI-thread steps.
inline bool runOnWorker(const std::function<bool()> &body)
{
    bool result = false;
    auto job = std::make_shared<tbb::CallableJob>([&result, &body] { result = body(); });
    tbb::Queue::instance()->enqueue(job);
    const bool done = testsupport::waitForDone(job.get(), 60000);
    EXPECT_TRUE(done) << "the stage did not finish";
    return done && result;
}

} // namespace pipelinetest
