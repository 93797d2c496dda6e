/*
 * Tests SourceCombiner, which runs the system sources and then the user sources, checks each
 * listed pair and merges all pairs into one list where destinations equal when letter case is
 * ignored collide. A later system pair for a taken destination is dropped and warned only when the
 * bytes differ. A user pair landing on a project file is also dropped. Two differing user pairs
 * raise the collision dialog, whose answer picks the survivor. An invalid pair, missing source
 * file or failing source ends the build with an empty list.
 */
#include <build_tool_core/impl/file_processing/SourceCombiner.h>

#include "../../PipelineTestStages.h"

#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>
#include <build_tool_core/ui/DiffFilesWidget.h>

#include <editor_core/dialogs/DialogResponder.h>
#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/Queue.h>
#include <testsupport/ScriptedDialogs.h>

#include <korvane/testing/LogCapture.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using build::FilePair;
using Korvane::Log;
using Korvane::testing::LogCapture;
using testsupport::Kind;
using testsupport::ScriptedDialogs;
using namespace pipelinetest;

// The dialog title that the ScriptedDialogs expectations match on.
const char collisionTitle[] = "Output File Collision";

void clickButton(QDialog *dialog, const QString &text)
{
    // Clicks the first button whose text matches exactly; if none matches, this records a test
    // failure instead of throwing.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "No button " << text.toStdString();
}

std::function<void(QDialog *)> click(const char *text)
{
    // The lambda keeps the pointer, so text must outlive the returned function; every caller here
    // passes a string literal.
    return [text](QDialog *dialog) { clickButton(dialog, QString::fromLatin1(text)); };
}

QStringList fieldTexts(QDialog *dialog)
{
    // Collects the text of every line edit in the dialog, in findChildren order, to show which
    // paths the dialog displayed.
    QStringList texts;
    for (QLineEdit *field : dialog->findChildren<QLineEdit *>())
        texts << field->text();
    return texts;
}

// Reduces each pair to "<source file name> -> <destination>", dropping the temporary folder so
// expectations stay fixed.
QStringList describe(const build::FileList &list)
{
    QStringList texts;
    for (const FilePair &pair : list)
        texts << QFileInfo(pair.source).fileName() + QStringLiteral(" -> ") + pair.relative_dest;
    return texts;
}

// Files of known content in a temporary folder, and the combiner over sources listing them.
class SourceCombinerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // 20000 bytes span three blocks of 8,192, so the big pair checks comparison beyond the
        // first block.
        const QByteArray big(20000, 'x');
        QByteArray big_changed = big;
        big_changed[19999] = 'y'; // differs only in the third block of 8,192 bytes
        // a/a_copy and b/b_copy share content pairwise, a and b are both 7 bytes but differ, and c
        // differs in size at 13 bytes.
        write("a.bin", "alpha-1");
        write("a_copy.bin", "alpha-1");
        write("b.bin", "alpha-2");
        write("b_copy.bin", "alpha-2");
        write("c.bin", "alphabet soup");
        write("big.bin", big);
        write("big_copy.bin", big);
        write("big_changed.bin", big_changed);
    }

    void TearDown() override
    {
        // Collision dialogs delete themselves later; let them go before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A failing ASSERT here returns only from write itself, so SetUp goes on with the next file.
    void write(const char *name, const QByteArray &content)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QString path(const char *name) const { return folder_.filePath(QString::fromLatin1(name)); }

    FilePair pair(const char *file, const char *destination) const
    {
        return {path(file), QString::fromLatin1(destination)};
    }

    // Every source shares trace_, so trace_->events() lists the names of the sources that ran, in
    // order.
    void addSystem(const QString &name, std::vector<FilePair> pairs)
    {
        system_.append(std::make_unique<TestSource>(trace_, name, listing(std::move(pairs))));
    }

    void addUser(const QString &name, std::vector<FilePair> pairs)
    {
        other_.append(std::make_unique<TestSource>(trace_, name, listing(std::move(pairs))));
    }

    // Runs the combiner's collect here, on the GUI thread.
    bool collect()
    {
        // Moving the lists in leaves system_ and other_ empty, so each loop case below adds its
        // sources again.
        build::SourceCombiner combiner(std::move(system_), std::move(other_));
        build::PostProcessingHandler handler;
        const bool result = combiner.collect(&listener_, handler, out_);
        // Queued post operations run only after collect has finished, as in a build.
        handler.run();
        return result;
    }

    // Runs the combiner's collect on a worker of a job queue while this thread waits.
    bool collectOnWorker()
    {
        build::SourceCombiner combiner(std::move(system_), std::move(other_));
        bool result = false;
        // The job records its own thread so the test can show the work left the GUI thread.
        auto job = std::make_shared<tbb::CallableJob>([&] {
            worker_thread_ = QThread::currentThread();
            build::PostProcessingHandler handler;
            result = combiner.collect(&listener_, handler, out_);
            handler.run();
        });
        QSignalSpy done(job.get(), &tbb::QJob::done);
        tbb::Queue queue;
        queue.enqueue(job);
        // wait runs this thread's event loop for up to 10 seconds, so GUI-thread work the worker
        // asks for, such as a collision dialog, can proceed meanwhile.
        EXPECT_TRUE(done.wait(10000));
        EXPECT_NE(worker_thread_, QThread::currentThread());
        return result;
    }

    QTemporaryDir folder_;
    std::shared_ptr<Trace> trace_ = std::make_shared<Trace>();
    build::FilesSources system_;
    build::FilesSources other_;
    RecordingListener listener_;
    build::FileList out_;
    QThread *worker_thread_ = nullptr;
};

TEST_F(SourceCombinerTest, TwoSystemPairsForOneDestination_FirstStaysWarnedOnlyWhenContentDiffers)
{
    struct Case
    {
        const char *first;
        const char *second;
        bool warned;
    };
    // Only the first pair survives each time, and the four warning lines appear exactly when the
    // bytes differ, whether by size, by content or after the first block.
    const Case cases[] = {
        {"a.bin", "a.bin", false},         // the same file twice (release and debug variants)
        {"a.bin", "a_copy.bin", false},    // other path, same bytes
        {"a.bin", "b.bin", true},          // same size, other bytes
        {"a.bin", "c.bin", true},          // other size
        {"big.bin", "big_copy.bin", false},
        {"big.bin", "big_changed.bin", true},
    };
    for (const Case &c : cases) {
        LogCapture log;
        // out_ belongs to the fixture, so each case clears it before collecting.
        out_.clear();
        addSystem(QStringLiteral("engine"), {pair(c.first, "bin/lib.so")});
        addSystem(QStringLiteral("plugins"), {pair(c.second, "bin/lib.so")});

        ASSERT_TRUE(collect()) << c.second;

        EXPECT_EQ(describe(out_), QStringList{QString::fromLatin1(c.first) + " -> bin/lib.so"}) << c.second;
        // The four lines are the header, both file paths and the output destination.
        EXPECT_EQ(log.texts(Log::Warning).size(), c.warned ? 4u : 0u) << c.second;
    }
}

TEST_F(SourceCombinerTest, DifferentSystemPairs_FourWarningLinesNamingBothFilesAndTheOutput)
{
    LogCapture log;
    addSystem(QStringLiteral("engine"), {pair("a.bin", "bin/lib.so")});
    // "BIN/Lib.so" collides with "bin/lib.so" because letter case is ignored. The warning names
    // the later file as File 1 and shows the later destination's case, while the kept pair keeps
    // its own.
    addSystem(QStringLiteral("plugins"), {pair("b.bin", "BIN/Lib.so")});

    ASSERT_TRUE(collect());

    const std::string first = path("a.bin").toStdString();
    const std::string second = path("b.bin").toStdString();
    EXPECT_EQ(log.texts(Log::Warning),
              (std::vector<std::string>{"[Build Tool] [internal warning]  files are different, must be the same.\n",
                                        "\tFile 1:  \"" + second + "\"\n", "\tFile 2:  \"" + first + "\"\n",
                                        "\tOutput file:  \"BIN/Lib.so\"\n"}));
    EXPECT_EQ(describe(out_), QStringList{"a.bin -> bin/lib.so"});
}

TEST_F(SourceCombinerTest, UserFileOnAProjectFile_DroppedWithoutDialogWarnedWhenDifferent)
{
    LogCapture log;
    addSystem(QStringLiteral("content"), {pair("a.bin", "data/a.txt"), pair("b.bin", "data/b.txt")});
    // "data/A.txt" holds the same bytes as a.bin and is dropped silently. c.bin on "data/b.txt"
    // differs and gives the three warning lines, and no dialog is scripted for either.
    addUser(QStringLiteral("user"), {pair("a_copy.bin", "data/A.txt"), pair("c.bin", "data/b.txt")});

    ASSERT_TRUE(collect());

    EXPECT_EQ(describe(out_), (QStringList{"a.bin -> data/a.txt", "b.bin -> data/b.txt"}));
    EXPECT_EQ(log.texts(Log::Warning),
              (std::vector<std::string>{"[Build Tool] User file can't be copied to the build output folder, as it "
                                        "conflicts with one of the project files\n",
                                        "\tUser file:  \"" + path("c.bin").toStdString() + "\"\n",
                                        "\tProject file:  \"data/b.txt\"\n"}));
}

TEST_F(SourceCombinerTest, TwoDifferentUserFiles_TheAnswerDecidesWhichStays)
{
    struct Case
    {
        const char *answer;
        std::function<void(ScriptedDialogs::Expectation &)> script;
        const char *kept;
    };
    // "Use Second" and answer 1 keep b.bin, while "Use First", answer 0 and declining keep a.bin,
    // the file already holding the place.
    const Case cases[] = {
        {"Use Second", [](auto &e) { e.onDialog(click("Use Second")); }, "b.bin"},
        {"Use First", [](auto &e) { e.onDialog(click("Use First")); }, "a.bin"},
        {"choice 1", [](auto &e) { e.answer(1); }, "b.bin"},
        {"choice 0", [](auto &e) { e.answer(0); }, "a.bin"},
        {"Escape", [](auto &e) { e.decline(); }, "a.bin"},
    };
    for (const Case &c : cases) {
        out_.clear();
        ScriptedDialogs dialogs;
        // The dialog must show both source paths in its text.
        c.script(dialogs.expect(Kind::Modal, collisionTitle).withText(path("a.bin")).withText(path("b.bin")));
        addUser(QStringLiteral("rule 1"), {pair("a.bin", "data/readme.txt")});
        addUser(QStringLiteral("rule 2"), {pair("b.bin", "data/readme.txt")});

        ASSERT_TRUE(collect()) << c.answer;

        EXPECT_EQ(describe(out_), QStringList{QString::fromLatin1(c.kept) + " -> data/readme.txt"}) << c.answer;
        EXPECT_TRUE(dialogs.allAnswered()) << c.answer;
    }
}

TEST_F(SourceCombinerTest, ThirdUserFile_ComparedWithTheHolderChosenOneKeepsPlaceAndLetterCase)
{
    ScriptedDialogs dialogs;
    QStringList shown;
    dialogs.expect(Kind::Modal, collisionTitle).onDialog([&shown](QDialog *dialog) {
        shown = fieldTexts(dialog);
        clickButton(dialog, QStringLiteral("Use Second"));
    });
    addSystem(QStringLiteral("engine"), {pair("c.bin", "bin/engine.so")});
    // c.bin is listed twice with different destinations; only equal destinations collide.
    addUser(QStringLiteral("rule 1"), {pair("a.bin", "data/Textures/a.dds"), pair("c.bin", "data/x.txt")});
    addUser(QStringLiteral("rule 2"), {pair("b.bin", "data/textures/a.dds")});
    // Same bytes as the pair now holding the place: dropped without a question.
    addUser(QStringLiteral("rule 3"), {pair("b_copy.bin", "DATA/textures/A.dds")});

    ASSERT_TRUE(collect());

    // The dialog shows both files and the holder's destination with its original letter case.
    EXPECT_EQ(shown, (QStringList{path("a.bin"), path("b.bin"), "data/Textures/a.dds"}));
    // b.bin takes a.bin's place between engine.so and x.txt with its own "data/textures" letter
    // case, and b_copy.bin is dropped.
    EXPECT_EQ(describe(out_),
              (QStringList{"c.bin -> bin/engine.so", "b.bin -> data/textures/a.dds", "c.bin -> data/x.txt"}));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SourceCombinerTest, PairBreakingTheListRules_BuildFailsNamingTheStageAndThePair)
{
    struct Case
    {
        const char *destination;
        const char *defect;
    };
    // Each destination breaks one rule, carried by the "plugins" source's pair.
    const Case cases[] = {
        {"", "the destination is empty"},
        {"/bin/lib.so", "the destination starts with \"/\""},
        {"bin//lib.so", "the destination contains \"//\""},
        {"bin\\lib.so", "the destination contains \"\\\""},
        {"../lib.so", "the destination leaves the build folder through \"..\""},
        {"bin/../../lib.so", "the destination leaves the build folder through \"..\""},
    };
    // trace_ is shared by every case, so the check after the loop shows that no case reached the
    // user source.
    for (const Case &c : cases) {
        LogCapture log;
        out_.clear();
        addSystem(QStringLiteral("engine"), {pair("a.bin", "bin/good.so")});
        addSystem(QStringLiteral("plugins"), {pair("b.bin", c.destination)});
        addUser(QStringLiteral("user"), {pair("c.bin", "data/c.txt")});

        EXPECT_FALSE(collect()) << c.destination;

        // The whole list is emptied, including the valid engine pair collected before.
        EXPECT_EQ(out_.size(), 0) << c.destination;
        ASSERT_EQ(log.texts(Log::Error).size(), 1u) << c.destination;
        const std::string line = log.texts(Log::Error)[0];
        // The error names the stage by its class name and includes the pair's source path.
        EXPECT_NE(line.find("[Build Tool] Stage pipelinetest::TestSource listed a file that no build can take: "
                            + std::string(c.defect)),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(path("b.bin").toStdString()), std::string::npos) << line;
    }
    // The user source never ran.
    EXPECT_FALSE(trace_->events().contains("user"));
}

TEST_F(SourceCombinerTest, MissingSourceFile_BuildFails)
{
    LogCapture log;
    // The source path points at a file that was never written.
    addSystem(QStringLiteral("engine"), {{folder_.filePath(QStringLiteral("gone.so")), QStringLiteral("bin/gone.so")}});

    EXPECT_FALSE(collect());

    ASSERT_EQ(log.texts(Log::Error).size(), 1u);
    EXPECT_NE(log.texts(Log::Error)[0].find("the source file does not exist"), std::string::npos);
}

TEST_F(SourceCombinerTest, SecondSystemSourceFails_OutEmptyAndNoLaterSourceRuns)
{
    addSystem(QStringLiteral("engine"), {pair("a.bin", "bin/engine.so")});
    // A source whose collect returns false without listing anything.
    system_.append(std::make_unique<TestSource>(
        trace_, QStringLiteral("failing"),
        [](core::ProgressListener *, build::PostOperationQueue &, build::FileList &) { return false; }));
    addSystem(QStringLiteral("sound"), {pair("b.bin", "bin/sound.so")});
    addUser(QStringLiteral("user"), {pair("c.bin", "data/c.txt")});

    EXPECT_FALSE(collect());

    // The engine pair collected before the failure is not kept.
    EXPECT_EQ(out_.size(), 0);
    EXPECT_EQ(trace_->events().mid(0, 2), (QStringList{"engine", "failing"}));
    EXPECT_FALSE(trace_->events().contains("sound"));
    EXPECT_FALSE(trace_->events().contains("user"));
}

TEST_F(SourceCombinerTest, Progress_OneStepPerSourceThenTheFinalReport)
{
    addSystem(QStringLiteral("engine"), {pair("a.bin", "bin/engine.so")});
    addSystem(QStringLiteral("sound"), {pair("b.bin", "bin/sound.so")});

    ASSERT_TRUE(collect());

    // There is one report per source as it finishes, counted over the two sources, then a final
    // report repeating "2/2".
    EXPECT_EQ(listener_.reports, (QStringList{"1/2", "2/2", "2/2"}));
}

TEST_F(SourceCombinerTest, NoSourcesAtAll_ReportsCompletion)
{
    EXPECT_TRUE(collect());
    // With no sources the total is taken as one, so completion still reads "1/1".
    EXPECT_EQ(listener_.reports, QStringList{"1/1"});
}

TEST_F(SourceCombinerTest, CollisionOnAWorker_DialogMadeOnTheGuiThreadAnsweredBeforeTheWait)
{
    ScriptedDialogs dialogs;
    // The handler checks that the dialog is built on the application's thread, is modal and stays
    // on top.
    dialogs.expect(Kind::Modal, collisionTitle).onDialog([](QDialog *dialog) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        EXPECT_TRUE(dialog->isModal());
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        clickButton(dialog, QStringLiteral("Use Second"));
    });
    addUser(QStringLiteral("rule 1"), {pair("a.bin", "data/readme.txt")});
    addUser(QStringLiteral("rule 2"), {pair("b.bin", "data/readme.txt")});

    ASSERT_TRUE(collectOnWorker());

    EXPECT_EQ(describe(out_), QStringList{"b.bin -> data/readme.txt"});
    EXPECT_TRUE(dialogs.allAnswered());
}

// Lets the real dialog show and acts on it later from the GUI thread's event loop, as a user
// would, after the worker has gone to wait.
class LaterResponder : public core::DialogResponder
{
public:
    // Installs itself as the dialog responder on construction and restores the previous one on
    // destruction, so nested instances must end in reverse order.
    explicit LaterResponder(std::function<void(QDialog *)> act)
        : act_(std::move(act))
        , previous_(core::setDialogResponder(this))
    {
    }
    ~LaterResponder() override { core::setDialogResponder(previous_); }

    // Returning nullopt lets the dialog show normally, and the queued call runs act_ later on the
    // dialog's thread, after the caller has begun waiting.
    std::optional<core::DialogAnswer> respond(const core::DialogRequest &request) override
    {
        QPointer<QDialog> dialog(request.dialog);
        QMetaObject::invokeMethod(request.dialog, [this, dialog] {
            shown = dialog->isVisible();
            act_(dialog);
        }, Qt::QueuedConnection);
        return std::nullopt;
    }

    // Records whether the dialog was visible when act_ ran.
    bool shown = false;

private:
    std::function<void(QDialog *)> act_;
    core::DialogResponder *previous_;
};

TEST_F(SourceCombinerTest, CollisionOnAWorker_AnsweredLaterInTheShownDialog)
{
    QPointer<QDialog> answered;
    LaterResponder responder([&answered](QDialog *dialog) {
        answered = dialog;
        clickButton(dialog, QStringLiteral("Use Second"));
        // Clicking an answer button hides the dialog at once.
        EXPECT_TRUE(dialog->isHidden());
    });
    addUser(QStringLiteral("rule 1"), {pair("a.bin", "data/readme.txt")});
    addUser(QStringLiteral("rule 2"), {pair("b.bin", "data/readme.txt")});

    ASSERT_TRUE(collectOnWorker());

    EXPECT_TRUE(responder.shown);
    EXPECT_EQ(describe(out_), QStringList{"b.bin -> data/readme.txt"});
    // The dialog deletes itself later, and flushing deferred deletes must leave the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(answered.isNull());
}

TEST_F(SourceCombinerTest, CollisionDialogsParentWindowClosed_FirstFileKeptAndTheBuildGoesOn)
{
    // The window is made active so the dialog is expected to take it as parent.
    auto *window = new QWidget;
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), window);
    LaterResponder responder([window](QDialog *dialog) {
        EXPECT_EQ(dialog->parentWidget(), window);
        // If the parent is wrong, clicking "Use First" still ends the dialog so the test cannot
        // hang, while the failed EXPECT reports the fault.
        if (dialog->parentWidget() != window)
            clickButton(dialog, QStringLiteral("Use First"));
        // Deleting the parent later destroys the open dialog with it; with no answer given, the
        // first file stays and collect still returns true.
        window->deleteLater();
    });
    addUser(QStringLiteral("rule 1"), {pair("a.bin", "data/readme.txt")});
    addUser(QStringLiteral("rule 2"), {pair("b.bin", "data/readme.txt")});

    ASSERT_TRUE(collectOnWorker());

    EXPECT_EQ(describe(out_), QStringList{"a.bin -> data/readme.txt"});
}

} // namespace
