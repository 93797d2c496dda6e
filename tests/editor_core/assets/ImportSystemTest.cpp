/*
 * Tests of ImportSystem that queue imports, removes, validations, moves and unmounts against files
 * of the fixture project, wait for the end signal, and then check the signals recorded and the
 * files on disk. The fixture records begin, end and each per-path signal as one string each, in
 * order of arrival, so a single list shows both the bracketing and the order of the operations.
 * Its run predicate reads may_run. A test holds operations by clearing it, then lets them go
 * through flush() or by setting it again and advancing ManualTimers. The last test steps posted
 * events by hand to show that listeners throwing bad_alloc still leave a finished burst.
 */
#include <editor_core/assets/ImportSystem.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/SyncScheduler.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/timers/ManualTimers.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

using as::ImportSystem;
using Korvane::KGUID;
using testing::ElementsAre;

// Upper bound for waitForEnd, so a burst that never ends fails the test after ten seconds instead
// of hanging it.
constexpr int WaitMs = 10000;

// Runs each task at once on the thread that hands it over: the done of the job waits among the
// posted events of its queue until the test delivers them.
class InlineScheduler : public tbb::Scheduler
{
public:
    // Running the task inline means nothing happens in the background, so the test decides exactly
    // when the queue's posted events are delivered.
    void dispatch(std::function<void()> task) override { task(); }
};

// A step whose running out of memory drops it, as the editor drops the event that ran it.
void dropOnOutOfMemory(const std::function<void()> &step)
{
    // Only bad_alloc is swallowed; any other exception still escapes and fails the test.
    try {
        step();
    } catch (const std::bad_alloc &) {
    }
}

// A pipeline of its own over the fixture's project, whose run predicate the test holds.
class ImportSystemTest : public testing::Test
{
protected:
    // Every connection uses context as its receiver. Because context is declared last, it is
    // destroyed first, which drops these lambdas before events and system go away. A signal
    // emitted while system is being destroyed therefore never writes into a destroyed list.
    ImportSystemTest()
    {
        // "<signal> <path relative to the data folder>".
        const auto named = [this](const QString &name) {
            // For example, data + "textures/a.png" reaching importSucceeded is recorded as
            // "importSucceeded textures/a.png".
            return [this, name](const QString &path) { events << name + " " + QDir(data).relativeFilePath(path); };
        };
        QObject::connect(&system, &ImportSystem::begin, &context, [this] { events << "begin"; });
        QObject::connect(&system, &ImportSystem::end, &context, [this] { events << "end"; });
        QObject::connect(&system, &ImportSystem::importSucceeded, &context, named("importSucceeded"));
        QObject::connect(&system, &ImportSystem::importFailed, &context, named("importFailed"));
        QObject::connect(&system, &ImportSystem::removeSucceeded, &context, named("removeSucceeded"));
    }

    // The spy exists only from this call on, so only an end emitted during the wait counts; it
    // returns false after WaitMs.
    bool waitForEnd()
    {
        QSignalSpy end(&system, &ImportSystem::end);
        return end.wait(WaitMs);
    }

    std::vector<std::string> eventList() const
    {
        std::vector<std::string> list;
        for (const QString &event : events)
            list.push_back(event.toStdString());
        return list;
    }

    testsupport::ProjectFixture project{QStringLiteral("Showcase")};
    // Initialised from project, so project must stay declared above it.
    QString data = project.dataPath();
    bool may_run = true;
    ImportSystem system{tbb::Queue::instance(), new tbb::Queue(std::make_unique<as::SyncScheduler>()), nullptr,
                        [this] { return may_run; }};
    QStringList events;
    QObject context;
};

// Three operations queued back to back form one burst: one begin, one end, and one progress report
// per operation, the last at 100.
TEST_F(ImportSystemTest, ImportSystem_Burst_IsBracketedByBeginAndEnd)
{
    ASSERT_TRUE(project.isValid());
    ASSERT_TRUE(QFile::copy(data + "textures/stripes.png", data + "textures/a.png"));
    // A copy of a text file under an unknown extension, which is expected to fail import and get
    // no .meta file.
    ASSERT_TRUE(QFile::copy(data + "readme.txt", data + "b.unknown"));
    QSignalSpy progress(&system, &ImportSystem::progress);

    EXPECT_TRUE(system.import(data + "textures/a.png", as::Collection()));
    EXPECT_TRUE(system.import(data + "b.unknown", as::Collection()));
    EXPECT_TRUE(system.remove(data + "readme.txt"));
    ASSERT_TRUE(waitForEnd());

    // One after another, in the order asked.
    EXPECT_THAT(eventList(), ElementsAre("begin", "importSucceeded textures/a.png", "importFailed b.unknown",
                                         "removeSucceeded readme.txt", "end"));
    EXPECT_TRUE(QFileInfo::exists(data + "textures/a.png.meta"));
    EXPECT_FALSE(QFileInfo::exists(data + "b.unknown.meta"));
    EXPECT_FALSE(QFileInfo::exists(data + "readme.txt"));
    ASSERT_EQ(progress.size(), 3);
    EXPECT_EQ(progress.last().at(0).toInt(), 100);
    EXPECT_EQ(system.pendingCount(), 0);
}

// Queuing emits begin at once, even though the predicate keeps the remove waiting through 100 ms
// of timer time; flush() runs it regardless of the predicate.
TEST_F(ImportSystemTest, ImportSystem_RunPredicate_HoldsOperationsUntilFlush)
{
    ASSERT_TRUE(project.isValid());
    core::testing::ManualTimers timers;
    may_run = false;
    EXPECT_TRUE(system.remove(data + "readme.txt"));
    timers.advance(100);
    EXPECT_THAT(eventList(), ElementsAre("begin"));
    EXPECT_EQ(system.pendingCount(), 1);
    EXPECT_TRUE(QFileInfo::exists(data + "readme.txt"));

    system.flush();
    ASSERT_TRUE(waitForEnd());
    EXPECT_THAT(eventList(), ElementsAre("begin", "removeSucceeded readme.txt", "end"));
}

// The predicate is checked again on a timer tick, so after it turns true a single 16 ms advance is
// enough to start the waiting remove.
TEST_F(ImportSystemTest, ImportSystem_RunPredicate_LetsWaitingOperationsGoOnceItAllows)
{
    ASSERT_TRUE(project.isValid());
    core::testing::ManualTimers timers;
    may_run = false;
    EXPECT_TRUE(system.remove(data + "readme.txt"));
    may_run = true;
    timers.advance(16);
    ASSERT_TRUE(waitForEnd());
    EXPECT_THAT(eventList(), ElementsAre("begin", "removeSucceeded readme.txt", "end"));
}

// Deleting the crate model's runtime file and validating it must recreate the file at the same
// path. The asset carried by validateSucceeded must keep the same runtime GUID.
TEST_F(ImportSystemTest, ImportSystem_Validate_RewritesAMissingRuntimeUnderItsGUID)
{
    ASSERT_TRUE(project.isValid());
    const as::Asset crate = project.assetManager()->asset(data + "models/crate.model");
    const QString mesh = QString::fromUtf8(Korvane::FileSystem::getAbsolutePath(crate.findPRuntime().getGUID()).get());
    ASSERT_TRUE(QFile::remove(mesh));
    QSignalSpy validated(&system, &ImportSystem::validateSucceeded);

    EXPECT_TRUE(system.validate(data + "models/crate.model", crate, false));
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(validated.size(), 1);
    EXPECT_EQ(validated.first().at(1).value<as::Asset>().findPRuntime().getGUID(), crate.findPRuntime().getGUID());
    EXPECT_TRUE(QFileInfo(mesh).isFile());
}

// Moving a folder into its own subfolder is accepted by moveDir but fails when it runs. The first
// argument is the message and the second is the source path, and the folder's files stay in place.
TEST_F(ImportSystemTest, ImportSystem_Failures_NameTheirReasonAndPath)
{
    ASSERT_TRUE(project.isValid());
    Korvane::testing::LogCapture log;
    QSignalSpy moveDirFailed(&system, &ImportSystem::moveDirFailed);

    EXPECT_TRUE(system.moveDir(data + "textures", data + "textures/inside"));
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(moveDirFailed.size(), 1);
    EXPECT_EQ(moveDirFailed.first().at(0).toString(), data + "textures can't move into itself");
    EXPECT_EQ(moveDirFailed.first().at(1).toString(), data + "textures");
    EXPECT_TRUE(QFileInfo(data + "textures/wood_alb.png").isFile());

    // Unmounting a pack that was never mounted is refused at once, returns false and writes a log
    // line.
    EXPECT_FALSE(system.unmount(data + "packs/a.pkq"));
    EXPECT_TRUE(log.contains("Import system: can't unmount " + (data + "packs/a.pkq").toStdString()));
}

// remove() accepts a file on a read-only mount, but the operation reports a reason containing
// "read-only" and the file stays.
TEST_F(ImportSystemTest, ImportSystem_ReadOnlyMount_IsNeverWritten)
{
    ASSERT_TRUE(project.isValid());
    QTemporaryDir mounted;
    ASSERT_TRUE(QFile::copy(data + "readme.txt", mounted.filePath("notes.txt")));
    ASSERT_TRUE(Korvane::FileSystem::addMount(mounted.path().toUtf8().constData(), Korvane::FileSystemMount::ReadOnly));
    QSignalSpy removeFailed(&system, &ImportSystem::removeFailed);

    EXPECT_TRUE(system.remove(mounted.filePath("notes.txt")));
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(removeFailed.size(), 1);
    EXPECT_THAT(removeFailed.first().at(0).toString().toStdString(), testing::HasSubstr("read-only"));
    EXPECT_TRUE(QFileInfo(mounted.filePath("notes.txt")).isFile());
}

// A listener with no memory left, of each start, each report or each step of the progress: the
// events it runs in are dropped, yet every operation runs and the burst ends once, the one that
// waited behind the first start going at the next try.
TEST_F(ImportSystemTest, ImportSystem_AListenerRunsOutOfMemory_EveryOperationRunsAndTheBurstEndsOnce)
{
    // Each case connects one throwing listener to its own signal name, so the same checks run once
    // per signal.
    ASSERT_TRUE(project.isValid());
    using Listen = std::function<void(ImportSystem &, QObject *, std::function<void()>)>;
    const struct
    {
        const char *signal;
        Listen listen;
    } cases[] = {
        {"pipelineStarted",
         [](ImportSystem &s, QObject *c, std::function<void()> f) { QObject::connect(&s, &ImportSystem::pipelineStarted, c, f); }},
        {"pipelineEnded",
         [](ImportSystem &s, QObject *c, std::function<void()> f) { QObject::connect(&s, &ImportSystem::pipelineEnded, c, f); }},
        {"removeSucceeded",
         [](ImportSystem &s, QObject *c, std::function<void()> f) { QObject::connect(&s, &ImportSystem::removeSucceeded, c, f); }},
        {"progress",
         [](ImportSystem &s, QObject *c, std::function<void()> f) { QObject::connect(&s, &ImportSystem::progress, c, f); }},
    };
    // SCOPED_TRACE adds the signal name to any failure inside this case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.signal);
        core::testing::ManualTimers timers;
        // The files are recreated for each case; this works only because the previous case removed
        // them, otherwise QFile::copy fails on the existing target.
        const QStringList files = {data + "a.txt", data + "b.txt"};
        for (const QString &file : files)
            ASSERT_TRUE(QFile::copy(data + "readme.txt", file));
        auto *queue = new tbb::Queue(std::make_unique<InlineScheduler>());
        ImportSystem pipeline(tbb::Queue::instance(), queue, nullptr, [this] { return may_run; });
        QSignalSpy begins(&pipeline, &ImportSystem::begin);
        QSignalSpy ends(&pipeline, &ImportSystem::end);
        // Counts the listener's throws; at least two shows that more than one event was dropped
        // and the burst still finished.
        int thrown = 0;
        c.listen(pipeline, &context, [&thrown] {
            ++thrown;
            throw std::bad_alloc();
        });

        // Clearing the predicate while queuing makes both removes wait, so they start only at the
        // flush below, inside a single burst.
        may_run = false;
        for (const QString &file : files)
            EXPECT_TRUE(pipeline.remove(file));
        may_run = true;
        dropOnOutOfMemory([&] { pipeline.flush(); });
        // Three rounds of delivering the queue's posted events and advancing 16 ms give every
        // dropped event a later chance to go through.
        for (int step = 0; step < 3; ++step) {
            dropOnOutOfMemory([queue] { QCoreApplication::sendPostedEvents(queue); });
            dropOnOutOfMemory([&timers] { timers.advance(16); });
        }

        EXPECT_GE(thrown, 2);
        EXPECT_EQ(begins.size(), 1);
        EXPECT_EQ(ends.size(), 1);
        EXPECT_EQ(pipeline.pendingCount(), 0);
        for (const QString &file : files)
            EXPECT_FALSE(QFileInfo::exists(file)) << qPrintable(file);
    }
}

} // namespace
