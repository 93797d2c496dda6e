/*
 * Checks what the editor presenter connects to the build tool. It covers the pre-build check on
 * the build folder, dirty worlds and failed C# compilation, the order of stage factories, the
 * assets recorded for the cleaner, compilation notices, package export and C# renames. Each test
 * starts the editor through the fixture, often after writing project files or enabling components.
 * The check runs through builder()->preBuildCheck() with a fresh UserOptions holding only the
 * output path, and ScriptedDialogs answers each box it shows. Export windows are found by title
 * and read through their item model.
 */
#include "PresenterFixture.h"

#include "../../../internal/build_tool_core/BuildModelTestSupport.h"
#include "../../../internal/build_tool_core/PipelineTestStages.h"

#include <build_tool/Presenter.h>
#include <build_tool_utils/EditorStageFactories.h>
#include <build_tool_core/BuildFolderGuard.h>
#include <build_tool_core/BuildFolderMark.h>
#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/UserOptions.h>
#include <build_tool_core/impl/pre_processing/OutputDirRemover.h>
#include <cleaner/ui/CleanerWindow.h>

#include <packages/model/ModelItem.h>
#include <packages/model/ModelUtils.h>

#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/properties/FieldsView.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/timers/ManualTimers.h>
#include <editor_core/widgets/NotifyWidget.h>
#include <editor_core/widgets/TreeItemView.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/world/WorldControls.h>

#include <testsupport/ScriptedDialogs.h>
#include <testsupport/TreeState.h>

#include <korvane/testing/LogCapture.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace {

using Korvane::KGUID;
using testsupport::Kind;
using GuidList = Korvane::Vector<KGUID>;
using presentertest::showcase;
using presentertest::waitUntil;

// Sample GUIDs by the showcase letter-and-tail scheme. WOOD_ALB_SOURCE is the "b" runtime of
// WOOD_ALB, and UNKNOWN is used where no sample asset exists.
const KGUID WOOD_ALB = showcase("a010"), WOOD_ALB_SOURCE = showcase("b010"), WOOD_MAT = showcase("a020");
const KGUID CITY = showcase("a050"), SPINNER = showcase("a064"), UNKNOWN = showcase("f0ff");

// Reports success instead of asserting, so it can be used inside ASSERT_TRUE and in the case
// lambdas. It needs the file to open and every byte to be written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

using QtCriticals = presentertest::QtMessages<QtCriticalMsg>;

class PresenterBuildToolTest : public presentertest::StartedEditorTest
{
protected:
    // The build presenter is looked up as a child of the editor presenter and the cleaner as a
    // descendant of the view, afresh on each call.
    build::Presenter *builder() const { return presenter_->findChild<build::Presenter *>(); }
    cleaner::CleanerWindow *cleaner() const { return view_->findChild<cleaner::CleanerWindow *>(); }
    GuidList buildToolRecords() const { return cleaner()->usedAssets("Build Tool"); }

    // Runs the check as the build tool would. title and text receive a refusal's message.
    bool check(const QString &output_path, QString &title, QString &text) const
    {
        build::UserOptions options;
        options.setOutputPath(output_path);
        return builder()->preBuildCheck()(options, title, text);
    }

    static QList<NotifyWidget *> notices()
    {
        // Only direct children of the window manager count as notices.
        return depr::gui.window_manager->findChildren<NotifyWidget *>(QString(), Qt::FindDirectChildrenOnly);
    }
    QList<QWidget *> exportWindows() const
    {
        QList<QWidget *> windows;
        for (QWidget *widget : view_->findChildren<QWidget *>())
            if (widget->isWindow() && widget->windowTitle() == QLatin1String("Export Package"))
                windows.append(widget);
        return windows;
    }
    // The assets the export window was opened with (not those added as their dependencies),
    // sorted, and the window closed.
    QStringList takeExportWindow() const
    {
        const QList<QWidget *> windows = exportWindows();
        // Any count other than one comes back as a single text such as "0 windows", which fails
        // the comparison with a readable message.
        if (windows.size() != 1)
            return {QStringLiteral("%1 windows").arg(windows.size())};
        QStringList guids;
        const QAbstractItemModel *rows = windows.first()->findChild<TreeItemView *>()->model();
        // Rows that are not items, have no valid GUID or are marked as dependencies are left out;
        // returning true continues the walk.
        pkg::forEachItem(*rows, QModelIndex(), [&guids](const QModelIndex &index) {
            const KGUID guid = index.data(pkg::GuidRole).value<KGUID>();
            if (pkg::isItemIndex(index) && guid.isValid() && !index.data(pkg::DependencyRole).toBool())
                guids.append(QString::fromLatin1(guid.makeString().get()));
            return true;
        });
        guids.sort();
        // The window goes with its presenter, which deletes itself once the window closed.
        windows.first()->close();
        // Running deferred deletions here makes sure the window and its presenter are gone before
        // the next lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guids;
    }
    static QStringList sorted(const GuidList &guids)
    {
        QStringList texts;
        for (const KGUID &guid : guids)
            texts.append(QString::fromLatin1(guid.makeString().get()));
        texts.sort();
        return texts;
    }
};

// What the build folder holds decides what the user is asked; the check itself deletes nothing.
TEST_F(PresenterBuildToolTest, PreBuildCheck_BuildFolder_CreatedAndAskedByWhatItHolds)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(builder());
    ASSERT_TRUE(builder()->preBuildCheck());

    QTemporaryDir scratch;
    const QString file = scratch.filePath("file.txt");
    ASSERT_TRUE(writeFile(file, "x"));
    // Where the disk has the scratch folder's entries, as questions name them.
    const QString real = QFileInfo(scratch.path()).canonicalFilePath() + '/';
    // A folder left by a build: the mark plus an old binary.
    const auto earlier_build = [](const QString &p) {
        QDir().mkpath(p + "/bin");
        writeFile(p + '/' + build::BuildFolderMarkName, "mark");
        writeFile(p + "/bin/Showcase", "old");
    };
    // A folder holding a file that no build made, and no mark.
    const auto foreign_file = [](const QString &p) {
        QDir().mkpath(p);
        writeFile(p + "/thesis.txt", "thesis");
    };
    using Script = std::function<void(testsupport::ScriptedDialogs &)>;
    const auto asked = [](Kind kind, const char *title, const char *text, int answer) -> Script {
        // A script expecting one box of the given kind and title whose text matches through
        // withText, answered with answer.
        return [=](testsupport::ScriptedDialogs &d) { d.expect(kind, title).withText(text).answer(answer); };
    };
    const Script earlier_question = [](testsupport::ScriptedDialogs &d) {
        d.expect(Kind::Question, "Warning").withText("Build Folder is not empty.").answer(QMessageBox::Yes);
    };
    // The question about files that no build made names the folder the disk would empty and
    // defaults to No.
    const auto foreign_question = [](const QString &folder, QMessageBox::StandardButton answer) -> Script {
        return [folder, answer](testsupport::ScriptedDialogs &d) {
            d.expect(Kind::Question, "Warning").onDialog([folder, answer](QDialog *dialog) {
                auto *box = qobject_cast<QMessageBox *>(dialog);
                ASSERT_TRUE(box);
                EXPECT_TRUE(box->text().startsWith("The Build Folder (" + QDir::toNativeSeparators(folder) +
                                                   ") holds files that no build made."))
                    << box->text().toStdString();
                EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
                EXPECT_EQ(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::No));
                // Clicks the chosen button rather than closing the box another way.
                box->button(answer)->click();
            });
        };
    };
    // The box shown when the output path cannot be made into a folder: a path that names a file,
    // lies under a file, or is empty.
    const Script error_box = asked(Kind::Critical, "Error", "Failed to create destination folder", QMessageBox::Ok);
    const struct
    {
        const char *name;
        QString path;
        // Prepares the path before the check; empty where the path must stay as it is or not
        // exist.
        std::function<void(const QString &)> fill;
        // The boxes shown and their answers; none when empty.
        Script dialogs;
        bool result;
        // The folder holds the mark afterwards, though it did not before.
        bool marked;
    } cases[] = {
        {"missing", scratch.filePath("missing/nested"), {}, {}, true, false},
        {"empty", scratch.filePath("empty"), [](const QString &p) { QDir().mkpath(p); }, {}, true, false},
        {"only the mark", scratch.filePath("mark"),
         [](const QString &p) {
             QDir().mkpath(p);
             writeFile(p + '/' + build::BuildFolderMarkName, "mark");
         },
         {}, true, false},
        {"earlier build, yes", scratch.filePath("earlier_yes"), earlier_build, earlier_question, true, false},
        {"earlier build, no", scratch.filePath("earlier_no"), earlier_build,
         asked(Kind::Question, "Warning", "Build Folder is not empty.", QMessageBox::No), false, false},
        {"only .git, yes", scratch.filePath("git"), [](const QString &p) { QDir().mkpath(p + "/.git/refs"); },
         foreign_question(real + "git", QMessageBox::Yes), true, true},
        {"a file, yes", scratch.filePath("foreign_yes"), foreign_file,
         foreign_question(real + "foreign_yes", QMessageBox::Yes), true, true},
        {"a file, no", scratch.filePath("foreign_no"), foreign_file,
         foreign_question(real + "foreign_no", QMessageBox::No), false, false},
        {"a link to a folder of files, no", scratch.filePath("linked"),
         [&](const QString &p) {
             // The path is a symlink to a folder of foreign files, and the question names the
             // canonical target, not the link.
             foreign_file(scratch.filePath("target"));
             QFile::link(scratch.filePath("target"), p);
         },
         foreign_question(real + "target", QMessageBox::No), false, false},
        {"a file, escape", scratch.filePath("foreign_escape"), foreign_file,
         [](testsupport::ScriptedDialogs &d) { d.expect(Kind::Question, "Warning").decline(); }, false, false},
        {"a file, yes, no room for the mark", scratch.filePath("foreign_taken"),
         [](const QString &p) {
             // A folder takes the mark's name, so after the Yes the mark cannot be written and the
             // check fails with a write error.
             QDir().mkpath(p + '/' + build::BuildFolderMarkName);
             writeFile(p + '/' + build::BuildFolderMarkName + "/notes.txt", "notes");
         },
         [&](testsupport::ScriptedDialogs &d) {
             // Two boxes in a row: the foreign-files question, then the write error.
             foreign_question(real + "foreign_taken", QMessageBox::Yes)(d);
             asked(Kind::Critical, "Error", "Failed to write to the destination folder (", QMessageBox::Ok)(d);
         },
         false, false},
        {"names a file", file, {}, error_box, false, false},
        {"under a file", file + "/sub", {}, error_box, false, false},
        {"no path", QString(), {}, error_box, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // fill runs before the snapshot, so only the check's own changes can differ.
        if (c.fill)
            c.fill(c.path);
        const QString mark = c.path + '/' + build::BuildFolderMarkName;
        // A mark that was already there, as in "only the mark", does not count as added.
        const bool was_marked = QFileInfo(mark).isFile();
        // A snapshot of the whole scratch folder, taken after fill and before the check.
        const QStringList before = testsupport::treeState(scratch.path());
        testsupport::ScriptedDialogs dialogs;
        if (c.dialogs)
            c.dialogs(dialogs);
        QString title, text;
        EXPECT_EQ(check(c.path, title, text), c.result);
        EXPECT_TRUE(dialogs.allAnswered());
        // In every case, refusals included, the check speaks through boxes and leaves title and
        // text empty.
        EXPECT_TRUE(title.isEmpty() && text.isEmpty());
        if (c.result) {
            EXPECT_TRUE(QFileInfo(c.path).isDir());
        }
        // True only where a Yes to foreign files let the check write the mark.
        EXPECT_EQ(QFileInfo(mark).isFile() && !was_marked, c.marked);
        // Every entry that was there is there still, byte for byte, and only the mark is new.
        QStringList after = testsupport::treeState(scratch.path());
        if (c.marked)
            after.removeOne(after.filter(QDir(scratch.path()).relativeFilePath(mark) + " ").value(0));
        // Only filled cases are compared, because for paths that did not exist, such as
        // missing/nested, the check creates new entries.
        if (c.fill) {
            EXPECT_EQ(after, before);
        }
    }
}

// A yes to files that no build made lets the build's clearing go on; nothing else does.
TEST_F(PresenterBuildToolTest, PreBuildCheck_ForeignFilesAnsweredYes_TheBuildClearsThem)
{
    ASSERT_TRUE(start());
    QTemporaryDir scratch;
    // The folder holds only docs/thesis.txt, with no mark.
    const QString folder = scratch.filePath("Showcase/");
    ASSERT_TRUE(QDir().mkpath(folder + "docs"));
    ASSERT_TRUE(writeFile(folder + "docs/thesis.txt", "thesis"));
    const std::unique_ptr<build::EngineInfo> engine = build::EngineInfo::create();
    // Runs the output-folder remover under a BuildFolderGuard on a worker, with a recording
    // listener and no post operations, and returns whether it succeeded.
    const auto clear = [&engine, &folder] {
        build::OutputDirRemover remover(folder, build::BuildFolderGuard(*engine, nullptr));
        return pipelinetest::runOnWorker([&remover] {
            pipelinetest::RecordingListener listener;
            pipelinetest::NoPostOperations queue;
            return remover.execute(&listener, queue);
        });
    };
    {
        Korvane::testing::LogCapture log;
        // Without a confirmed check, the remover refuses and logs exactly one error naming the
        // folder.
        EXPECT_FALSE(clear());
        EXPECT_EQ(log.texts(Korvane::Log::Error),
                  std::vector<std::string>{"[Build Tool] Refused to clear output directory (" + folder.toStdString() +
                                           "): it holds files that no build made, and nobody confirmed that they may "
                                           "be deleted.\n"});
    }
    // The refusal deleted nothing.
    ASSERT_TRUE(QFile::exists(folder + "docs/thesis.txt"));

    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Question, "Warning").withText("holds files that no build made").answer(QMessageBox::Yes);
    QString title, text;
    ASSERT_TRUE(check(folder, title, text));
    // After the Yes, the check has written the mark, and the same remover now clears everything
    // except the mark.
    EXPECT_TRUE(clear());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{build::BuildFolderMarkName});
}

TEST_F(PresenterBuildToolTest, PreBuildCheck_DirtyWorld_SavedOnYes_BuildGoesOnEitherWay)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    QTemporaryDir output;
    for (const int answer : {QMessageBox::Cancel, QMessageBox::Yes}) {
        // The world is made dirty again before each answer, so each round shows the question once.
        depr::g.world_controls->setWorldDirty(true);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(Kind::Question, "Save World").withText("before assembling the project").answer(answer);
        QString title, text;
        EXPECT_TRUE(check(output.path(), title, text));
        EXPECT_TRUE(dialogs.allAnswered());
        // Only Cancel leaves the world dirty; Yes saved it.
        EXPECT_EQ(depr::g.world_controls->isWorldDirty(), answer == QMessageBox::Cancel);
    }
}

TEST_F(PresenterBuildToolTest, PreBuildCheck_FailedCSharpCompilation_RefusedWithTheManagersTexts)
{
    project_.enableCSharpComponents();
    ASSERT_TRUE(start());
    cs::Manager *manager = depr::g.cs_manager;
    ASSERT_TRUE(manager->initialized());
    // Registers a C# asset whose file does not exist, so the flush reports Failed.
    manager->csharpAssetAdded(showcase("f001"), project_.dataPath() + "components/Missing.cs");
    ASSERT_EQ(manager->flush(), cs::Manager::Failed);

    QTemporaryDir output;
    const QString folder = output.filePath("never");
    QString title, text;
    // Refused before any folder work: title and text carry the manager's failure and the failing
    // source path, and "never" is not created.
    EXPECT_FALSE(check(folder, title, text));
    EXPECT_EQ(title, "The last C# compilation failed.");
    EXPECT_EQ(text, project_.dataPath() + "components/Missing.cs");
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(PresenterBuildToolTest, Factories_StopperAndCSharpBuilderFirst_ThenExecutablesAndContent)
{
    ASSERT_TRUE(start());
    // Checked by position with dynamic_cast, so both the count and the order are fixed.
    const auto &pre_actions = builder()->preActionFactories();
    ASSERT_EQ(pre_actions.size(), 2u);
    EXPECT_FALSE(dynamic_cast<build::CSBuilderPreActionFactory *>(pre_actions[0].get())); // the stopper's
    EXPECT_TRUE(dynamic_cast<build::CSBuilderPreActionFactory *>(pre_actions[1].get()));
    const auto &sources = builder()->filesSourceFactories();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(dynamic_cast<build::ExeSourceFactory *>(sources[0].get()));
    EXPECT_TRUE(dynamic_cast<build::ContentFilesSourceFactory *>(sources[1].get()));
}

TEST_F(PresenterBuildToolTest, BuildToolAssets_DefaultOptions_StartWorldRecorded_BuildLeavesCSharpAlone)
{
    ASSERT_TRUE(start());
    // With default options, the one record is the start world, the city.
    EXPECT_EQ(buildToolRecords(), GuidList{CITY});
    // Without the component system a build has no C# programs to redo.
    emit builder()->buildFinished(true);
    EXPECT_FALSE(depr::g.cs_manager->isDirtyBuild());
}

TEST_F(PresenterBuildToolTest, BuildToolAssets_EmptySkipped_RuntimeAsItsAsset_UnknownAsItIs_RebuiltOnChange)
{
    // Options written before start: an empty start world, the banner as a runtime GUID, and an
    // icon GUID that no asset has.
    build::UserOptions seeded;
    seeded.setStartWorld(KGUID());
    seeded.setBanner(WOOD_ALB_SOURCE);
    seeded.setAppIcon(UNKNOWN);
    // The folder is created first so that write() has a place for the options file.
    ASSERT_TRUE(QDir().mkpath(project_.dataPath() + ".editor2"));
    ASSERT_TRUE(build::OptionsFile::write(build::OptionsFile::path(project_.dataPath()), seeded.serialize()));
    ASSERT_TRUE(start());
    // The empty start world is skipped, the banner runtime is recorded as its asset WOOD_ALB, and
    // UNKNOWN is kept as given, for two records.
    EXPECT_EQ(buildToolRecords(), (GuidList{WOOD_ALB, UNKNOWN}));

    cleaner()->clearUsedAssets("Build Tool");
    // The records are replaced with something else, so the signal has to rebuild them from the
    // options rather than append to them.
    cleaner()->addUsedAsset("Build Tool", WOOD_MAT);
    emit builder()->bannerChanged(WOOD_ALB_SOURCE);
    EXPECT_EQ(buildToolRecords(), (GuidList{WOOD_ALB, UNKNOWN}));
}

TEST_F(PresenterBuildToolTest, CompilationNotices_GoneAfterFiveSeconds_ClickShowsTheConsoleAtItsEnd)
{
    project_.enableCSharpComponents();
    ASSERT_TRUE(start());
    // Time moves only when the test advances it, so the five-second lifetime is checked at 4999 ms
    // and then at 5000 ms.
    core::testing::ManualTimers timers;
    cs::Manager *manager = depr::g.cs_manager;

    emit manager->compilationFinished(true);
    ASSERT_EQ(notices().size(), 1);
    EXPECT_EQ(notices().first()->type(), NotifyWidget::Success);
    EXPECT_EQ(notices().first()->title(), "Project build successful");
    EXPECT_EQ(notices().first()->text(), "All your C# components were built successfully.");
    timers.advance(4999);
    // Deferred deletions are run so that a notice removed too early would already be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(notices().size(), 1);
    timers.advance(1);
    // At 5000 ms the notice goes; waitUntil allows time for its deferred deletion.
    EXPECT_TRUE(waitUntil([] { return notices().isEmpty(); }));

    // A real compilation with a source that cannot be read fails.
    manager->csharpAssetAdded(showcase("f001"), project_.dataPath() + "components/Missing.cs");
    ASSERT_EQ(manager->flush(), cs::Manager::Failed);
    ASSERT_EQ(notices().size(), 1);
    NotifyWidget *failure = notices().first();
    EXPECT_EQ(failure->type(), NotifyWidget::Error);
    EXPECT_EQ(failure->title(), "Failed to build your project");
    EXPECT_TRUE(failure->text().endsWith("Click this message for details."));

    QWidget *console = KorvaneEditor::WindowManager::find(QStringLiteral("console_w"));
    ASSERT_TRUE(console);
    auto *output = console->findChild<QPlainTextEdit *>();
    ASSERT_TRUE(output);
    // Three hundred lines, then a scroll to the top, leave the scrollbar away from its end so the
    // click's scroll to the end can be seen.
    for (int i = 0; i < 300; ++i)
        output->appendPlainText(QStringLiteral("line %1").arg(i));
    output->verticalScrollBar()->setValue(0);
    KorvaneEditor::WindowManager::hide(console);
    // One armed timer: the failure notice's own lifetime.
    EXPECT_EQ(timers.armedCount(), 1);

    emit failure->clicked();
    EXPECT_TRUE(KorvaneEditor::WindowManager::isVisible(console));
    EXPECT_GT(output->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(output->verticalScrollBar()->value(), output->verticalScrollBar()->maximum());
    // The click disarms that timer, and the notice still goes away.
    EXPECT_EQ(timers.armedCount(), 0);
    EXPECT_TRUE(waitUntil([] { return notices().isEmpty(); }));
}

TEST_F(PresenterBuildToolTest, CompilationFinished_BuildMarksTheCSharpBuildDirty)
{
    project_.enableCSharpComponents();
    ASSERT_TRUE(start());
    EXPECT_FALSE(depr::g.cs_manager->isDirtyBuild());
    // With components enabled, even a failed build marks the C# build dirty.
    emit builder()->buildFinished(false);
    EXPECT_TRUE(depr::g.cs_manager->isDirtyBuild());
}

TEST_F(PresenterBuildToolTest, ExportPackage_DirtyWorldAskedFirst_EachSenderOpensTheWindowWithItsLists)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(depr::g.world_controls->openWorld(CITY));
    depr::g.world_controls->setWorldDirty(true);
    {
        testsupport::ScriptedDialogs dialogs;
        // Cancel leaves the world dirty, but the export still goes on, showing its progress box.
        dialogs.expect(Kind::Question, "Save World")
            .withText("before exporting the project")
            .answer(QMessageBox::Cancel);
        dialogs.expect(Kind::Progress, "Export As Package");
        // One asset and one folder; the window lists the asset and every asset in textures.
        emit depr::g.asset_presenter->exportPackage({WOOD_MAT}, {QStringLiteral("textures")});
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(depr::g.world_controls->isWorldDirty());
    // The folder's assets come with the asset.
    GuidList expected = depr::g.asset_manager->assetGUIDsForDirectory(project_.dataPath() + "textures");
    ASSERT_FALSE(expected.empty());
    expected.append(WOOD_MAT);
    EXPECT_EQ(takeExportWindow(), sorted(expected));
    depr::g.world_controls->setWorldDirty(false);

    auto *materials = view_->findChild<QAbstractItemView *>(QStringLiteral("materials_w"));
    ASSERT_TRUE(materials);
    // The materials list fills later, so the test waits for rows before matching "wood".
    ASSERT_TRUE(waitUntil([&] { return materials->model()->rowCount() > 0; }));
    const QModelIndexList wood = materials->model()->match(materials->model()->index(0, 0), Qt::DisplayRole, "wood", 1,
                                                           Qt::MatchStartsWith);
    ASSERT_FALSE(wood.isEmpty());
    materials->setCurrentIndex(wood.first());
    auto *fields = view_->findChild<prop::FieldsView *>();
    ASSERT_TRUE(fields);
    // The fields view shows WOOD_MAT through the selection, so both senders export the same single
    // asset.
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createAssetsSelector({WOOD_MAT}));
    fields->showSelection();
    for (QWidget *sender : {static_cast<QWidget *>(materials), static_cast<QWidget *>(fields)}) {
        SCOPED_TRACE(sender->metaObject()->className());
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(Kind::Progress, "Export As Package");
        // Each sender's Export as Package action is found among its own actions by text.
        for (QAction *action : sender->actions())
            if (action->text() == QLatin1String("Export as Package"))
                action->trigger();
        EXPECT_EQ(takeExportWindow(), sorted({WOOD_MAT}));
    }
}

TEST_F(PresenterBuildToolTest, RenameCSharpAsset_ComponentNamesChecked_RefusalWarnsAndLogsOnce)
{
    project_.enableCSharpComponents();
    const QString folder = project_.dataPath() + "components/";
    // Door derives from Component and Helpers does not, so renaming Helpers skips the name checks,
    // even for "class".
    ASSERT_TRUE(writeFile(folder + "Door.cs", "public class Door : Component {}"));
    ASSERT_TRUE(writeFile(folder + "Helpers.cs", "static class Helpers {}"));
    ASSERT_TRUE(start());
    // Both assets are found by relative path, after start has registered them.
    const KGUID door = depr::g.asset_manager->asset(QStringLiteral("components/Door.cs")).getGUID();
    const KGUID helpers = depr::g.asset_manager->asset(QStringLiteral("components/Helpers.cs")).getGUID();
    ASSERT_TRUE(door.isValid() && helpers.isValid());

    const struct
    {
        const char *name;
        KGUID asset;
        const char *new_name;
        const char *message;
    } cases[] = {
        {"not a component, any name", helpers, "class", nullptr},
        {"not unique", door, "Spinner", "A property with the specified name (Spinner) already exists"},
        {"invalid", door, "class", "Can't rename C# Component. The name (class) is invalid."},
        {"valid", door, "Gate", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedDialogs dialogs;
        if (c.message)
            dialogs.expect(Kind::Warning, "Error").withText(c.message).answer(QMessageBox::Ok);
        // Collects the qCritical messages raised while it lives; each refusal logs exactly one,
        // prefixed with the presenter's handler name.
        QtCriticals criticals;
        EXPECT_EQ(depr::g.asset_presenter->renameAsset(c.asset, c.new_name).ok, c.message == nullptr);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(dialogs.requests().size(), c.message ? 1 : 0);
        EXPECT_EQ(QtCriticals::texts().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_TRUE(QtCriticals::texts().value(0).startsWith("Presenter::rename_asset_handle: "));
        }
    }
}

} // namespace
