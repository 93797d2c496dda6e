/*
 * Tests the Dialogs browse and confirm helpers against a ScriptedDialogs fixture, which answers
 * each expected dialog in order by kind and title and records what was asked. browseDirectory and
 * browsePaths pass the chosen paths through an as::Filter, log a rejected directory, and call back
 * only with what remains. confirm joins the messages into one dialog: an Error makes it a Critical
 * box that returns false, otherwise it asks a Yes/Cancel question where only Yes returns true.
 */
#include <editor_core/dialogs/Dialogs.h>

#include <editor_core/assets/Filter.h>

#include <testsupport/ScriptedDialogs.h>

#include <korvane/testing/LogCapture.h>

#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using testsupport::Kind;
using testsupport::ScriptedDialogs;

// Keeps everything but the engine's "core/" folder, as the asset choosers of the tools do.
class NoCoreFilter : public as::Filter
{
public:
    // Returning true keeps a path, so anything under a "/core/" folder is rejected.
    bool isFiltered(const QString &path) const override { return !path.contains(QLatin1String("/core/")); }
};

TEST(Dialogs_Browse, Directory_FilteredChoiceLoggedAndNotHandedOn)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::OpenDirectory, "Select Directory").answerPath("/p/data/levels");
    dialogs.expect(Kind::OpenDirectory, "Select Directory").answerPath("/p/data/core/materials");
    Korvane::testing::LogCapture log;
    QStringList chosen;
    const auto filter = std::make_shared<NoCoreFilter>();
    const auto onChosen = [&chosen](const QString &path) { chosen << path; };

    Dialogs::browseDirectory(onChosen, filter, "Select Directory", Korvane::KGUID(), Dialogs::Modal);
    // The second call gets the core path, which is rejected: it is logged, and the callback is not
    // called.
    Dialogs::browseDirectory(onChosen, filter, "Select Directory", Korvane::KGUID(), Dialogs::Modal);

    EXPECT_EQ(chosen, QStringList({"/p/data/levels"}));
    EXPECT_TRUE(log.contains("Dialogs: \"/p/data/core/materials\" cannot be chosen here\n"));
}

TEST(Dialogs_Browse, Paths_OnlyAcceptedOnesAndNoCallWhenNoneIs)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::OpenPaths, "Select Assets")
        .answerPaths({"/p/data/a.mat", "/p/data/core/base.mat", "/p/data/b.mat"});
    dialogs.expect(Kind::OpenPaths, "Select Assets").answerPaths({"/p/data/core/base.mat"});
    Korvane::testing::LogCapture log;
    QList<QStringList> calls;
    const auto onChosen = [&calls](const QStringList &paths) { calls << paths; };

    Dialogs::browsePaths(onChosen, std::make_shared<NoCoreFilter>(), "Select Assets", Korvane::KGUID(), Dialogs::Modal);
    Dialogs::browsePaths(onChosen, std::make_shared<NoCoreFilter>(), "Select Assets", Korvane::KGUID(), Dialogs::Modal);

    // The first answer has one rejected path among three; the second has only a rejected path, so
    // no call is made at all rather than a call with an empty list.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first(), QStringList({"/p/data/a.mat", "/p/data/b.mat"}));
}

TEST(Dialogs_Confirm, Warnings_AskedAsOneQuestionAndOnlyYesConfirms)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Question, "Confirm Operation").withText("permanently deleted").answer(QMessageBox::Yes);
    dialogs.expect(Kind::Question, "Confirm Operation").decline();
    const Korvane::Vector<as::MessageInfo> messages{
        {as::MessageInfo::Level::Warning, "2 assets are used by levels/city.world."},
        {as::MessageInfo::Level::Info, "The assets will be permanently deleted."}};

    EXPECT_TRUE(Dialogs::confirm(nullptr, messages));
    EXPECT_FALSE(Dialogs::confirm(nullptr, messages));

    // Messages are joined with a blank line, in their given order and whatever their level.
    EXPECT_EQ(dialogs.requests().first().text,
              "2 assets are used by levels/city.world.\n\nThe assets will be permanently deleted.");
    EXPECT_EQ(dialogs.requests().first().buttons, QMessageBox::Yes | QMessageBox::Cancel);
}

TEST(Dialogs_Confirm, AnError_OnlyInformsAndRefuses)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Critical, "Operation Not Possible").withText("read-only").answer(QMessageBox::Ok);

    // An Error message turns the dialog into a Critical box, and even an Ok answer gives false.
    EXPECT_FALSE(Dialogs::confirm(nullptr, {{as::MessageInfo::Level::Error, "core/ is read-only."}}));
}

} // namespace
