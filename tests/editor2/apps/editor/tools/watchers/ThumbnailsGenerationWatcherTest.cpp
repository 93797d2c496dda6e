/*
 * Checks that the watcher emits generationStarted with an asset's name for each thumbnail request,
 * and emits finished once a periodic check finds no open requests a full period after the latest
 * start. Real thumbnails of the Showcase sample are generated on a queue of their own. answerAll
 * drives the service through a real event loop, while the watcher's check timer only moves when
 * timers_ is advanced.
 */
#include <tools/watchers/ThumbnailsGenerationWatcher.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/timers/ManualTimers.h>
#include <testsupport/ProjectFixture.h>

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using Korvane::KGUID;

namespace {

const KGUID WoodAlbedo = KGUID::fromString("5c0000000000000000000000000000000000a010");  // textures/wood_alb.png
const KGUID WoodNormal = KGUID::fromString("5c0000000000000000000000000000000000a011");  // textures/wood_n.png
// The watcher's check period; tests advance the manual timers by it or by fractions of it.
const int checkMs = 1000;

// Real thumbnails of the sample's textures, made on a queue of their own; the watcher's timer is
// moved by hand.
class ThumbnailsGenerationWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project_ = std::make_unique<testsupport::ProjectFixture>("Showcase");
        ASSERT_TRUE(project_->isValid());
        thumbnails_ = std::make_unique<Thumbnails>();
        thumbnails_->init(nullptr, &queue_, project_->assetManager(), 16, "../.thumbnails/");
        // The name callback prefixes the GUID text, so a test can tell from a signal argument
        // which asset started.
        watcher_ = std::make_unique<ThumbnailsGenerationWatcher>(
            [](const KGUID &guid) { return QStringLiteral("name of ") + QString::fromLatin1(guid.makeString().get()); },
            thumbnails_.get());
    }

    void TearDown() override
    {
        // Teardown follows dependencies: the watcher holds the service pointer, and the queue is
        // shut down only after the service that posts work to it is gone.
        watcher_.reset();
        thumbnails_.reset();
        queue_.shutdown();
    }

    // Ticks the service on every event-loop pass, as the frame loop does, until every request is
    // answered; false after 10 s.
    bool answerAll()
    {
        QEventLoop loop;
        QTimer tick;
        // A zero-interval timer fires on every loop pass, calls update() and quits with code 0
        // once no request is left.
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            thumbnails_->update();
            if (thumbnails_->requestCount() == 0)
                loop.quit();
        });
        tick.start(0);
        // The deadline exits with code 1, so exec() returns 0 only if every request was answered
        // within 10 s.
        QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
        return loop.exec() == 0;
    }

    core::testing::ManualTimers timers_;
    tbb::Queue queue_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<Thumbnails> thumbnails_;
    std::unique_ptr<ThumbnailsGenerationWatcher> watcher_;
};

} // namespace

TEST_F(ThumbnailsGenerationWatcherTest, Generation_ActiveUntilNoRequestIsLeft)
{
    QSignalSpy started(watcher_.get(), &ThumbnailsGenerationWatcher::generationStarted);
    QSignalSpy finished(watcher_.get(), &ThumbnailsGenerationWatcher::finished);
    EXPECT_FALSE(watcher_->isActive());

    thumbnails_->requestIcon(WoodAlbedo);
    thumbnails_->requestIcon(WoodNormal);
    // Each request emits at once, so two requests give two starts, and the first carries the
    // albedo's name.
    ASSERT_EQ(started.count(), 2);
    const QString first_name = started[0][0].toString();
    EXPECT_EQ(first_name, QStringLiteral("name of ") + QString::fromLatin1(WoodAlbedo.makeString().get()));
    EXPECT_TRUE(watcher_->isActive());

    // Requests are open: the check comes and goes without an end.
    timers_.advance(checkMs);
    EXPECT_TRUE(watcher_->isActive());
    EXPECT_EQ(finished.count(), 0);

    ASSERT_TRUE(answerAll());
    timers_.advance(checkMs);
    EXPECT_FALSE(watcher_->isActive());
    EXPECT_EQ(finished.count(), 1);
    // Ten more periods with nothing running emit no further finished.
    timers_.advance(10 * checkMs);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ThumbnailsGenerationWatcherTest, StartsHalfASecondApart_StayActiveAndRename)
{
    QSignalSpy started(watcher_.get(), &ThumbnailsGenerationWatcher::generationStarted);
    QSignalSpy finished(watcher_.get(), &ThumbnailsGenerationWatcher::finished);
    thumbnails_->requestIcon(WoodAlbedo);
    ASSERT_TRUE(answerAll());
    // Traced: the first start is at 0 ms and the second at 500 ms. The check at 1000 ms is only
    // 500 ms after the latest start, so nothing ends. At 1500 ms a full period has passed and the
    // run finishes once.
    timers_.advance(500);
    thumbnails_->requestIcon(WoodNormal);
    ASSERT_TRUE(answerAll());
    // A second after the first start, but only half a second after the second: still on.
    timers_.advance(500);
    EXPECT_TRUE(watcher_->isActive());
    EXPECT_EQ(finished.count(), 0);
    ASSERT_EQ(started.count(), 2);
    // Each start carries its own asset's name, so the pop-up is renamed rather than restarted.
    EXPECT_NE(started[0][0].toString(), started[1][0].toString());

    timers_.advance(500);
    EXPECT_FALSE(watcher_->isActive());
    EXPECT_EQ(finished.count(), 1);
}
