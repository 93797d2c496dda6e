/*
 * Tests the callback objects MakeCallback builds and the events that hold them. A callback binds a
 * free function, a function object or an object's method, plus stored trailing arguments. It can
 * be run through interfaces that take fewer arguments, with the missing ones taken from storage or
 * defaults. Its hash identifies the target, so events can disconnect by id. EventInvoker runs its
 * callbacks in order and must stay consistent when they connect, disconnect, raise again or are
 * muted during a raise. EventConnection follows one subscription and removes it when destroyed.
 */
#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneEvent.h>
#include <korvane/KorvaneHashFunctions.h>
#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Korvane::CallbackBase;
using Korvane::CallbackBase1;
using Korvane::CallbackBase2;
using Korvane::EventConnection;
using Korvane::EventInvoker;
using Korvane::Log;
using Korvane::MakeCallback;
using Korvane::callbackId;
using Korvane::hashing::combine;
using Korvane::hashing::identity;

namespace {

// Free functions have no object to write to, so they record here; CallbackTest clears it before
// each test.
std::vector<std::string> g_calls;

void freeNone()
{
    g_calls.push_back("free");
}

void freeTwo(int a, const std::string &b)
{
    g_calls.push_back("free:" + std::to_string(a) + "," + b);
}

struct Recorder
{
    void none() { calls.push_back("none"); }
    void one(int a) { calls.push_back("one:" + std::to_string(a)); }
    void two(int a, const std::string &b) { calls.push_back("two:" + std::to_string(a) + "," + b); }
    size_t count() const { return calls.size(); }

    // Each method call is appended as text, so both call order and the arguments received can be
    // compared in one check.
    std::vector<std::string> calls;
};

template <typename T>
std::unique_ptr<T> own(T *callback)
{
    // Keeps the exact type MakeCallback returned, so both its own run overloads and its base
    // interfaces stay reachable while the pointer owns it.
    return std::unique_ptr<T>(callback);
}

template <typename T>
uint64_t firstWord(const T &value)
{
    uint64_t word = 0;
    // Copies the first eight bytes of value, which must be at least that large.
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

class CallbackTest : public ::testing::Test
{
protected:
    void SetUp() override { g_calls.clear(); }

    Recorder recorder;
};

// A one-argument callback that leaves the argument-less run to its interface.
struct OnlyArgumentRun : CallbackBase1<int>
{
    using CallbackBase1<int>::run;
    // Only the one-argument run is overridden. The using line keeps the inherited argument-less
    // run callable, which the fatal-line test needs.
    void run(int) override {}
    uint32_t hash() const override { return 0; }
};

} // namespace

TEST_F(CallbackTest, ObjectWithOneBound_RunForms_TakeMissingArgumentsFromStorage)
{
    // Binding the string leaves one free int argument, so the object can be used as a
    // CallbackBase1<int>.
    auto callback = own(MakeCallback(&recorder, &Recorder::two, std::string("kept")));
    CallbackBase1<int> &interface = *callback;

    // With nothing given, the int falls back to 0 and the string comes from storage, giving
    // "two:0,kept". run(6, "given") overrides the stored string.
    interface.run();
    interface.run(5);
    callback->run(6, "given");

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"two:0,kept", "two:5,kept", "two:6,given"}));
}

TEST_F(CallbackTest, ObjectWithoutBound_RunForms_TakeMissingArgumentsFromStorage)
{
    auto callback = own(MakeCallback(&recorder, &Recorder::two));
    CallbackBase2<int, std::string> &interface = *callback;

    interface.run(1, "a");
    // With nothing stored, missing arguments take default values: run(2) sends an empty string,
    // and run() sends 0 and an empty string.
    callback->run(2);
    interface.run();

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"two:1,a", "two:2,", "two:0,"}));
}

TEST_F(CallbackTest, OtherForms_Run_CallWhatIsBound)
{
    std::unique_ptr<CallbackBase> both(MakeCallback(&recorder, &Recorder::two, 3, std::string("z")));
    std::unique_ptr<CallbackBase1<int>> one(MakeCallback(&recorder, &Recorder::one, 4));
    std::unique_ptr<CallbackBase> none(MakeCallback(&recorder, &Recorder::none));
    std::unique_ptr<CallbackBase> function(MakeCallback(&freeNone));
    std::unique_ptr<CallbackBase1<int>> function2(MakeCallback(&freeTwo, std::string("y")));
    std::string seen;
    std::unique_ptr<CallbackBase2<int, std::string>> lambda2(
        MakeCallback([&seen](int a, std::string b) { seen = std::to_string(a) + b; }));

    both->run();
    // one stores 4, so run() uses it and run(8) replaces it. function2 likewise gives "free:0,y"
    // when run without arguments.
    one->run();
    one->run(8);
    none->run();
    function->run();
    function2->run(9);
    function2->run();
    lambda2->run(1, "x");

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"two:3,z", "one:4", "one:8", "none"}));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"free", "free:9,y", "free:0,y"}));
    EXPECT_EQ(seen, "1x");
}

TEST_F(CallbackTest, GetNumArgs_FollowsInterface)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<CallbackBase> callback;
        int expected;
    };
    auto owned = [](CallbackBase *callback) { return std::unique_ptr<CallbackBase>(callback); };
    Case cases[] = {
        {"plain function (loading screen)", owned(MakeCallback(&freeNone)), 0},
        {"function object", owned(MakeCallback([] {})), 0},
        {"object, no argument", owned(MakeCallback(&recorder, &Recorder::none)), 0},
        {"object, const with a result", owned(MakeCallback(&recorder, &Recorder::count)), 0},
        {"object, one argument", owned(MakeCallback(&recorder, &Recorder::one)), 1},
        {"object, second bound (texture read-back)",
         owned(MakeCallback(&recorder, &Recorder::two, std::string())), 1},
        {"object, two arguments (menu)", owned(MakeCallback(&recorder, &Recorder::two)), 2},
        {"function, second bound", owned(MakeCallback(&freeTwo, std::string())), 1},
        {"function object, two arguments", owned(MakeCallback([](int, std::string) {})), 2},
    };
    // getNumArgs counts only the arguments a caller still supplies. A two-argument target with one
    // bound reports 1, and a const method with a result reports 0, like a void one.
    for (const Case &c : cases)
        EXPECT_EQ(c.callback->getNumArgs(), c.expected) << c.name;
}

TEST_F(CallbackTest, DisabledConnection_EveryRunForm_CallsNothing)
{
    EventConnection connection;
    // While this connection is disabled, no run form of any callback pointing at it may reach its
    // target.
    connection.enabled = false;
    auto object2 = own(MakeCallback(&recorder, &Recorder::two, std::string("s")));
    std::unique_ptr<CallbackBase1<int>> object1(MakeCallback(&recorder, &Recorder::one));
    std::unique_ptr<CallbackBase> object0(MakeCallback(&recorder, &Recorder::none));
    std::unique_ptr<CallbackBase> function0(MakeCallback(&freeNone));
    std::unique_ptr<CallbackBase1<int>> function2(MakeCallback(&freeTwo, std::string("s")));
    std::unique_ptr<CallbackBase> lambda(MakeCallback([] { g_calls.push_back("lambda"); }));
    std::unique_ptr<CallbackBase2<int, std::string>> lambda2(
        MakeCallback([](int, std::string) { g_calls.push_back("lambda2"); }));
    CallbackBase *all[] = {object2.get(), object1.get(), object0.get(), function0.get(),
                           function2.get(), lambda.get(), lambda2.get()};
    for (CallbackBase *callback : all)
        callback->connection = &connection;

    auto runAll = [&] {
        object2->run();
        object2->run(1);
        object2->run(1, "x");
        object1->run();
        object1->run(1);
        object0->run();
        function0->run();
        function2->run();
        function2->run(1);
        lambda->run();
        lambda2->run(1, "x");
    };
    runAll();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(g_calls.empty());

    connection.enabled = true;
    runAll();
    // Enabled, the same runs reach their targets. object2 three times, object1 twice and object0
    // once make 6; function0 once, function2 twice and the two lambdas once each make 5.
    EXPECT_EQ(recorder.calls.size(), 6u);
    EXPECT_EQ(g_calls.size(), 5u);

    for (CallbackBase *callback : all)
        callback->connection = nullptr;
}

TEST_F(CallbackTest, DeletesItselfDuringRun_StoredArgumentsStayValid)
{
    struct SelfDeleting
    {
        void handle(int a, const std::string &text)
        {
            delete callback;
            // Both arguments must outlive the callback that stored them.
            seen = std::to_string(a) + text;
        }
        CallbackBase *callback = nullptr;
        std::string seen;
    } target;
    // The bound 7 and the string are stored inside the very callback that handle deletes before
    // using them.
    target.callback =
        MakeCallback(&target, &SelfDeleting::handle, 7, std::string("a long text kept by value"));

    target.callback->run();

    EXPECT_EQ(target.seen, "7a long text kept by value");
}

TEST_F(CallbackTest, Hash_PlainFunction_IsIdentityOfItsAddress)
{
    std::unique_ptr<CallbackBase> none(MakeCallback(&freeNone));
    // Bound arguments do not change the hash; only the function's address does.
    std::unique_ptr<CallbackBase> two(MakeCallback(&freeTwo, 1, std::string()));

    EXPECT_EQ(none->hash(), identity(reinterpret_cast<uintptr_t>(&freeNone)));
    EXPECT_EQ(two->hash(), identity(reinterpret_cast<uintptr_t>(&freeTwo)));
    // callbackId computes the same value from the function alone, so it can name a callback to
    // disconnect.
    EXPECT_EQ(callbackId(&freeNone), none->hash());
}

TEST_F(CallbackTest, Hash_FunctionObject_IsIdentityOfFirstCapture)
{
    const uint64_t capture = 0x1234;
    // The capture is a known 64-bit value, so the expected hash can be written out in full.
    std::unique_ptr<CallbackBase> callback(MakeCallback([capture] { (void)capture; }));

    // W(0x1234): MurmurHash3's 64-bit finaliser of 0x1234 ^ 0x2127599bf4325c37, mod 0xffffffff.
    EXPECT_EQ(callback->hash(), 0x41bdf840u);
}

TEST_F(CallbackTest, Hash_ObjectMember_CombinesCodeAddressAndObject)
{
    Recorder other;
    std::unique_ptr<CallbackBase> callback(MakeCallback(&recorder, &Recorder::one, 1));
    // This callback differs from the first only in its bound argument, which does not enter the
    // hash.
    std::unique_ptr<CallbackBase> sameBinding(MakeCallback(&recorder, &Recorder::one, 2));
    std::unique_ptr<CallbackBase> otherObject(MakeCallback(&other, &Recorder::one, 1));
    std::unique_ptr<CallbackBase> otherMethod(MakeCallback(&recorder, &Recorder::two));

    auto method = &Recorder::one;
    const uint32_t expected =
        combine(identity(firstWord(method)), identity(reinterpret_cast<uintptr_t>(&recorder)));
    EXPECT_EQ(callback->hash(), expected);
    EXPECT_EQ(sameBinding->hash(), expected);
    // callbackId gives the same value from object and method alone, which is what disconnecting by
    // id needs.
    EXPECT_EQ(callbackId(&recorder, &Recorder::one), expected);
    EXPECT_NE(otherObject->hash(), expected);
    EXPECT_NE(otherMethod->hash(), expected);
}

TEST_F(CallbackTest, BaseRunWithoutArguments_WritesFatalLine)
{
    Korvane::testing::LogCapture capture;
    OnlyArgumentRun one;
    std::unique_ptr<CallbackBase2<int, std::string>> two(MakeCallback([](int, std::string) {}));

    // Both reach the base class's argument-less run, which writes one Fatal line each while the
    // test carries on.
    one.run();
    two->run();

    EXPECT_EQ(capture.texts(Log::Fatal),
              (std::vector<std::string>{"KorvaneCallback:139: Assertion: 'CallbackBase1::run(): called'\n",
                                        "KorvaneCallback:150: Assertion: 'CallbackBase2::run(): called'\n"}));
}

namespace {

class EventTest : public ::testing::Test
{
protected:
    // A callback that appends `name` to the log and then does `action`.
    CallbackBase *named(const std::string &name, std::function<void()> action = {})
    {
        // The name and action are copied into the lambda, so the callback stays valid after the
        // arguments are gone.
        return MakeCallback([this, name, action] {
            log.push_back(name);
            if (action)
                action();
        });
    }

    std::vector<std::string> raise()
    {
        // Clearing first makes the result show only the callbacks run by this raise.
        log.clear();
        event.run();
        return log;
    }

    using Names = std::vector<std::string>;

    EventInvoker<> event;
    std::vector<std::string> log;
};

} // namespace

TEST_F(EventTest, Raise_CallsInSubscriptionOrderUnlessDisabled)
{
    EXPECT_TRUE(event.empty());
    event.connect(named("a"));
    event.connect(named("b"));
    EXPECT_FALSE(event.empty());

    EXPECT_EQ(raise(), (Names{"a", "b"}));

    // Disabling the event silences every callback.
    event.setEnabled(false);
    EXPECT_FALSE(event.isEnabled());
    EXPECT_EQ(raise(), Names{});
}

TEST_F(EventTest, DisconnectById_RemovesOnlyFirstMatch)
{
    g_calls.clear();
    event.connect(MakeCallback(&freeNone));
    event.connect(named("other"));
    event.connect(MakeCallback(&freeNone));

    // Both copies share one id. disconnect removes only the first, so the second still records
    // "free" once.
    EXPECT_TRUE(event.disconnect(callbackId(&freeNone)));
    EXPECT_EQ(raise(), Names{"other"});
    EXPECT_EQ(g_calls, Names{"free"});

    EXPECT_TRUE(event.disconnect(callbackId(&freeNone)));
    // Once the second copy is gone, nothing matches and disconnect returns false.
    EXPECT_FALSE(event.disconnect(callbackId(&freeNone)));
}

TEST_F(EventTest, Disconnect_NothingMatches_ReturnsFalseAndKeepsCallbacks)
{
    EventConnection stranger;
    Recorder recorder;
    std::unique_ptr<CallbackBase> notConnected(MakeCallback(&recorder, &Recorder::none));
    event.connect(named("a"));

    EXPECT_FALSE(event.disconnect(callbackId(&freeNone)));
    EXPECT_FALSE(event.disconnect(&stranger));
    // An id never connected, a connection never used and a callback never connected all fail to
    // match, and "a" stays connected.
    EXPECT_FALSE(event.disconnect(notConnected.get()));
    EXPECT_EQ(raise(), Names{"a"});
}

TEST_F(EventTest, CallbackDisconnectsItself_IsDeletedAndNextStillCalledOnce)
{
    // The lambda holds a copy of token, so use_count dropping back to 1 shows that the callback
    // object was destroyed.
    auto token = std::make_shared<int>(0);
    CallbackBase *self = nullptr;
    event.connect(named("a"));
    self = event.connect(MakeCallback([this, token, &self] {
        log.push_back("self");
        event.disconnect(self);
    }));
    event.connect(named("b"));

    // The callback that removes itself mid-raise does not make "b" be skipped or run twice, and it
    // is gone from the next raise.
    EXPECT_EQ(raise(), (Names{"a", "self", "b"}));
    EXPECT_EQ(token.use_count(), 1) << "the removed callback was not deleted";
    EXPECT_EQ(raise(), (Names{"a", "b"}));
}

TEST_F(EventTest, RemovalsDuringRaise_KeepTheRestCalledOnce)
{
    struct Case
    {
        const char *name;
        // Which callback "b" removes from the list a, b, c, d.
        const char *removed;
        Names expected;
    };
    const Case cases[] = {
        {"an earlier one", "a", {"a", "b", "c", "d"}},
        {"a later one", "c", {"a", "b", "d"}},
        {"the last one", "d", {"a", "b", "c"}},
    };
    for (const Case &c : cases) {
        EventInvoker<> local;
        std::vector<std::string> calls;
        std::vector<CallbackBase *> callbacks;
        for (const char *name : {"a", "b", "c", "d"}) {
            const std::string text = name;
            // c.removed names a callback by letter, so "c" gives index 'c' - 'a' = 2, and
            // callbacks is complete before run. Removing a callback already called changes nothing
            // in this raise; removing one still ahead skips it.
            callbacks.push_back(local.connect(MakeCallback([&, text] {
                calls.push_back(text);
                if (text == "b")
                    local.disconnect(callbacks[size_t(c.removed[0] - 'a')]);
            })));
        }
        local.run();
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(EventTest, ConnectDuringRaise_CalledFromNextRaise)
{
    bool added = false;
    event.connect(named("a", [this, &added] {
        // Connecting only once keeps the second raise from adding another "late".
        if (!added)
            event.connect(named("late"));
        added = true;
    }));
    event.connect(named("b"));

    // A callback connected during a raise is not run by that raise; the next raise runs it last.
    EXPECT_EQ(raise(), (Names{"a", "b"}));
    EXPECT_EQ(raise(), (Names{"a", "b", "late"}));
}

TEST_F(EventTest, CallbackConnectedAndRemovedDuringRaise_LeavesTheRestCalled)
{
    event.connect(named("a", [this] {
        CallbackBase *late = event.connect(named("late"));
        // Removing it before the raise gets to it must not disturb the walk over a and b.
        event.disconnect(late);
    }));
    event.connect(named("b"));

    EXPECT_EQ(raise(), (Names{"a", "b"}));
}

TEST_F(EventTest, RaiseFromCallback_NestedRaiseRunsOnSameThread)
{
    int depth = 0;
    event.connect(named("a", [this, &depth] {
        // Only the first call nests. The inner raise runs a (depth is now 1, so no further
        // nesting) and b, then the outer raise goes on to b.
        if (depth++ == 0)
            event.run();
    }));
    event.connect(named("b"));

    EXPECT_EQ(raise(), (Names{"a", "a", "b", "b"}));
}

TEST_F(EventTest, SubscribeAgainThroughConnection_ReplacesPrevious)
{
    auto token = std::make_shared<int>(0);
    EventConnection connection;
    event.connect(connection, MakeCallback([this, token] { log.push_back("first"); }));
    EXPECT_EQ(connection.event, &event);

    // Connecting through the same connection again drops and deletes the first callback, as
    // use_count 1 shows.
    event.connect(connection, named("second"));

    EXPECT_EQ(raise(), Names{"second"});
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(connection.event, &event);
}

TEST_F(EventTest, SubscribeThroughConnectionToOtherEvent_LeavesFirstEvent)
{
    EventInvoker<> other;
    EventConnection connection;
    event.connect(connection, named("first"));

    // A connection follows one subscription at a time, so moving it to other leaves event empty.
    other.connect(connection, named("second"));

    EXPECT_TRUE(event.empty());
    EXPECT_EQ(connection.event, &other);
}

TEST_F(EventTest, ConnectionDestroyed_RemovesAndDeletesItsCallback)
{
    auto token = std::make_shared<int>(0);
    event.connect(named("stays"));
    {
        EventConnection connection;
        event.connect(connection, MakeCallback([this, token] { log.push_back("gone"); }));
        // Leaving this scope destroys the connection, which must disconnect and delete its
        // callback.
        EXPECT_EQ(raise(), (Names{"stays", "gone"}));
    }

    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(raise(), Names{"stays"});
}

TEST_F(EventTest, DisabledConnection_SkipsOnlyItsCallback)
{
    EventConnection connection;
    event.connect(connection, named("muted"));
    event.connect(named("other"));

    // Muting the connection skips only its callback; the event itself stays enabled.
    connection.enabled = false;
    EXPECT_EQ(raise(), Names{"other"});

    connection.enabled = true;
    EXPECT_EQ(raise(), (Names{"muted", "other"}));
}

TEST_F(EventTest, DisconnectByConnection_ForgetsSubscription)
{
    EventConnection connection;
    event.connect(connection, named("a"));

    EXPECT_TRUE(event.disconnect(&connection));

    EXPECT_TRUE(event.empty());
    // Disconnecting through the connection also clears its event pointer.
    EXPECT_EQ(connection.event, nullptr);
}

TEST_F(EventTest, EventDestroyedFirst_ConnectionForgetsIt)
{
    EventConnection connection;
    {
        EventInvoker<> local;
        local.connect(connection, named("a"));
    }
    // Destroying the connection now must not reach the destroyed event.
    EXPECT_EQ(connection.event, nullptr);
}

TEST_F(EventTest, EventWithArguments_EachCallbackGetsThem)
{
    EventInvoker<int, std::string> twoArguments;
    EventInvoker<int> oneArgument;
    Recorder recorder;
    std::string seen;
    EventConnection connection;
    twoArguments.connect(MakeCallback(&recorder, &Recorder::two));
    twoArguments.connect(connection,
                         MakeCallback([&seen](int a, std::string b) { seen = b + std::to_string(a); }));
    oneArgument.connect(MakeCallback(&recorder, &Recorder::one));
    // A two-argument method with its second argument bound fits a one-argument event, giving
    // "two:3,bound".
    oneArgument.connect(MakeCallback(&recorder, &Recorder::two, std::string("bound")));

    twoArguments.run(2, "text");
    oneArgument.run(3);

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"two:2,text", "one:3", "two:3,bound"}));
    EXPECT_EQ(seen, "text2");
}

TEST(ReentrantMutex, NestedLocksOnTwoThreads_ExcludeEachOther)
{
    Korvane::ReentrantMutex mutex;
    long counter = 0;
    // Each pass takes the lock twice and increments counter in two steps. The write comes after
    // the inner unlock, so only the still-held outer lock keeps the other thread out. Any gap
    // would lose increments and leave the total below 40000.
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            mutex.lock();
            mutex.lock();
            const long read = counter;
            mutex.unlock();
            counter = read + 1;
            mutex.unlock();
        }
    };
    std::thread other(work);
    work();
    other.join();

    EXPECT_EQ(counter, 40000);
}

TEST(EventDeathTest, DestroyedDuringRaise_Asserts)
{
    auto *event = new EventInvoker<>();
    // The callback destroys its own event while that event is still running it.
    event->connect(MakeCallback([event] { delete event; }));

    // EXPECT_DEATH runs the statement in a child process, so the event here is never deleted by
    // its callback and is freed on the next line.
    EXPECT_DEATH(event->run(), "ASSERTION FAILED: invoke_stack.empty\\(\\)");
    delete event;
}
