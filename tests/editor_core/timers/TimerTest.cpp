/*
 * Checks core::Timer under ManualTimers, where time moves only by advance(). It covers one-shot
 * and repeating calls, the order in which due timers fire, restarting, and callbacks that delete
 * or cancel timers. A final test runs a zero interval on a real event loop instead.
 */
#include <editor_core/timers/Timer.h>

#include <editor_core/timers/ManualTimers.h>

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using core::Timer;
using core::testing::ManualTimers;

namespace {

// Records the manual time of each call of the timers it makes.
class TimerFixture : public ::testing::Test
{
protected:
    std::unique_ptr<Timer> timerNamed(int name)
    {
        // Each callback records its timer's name and the manual time at which it ran.
        return std::make_unique<Timer>([this, name] { calls.push_back({name, manual.now()}); });
    }

    struct Call
    {
        int name;
        qint64 at;
        bool operator==(const Call &other) const { return name == other.name && at == other.at; }
    };

    ManualTimers manual;
    std::vector<Call> calls;
};

} // namespace

TEST_F(TimerFixture, CallOnce_FiresOnceWhenDue)
{
    auto timer = timerNamed(1);
    timer->callOnce(100);
    EXPECT_TRUE(timer->isActive());
    manual.advance(99);
    EXPECT_TRUE(calls.empty());
    manual.advance(1);
    // A one-shot that has fired does not fire again, however far time moves.
    manual.advance(1000);
    EXPECT_EQ(calls, (std::vector<Call>{{1, 100}}));
    EXPECT_FALSE(timer->isActive());
}

TEST_F(TimerFixture, CallEach_FiresAtEveryIntervalUntilCancelled)
{
    auto timer = timerNamed(1);
    timer->callEach(50);
    // Advancing 175 passes 50, 100 and 150, and each of them fires.
    manual.advance(175);
    EXPECT_EQ(calls, (std::vector<Call>{{1, 50}, {1, 100}, {1, 150}}));
    EXPECT_TRUE(timer->isActive());
    timer->cancel();
    manual.advance(100);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(TimerFixture, CallEachZero_FiresOncePerPass)
{
    auto timer = timerNamed(1);
    timer->callEach(0);
    manual.advance(0);
    manual.advance(10);
    manual.advance(0);
    // A zero interval fires once per advance() call, even advance(0): at times 0, 0 and 10.
    EXPECT_EQ(calls, (std::vector<Call>{{1, 0}, {1, 0}, {1, 10}}));
}

TEST_F(TimerFixture, DueTimers_FireInTimeThenArmingOrder)
{
    auto late = timerNamed(1);
    auto early = timerNamed(2);
    auto tie = timerNamed(3);
    late->callOnce(30);
    early->callOnce(10);
    tie->callOnce(10);
    manual.advance(30);
    // Due timers fire in time order. Timers 2 and 3, both due at 10, fire in the order they were
    // armed.
    EXPECT_EQ(calls, (std::vector<Call>{{2, 10}, {3, 10}, {1, 30}}));
}

TEST_F(TimerFixture, StartingAgain_RestartsTheCountdown)
{
    auto timer = timerNamed(1);
    timer->callOnce(100);
    manual.advance(60);
    timer->callOnce(100);
    manual.advance(60);
    EXPECT_TRUE(calls.empty());
    manual.advance(40);
    // Re-arming at 60 moves the due time to 60 + 100 = 160.
    EXPECT_EQ(calls, (std::vector<Call>{{1, 160}}));
}

TEST_F(TimerFixture, Callback_MayDeleteItsTimerOrCancelAnother)
{
    auto victim = timerNamed(2);
    Timer *self = new Timer;
    self->setCallback([&] {
        calls.push_back({1, manual.now()});
        victim->cancel();
        // The callback deletes its own timer and cancels victim, so victim, though also due at 10,
        // never fires and nothing is left armed.
        delete self;
    });
    self->callOnce(10);
    victim->callOnce(10);
    manual.advance(20);
    EXPECT_EQ(calls, (std::vector<Call>{{1, 10}}));
    EXPECT_EQ(manual.armedCount(), 0);
}

TEST(Timer, WithoutManualTimers_CallEachZeroFiresOnEveryEventLoopPass)
{
    QEventLoop loop;
    int passes = 0;
    Timer timer([&] {
        if (++passes == 3)
            loop.exit(0);
    });
    timer.callEach(0);
    // A 10 s guard: if it fires, exec() returns 1 and the test fails.
    QTimer::singleShot(10000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);
    // A repeating timer stays active after firing, until cancel().
    EXPECT_TRUE(timer.isActive());
    timer.cancel();
    EXPECT_FALSE(timer.isActive());
}
