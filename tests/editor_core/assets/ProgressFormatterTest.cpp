#include <editor_core/assets/ProgressFormatter.h>

#include <gtest/gtest.h>

namespace {

using as::ActionType;
using as::ProgressFormatter;

TEST(ProgressFormatterTest, PrettyMessage_NamesTheLatestRunningAction)
{
    ProgressFormatter formatter;
    EXPECT_EQ(formatter.prettyMessage(), qMakePair(QString(), QString()));

    formatter.enqueue(ActionType::Index, QStringLiteral("/p/data/a.mesh"));
    formatter.enqueue(ActionType::Import, QStringLiteral("/p/data/rock.png"));
    EXPECT_EQ(formatter.prettyMessage().second, QStringLiteral("Importing rock.png"));

    formatter.dequeue(ActionType::Import, QStringLiteral("/p/data/rock.png"));
    EXPECT_EQ(formatter.prettyMessage(), qMakePair(QStringLiteral("Indexing"), QStringLiteral("Indexing a.mesh")));

    // An end without its start changes nothing.
    formatter.dequeue(ActionType::Remove, QStringLiteral("/p/data/a.mesh"));
    EXPECT_EQ(formatter.prettyMessage().first, QStringLiteral("Indexing"));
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
