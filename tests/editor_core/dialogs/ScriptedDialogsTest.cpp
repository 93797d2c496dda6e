/*
 * Tests ScriptedDialogs' strict checks by running failing code inside EXPECT_NONFATAL_FAILURE,
 * which passes only when that code records exactly one nonfatal failure whose message contains the
 * given text. Each helper makes one mistake: an unscripted request, a request out of order, a
 * scripted request that never comes, or text that does not match. The last test nests two scripts:
 * the inner one answers while it lives, and the outer one answers after it is gone.
 */
#include <testsupport/ScriptedDialogs.h>

#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/PathDialogs.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using testsupport::Kind;
using testsupport::ScriptedDialogs;

// The strict responder of the test main sees every request no test scripted.
void askUnscriptedQuestion()
{
    const QMessageBox::StandardButton answer =
        core::MessageBox::question(nullptr, "Delete Assets", "Delete 3 assets?",
                                   QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    // Answered like Escape, so an unscripted question never confirms anything.
    EXPECT_EQ(answer, QMessageBox::No);
}

// With no script the chooser is answered with nothing, so the callback never runs.
void openUnscriptedFile()
{
    bool called = false;
    core::PathDialogs::openFile([&called](const QString &) { called = true; }, "Load Package Preset", "/tmp",
                                "*.zpackagepreset");
    EXPECT_FALSE(called);
}

void askOutOfOrder()
{
    ScriptedDialogs dialogs;
    // Only the warning is scripted. The information asked first does not match and fails, but the
    // scripted warning stays and answers the next call.
    dialogs.expect(Kind::Warning, "Build Error").answer(QMessageBox::Ok);
    EXPECT_EQ(core::MessageBox::information(nullptr, "Package Import", "Done"), QMessageBox::Ok);
    EXPECT_EQ(core::MessageBox::warning(nullptr, "Build Error", "Failed"), QMessageBox::Ok);
}

// The script is destroyed with its request still unanswered, and it records the failure then.
void leaveScriptUnused()
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::SaveFile, "Save Package as").answerPath("/tmp/a.zpackage");
}

void askWithOtherText()
{
    ScriptedDialogs dialogs;
    // The request must contain "destination folder". "Something else" does not, so it fails; the
    // second text does and gets Ok.
    dialogs.expect(Kind::Critical, "Error").withText("destination folder").answer(QMessageBox::Ok);
    core::MessageBox::critical(nullptr, "Error", "Something else");
    EXPECT_EQ(core::MessageBox::critical(nullptr, "Error", "Failed to create destination folder"), QMessageBox::Ok);
}

TEST(ScriptedDialogs_Strict, UnscriptedRequest_FailsTestWithTheRequestPrinted)
{
    EXPECT_NONFATAL_FAILURE(askUnscriptedQuestion(), "Unscripted dialog: Question \"Delete Assets\": Delete 3 assets?");
    EXPECT_NONFATAL_FAILURE(openUnscriptedFile(), "Unscripted dialog: OpenFile \"Load Package Preset\"");
}

TEST(ScriptedDialogs_Strict, RequestOutOfOrder_FailsAndKeepsTheScriptedOne)
{
    EXPECT_NONFATAL_FAILURE(askOutOfOrder(), "Unexpected dialog: Information \"Package Import\"");
}

TEST(ScriptedDialogs_Strict, ScriptedRequestThatNeverCame_FailsAtTheEnd)
{
    EXPECT_NONFATAL_FAILURE(leaveScriptUnused(), "Scripted dialog never requested: SaveFile \"Save Package as\"");
}

TEST(ScriptedDialogs_Strict, TextFragmentMismatch_Fails)
{
    EXPECT_NONFATAL_FAILURE(askWithOtherText(), "Unexpected dialog: Critical \"Error\": Something else");
}

TEST(ScriptedDialogs_Strict, NestedScripts_InnerAnswersThenOuterComesBack)
{
    // outer stays scripted, but inner, made later, answers the requests while it lives.
    ScriptedDialogs outer;
    outer.expect(Kind::Information, "Outer").answer(QMessageBox::Ok);
    {
        ScriptedDialogs inner;
        inner.expect(Kind::Information, "Inner").answer(QMessageBox::Close);
        EXPECT_EQ(core::MessageBox::information(nullptr, "Inner", "text", QMessageBox::Close), QMessageBox::Close);
    }
    EXPECT_EQ(core::MessageBox::information(nullptr, "Outer", "text"), QMessageBox::Ok);
    // allAnswered holds because every request scripted on outer was used.
    EXPECT_TRUE(outer.allAnswered());
}

} // namespace
