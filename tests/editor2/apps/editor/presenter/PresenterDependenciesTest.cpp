/*
 * Tests that the asset presenter's dependency searches and asset replacement reach the right
 * dialogs, result windows, jobs and world handling, by emitting the presenter's and other windows'
 * signals in a started editor and scripting each dialog's answer. A first test checks the progress
 * dialog alone: how a progressive job's value becomes a percent, how cancel reaches the job, and
 * how done takes the dialog away. The dependencies fixture finds result windows among the view's
 * descendants and reads their tree rows. The replacement fixture scripts the picker, the
 * confirmation question and the progress dialog, then waits for the job's end. BlockedQueue holds
 * the job queue so a test can cancel before work starts, AtDialog runs test code at the moment a
 * dialog kind is requested, and file snapshots compare the project's data before and after.
 */
#include "PresenterFixture.h"

#include <app/Application.h>
#include <cleaner/ui/CleanerWindow.h>
#include <content_profiler/texture/Window.h>

#include <editor_core/as_deps/DependencyWindows.h>
#include <editor_core/asset_browser/AssetPickerDialog.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/dialogs/ProgressDialog.h>
#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/properties/FieldsView.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/world/WorldControls.h>

#include <testsupport/ScriptedDialogs.h>

#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <QAbstractItemView>
#include <QAction>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QTreeWidget>

#include <atomic>
#include <functional>
#include <new>
#include <optional>
#include <string>

namespace {

using KorvaneEditor::Presenter;
using Korvane::KGUID;
using Korvane::testing::LogCapture;
using testsupport::Kind;
using GuidList = Korvane::Vector<KGUID>;
using presentertest::showcase;
using presentertest::waitUntil;

// Sample assets shared by the tests; in the replacement tests ROCK_ALB_OLD is mostly the asset
// replaced and ROCK_ALB its replacement.
const KGUID WOOD_ALB = showcase("a010"), ROCK_ALB = showcase("a012"), ROCK_ALB_OLD = showcase("a013");
const KGUID WOOD_MAT = showcase("a020"), TREE_MESH = showcase("a030"), CITY = showcase("a050");

using QtWarnings = presentertest::QtMessages<QtWarningMsg>;

// Holds the shared queue's one thread until released, so that jobs enqueued meanwhile wait.
class BlockedQueue
{
public:
    // Saves the queue's thread count so the destructor can restore it, then allows one thread so
    // the blocking job below occupies the whole queue.
    BlockedQueue() : threads_(tbb::Queue::instance()->maxThreads())
    {
        tbb::Queue::instance()->setMaxThreads(1);
        // The job polls the flag every 2 ms, so release needs nothing more than a store; the
        // lambda holds its own copy of the shared pointer.
        tbb::Queue::instance()->enqueue(std::make_shared<tbb::CallableJob>([released = released_] {
            while (!*released)
                QThread::msleep(2);
        }));
    }
    // Releases before restoring the thread count, so the blocking job ends and the jobs that
    // waited can run on the restored threads.
    ~BlockedQueue()
    {
        release();
        tbb::Queue::instance()->setMaxThreads(threads_);
    }
    // Callable early; the destructor's second call just stores true again.
    void release() { *released_ = true; }

private:
    // The thread count as it was before the constructor set it to one.
    int threads_;
    // Shared with the blocking job, which may still look at it after this is gone.
    std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
};

// A worker that reports what it is given and ends.
class ReportingWorker : public tbb::ProgressiveWorker
{
public:
    // Ignores the listener and reports success at once, so the job's signals are emitted by the
    // test alone.
    bool runWork(core::ProgressListener *) override { return true; }
};

// The job's progress reaches the dialog through a queued connection, cancel interrupts the job
// directly, and done hides the dialog and later deletes it.
TEST(ProgressDialogWiringTest, ProgressInPercent_CancelReachesTheJob_DoneTakesTheDialogAway)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, "Work");
    QPointer<core::ProgressDialog> dialog = core::ProgressDialog::showSingleDialog("Work", "text", nullptr);
    ASSERT_TRUE(dialog);
    auto job = std::make_shared<tbb::ProgressiveJob>(std::make_unique<ReportingWorker>());
    // Connects the job's progress and done signals and the dialog's cancel to each other.
    Presenter::connect_progress_dialog(dialog, job.get());

    // Worked cases: 3 of 4 gives 75 and 1 of 3 gives 33, so the percent is truncated, not rounded;
    // INT_MAX - 1 of INT_MAX gives 99, which needs a conversion that does not overflow when value
    // times 100 exceeds INT_MAX.
    const struct
    {
        int max, value, percent;
    } cases[] = {{4, 3, 75}, {3, 1, 33}, {7, 7, 100}, {5, 0, 0}, {100000000, 50000000, 50}, {INT_MAX, INT_MAX - 1, 99}};
    for (const auto &c : cases) {
        emit job->progressValue(c.max, c.value);
        // Each case's percent differs from the previous one (75, 33, 100, 0, 50, 99), so this
        // check shows the value arrives only once events run.
        EXPECT_NE(dialog->progress(), c.percent) << "queued, not at once";
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->progress(), c.percent) << c.value << " of " << c.max;
    }
    // Checked without running events: the interrupt reaches the job directly, and the dialog's
    // text is left as it was.
    emit dialog->cancelled();
    EXPECT_TRUE(job->isInterrupted());
    EXPECT_EQ(dialog->text(), "text");

    // Hiding happens at once, but deletion is deferred, so the QPointer turns null only after the
    // event loop runs; hence the wait of up to 2000 ms.
    emit job->done(job);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(waitUntil([&] { return dialog.isNull(); }, 2000));
}

class PresenterDependenciesTest : public presentertest::StartedEditorTest
{
protected:
    template <class Window>
    QList<Window *> windows() const
    {
        // Searches every descendant of the view, so result windows are found wherever they are
        // parented beneath it.
        return view_->findChildren<Window *>();
    }
    template <class Window>
    Window *waitForWindow(int count = 1) const
    {
        // Returns the last of the found windows in findChildren order, or null on timeout after a
        // failed expectation, so callers check the result before using it.
        EXPECT_TRUE(waitUntil([&] { return windows<Window>().size() >= count; })) << "no result window";
        return windows<Window>().size() >= count ? windows<Window>().last() : nullptr;
    }
    // Reads the first column of second-level items in tree order; top-level items are skipped.
    // Expects the window to hold a QTreeWidget.
    static QStringList rowTexts(const as_deps::DependencyWindow *window)
    {
        QStringList rows;
        const QTreeWidget *table = window->findChild<QTreeWidget *>();
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            for (int j = 0; j < table->topLevelItem(i)->childCount(); ++j)
                rows << table->topLevelItem(i)->child(j)->text(0);
        return rows;
    }
    // Used to see that a job's progress dialog was closed or never shown.
    bool noProgressDialog() const { return view_->findChildren<core::ProgressDialog *>().isEmpty(); }
};

TEST_F(PresenterDependenciesTest, Search_OpensEachKindOfWindow_OneMorePerRequest)
{
    ASSERT_TRUE(start());
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, "Assets Using This One");
    // Searches are started by emitting the presenter's signals, as the asset browser does.
    emit depr::g.asset_presenter->showWhoUsesAssets({WOOD_ALB});
    as_deps::UsingThisOneWindow *users = waitForWindow<as_deps::UsingThisOneWindow>();
    ASSERT_TRUE(users);
    EXPECT_EQ(rowTexts(users), (QStringList{"unused.mat", "wood.mat"}));
    EXPECT_TRUE(users->isVisible());
    // The window deletes itself on close, which the end of this test relies on.
    EXPECT_TRUE(users->testAttribute(Qt::WA_DeleteOnClose));

    // The world open when the search ends counts, not the one open when it was asked for.
    dialogs.expect(Kind::Progress, "World Nodes Using This One");
    emit depr::g.asset_presenter->showWhatNodesUseAssets({TREE_MESH});
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    as_deps::NodesUsingThisOneWindow *nodes = waitForWindow<as_deps::NodesUsingThisOneWindow>();
    ASSERT_TRUE(nodes);
    EXPECT_TRUE(rowTexts(nodes).contains("tree")) << rowTexts(nodes).join(',').toStdString();

    // A request from a window opens another, which outlives the first.
    dialogs.expect(Kind::Progress, "Assets Used");
    // With the rows checked above, child 1 of the first group is wood.mat; the table's third
    // action is the one that opens "Assets Used".
    users->findChild<QTreeWidget *>()->topLevelItem(0)->child(1)->setSelected(true);
    users->findChild<QTreeWidget *>()->actions().at(2)->trigger();
    as_deps::UsedWindow *used = waitForWindow<as_deps::UsedWindow>();
    ASSERT_TRUE(used);
    EXPECT_EQ(rowTexts(used), (QStringList{"base.mat", "wood_alb.png", "wood_n.png"}));
    QPointer<as_deps::UsedWindow> second = used;
    users->close();
    // Closing a WA_DeleteOnClose window posts a deferred delete; sending the posted deletes now
    // destroys it before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows<as_deps::UsingThisOneWindow>().isEmpty());
    EXPECT_TRUE(second && second->isVisible());
}

TEST_F(PresenterDependenciesTest, Search_OnlyUsedWalksTheGivenAssets_CancelAndEmptyListOpenNothing)
{
    ASSERT_TRUE(start());
    testsupport::ScriptedDialogs dialogs;
    LogCapture log;
    // A GUID naming nothing: the walk of the given assets has nothing to walk, the walk of all
    // the project shows it lost.
    const KGUID gone = showcase("f999");
    dialogs.expect(Kind::Progress, "Assets Used");
    {
        // Scoped so the warnings captured belong to this request.
        QtWarnings warnings;
        emit depr::g.asset_presenter->showWhatAssetsUsed({gone});
        EXPECT_TRUE(warnings.texts().contains("There are no selected assets."));
    }
    // The walk with nothing to walk closes its progress dialog and opens no window.
    EXPECT_TRUE(waitUntil([&] { return noProgressDialog(); }));
    dialogs.expect(Kind::Progress, "Assets Using This One");
    emit depr::g.asset_presenter->showWhoUsesAssets({gone});
    ASSERT_TRUE(waitForWindow<as_deps::UsingThisOneWindow>());
    // For the unknown GUID the search over the whole project shows a first top-level group named
    // "Lost".
    EXPECT_EQ(windows<as_deps::UsingThisOneWindow>().first()->findChild<QTreeWidget *>()->topLevelItem(0)->text(0), "Lost");

    {
        // With the queue held, the search job cannot start, so rejecting the dialog cancels it
        // before it runs; leaving the scope releases the queue.
        BlockedQueue blocked;
        dialogs.expect(Kind::Progress, "Assets Used");
        emit depr::g.asset_presenter->showWhatAssetsUsed({WOOD_MAT});
        // The progress dialog must exist as soon as the signal returns.
        ASSERT_FALSE(noProgressDialog());
        view_->findChild<core::ProgressDialog *>()->reject();
    }
    EXPECT_TRUE(waitUntil([&] { return noProgressDialog(); }));
    // Lets any queued delivery of a result run before checking that no window opened.
    QCoreApplication::processEvents();
    EXPECT_TRUE(windows<as_deps::UsedWindow>().isEmpty()) << "cancelled";

    // An empty list shows no dialog; it is caught by the presenter's soft assert.
    emit depr::g.asset_presenter->showWhatAssetsUsed({});
    EXPECT_TRUE(log.contains("SOFT ASSERT: !asset_or_rt_guids.empty()"));
    // Every dialog scripted in this test was requested.
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(PresenterDependenciesTest, ResultWindow_FollowsRealFileChanges)
{
    ASSERT_TRUE(start());
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, "Assets Using This One");
    emit depr::g.asset_presenter->showWhoUsesAssets({WOOD_ALB});
    as_deps::UsingThisOneWindow *users = waitForWindow<as_deps::UsingThisOneWindow>();
    ASSERT_TRUE(users);
    // Kept across the file changes below; it is read until the asset is removed.
    const QTreeWidgetItem *wood = users->findChild<QTreeWidget *>()->topLevelItem(0)->child(1);
    ASSERT_EQ(wood->text(0), "wood.mat");
    EXPECT_FALSE(wood->font(0).italic());

    // The newline changes the file on disk outside the editor; the window marks the changed file
    // in italics once the change is noticed, which may take a while, hence the 10 s wait.
    QFile file(project_.dataPath() + "materials/wood.mat");
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n");
    file.close();
    EXPECT_TRUE(waitUntil([&] { return wood->font(0).italic(); }, 10000)) << "the change reached the window";

    // A move through the asset manager updates the path column by the time move returns.
    ASSERT_TRUE(depr::g.asset_manager->move(WOOD_MAT, project_.dataPath() + "materials/oak.mat"));
    EXPECT_EQ(wood->text(1), "materials/oak.mat");
    // Removing the asset takes its row out of the window at once.
    ASSERT_TRUE(depr::g.asset_manager->removeSync(WOOD_MAT));
    EXPECT_EQ(rowTexts(users), QStringList{"unused.mat"});
}

// Every window that asks for dependencies or a replacement reaches the right operation.
TEST_F(PresenterDependenciesTest, Senders_EachRequestReachesItsOperation)
{
    ASSERT_TRUE(start());
    // The materials and properties windows ask through their context menus, about the material
    // selected in the list and the asset the parameters show.
    auto *materials = view_->findChild<QAbstractItemView *>(QStringLiteral("materials_w"));
    ASSERT_TRUE(materials);
    // The materials list fills asynchronously, so the test waits for its first row.
    ASSERT_TRUE(waitUntil([&] { return materials->model()->rowCount() > 0; }));
    // The first row whose display text starts with "wood".
    const QModelIndexList wood = materials->model()->match(materials->model()->index(0, 0), Qt::DisplayRole, "wood", 1,
                                                           Qt::MatchStartsWith);
    ASSERT_FALSE(wood.isEmpty());
    materials->setCurrentIndex(wood.first());
    auto *fields = view_->findChild<prop::FieldsView *>();
    ASSERT_TRUE(fields);
    // The properties view shows what the selector holds, so its actions ask about WOOD_MAT.
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createAssetsSelector({WOOD_MAT}));
    fields->showSelection();
    auto *cleaner = view_->findChild<cleaner::CleanerWindow *>();
    ASSERT_TRUE(cleaner);

    // Builds a callable that triggers each of the widget's actions with exactly this text; if none
    // matches, nothing happens and the scripted dialog stays unanswered, failing allAnswered.
    auto action = [](QWidget *widget, const char *text) {
        return [widget, text] {
            for (QAction *action : widget->actions())
                if (action->text() == QLatin1String(text))
                    action->trigger();
        };
    };
    const GuidList guids{WOOD_MAT};
    // Each sender's four requests follow the order of operations below: ask[i] must pair with
    // operations[i].
    const struct
    {
        const char *sender;
        std::function<void()> ask[4];
    } senders[] = {
        {"asset browser",
         {[&] { emit depr::g.asset_presenter->showWhoUsesAssets(guids); },
          [&] { emit depr::g.asset_presenter->showWhatNodesUseAssets(guids); },
          [&] { emit depr::g.asset_presenter->showWhatAssetsUsed(guids); },
          [&] { emit depr::g.asset_presenter->replaceAssetsAndRuntimes(guids); }}},
        {"materials",
         {action(materials, "Show Assets Using This One"), action(materials, "Show Nodes Using This One"),
          action(materials, "Show Assets Used"), action(materials, "Replace Asset Links")}},
        {"properties",
         {action(fields, "Show Assets Using This One"), action(fields, "Show Nodes Using This One"),
          action(fields, "Show Assets Used"), action(fields, "Replace Asset Links")}},
        {"cleaner",
         {[&] { emit cleaner->showWhoUsesAssets(guids); }, [&] { emit cleaner->showWhatNodesUseAssets(guids); },
          [&] { emit cleaner->showWhatAssetsUsed(guids); }, [&] { emit cleaner->replaceAssets(guids); }}},
    };
    // A replacement opens a modal picker first, where the searches open progress dialogs.
    const std::pair<Kind, const char *> operations[] = {{Kind::Progress, "Assets Using This One"},
                                                        {Kind::Progress, "World Nodes Using This One"},
                                                        {Kind::Progress, "Assets Used"},
                                                        {Kind::Modal, "Select Asset To Replace"}};
    for (const auto &sender : senders) {
        for (int i = 0; i < 4; ++i) {
            // A fresh script for each request, so a dialog answered for one request cannot count
            // for the next.
            testsupport::ScriptedDialogs dialogs;
            // Refused or cancelled at once: only which operation answered matters.
            dialogs.expect(operations[i].first, operations[i].second).decline();
            sender.ask[i]();
            EXPECT_TRUE(dialogs.allAnswered()) << sender.sender << " " << operations[i].second;
        }
    }
}

// The sample's files but for what the editor writes of its own (runtimes, settings, caches).
QMap<QString, QByteArray> projectFiles(const QString &data)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(data, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Keys are paths relative to data, which ends with a separator:
        // ".../data/materials/wood.mat" becomes "materials/wood.mat", matching the tests' expected
        // lists.
        const QString path = it.next().mid(data.size());
        // Skips relative paths starting with a dot, hidden files and directories alike, at the top
        // of the data path.
        if (path.startsWith('.'))
            continue;
        QFile file(it.filePath());
        // An unreadable file still gets an entry, so it is compared like any other.
        files[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }
    return files;
}

// Lists keys of after whose content differs from before, a missing key counting as empty: with
// before {a: "x"} and after {a: "y", b: ""}, only a is listed. Files present only in before are
// not listed.
QStringList changedFiles(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList changed;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    return changed;
}

class AssetReplaceTest : public PresenterDependenciesTest
{
protected:
    // Scripts the picker to pick `replacement` (nothing: cancel it) and the question's answer.
    void pick(testsupport::ScriptedDialogs &dialogs, const KGUID &replacement)
    {
        // Every replacement in these tests starts with this picker.
        testsupport::ScriptedDialogs::Expectation &picker = dialogs.expect(Kind::Modal, "Select Asset To Replace");
        // An invalid KGUID scripts a cancelled picker instead of a choice.
        if (replacement.isValid())
            picker.onDialog([replacement](QDialog *dialog) {
                auto *picker = qobject_cast<as::AssetPickerDialog *>(dialog);
                // The picker must find the asset before the dialog is accepted.
                ASSERT_TRUE(picker && picker->select(replacement));
                picker->accept();
            });
        else
            picker.decline();
    }
    void answer(testsupport::ScriptedDialogs &dialogs, int button)
    {
        // The question must carry this warning text; in these tests button 0 lets the replacement
        // go on and button 1 stops it.
        dialogs.expect(Kind::Question, "Replace Asset Links").withText("You cannot undo this action.").answer(button);
    }
    // Waits until the replacement's progress dialog is gone, and the asset manager's next end.
    void waitForReplacement()
    {
        ASSERT_TRUE(waitUntil([&] { return noProgressDialog(); }));
        // The predicate never holds, so this waits a fixed 1.5 s for the asset manager's next end;
        // the result is ignored.
        waitUntil([] { return false; }, 1500);
    }
    // A replacement by `replacement` that the user confirms, run to its end.
    void replace(const GuidList &replaced, const KGUID &replacement)
    {
        // The dialogs are scripted in the order the replacement asks for them: picker, question,
        // progress.
        testsupport::ScriptedDialogs dialogs;
        pick(dialogs, replacement);
        answer(dialogs, 0);
        dialogs.expect(Kind::Progress, "Assets");
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes(replaced);
        waitForReplacement();
    }
    // Counts lines containing the fragment, once per line however often it occurs.
    static int linesWith(const LogCapture &log, const char *fragment)
    {
        int count = 0;
        for (const auto &line : log.lines())
            count += line.text.find(fragment) != std::string::npos;
        return count;
    }
};

TEST_F(AssetReplaceTest, Replace_ExactlyTheUsersChange_WorldReopenedOnceAtTheNextEnd)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    // A dirty world makes the replacement ask whether to save it.
    depr::g.world_controls->setWorldDirty(true);
    const QMap<QString, QByteArray> before = projectFiles(project_.dataPath());
    // Spies are made after the world was opened, so they count the replacement's shutdown and init
    // alone.
    QSignalSpy shutdowns(depr::g.editor, &EditorLogic::onWorldShutdown);
    QSignalSpy opened(depr::g.editor, &EditorLogic::onWorldInit);
    LogCapture log;
    testsupport::ScriptedDialogs dialogs;
    pick(dialogs, ROCK_ALB);
    answer(dialogs, 0);
    // The world's question first, then the progress: no dialog stands behind the question.
    dialogs.expect(Kind::Question, "Save World").answer(QMessageBox::Discard);
    dialogs.expect(Kind::Progress, "Assets").withText("Replacing assets in your project.");

    emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB_OLD});
    // The world is closed by the time the signal returns, before the job has ended.
    EXPECT_FALSE(depr::g.world_controls->isWorldLoaded()) << "closed while the job runs";
    EXPECT_EQ(shutdowns.size(), 1);
    waitForReplacement();

    // Only the user of the replaced texture is rewritten.
    EXPECT_EQ(changedFiles(before, projectFiles(project_.dataPath())), QStringList{"materials/rock_old.mat"});
    EXPECT_EQ(linesWith(log, "has been changed."), 1);
    EXPECT_TRUE(log.contains("[Asset Replacer] \"materials/rock_old.mat\" has been changed.\n"));
    EXPECT_TRUE(depr::g.world_controls->isWorldLoaded());
    EXPECT_EQ(depr::g.world_controls->getWorldAssetGUID(), CITY);
    // A further end from the asset manager must not reopen the world again: one init in all.
    emit depr::g.asset_manager->end();
    EXPECT_EQ(opened.size(), 1) << "reopened once";
}

TEST_F(AssetReplaceTest, NothingReplaced_SameAssetPickerCancelQuestionCancelledWorldKept)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    const QMap<QString, QByteArray> before = projectFiles(project_.dataPath());
    LogCapture log;
    {
        testsupport::ScriptedDialogs dialogs;
        // Picking the asset being replaced is refused with a log line, and no question follows.
        pick(dialogs, ROCK_ALB_OLD);
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB_OLD});
        EXPECT_TRUE(log.contains("[Asset Replacer] You cannot replace the same asset.\n"));
    }
    {
        testsupport::ScriptedDialogs dialogs;
        pick(dialogs, KGUID());
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB_OLD});
    }
    {
        testsupport::ScriptedDialogs dialogs;
        pick(dialogs, ROCK_ALB);
        // Button 1 stops the replacement after a valid pick.
        answer(dialogs, 1);
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB_OLD});
    }
    {
        // A modified world the user keeps: "Cancel" in the save question, and no progress shows.
        depr::g.world_controls->setWorldDirty(true);
        testsupport::ScriptedDialogs dialogs;
        pick(dialogs, ROCK_ALB);
        answer(dialogs, 0);
        dialogs.expect(Kind::Question, "Save World").answer(QMessageBox::Cancel);
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB_OLD});
        EXPECT_TRUE(noProgressDialog());
        EXPECT_TRUE(depr::g.world_controls->isWorldDirty());
        depr::g.world_controls->setWorldDirty(false);
    }
    // Lets queued events run before the final checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(depr::g.world_controls->isWorldLoaded());
    EXPECT_EQ(projectFiles(project_.dataPath()), before);
    // The same-asset message is the single replacer line across all four attempts.
    EXPECT_EQ(linesWith(log, "[Asset Replacer]"), 1);
}

TEST_F(AssetReplaceTest, NoWorld_NeitherClosedNorReopened_CancelledJobStillReopens)
{
    ASSERT_TRUE(start());
    QSignalSpy shutdowns(depr::g.editor, &EditorLogic::onWorldShutdown);
    QSignalSpy opened(depr::g.editor, &EditorLogic::onWorldInit);
    // With no world open there is no save question, no shutdown and no init.
    replace({ROCK_ALB_OLD}, ROCK_ALB);
    QFile rock_old(project_.dataPath() + "materials/rock_old.mat");
    ASSERT_TRUE(rock_old.open(QIODevice::ReadOnly));
    // The replaced file now holds the expected text.
    EXPECT_TRUE(rock_old.readAll().contains("5c0000000000000000000000000000000000c012"));
    EXPECT_EQ(shutdowns.size(), 0);
    EXPECT_EQ(opened.size(), 0);
    EXPECT_FALSE(depr::g.world_controls->isWorldLoaded());

    // Cancelled before it could start: nothing is rewritten, and the world comes back at once.
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    const QMap<QString, QByteArray> before = projectFiles(project_.dataPath());
    testsupport::ScriptedDialogs dialogs;
    // Here the direction is reversed: ROCK_ALB is replaced by ROCK_ALB_OLD.
    pick(dialogs, ROCK_ALB_OLD);
    answer(dialogs, 0);
    dialogs.expect(Kind::Progress, "Assets");
    {
        // Held so the dialog can be rejected before the job begins.
        BlockedQueue blocked;
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB});
        ASSERT_FALSE(noProgressDialog());
        view_->findChild<core::ProgressDialog *>()->reject();
    }
    waitForReplacement();
    // Compared with the snapshot taken after the world was opened.
    EXPECT_EQ(projectFiles(project_.dataPath()), before);
    EXPECT_TRUE(depr::g.world_controls->isWorldLoaded());
}

// A cancelled replacement changes nothing: not the files, and not the GUID parameters it worked
// out before it ran; only the world comes back. Without a progress dialog nothing runs, and the
// world, closed by then, is open again.
TEST_F(AssetReplaceTest, Cancelled_NeitherFilesNorParametersChange_NoDialog_WorldKeptOpen)
{
    // rock_old.mat names the old texture in a GUID parameter of its own as well.
    const QString meta = project_.dataPath() + QStringLiteral("materials/rock_old.mat.meta");
    QFile file(meta);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Adds a GUID parameter block after the runtimes' closing tag; if that tag were missing,
    // replace would leave the text as it is and the parameter check below would fail.
    text.replace("</runtimes>\n", "</runtimes>\n\t<parameters>\n\t\t<parameter name=\"detail\" type=\"guid\">"
                                 "5c0000000000000000000000000000000000a013</parameter>\n\t</parameters>\n");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // The file is edited before start so the editor loads the added parameter.
    ASSERT_TRUE(start());
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    const QMap<QString, QByteArray> before = projectFiles(project_.dataPath());
    LogCapture log;
    {
        testsupport::ScriptedDialogs dialogs;
        pick(dialogs, ROCK_ALB);
        answer(dialogs, 0);
        // The progress dialog is refused, so no job runs; the world is open again by the time the
        // signal returns.
        dialogs.expect(Kind::Progress, "Assets").refuse();
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB_OLD});
        EXPECT_TRUE(depr::g.world_controls->isWorldLoaded());
        EXPECT_EQ(depr::g.world_controls->getWorldAssetGUID(), CITY);
    }
    {
        testsupport::ScriptedDialogs dialogs;
        pick(dialogs, ROCK_ALB);
        answer(dialogs, 0);
        dialogs.expect(Kind::Progress, "Assets");
        // Declared after dialogs, so it is destroyed first and releases the queue before the
        // script's expectations are checked.
        BlockedQueue blocked;
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB_OLD});
        ASSERT_FALSE(noProgressDialog());
        view_->findChild<core::ProgressDialog *>()->reject();
    }
    waitForReplacement();
    EXPECT_EQ(projectFiles(project_.dataPath()), before);
    EXPECT_EQ(linesWith(log, "has been changed."), 0);
    const as::Asset rock_old = depr::g.asset_manager->asset(showcase("a022"));
    // The parameter read back still names the replaced texture.
    EXPECT_EQ(rock_old.getParams().getGUID(QStringLiteral("detail")), ROCK_ALB_OLD);
    EXPECT_TRUE(depr::g.world_controls->isWorldLoaded());
}

TEST_F(AssetReplaceTest, StaleFirstGuid_RefusedBeforeThePicker_NoWorker_Logged)
{
    ASSERT_TRUE(start());
    LogCapture log;
    {
        testsupport::ScriptedDialogs dialogs;
        // The first GUID names no asset, so the request is refused with a log line before any
        // picker; no dialog is scripted.
        emit depr::g.asset_presenter->replaceAssetsAndRuntimes({showcase("f999"), ROCK_ALB_OLD});
        EXPECT_TRUE(log.contains("[Asset Replacer] \"5c0000000000000000000000000000000000f999\" is no asset of the project any more"));
    }
    // Every GUID of a longer list is the replacement: nothing is left to replace, and the open
    // world is not closed for nothing.
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    QSignalSpy shutdowns(depr::g.editor, &EditorLogic::onWorldShutdown);
    testsupport::ScriptedDialogs dialogs;
    pick(dialogs, ROCK_ALB);
    answer(dialogs, 0);
    // Once the picked replacement is taken out of the list, nothing is left to replace.
    emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB, ROCK_ALB});
    EXPECT_TRUE(log.contains("[Asset Replacer] There are no selected assets.\n"));
    EXPECT_TRUE(noProgressDialog());
    EXPECT_EQ(shutdowns.size(), 0);
    EXPECT_TRUE(depr::g.world_controls->isWorldLoaded());
}

// Answers as the responder it covers, then runs `reached` on each request of one kind: the
// test's way into the moment that dialog comes.
class AtDialog : public core::DialogResponder
{
public:
    // Installs itself as the responder and keeps the one it covers, to answer through it and
    // restore it on destruction; nested instances must end in reverse order.
    AtDialog(Kind kind, std::function<void()> reached)
        : kind_(kind)
        , reached_(std::move(reached))
        , covered_(core::setDialogResponder(this))
    {
    }
    ~AtDialog() override { core::setDialogResponder(covered_); }

    std::optional<core::DialogAnswer> respond(const core::DialogRequest &request) override
    {
        // The covered responder answers first, so the scripted answer is settled before reached
        // runs; if reached throws, the answer is lost and the exception reaches the caller.
        std::optional<core::DialogAnswer> answer = covered_->respond(request);
        if (request.kind == kind_)
            reached_();
        return answer;
    }

private:
    // The dialog kind whose requests trigger reached_.
    Kind kind_;
    std::function<void()> reached_;
    // The responder installed before this one, restored by the destructor.
    core::DialogResponder *covered_;
};

// Memory that runs out once the user confirmed a replacement, making its worker (for good from
// the confirmation on; the world is not closed for it) or showing its progress (the world is
// closed by then): the event is dropped, the world is open as before, no progress stays up and no
// file changed; the next replacement goes through.
TEST_F(AssetReplaceTest, MemoryRunsOutBeforeTheJobIsQueued_TheWorldIsOpenAgainAndTheNextReplacementWorks)
{
    using Korvane::testing::ScopedFailingAllocation;
    ASSERT_TRUE(start());
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    const QMap<QString, QByteArray> before = projectFiles(project_.dataPath());
    // Optional so the failing allocation can begin inside the callback and end after the event was
    // delivered.
    std::optional<ScopedFailingAllocation> shortage;
    const struct
    {
        const char *moment;
        Kind dialog;
        std::function<void()> reached;
        int shutdowns;
    } moments[] = {
        {"making the worker", Kind::Question,
         [&shortage] {
             // Allocations begin to fail when the question comes, before the worker is made, so
             // the world is never closed.
             shortage.emplace(0, Korvane::testing::Shortage::Lasting, Korvane::testing::ShortThreads::Calling);
         },
         0},
        {"showing the progress", Kind::Progress, [] { throw std::bad_alloc(); }, 1},
    };
    for (const auto &moment : moments) {
        SCOPED_TRACE(moment.moment);
        LogCapture log;
        testsupport::ScriptedDialogs dialogs;
        pick(dialogs, ROCK_ALB);
        answer(dialogs, 0);
        // A progress dialog is scripted for the second moment alone.
        if (moment.dialog == Kind::Progress)
            dialogs.expect(Kind::Progress, "Assets");
        QSignalSpy shutdowns(depr::g.editor, &EditorLogic::onWorldShutdown);
        {
            // The shortage is reset inside this scope, so restoring the covered responder runs
            // with memory available.
            const AtDialog at(moment.dialog, moment.reached);
            // The out-of-memory failure is caught by this delivery, which logs it and drops the
            // event.
            KorvaneEditor::deliverRefusingOutOfMemory([] {
                emit depr::g.asset_presenter->replaceAssetsAndRuntimes({ROCK_ALB_OLD});
                return true;
            });
            // Ends the shortage before the checks allocate.
            shortage.reset();
        }
        EXPECT_TRUE(log.contains("KorvaneEditor: out of memory while handling an event, the event was dropped\n"));
        EXPECT_EQ(shutdowns.size(), moment.shutdowns);
        EXPECT_TRUE(depr::g.world_controls->isWorldLoaded());
        EXPECT_EQ(depr::g.world_controls->getWorldAssetGUID(), CITY);
        EXPECT_TRUE(noProgressDialog());
        EXPECT_EQ(projectFiles(project_.dataPath()), before);
    }

    // After both failures a normal replacement changes exactly rock_old.mat.
    replace({ROCK_ALB_OLD}, ROCK_ALB);
    EXPECT_EQ(changedFiles(before, projectFiles(project_.dataPath())), QStringList{"materials/rock_old.mat"});
    EXPECT_TRUE(depr::g.world_controls->isWorldLoaded());
}

TEST_F(AssetReplaceTest, MixedListAndReadOnlyMount_OnlyWhatMayChangeIsChanged)
{
    // A temporary directory holding a file that refers to a GUID, mounted read-only into the
    // editor below.
    QTemporaryDir mounted;
    QFile uses(mounted.filePath("uses.txt"));
    ASSERT_TRUE(uses.open(QIODevice::WriteOnly));
    uses.write("guid://5c0000000000000000000000000000000000c013\n");
    uses.close();
    // The ",ro" suffix mounts the directory read-only.
    ASSERT_TRUE(start({QStringLiteral("-mount"), mounted.path() + QStringLiteral("/,ro")}));
    const QMap<QString, QByteArray> before = projectFiles(project_.dataPath());
    LogCapture log;
    // TREE_MESH in the list is logged as left as it is, and the read-only file is skipped.
    replace({ROCK_ALB_OLD, TREE_MESH}, ROCK_ALB);

    EXPECT_EQ(changedFiles(before, projectFiles(project_.dataPath())), QStringList{"materials/rock_old.mat"});
    EXPECT_TRUE(log.contains("[Asset Replacer] \"meshes/tree.mesh\" is left as it is"));
    EXPECT_TRUE(log.contains("uses.txt\" is read-only and left as it is."));
    ASSERT_TRUE(uses.open(QIODevice::ReadOnly));
    // The read-only file keeps its content byte for byte.
    EXPECT_EQ(uses.readAll(), "guid://5c0000000000000000000000000000000000c013\n");
}

} // namespace

TEST_F(PresenterDependenciesTest, ContentProfiler_TexturesTabRequestsReachTheirKinds)
{
    ASSERT_TRUE(start());
    // The tab comes with the window's first show.
    emit depr::gui.window_manager->toggleContentProfiler();
    auto *textures = view_->findChild<tprof::Window *>();
    ASSERT_TRUE(textures);
    const GuidList guids{WOOD_ALB, ROCK_ALB};
    // The textures tab offers the three searches; no replacement request is sent from it.
    const std::pair<std::function<void()>, const char *> requests[] = {
        {[&] { emit textures->showWhoUsesAssets(guids); }, "Assets Using This One"},
        {[&] { emit textures->showWhatNodesUseAssets(guids); }, "World Nodes Using This One"},
        {[&] { emit textures->showWhatAssetsUsed(guids); }, "Assets Used"},
    };
    for (const auto &request : requests) {
        testsupport::ScriptedDialogs dialogs;
        // Declined at once: what matters is which dialog each request opened.
        dialogs.expect(Kind::Progress, request.second).decline();
        request.first();
        EXPECT_TRUE(dialogs.allAnswered()) << request.second;
    }
}
