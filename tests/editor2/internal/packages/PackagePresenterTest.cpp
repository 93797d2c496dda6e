/*
 * Drives the package export presenter over a fixture project and checks its selection, export tree
 * rows, files on disk, log lines and dialogs. open() builds the presenter through
 * pkg::exportPackage while a ScriptedDialogs set answers the analysis progress dialog. Tests then
 * emit the window's signals and the asset manager's change signals directly. QueueHold fills the
 * shared job queue so an export job waits, which lets a test cancel or close before the job runs.
 * presenter_ is a QPointer, so a test sees the presenter's deletion once posted deferred deletions
 * are delivered.
 */
#include <packages/PackagePresenter.h>

#include "ProjectFiles.h"

#include <packages/Package.h>
#include <packages/PackageActions.h>
#include <packages/model/ModelItem.h>
#include <packages/ui/ExportPackageWindow.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/dialogs/ProgressDialog.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/fs/VolumeInfo.h>
#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/widgets/TreeItemView.h>

#include <korvane/testing/FailingWrites.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/FileSizeLimit.h>
#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ShellRecorder.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <set>

// Tree dumps print as their lines.
inline void PrintTo(const QStringList &lines, std::ostream *out)
{
    *out << '"' << qPrintable(lines.join(QStringLiteral("|"))) << '"';
}

namespace {

using Korvane::KGUID;
using testsupport::Kind;
using testsupport::ScriptedDialogs;

// Analysis and export share this title and differ only by text, so each expectation matches on
// both.
const QString ExportTitle = QStringLiteral("Export As Package");
const QString AnalysisText = QStringLiteral("Analyzing assets");
const QString ExportText = QStringLiteral("Exporting assets");

// An asset of its own in a folder whose name begins like the core folder's, and one in the
// configs folder.
void addFolders(const QString &project)
{
    // The project path is joined without a separator, so it is expected to end in one.
    const QString data = project + "data/";
    // The folder name starts like "core", so a plain prefix check on folder names would skip it;
    // the data-folder preselection expects it to stay selected.
    testsupport::writeBytes(data + "core_textures/grain.mat", "<material version=\"2.19.0.3\" name=\"m\"/>\n");
    testsupport::writeBytes(data + "core_textures/grain.mat.meta",
                            testsupport::assetMeta(testsupport::guid("7e0000000000000000000000000000000000a001"),
                                                   testsupport::guid("7e0000000000000000000000000000000000b001"), 4));
    // The data-folder preselection leaves this configs asset out, and a change to it asks for no
    // new analysis.
    testsupport::writeBytes(data + "configs/tool.mat", "<material version=\"2.19.0.3\" name=\"m\"/>\n");
    testsupport::writeBytes(data + "configs/tool.mat.meta",
                            testsupport::assetMeta(testsupport::guid("7e0000000000000000000000000000000000a002"),
                                                   testsupport::guid("7e0000000000000000000000000000000000b002"), 4));
}

// Fixture options with addFolders as the prepare step, so the two extra assets are in the project
// the fixture builds.
testsupport::ProjectFixture::Options showcaseOptions()
{
    testsupport::ProjectFixture::Options options;
    options.prepare = addFolders;
    return options;
}

// Keeps the shared queue's only thread busy until released, so the next job waits.
class QueueHold
{
public:
    // The current limit is saved so the destructor can restore it. With one thread, the blocking
    // job holds the only worker, so a job enqueued after it waits in the queue.
    QueueHold()
        : previous_threads_(tbb::Queue::instance()->maxThreads())
    {
        tbb::Queue::instance()->setMaxThreads(1);
        // The job blocks on the semaphore until release() adds a permit.
        auto job = std::make_shared<tbb::CallableJob>([this] { released_.acquire(); });
        // done_ is the connection's context object, so the slot is disconnected when done_ is
        // destroyed. done_once_ records a done that arrives before the destructor, so the
        // destructor does not wait for a signal already delivered.
        QObject::connect(job.get(), &tbb::QJob::done, &done_, [this] {
            done_once_ = true;
            done_.quit();
        });
        tbb::Queue::instance()->enqueue(job);
    }
    ~QueueHold()
    {
        // The job is released first so it can finish. The destructor then waits for its done, so
        // the thread limit is restored only after the hold job has left the worker.
        release();
        if (!done_once_)
            done_.exec();
        tbb::Queue::instance()->setMaxThreads(previous_threads_);
    }

    void release()
    {
        // Only the first call adds a permit, so the destructor can call release() again after a
        // test already has.
        if (!released_once_)
            released_.release();
        released_once_ = true;
    }

private:
    int previous_threads_;
    QSemaphore released_;
    bool released_once_ = false;
    // Quits at the job's done, which may come in any event loop before the hold ends.
    QEventLoop done_;
    bool done_once_ = false;
};

// Returns the first visible progress dialog in top-level order, or null when none is shown.
core::ProgressDialog *shownProgressDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<core::ProgressDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Rows of the export tree: "name" for a checked row, "name off" for an unchecked one, by depth.
void dumpRows(const QAbstractItemModel &model, const QModelIndex &parent, int depth, QStringList &lines)
{
    // Rows are visited depth-first. For example, data > materials > wood.mat gives "data", "
    // materials", "    wood.mat".
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        QString line = QString(depth * 2, ' ') + core::getBasename(index.data(pkg::PathRole).toString());
        // Any state other than Qt::Checked, including partly checked, is printed as off.
        if (index.data(pkg::StateRole).toInt() != Qt::Checked)
            line += " off";
        lines << line;
        dumpRows(model, index, depth + 1, lines);
    }
}

class PackagePresenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here stops the test before it uses a broken project or output folder.
        ASSERT_TRUE(project_.isValid());
        ASSERT_TRUE(out_.isValid());
    }

    void TearDown() override
    {
        // presenter_ is null if the presenter is already gone. Closing its window and then
        // delivering deferred deletions lets it be destroyed inside the test, while the fixture
        // members it was given still exist.
        if (presenter_ && presenter_->window())
            presenter_->window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    as::AssetManager *assets() const { return project_.assetManager(); }
    QString data(const QString &relative) const { return project_.dataPath() + relative; }
    KGUID guidOf(const QString &relative) const { return assets()->asset(data(relative)).getGUID(); }

    // The presenter over the project, its first analysis answered by `analysis`.
    void open(const Korvane::Vector<KGUID> &guids, const Korvane::Vector<QString> &paths,
              const std::function<void(ScriptedDialogs::Expectation &)> &analysis = {})
    {
        // The dialogs object is local, so its expectation only answers dialogs opened inside
        // exportPackage. The callback can change that answer, for example with
        // cancelAtProgress(1).
        ScriptedDialogs dialogs;
        ScriptedDialogs::Expectation &expectation =
            dialogs.expect(Kind::Progress, ExportTitle).withText(AnalysisText);
        if (analysis)
            analysis(expectation);
        presenter_ = pkg::exportPackage(assets(), &thumbnails_, &dependencies_, nullptr, guids, paths);
    }

    // Copying into a std::set makes the comparison ignore order and duplicates. selectedPaths
    // keeps both.
    std::set<KGUID> selectedAssets() const
    {
        std::set<KGUID> guids;
        for (const KGUID &guid : presenter_->selection().assets())
            guids.insert(guid);
        return guids;
    }

    QStringList selectedPaths() const
    {
        QStringList paths;
        for (const Korvane::String &path : presenter_->selection().paths())
            paths << QString::fromUtf8(path.get());
        return paths;
    }

    QStringList rows() const
    {
        auto *view = presenter_->window()->findChild<TreeItemView *>();
        QStringList lines;
        dumpRows(*view->model(), {}, 0, lines);
        return lines;
    }

    // Emitting the window's signal skips the window's own dialog. size is compared with the
    // volume's free room: 101 against 100 free is refused, while 100 passes. The default of 1
    // passes on any disk with room.
    void exportTo(const QString &path, const Korvane::Vector<KGUID> &guids, const QStringList &files,
                  uint64_t size = 1)
    {
        Korvane::Vector<Korvane::String> paths;
        for (const QString &file : files)
            paths.append(Korvane::String(file.toUtf8().constData()));
        emit presenter_->window()->onCreatePackage(path, guids, paths, size);
    }

    QString target() const { return out_.filePath(QStringLiteral("wood.zpackage")); }

    // dependencies_ is built from project_'s asset manager, so project_ must be declared first.
    testsupport::ProjectFixture project_{QStringLiteral("Showcase"), showcaseOptions()};
    as_deps::DependenciesPresenter dependencies_{project_.assetManager(), nullptr};
    Thumbnails thumbnails_;
    QTemporaryDir out_;
    QPointer<pkg::PackagePresenter> presenter_;
};

TEST_F(PackagePresenterTest, MainMenu_WindowShownAfterTheAnalysisWithNothingSelected)
{
    // The flag starts true, so the expectation fails if the timer never fires. The zero-delay
    // timer runs at the first event-loop pass, which comes during the analysis inside open(). The
    // window must not be visible yet at that point.
    bool shown_during_analysis = true;
    QTimer::singleShot(0, [&shown_during_analysis] {
        shown_during_analysis = false;
        for (QWidget *widget : QApplication::topLevelWidgets())
            shown_during_analysis
                = shown_during_analysis || (widget->objectName() == "ExportPackage" && widget->isVisible());
    });

    open({}, {});

    ASSERT_TRUE(presenter_);
    EXPECT_FALSE(shown_during_analysis);
    EXPECT_TRUE(presenter_->window()->isVisible());
    EXPECT_TRUE(presenter_->selection().assets().empty());
    EXPECT_TRUE(presenter_->selection().paths().empty());
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(PackagePresenterTest, AnalysisCancelled_WindowShownAndPreselectionRuns)
{
    tbb::testing::ProgressLockstep lockstep;

    open({guidOf("materials/wood.mat")}, {}, [](ScriptedDialogs::Expectation &e) { e.cancelAtProgress(1); });

    ASSERT_TRUE(presenter_);
    EXPECT_TRUE(presenter_->window()->isVisible());
    EXPECT_EQ(selectedAssets(), std::set<KGUID>{guidOf("materials/wood.mat")});
    // Without records the selected asset is all the tree knows.
    EXPECT_EQ(rows(), (QStringList{"data", "  materials", "    wood.mat"}));
}

TEST_F(PackagePresenterTest, Preselect_FiltersExpandsOnceAndKeepsPathsInsideTheProject)
{
    const QString project = project_.projectPath();
    // Dropping the trailing separator gives the folder name. Appending "2/x.txt" then names a
    // sibling folder that shares the project's prefix, such as "/p/Showcase/" giving
    // "/p/Showcase2/x.txt", and a bare prefix match would take it as inside.
    const QString project_folder = project.left(project.size() - 1);
    const KGUID wood = guidOf("materials/wood.mat");
    const std::set<KGUID> forest = [this] {
        std::set<KGUID> guids;
        for (const KGUID &guid : assets()->assetGUIDsForDirectory(data("addons/forest")))
            guids.insert(guid);
        return guids;
    }();
    ASSERT_FALSE(forest.empty());
    struct Case
    {
        const char *name;
        Korvane::Vector<KGUID> guids;
        Korvane::Vector<QString> paths;
        std::set<KGUID> assets;
        QStringList files;
        int warnings;
    };
    // The cases cover four expectations. Core and C# list assets are dropped and the duplicate
    // wood collapses to one. A folder listed with its own sub-folder yields forest's assets once.
    // A file path given twice is kept twice. Three paths outside the project give three warnings
    // and no selection.
    const std::vector<Case> cases = {
        {"core, C# list and a duplicate",
            {guidOf("core/materials/base.mat"), guidOf("csharp_components.prop"), wood, wood}, {}, {wood}, {}, 0},
        {"folder with its sub-folder", {}, {data("addons"), data("addons/forest/")}, forest, {}, 0},
        {"file path twice", {}, {data("readme.txt"), data("readme.txt")}, {}, {data("readme.txt"), data("readme.txt")},
            0},
        {"project folder, sibling and climbing path", {}, {project, project_folder + "2/x.txt", project + "../x.txt"},
            {}, {}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Warnings are captured per case; only those starting with the outside-of-project text are
        // counted.
        testsupport::QtWarnings warnings;
        open(c.guids, c.paths);

        EXPECT_EQ(selectedAssets(), c.assets);
        EXPECT_EQ(selectedPaths(), c.files);
        int outside = 0;
        for (const QString &text : warnings.texts)
            outside += text.startsWith("Path outside of project") ? 1 : 0;
        EXPECT_EQ(outside, c.warnings);
        // Closing the window and flushing deletions between cases means each case starts without
        // the previous presenter or window.
        presenter_->window()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PackagePresenterTest, Preselect_DataFolder_SkipsCoreAndConfigsButNotLookAlikes)
{
    // data("") is the data folder itself, with its trailing separator.
    open({}, {data("")});

    const std::set<KGUID> selected = selectedAssets();
    EXPECT_TRUE(selected.count(guidOf("core_textures/grain.mat")));
    EXPECT_TRUE(selected.count(guidOf("materials/wood.mat")));
    EXPECT_FALSE(selected.count(guidOf("core/materials/base.mat")));
    EXPECT_FALSE(selected.count(guidOf("configs/tool.mat")));
    EXPECT_FALSE(selected.count(guidOf("csharp_components.prop")));
    EXPECT_TRUE(selectedPaths().isEmpty());
}

TEST_F(PackagePresenterTest, AssetChanges_AnalysisOnlyWhenNeededAndKeptForLaterDuringAnExport)
{
    open({guidOf("materials/wood.mat")}, {});
    ScriptedDialogs dialogs;

    // A change to a configs asset followed by end opens no dialog at all.
    emit assets()->changed(guidOf("configs/tool.mat"));
    emit assets()->end();
    EXPECT_TRUE(dialogs.requests().isEmpty());

    // A change to rock.mat does open the analysis dialog once end arrives.
    dialogs.expect(Kind::Progress, ExportTitle).withText(AnalysisText);
    emit assets()->changed(guidOf("materials/rock.mat"));
    emit assets()->end();
    EXPECT_TRUE(dialogs.allAnswered());

    // A change during an export finds the export's dialog open: its analysis waits.
    tbb::testing::ProgressLockstep lockstep;
    // The timer fires inside the export dialog's loop, so the change and its end arrive while that
    // dialog is open. Cancelling at the first progress step ends the export early.
    dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText).cancelAtProgress(1);
    QTimer::singleShot(0, [this] {
        emit assets()->added(guidOf("materials/rock.mat"));
        emit assets()->end();
    });
    exportTo(target(), {guidOf("materials/wood.mat")}, {});
    ASSERT_TRUE(dialogs.allAnswered());
    // The two requests are the earlier analysis and this export, so no analysis was requested
    // during the export.
    EXPECT_EQ(dialogs.requests().size(), 2);

    dialogs.expect(Kind::Progress, ExportTitle).withText(AnalysisText);
    // A lone end now runs the analysis that was kept from the export.
    emit assets()->end();
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(PackagePresenterTest, CreatePackage_VolumeChecks)
{
    open({guidOf("materials/wood.mat")}, {});
    const QString path = target();
    struct Case
    {
        const char *name;
        core::VolumeInfo volume;
        uint64_t size;
        QString box;
    };
    // The invalid, not-ready and read-only volumes all give this one message. The cases differ
    // only in the first three flags of the volume.
    const QString not_ready = QString("The package \"%1\" cannot be exported because the disk \"/mnt/usb\" is not "
                                      "ready for operation.")
                                  .arg(path);
    const std::vector<Case> cases = {
        {"not valid", {false, true, false, "/mnt/usb", 100}, 10, not_ready},
        {"not ready", {true, false, false, "/mnt/usb", 100}, 10, not_ready},
        {"read-only", {true, true, true, "/mnt/usb", 100}, 10, not_ready},
        {"one byte too many", {true, true, false, "/mnt/usb", 100}, 101,
         QString("The package \"%1\" could not be exported, there is not enough disk space.").arg(path)},
        {"exactly the room", {true, true, false, "/mnt/usb", 100}, 100, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::testing::VolumeOverride volume(c.volume);
        ScriptedDialogs dialogs;
        // An empty box means the volume checks pass. The progress dialog is then refused, so in
        // every case no package is written and the presenter stays.
        if (c.box.isEmpty())
            dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText).refuse();
        else
            dialogs.expect(Kind::Warning, "Export Package").withText(c.box).answer(QMessageBox::Ok);

        exportTo(path, {guidOf("materials/wood.mat")}, {}, c.size);

        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(presenter_);
    }
}

// A cancel at any step leaves what was where the package goes (nothing, or the user's package
// they chose to replace, byte for byte) and says so in one line; the window stays.
TEST_F(PackagePresenterTest, CreatePackage_CancelAtEachStep_KeepsWhatWasThereSaysSoAndTheWindowStays)
{
    open({guidOf("materials/wood.mat")}, {});
    tbb::testing::ProgressLockstep lockstep;
    // The trailing newline is part of each logged line.
    const QString cancelled = QString("The export of the package \"%1\" was cancelled.\n").arg(target());
    const QString kept =
        QString("The export of the package \"%1\" was cancelled; the older file was kept.\n").arg(target());
    // There are two cases: nothing at the target, and a 300000-byte older package the user chose
    // to replace.
    const std::vector<std::pair<std::optional<QByteArray>, QString>> cases = {
        {std::nullopt, cancelled},
        {QByteArray(300000, 'o'), kept},
    };
    for (const auto &[older, line] : cases) {
        if (older)
            testsupport::writeBytes(target(), *older);
        // One asset and one file: four steps, the last after the package is written.
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE(qPrintable(line + QString::number(step)));
            ScriptedDialogs dialogs;
            dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText).cancelAtProgress(step);
            Korvane::testing::LogCapture log;

            exportTo(target(), {guidOf("materials/wood.mat")}, {data("readme.txt")});

            // Listing with QDir::Hidden also catches any leftover temporary file beside the
            // package.
            EXPECT_EQ(QFile::exists(target()), bool(older));
            EXPECT_EQ(testsupport::readBytes(target()), older.value_or(QByteArray()));
            EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden),
                      older ? QStringList{"wood.zpackage"} : QStringList());
            std::vector<std::string> lines_of_target;
            for (const Korvane::testing::LogCapture::Line &logged : log.lines()) {
                if (logged.text.find(target().toStdString()) != std::string::npos)
                    lines_of_target.push_back(logged.text);
            }
            // Exactly one logged line names the target, and it is also the only Message-level
            // line.
            EXPECT_EQ(lines_of_target, std::vector<std::string>{line.toStdString()});
            EXPECT_EQ(log.texts(Korvane::Log::Message), std::vector<std::string>{line.toStdString()});
            ASSERT_TRUE(presenter_);
            EXPECT_TRUE(presenter_->window()->isVisible());
        }
    }
}

TEST_F(PackagePresenterTest, CreatePackage_CancelBeforeTheJobStarts_KeepsAFileThatWasThere)
{
    open({guidOf("materials/wood.mat")}, {});
    testsupport::writeBytes(target(), "kept");
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText);
    // The hold is taken after the expectation. The timer rejects the shown dialog while the export
    // job is still queued, then lets the queue run.
    QueueHold hold;
    QTimer::singleShot(0, [&hold] {
        shownProgressDialog()->reject();
        hold.release();
    });

    exportTo(target(), {guidOf("materials/wood.mat")}, {});

    EXPECT_EQ(testsupport::readBytes(target()), "kept");
    EXPECT_TRUE(presenter_);
}

TEST_F(PackagePresenterTest, CreatePackage_LateCancelOrNone_PackageWrittenShownAndPresenterGone)
{
    const KGUID wood = guidOf("materials/wood.mat");
    tbb::testing::ProgressLockstep lockstep;
    // No cancel, and a cancel at the step after the manifest, which comes too late to stop it.
    for (int cancel_at : {0, 4}) {
        SCOPED_TRACE(cancel_at);
        open({wood}, {});
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText).cancelAtProgress(cancel_at);
        testsupport::ShellRecorder shell;

        exportTo(target(), {wood}, {data("readme.txt")});
        // Delivering deferred deletions shows whether the presenter deleted itself after a
        // successful export.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_FALSE(presenter_);
        // The written package is handed to the shell once, to be shown in the file browser.
        EXPECT_EQ(shell.targets(core::ShellAction::ShowInFileBrowser), QStringList{target()});
        {
            pkg::Package package;
            ASSERT_TRUE(package.load(target()));
            ASSERT_EQ(package.getNumAssets(), 1);
            EXPECT_EQ(package.getAssetGUID(0), wood);
            ASSERT_EQ(package.getNumFiles(), 1);
            // The file is stored relative to the project, not as the absolute path it was given.
            EXPECT_STREQ(package.getFilePath(0), "data/readme.txt");
        }
        // The package is removed so the next pass starts with nothing at the target, not as a
        // replacement.
        ASSERT_TRUE(QFile::remove(target()));
    }
}

TEST_F(PackagePresenterTest, CreatePackage_ExporterFails_OneBoxAndTheWindowStays)
{
    open({guidOf("materials/wood.mat")}, {});
    const QString readme = data("readme.txt");
    const QByteArray readme_bytes = testsupport::readBytes(readme);
    // A folder that does not exist, and one of the files being exported, which is kept.
    const std::vector<std::pair<QString, QString>> cases = {
        {out_.filePath("missing/wood.zpackage"),
         QString("The package \"%1\" could not be written: %2.")
             .arg(out_.filePath("missing/wood.zpackage"), qt_error_string(ENOENT))},
        {readme, QString("The package \"%1\" could not be written: see the Console for details. The older file was "
                         "kept.")
                     .arg(readme)},
    };
    for (const auto &[path, box] : cases) {
        SCOPED_TRACE(qPrintable(path));
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText);
        dialogs.expect(Kind::Warning, "Export Package").withText(box).answer(QMessageBox::Ok);

        exportTo(path, {guidOf("materials/wood.mat")}, {readme});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(presenter_);
        EXPECT_EQ(testsupport::readBytes(readme), readme_bytes);
        EXPECT_FALSE(QFile::exists(out_.filePath("missing/wood.zpackage")));
    }
}

// The user's package where the export goes, which they chose to replace: a disk that fills up
// keeps it byte for byte, and one box says why and that it was kept. No line of the Console
// names the user's file: nothing was done to it.
TEST_F(PackagePresenterTest, CreatePackage_OverAnOlderPackageFailing_KeepsItAndOneBoxSaysWhy)
{
    open({guidOf("materials/wood.mat")}, {});
    struct Case
    {
        const char *name;
        std::optional<Korvane::testing::WriteStep> step;
        rlim_t size_limit;
        QString reason;
    };
    // The first case fails writes at the final sync with no size limit. The second sets no failing
    // writes but a 64-byte file size limit, which the package passes.
    const std::vector<Case> cases = {
        {"full at the last flush", Korvane::testing::WriteStep::Sync, RLIM_INFINITY, qt_error_string(ENOSPC)},
        {"file size limit", std::nullopt, 64, qt_error_string(EFBIG)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray older(300000, 'o');
        testsupport::writeBytes(target(), older);
        ScriptedDialogs dialogs;
        dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText);
        dialogs.expect(Kind::Warning, "Export Package")
            .withText(QString("The package \"%1\" could not be written: %2. The older file was kept.")
                          .arg(target(), c.reason))
            .answer(QMessageBox::Ok);
        Korvane::testing::LogCapture log;
        {
            // The optional installs failing writes only when a case names a step. Both scopes end
            // before the checks, so reading the files back is not affected.
            std::optional<Korvane::testing::ScopedFailingWrites> failing;
            if (c.step)
                failing.emplace(*c.step);
            testsupport::ScopedFileSizeLimit limit(c.size_limit);

            exportTo(target(), {guidOf("materials/wood.mat")}, {data("readme.txt")});
        }

        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(testsupport::readBytes(target()), older);
        // The older package is the only file left, with no temporary file beside it.
        EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"wood.zpackage"});
        EXPECT_FALSE(log.contains(target().toStdString()));
        ASSERT_TRUE(presenter_);
    }
}

TEST_F(PackagePresenterTest, CreatePackage_AfterACancelledAnalysis_AnalysesAgainOrRefuses)
{
    tbb::testing::ProgressLockstep lockstep;
    open({guidOf("materials/wood.mat")}, {}, [](ScriptedDialogs::Expectation &e) { e.cancelAtProgress(1); });
    {
        // The analysis runs again; refused, the asset has no record and nothing is written.
        ScriptedDialogs dialogs;
        // Refusing the analysis leaves wood without a record, so the warning counts one unknown
        // asset and nothing is written.
        dialogs.expect(Kind::Progress, ExportTitle).withText(AnalysisText).refuse();
        dialogs.expect(Kind::Warning, "Export Package")
            .withText("1 of the checked assets are unknown to it")
            .answer(QMessageBox::Ok);

        exportTo(target(), {guidOf("materials/wood.mat")}, {});

        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_FALSE(QFile::exists(target()));
    }
    // This time the analysis runs to its end, then the export. ShellRecorder takes the
    // show-in-file-browser request that follows a written package.
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, ExportTitle).withText(AnalysisText);
    dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText);
    testsupport::ShellRecorder shell;

    exportTo(target(), {guidOf("materials/wood.mat")}, {});

    pkg::Package package;
    ASSERT_TRUE(package.load(target()));
    EXPECT_EQ(package.getNumAssets(), 1);
}

TEST_F(PackagePresenterTest, CloseDuringAHeldJob_PresenterGoesAfterTheJob)
{
    open({guidOf("materials/wood.mat")}, {});
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, ExportTitle).withText(ExportText);
    testsupport::ShellRecorder shell;
    QueueHold hold;
    // The window is closed and deletions flushed while the export job is still queued. The
    // presenter must outlive that flush because its job is still pending.
    QTimer::singleShot(0, [this, &hold] {
        presenter_->window()->close();
        // A pass of the loop with the close's deletion due.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hold.release();
    });

    exportTo(target(), {guidOf("materials/wood.mat")}, {});

    EXPECT_TRUE(presenter_);
    // With the job done, the next flush deletes the presenter, and the package was still written.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(presenter_);
    EXPECT_TRUE(QFile::exists(target()));
}

TEST(PackagePresenterBindingTest, BindProgressDialog_PercentOfTheTotalAndZeroWithoutOne)
{
    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Progress, "Binding");
    QPointer<core::ProgressDialog> dialog = core::ProgressDialog::showSingleDialog("Binding", "text", nullptr);
    ASSERT_TRUE(dialog);
    tbb::ProgressiveJob job(nullptr);
    pkg::bindProgressDialog(dialog, &job);
    // The percent is value times 100 divided by total, truncated: 1 of 3 gives 33, 2 of 7 gives
    // 200/7 = 28, and 4 of 4 gives 100. A total of zero or below gives 0.
    const std::vector<std::tuple<int, int, int>> cases = {{3, 1, 33}, {7, 2, 28}, {4, 4, 100}, {0, 5, 0}, {-2, 1, 0}};
    for (const auto &[total, value, percent] : cases) {
        emit job.progressValue(total, value);
        // Posted events are delivered before reading, in case the progress reaches the dialog
        // through the event queue.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialog->progress(), percent) << total << " " << value;
    }
    delete dialog;
}

TEST_F(PackagePresenterTest, Presets_SaveChangeLoadRestoresTheTree)
{
    open({guidOf("materials/wood.mat")}, {});
    const QStringList saved_rows = rows();
    const QString preset = out_.filePath("wood.zpackagepreset");
    Korvane::testing::LogCapture log;

    // The preset is saved from the opening tree. Adding readme.txt then changes the tree, and
    // loading the preset must bring back the saved rows and selection.
    emit presenter_->window()->onSavePreset(preset);
    EXPECT_TRUE(log.contains(("The preset has been saved in " + preset).toStdString()));

    ScriptedDialogs dialogs;
    dialogs.expect(Kind::OpenPaths, "Select Files").answerPaths({data("readme.txt")});
    emit presenter_->window()->onSelectPaths();
    EXPECT_NE(rows(), saved_rows);

    emit presenter_->window()->onLoadPreset(preset);

    EXPECT_EQ(rows(), saved_rows);
    EXPECT_EQ(selectedAssets(), std::set<KGUID>{guidOf("materials/wood.mat")});
    EXPECT_TRUE(selectedPaths().isEmpty());
}

TEST_F(PackagePresenterTest, Presets_DependenciesOnlyAndPathsOutsideTheProject)
{
    open({guidOf("materials/rock.mat")}, {});
    const QString preset = out_.filePath("deps.zpackagepreset");
    // The preset lists wood only as a dependency and includes a path that climbs out of the
    // project.
    testsupport::writeBytes(preset,
        "{\"version\":1,\"include_dependencies\":true,\"assets\":[{\"guid\":\""
            + testsupport::guidText(guidOf("materials/wood.mat")).toLatin1()
            + "\",\"path\":\"data/materials/wood.mat\",\"used\":true,\"is_dependency\":true}],"
              "\"files\":[{\"path\":\"data/readme.txt\",\"used\":true},{\"path\":\"../x.txt\",\"used\":true}]}");
    Korvane::testing::LogCapture log;

    emit presenter_->window()->onLoadPreset(preset);

    // Loading selects no asset from a dependency-only entry and drops the outside path, leaving
    // just readme.txt.
    EXPECT_TRUE(presenter_->selection().assets().empty());
    EXPECT_EQ(selectedPaths(), QStringList{data("readme.txt")});

    // An unreadable preset changes nothing.
    testsupport::writeBytes(preset, "not json");
    emit presenter_->window()->onLoadPreset(preset);
    EXPECT_TRUE(log.contains("Package preset: "));
    EXPECT_EQ(selectedPaths(), QStringList{data("readme.txt")});
}

TEST_F(PackagePresenterTest, SelectAssets_ChosenFolderExpandedLikeAPreselection)
{
    open({}, {});
    ScriptedDialogs dialogs;
    // The answer holds a file and a folder. The folder expands into its assets, and the file is
    // expected among the selected paths, not among the assets.
    dialogs.expect(Kind::OpenPaths, "Select Assets").answerPaths({data("materials/wood.mat"), data("addons/forest")});

    emit presenter_->window()->onSelectAssets();

    std::set<KGUID> expected;
    for (const KGUID &guid : assets()->assetGUIDsForDirectory(data("addons/forest")))
        expected.insert(guid);
    EXPECT_EQ(selectedAssets(), expected);
    EXPECT_EQ(selectedPaths(), QStringList{data("materials/wood.mat")});
}

} // namespace
