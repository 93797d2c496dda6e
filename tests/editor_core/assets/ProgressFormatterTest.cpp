#include <editor_core/assets/ProgressFormatter.h>

#include <gtest/gtest.h>

namespace {

using as::ActionType;
using as::ProgressFormatter;

// The pipeline announces a whole burst when it queues it and starts the actions in that order:
// the line follows the earliest one still open, not the last one queued.
TEST(ProgressFormatterTest, PrettyMessage_NamesTheEarliestOpenActionOfAQueuedBurst)
{
    ProgressFormatter formatter;
    EXPECT_EQ(formatter.prettyMessage(), qMakePair(QString(), QString()));

    for (int i = 0; i < 1000; ++i)
        formatter.enqueue(ActionType::Import, QStringLiteral("/p/data/n_%1.png").arg(i));
    EXPECT_EQ(formatter.prettyMessage(), qMakePair(QStringLiteral("Importing"), QStringLiteral("Importing n_0.png")));

    formatter.dequeue(ActionType::Import, QStringLiteral("/p/data/n_0.png"));
    EXPECT_EQ(formatter.prettyMessage().second, QStringLiteral("Importing n_1.png"));

    // Parallel workers may end a later action first: the earliest open one still runs.
    formatter.dequeue(ActionType::Import, QStringLiteral("/p/data/n_2.png"));
    EXPECT_EQ(formatter.prettyMessage().second, QStringLiteral("Importing n_1.png"));
    formatter.dequeue(ActionType::Import, QStringLiteral("/p/data/n_1.png"));
    EXPECT_EQ(formatter.prettyMessage().second, QStringLiteral("Importing n_3.png"));

    // An end without its start, or of another kind of action on the same file, changes nothing.
    formatter.dequeue(ActionType::Remove, QStringLiteral("/p/data/n_3.png"));
    formatter.dequeue(ActionType::Import, QStringLiteral("/p/data/n_0.png"));
    EXPECT_EQ(formatter.prettyMessage().second, QStringLiteral("Importing n_3.png"));

    for (int i = 3; i < 1000; ++i)
        formatter.dequeue(ActionType::Import, QStringLiteral("/p/data/n_%1.png").arg(i));
    EXPECT_EQ(formatter.prettyMessage(), qMakePair(QString(), QString()));
}

// The same file queued twice stays on the line until both have ended.
TEST(ProgressFormatterTest, PrettyMessage_SameActionQueuedTwice)
{
    ProgressFormatter formatter;
    formatter.enqueue(ActionType::Validate, QStringLiteral("/p/data/a.cs"));
    formatter.enqueue(ActionType::Import, QStringLiteral("/p/data/b.png"));
    formatter.enqueue(ActionType::Validate, QStringLiteral("/p/data/a.cs"));
    formatter.dequeue(ActionType::Validate, QStringLiteral("/p/data/a.cs"));
    EXPECT_EQ(formatter.prettyMessage().second, QStringLiteral("Importing b.png"));
    formatter.dequeue(ActionType::Import, QStringLiteral("/p/data/b.png"));
    EXPECT_EQ(formatter.prettyMessage().second, QStringLiteral("Validating a.cs"));
    formatter.dequeue(ActionType::Validate, QStringLiteral("/p/data/a.cs"));
    EXPECT_TRUE(formatter.prettyMessage().first.isEmpty());
}

// The line names the action once, and its file when it has one (the project's first index has
// none).
TEST(ProgressFormatterTest, PrettyMessage_EachActionWithAndWithoutFile)
{
    const struct
    {
        ActionType type;
        const char *path;
        const char *line;
    } cases[] = {
        {ActionType::Index, "", "Indexing"},
        {ActionType::Index, "/p/data/a.mesh", "Indexing a.mesh"},
        {ActionType::Validate, "/p/data/script.cs", "Validating script.cs"},
        {ActionType::SetCustomParameters, "/p/data/rock.png", "Applying parameters to rock.png"},
        {ActionType::Import, "/p/data/folder/", "Importing"},
        {ActionType::MoveDir, "/p/data/levels", "Moving levels"},
    };
    for (const auto &c : cases) {
        ProgressFormatter formatter;
        formatter.enqueue(c.type, QString::fromUtf8(c.path));
        EXPECT_EQ(formatter.prettyMessage().second, QString::fromUtf8(c.line)) << c.path;
    }
}

TEST(ProgressFormatterTest, Progress_KeptBeforeAnyAction)
{
    ProgressFormatter formatter;
    formatter.setProgress(42);
    EXPECT_EQ(formatter.progress(), 42);
    EXPECT_TRUE(formatter.prettyMessage().second.isEmpty());
}

} // namespace
