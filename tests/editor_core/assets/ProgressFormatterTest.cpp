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

TEST(ProgressFormatterTest, Progress_KeptBeforeAnyAction)
{
    ProgressFormatter formatter;
    formatter.setProgress(42);
    EXPECT_EQ(formatter.progress(), 42);
    EXPECT_TRUE(formatter.prettyMessage().second.isEmpty());
}

} // namespace
