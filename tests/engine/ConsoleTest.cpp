/*
 * Exercises the Console's queued command line, its output event, and its typed variables. run only
 * queues a line; flush runs the queued commands and delivers the buffered log lines to
 * getEventOutput subscribers on the flushing thread, in the order they were logged. The fixture
 * registers test_record before each test so that every parsed call lands in calls_. It flushes
 * before and after each test, so no output crosses between tests. OutputRecorder subscribes for
 * the lifetime of its connection and stores each delivered line with its level.
 */
#include <korvane/KorvaneConsole.h>

#include <korvane/KorvaneLog.h>
#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Korvane::Console;

using Line = std::pair<Console::LEVEL, std::string>;

// Everything the console's output event delivers, in order.
class OutputRecorder
{
public:
    OutputRecorder()
    {
        // The connection is a member, so the subscription lives exactly as long as the recorder.
        Console::getEventOutput().connect(connection_, Korvane::MakeCallback(this, &OutputRecorder::onOutput));
    }

    // The text is copied into a std::string, so nothing depends on how long the console's pointer
    // stays valid.
    void onOutput(const char *text, Console::LEVEL level) { lines.emplace_back(level, text); }

    std::vector<Line> lines;

private:
    Korvane::EventConnection connection_;
};

// A console command that records the words of each call.
class ConsoleTest : public ::testing::Test
{
protected:
    static constexpr const char *Command = "test_record";

    void SetUp() override
    {
        // Output that earlier tests left behind must not reach this test's recorders.
        Console::flush();
        // The callback copies argv into calls_; argv[0] is the command's own name, as the parsing
        // cases show.
        ASSERT_TRUE(Console::addCommand(Command, "records its words",
                                        Korvane::MakeCallback([this](int argc, char **argv) {
                                            calls_.emplace_back(argv, argv + argc);
                                        })));
    }

    void TearDown() override
    {
        Console::removeCommand(Command);
        // Removes every variable name a test may add, so the next test's addVariable finds the
        // names free.
        for (const char *name : {"test_int", "test_float", "test_text"})
            Console::removeVariable(name);
        Console::flush();
    }

    std::vector<std::vector<std::string>> calls_;
};

TEST_F(ConsoleTest, Run_LineWithQuotes_GroupsWordsIntoArguments)
{
    // Runs of spaces and tabs separate words. Quotes group text, and a quote inside a word joins
    // its pieces: pre"fix suf"fix gives one word, prefix suffix. Empty quotes give an empty
    // argument, and an unclosed quote runs to the end of the line.
    const struct
    {
        const char *line;
        std::vector<std::string> words;
    } cases[] = {
        {"test_record", {"test_record"}},
        {"  test_record   a\tb  ", {"test_record", "a", "b"}},
        {"test_record \"a b\" c", {"test_record", "a b", "c"}},
        {"test_record pre\"fix suf\"fix", {"test_record", "prefix suffix"}},
        {"test_record \"\"", {"test_record", ""}},
        {"test_record \"open to the end", {"test_record", "open to the end"}},
    };
    for (const auto &c : cases) {
        // Cleared per case so calls_[0] is this line's call.
        calls_.clear();
        Console::run(c.line);
        Console::flush();
        ASSERT_EQ(calls_.size(), 1u) << c.line;
        EXPECT_EQ(calls_[0], c.words) << c.line;
    }
}

TEST_F(ConsoleTest, Run_BeforeFlush_QueuesInOrder)
{
    Console::run("test_record 1");
    // An empty line is queued but yields no call, so only two calls reach calls_.
    Console::run("");
    Console::run("test_record 2");
    // run only queues: nothing executes until flush.
    EXPECT_TRUE(calls_.empty());
    Console::flush();
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0][1], "1");
    EXPECT_EQ(calls_[1][1], "2");
}

TEST_F(ConsoleTest, Run_FromWithinCommand_WaitsForNextFlush)
{
    int runs = 0;
    // The command queues itself again while it runs. That line waits for the next flush, so one
    // flush runs it once and cannot loop forever.
    ASSERT_TRUE(Console::addCommand("test_requeue", "", Korvane::MakeCallback([&runs](int, char **) {
                                        ++runs;
                                        Console::run("test_requeue");
                                    })));
    Console::run("test_requeue");
    Console::flush();
    EXPECT_EQ(runs, 1);
    Console::flush();
    EXPECT_EQ(runs, 2);
    Console::removeCommand("test_requeue");
}

TEST_F(ConsoleTest, Flush_LogLinesAndCommandOutput_DeliveredInOrderWithLevels)
{
    ASSERT_TRUE(Console::addCommand("test_print", "", Korvane::MakeCallback([](int, char **argv) {
                                        // Output from a command goes through the log like any
                                        // other line.
                                        Korvane::Log::message("printed %s\n", argv[1]);
                                    })));
    OutputRecorder recorder;
    Korvane::Log::message("plain\n");
    Korvane::Log::warning("careful\n");
    Console::run("test_print x");
    Korvane::Log::error("broken\n");
    Korvane::Log::fatal("lost\n");
    // Log lines are buffered as well as commands; subscribers see nothing until flush.
    EXPECT_TRUE(recorder.lines.empty()) << "output waits for the flush";

    Console::flush();
    // The queued command runs at the flush, after the lines logged before it.
    const std::vector<Line> expected = {
        {Console::LEVEL_MESSAGE, "plain\n"},
        {Console::LEVEL_WARNING, "careful\n"},
        {Console::LEVEL_ERROR, "broken\n"},
        {Console::LEVEL_FATAL, "lost\n"},
        {Console::LEVEL_MESSAGE, "printed x\n"},
    };
    EXPECT_EQ(recorder.lines, expected);
    // The last error text is the latest error-level or fatal line, here the fatal one logged after
    // the error.
    EXPECT_STREQ(Console::getLastError(), "lost\n");

    Console::flush();
    // A second flush with nothing new delivers nothing again.
    EXPECT_EQ(recorder.lines.size(), expected.size()) << "each line is delivered once";
    Console::removeCommand("test_print");
}

TEST_F(ConsoleTest, Flush_SubscriberLogsWhileDelivered_LineWaitsForNextFlush)
{
    OutputRecorder recorder;
    {
        Korvane::EventConnection echo;
        // This subscriber logs during delivery. Its line is buffered rather than delivered inside
        // the same flush, so after the first flush the recorder holds only "one".
        Console::getEventOutput().connect(echo, Korvane::MakeCallback([](const char *text, Console::LEVEL) {
            Korvane::Log::message("echo %s", text);
        }));
        Korvane::Log::message("one\n");
        Console::flush();
        EXPECT_EQ(recorder.lines, (std::vector<Line>{{Console::LEVEL_MESSAGE, "one\n"}}));
    }
    // The echo queued during the first flush is delivered here as the recorder's second line.
    Console::flush();
    ASSERT_EQ(recorder.lines.size(), 2u);
    EXPECT_EQ(recorder.lines[1].second, "echo one\n");
}

TEST_F(ConsoleTest, Flush_LineLoggedOnWorker_DeliveredOnFlushingThread)
{
    // A default thread id means no delivery happened yet.
    std::thread::id deliveredOn;
    Korvane::EventConnection connection;
    Console::getEventOutput().connect(connection, Korvane::MakeCallback([&deliveredOn](const char *, Console::LEVEL) {
        deliveredOn = std::this_thread::get_id();
    }));
    // Joining before the check ensures the worker's line is already buffered when the test asserts
    // nothing was delivered.
    std::thread worker([] { Korvane::Log::message("from a worker\n"); });
    worker.join();
    EXPECT_EQ(deliveredOn, std::thread::id()) << "nothing is delivered on the logging thread";
    Console::flush();
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

TEST_F(ConsoleTest, Run_UnknownCommand_ReportsErrorText)
{
    OutputRecorder recorder;
    // The error quotes only the unknown name; its arguments are dropped from the message.
    Console::run("no_such_command \"with args\"");
    Console::flush();
    EXPECT_EQ(recorder.lines, (std::vector<Line>{{Console::LEVEL_ERROR, "Unknown command \"no_such_command\"\n"}}));
    EXPECT_STREQ(Console::getLastError(), "Unknown command \"no_such_command\"\n");
}

TEST_F(ConsoleTest, RemoveCommand_Existing_CommandIsGoneAndCallbackDeleted)
{
    // The lambda's copy of alive lifts use_count to 2 while the console holds the callback, and it
    // drops back to 1 once removal destroys it.
    auto alive = std::make_shared<int>(0);
    ASSERT_TRUE(Console::addCommand("test_owned", "", Korvane::MakeCallback([alive](int, char **) {})));
    EXPECT_EQ(alive.use_count(), 2);
    EXPECT_TRUE(Console::isCommand("test_owned"));

    EXPECT_TRUE(Console::removeCommand("test_owned"));
    EXPECT_FALSE(Console::isCommand("test_owned"));
    EXPECT_EQ(alive.use_count(), 1) << "the console owned the callback";

    OutputRecorder recorder;
    Console::run("test_owned");
    Console::flush();
    ASSERT_EQ(recorder.lines.size(), 1u);
    EXPECT_EQ(recorder.lines[0].second, "Unknown command \"test_owned\"\n");
}

TEST_F(ConsoleTest, RemoveCommand_Missing_ReturnsFalseWithoutMessage)
{
    Korvane::testing::LogCapture log;
    EXPECT_FALSE(Console::removeCommand("never_added"));
    // A null name is refused quietly, like a name never added.
    EXPECT_FALSE(Console::removeCommand(nullptr));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConsoleTest, AddCommand_TakenOrInvalidName_RefusedAndCallbackDeleted)
{
    ASSERT_TRUE(Console::addVariable("test_int", "", 1));
    // Refused in turn: a name held by a command, one held by a variable, an empty name, one with a
    // space, and one with a quote. Each refusal logs one error and destroys the callback
    // (use_count back to 1).
    for (const char *name : {Command, "test_int", "", "two words", "quo\"te"}) {
        Korvane::testing::LogCapture log;
        auto alive = std::make_shared<int>(0);
        EXPECT_FALSE(Console::addCommand(name, "", Korvane::MakeCallback([alive](int, char **) {}))) << name;
        EXPECT_EQ(alive.use_count(), 1) << name;
        EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u) << name;
    }
    EXPECT_FALSE(Console::addVariable(Command, "", 1));
    // A null callback is refused too.
    EXPECT_FALSE(Console::addCommand("test_null", "", nullptr));
}

TEST_F(ConsoleTest, Variables_EachKind_ReadsAsTheOthers)
{
    ASSERT_TRUE(Console::addVariable("test_int", "an int", 7));
    ASSERT_TRUE(Console::addVariable("test_float", "a float", 1.5f));
    ASSERT_TRUE(Console::addVariable("test_text", "a text", "12 apples"));
    EXPECT_TRUE(Console::isVariable("test_int"));
    EXPECT_FALSE(Console::isCommand("test_int"));
    EXPECT_STREQ(Console::getDescription("test_float"), "a float");
    EXPECT_STREQ(Console::getDescription(Command), "records its words");

    // Each kind reads as the others: the int 7 reads as 7.0 and "7", the float 1.5 reads as the
    // int 1, and "12 apples" reads as 12 from its leading number.
    EXPECT_EQ(Console::getInt("test_int"), 7);
    EXPECT_FLOAT_EQ(Console::getFloat("test_int"), 7.0f);
    EXPECT_STREQ(Console::getString("test_int"), "7");
    EXPECT_EQ(Console::getInt("test_float"), 1);
    EXPECT_STREQ(Console::getString("test_float"), "1.5");
    EXPECT_EQ(Console::getInt("test_text"), 12);
    EXPECT_STREQ(Console::getString("test_text"), "12 apples");

    // Setting 2.9 on an int variable stores 2, dropping the fraction.
    Console::setFloat("test_int", 2.9f);
    EXPECT_EQ(Console::getInt("test_int"), 2) << "an int variable keeps whole numbers";
    Console::setInt("test_text", -3);
    EXPECT_STREQ(Console::getString("test_text"), "-3");
    Console::setString("test_float", "0.25");
    EXPECT_FLOAT_EQ(Console::getFloat("test_float"), 0.25f);
}

TEST_F(ConsoleTest, Variables_Unknown_ReadZeroAndSettingIsLogged)
{
    // Unknown names read as 0, 0.0 and null, without any check here on logging.
    EXPECT_EQ(Console::getInt("test_missing"), 0);
    EXPECT_EQ(Console::getFloat("test_missing"), 0.0f);
    EXPECT_EQ(Console::getString("test_missing"), nullptr);
    EXPECT_EQ(Console::getDescription("test_missing"), nullptr);

    Korvane::testing::LogCapture log;
    // Setting an unknown name warns with this exact text and does not create the variable.
    Console::setInt("test_missing", 1);
    EXPECT_FALSE(Console::isVariable("test_missing"));
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>{"Console::setInt(): unknown variable \"test_missing\"\n"});
}

TEST_F(ConsoleTest, Run_VariableLines_SetOrPrintValue)
{
    ASSERT_TRUE(Console::addVariable("test_int", "", 0));
    ASSERT_TRUE(Console::addVariable("test_text", "", ""));
    OutputRecorder recorder;
    // A name with a value sets the variable, and a text value keeps both words. A name alone
    // prints "name = value" as a message. A value the int can't take ("many") logs a setString
    // error. Setting prints nothing, so three lines are expected.
    Console::run("test_int 42");
    Console::run("test_text My Game");
    Console::run("test_int");
    Console::run("test_text");
    Console::run("test_int many");
    Console::flush();

    EXPECT_EQ(Console::getInt("test_int"), 42) << "an invalid value leaves the variable as it was";
    EXPECT_STREQ(Console::getString("test_text"), "My Game");
    const std::vector<Line> expected = {
        {Console::LEVEL_MESSAGE, "test_int = 42\n"},
        {Console::LEVEL_MESSAGE, "test_text = My Game\n"},
        {Console::LEVEL_ERROR, "Console::setString(): \"many\" is not a valid value of \"test_int\"\n"},
    };
    EXPECT_EQ(recorder.lines, expected);
}

} // namespace
