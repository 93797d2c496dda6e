/*
 * Builds a copy of the sample project with the build tool and checks the folder it makes, its
 * launchers and the log. ShowcaseBuildTest::start prepares the copy in the Release configuration,
 * with engine files in "bin/" and a default boot file. It then makes the dependencies presenter,
 * the C# manager and the default factory lists that every build uses, and TearDown releases them
 * in reverse order. runBuild goes through buildrun::BuildRun: options, validation, then the build.
 * CreateBuildTest goes through build::Presenter and its window's signals instead, with
 * ScriptedDialogs answering each expected dialog and ShellRecorder catching requests to open
 * folders. Stages that run on the build's thread reach the GUI thread through
 * MainThreadRunner::runWait.
 */
#include "BuildRun.h"

#include "../../../internal/build_tool_core/BuildModelTestSupport.h"
#include "../../../internal/build_tool_core/PipelineTestStages.h"

#include <build_tool/Presenter.h>
#include <build_tool/ui/Window.h>
#include <build_tool_core/BuildFolderMark.h>
#include <build_tool_utils/EditorStageFactories.h>
#include <launcher_utils/SettingsSerialization.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/dialogs/ProgressDialog.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/jobs/MainThreadRunner.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ShellRecorder.h>
#include <testsupport/TreeState.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/RenderAPI.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using build::core_enums::Launcher;

// Returns an empty array when the file cannot be opened, so a missing file fails at the parse or
// comparison that follows, not here.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Assets as the window's pickers give them.
const Korvane::KGUID CityWorldAsset = Korvane::KGUID::fromString("5c0000000000000000000000000000000000a050");
const Korvane::KGUID RockAlbedoAsset = Korvane::KGUID::fromString("5c0000000000000000000000000000000000a012");
const Korvane::KGUID WoodAlbedoAsset = Korvane::KGUID::fromString("5c0000000000000000000000000000000000a010");

// What the editor's first start writes beside its own configuration.
const QByteArray DefaultBootConfig = "<boot version=\"2.19.0.3\">\n\t<param name=\"window_title\">Korvane</param>\n"
                                     "\t<param name=\"window_icon_path\"></param>\n"
                                     "\t<param name=\"editor_script\"></param>\n"
                                     "\t<param name=\"editor_cache\"></param>\n"
                                     "\t<param name=\"materials_loading_mode\">0</param>\n</boot>\n";

// Runs the queued operations when it goes, newest first.
class RecordingQueue : public build::PostOperationQueue
{
public:
    // Takes operations from the back of the list, so the one added last runs first, and each is
    // popped after it has run.
    ~RecordingQueue() override
    {
        while (!operations.empty()) {
            operations.back()();
            operations.pop_back();
        }
    }
    void add(Operation operation_fn) override { operations.push_back(std::move(operation_fn)); }
    std::vector<Operation> operations;
};

// The lines the stand-in main executable prints when a launcher starts it.
const QStringList ExpectedRun = {"-main_window_size", "960", "540", "-main_window_borders", "1",
                                 "-main_window_fullscreen", "0", "-video_app", "vulkan", "-sound_app", "auto",
                                 "-console_command", "world_load \"levels/city\"", "-data_path", "../data/",
                                 "data path exists"};

// A copy of the sample as the editor runs it in Release: its "bin/" filled with the stand-in
// engine files, its default boot configuration written, the editor's own current.
class ShowcaseBuildTest : public ::testing::Test
{
protected:
    // `adjust` changes the prepared copy (its project folder is given).
    void start(bool with_bin = true, const std::function<void(const QString &)> &adjust = nullptr)
    {
        // Set before the project fixture starts the engine; TearDown resets it with -1.
        Korvane::testing::setBuildConfiguration(2);
        testsupport::ProjectFixture::Options options;
        // The engine runs on the editor's boot file, which the build must leave out;
        // expectCompleteBuild checks that configs/editor.boot is absent.
        options.engine_arguments << "-boot_config"
                                 << "configs/editor.boot";
        // The steps run in this order: engine files copied, then `adjust`, then the default boot
        // file written. An adjust can therefore remove a copied file, and the boot file always
        // ends up as DefaultBootConfig. The project path is joined without a separator, so it ends
        // in one.
        options.prepare = [with_bin, adjust](const QString &project_path) {
            if (with_bin) {
                ASSERT_TRUE(testsupport::copyFolder(QStringLiteral(KORVANE_STUB_BIN), project_path + "bin"));
            }
            if (adjust)
                adjust(project_path);
            QFile boot(project_path + "data/configs/default.boot");
            ASSERT_TRUE(boot.open(QIODevice::WriteOnly));
            boot.write(DefaultBootConfig);
        };
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        ASSERT_TRUE(project_->isValid());
        // Both are made from the project's asset manager and passed to the default factories, so
        // they must outlive lists_.
        presenter_ = std::make_unique<as_deps::DependenciesPresenter>(project_->assetManager(), nullptr);
        cs_manager_ = std::make_unique<cs::Manager>(project_->assetManager(), nullptr);
        lists_ = createDefaultBuildFactories(presenter_.get(), cs_manager_.get());
    }

    void TearDown() override
    {
        // The factory lists are cleared before the manager and presenter they were made with, and
        // the project goes last.
        lists_ = build::FactoryLists();
        cs_manager_.reset();
        presenter_.reset();
        project_.reset();
        Korvane::testing::setBuildConfiguration(-1);
    }

    // One build run into `output_path`/Showcase/; false when it did not start or did not succeed.
    bool runBuild(const QString &output_path, Launcher launcher)
    {
        // A new BuildRun for each call, so the options start from the engine and project defaults
        // every time; only the output path and launcher are changed.
        buildrun::BuildRun run(lists_);
        run.options().setOutputPath(output_path);
        run.options().setLauncher(launcher);
        const build::UserOptions options = run.runOptions();
        QString title;
        QString text;
        // A refused validation becomes a test failure that carries the dialog's title and text.
        if (!run.validate(options, cs_manager_->initialized(), title, text)) {
            ADD_FAILURE() << title.toStdString() << ": " << text.toStdString();
            return false;
        }
        return run.build(options);
    }

    // Runs a program of a build from another working folder; its output lines.
    static QStringList runProgram(const QString &program)
    {
        QProcess process;
        process.setWorkingDirectory(QDir::tempPath());
        process.start(program, QStringList());
        // Waits up to 60 seconds; the exit code and standard error are still checked after a
        // timeout.
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        // Output that ends in a newline leaves one empty element after the split, which is dropped
        // so the list can be compared with ExpectedRun.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    static bool anyFileNamed(const QString &folder, const QString &name)
    {
        // Searches subfolders and hidden files; hasNext is true as soon as one file of that name
        // exists.
        QDirIterator it(folder, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        return it.hasNext();
    }

    // The engine, the used content and the caches of the sample, without what it leaves unused.
    static void expectCompleteBuild(const QString &build)
    {
        // Must exist: the executable, the engine libraries, the used content, the boot file and
        // the GUID database. Must not exist: the unused assets and the editor's boot file.
        for (const char *file : {"bin/Showcase_x64", "bin/libKorvane_double_x64.so", "bin/libdxcompiler.so",
                                 "bin/libopenal.so", "data/levels/city.world", "data/materials/wood.mat",
                                 "data/textures/wood_alb.png", "data/meshes/tree.mesh", "data/configs/default.boot",
                                 "data/guids.db"})
            EXPECT_TRUE(QFileInfo(build + file).isFile()) << file;
        for (const char *file : {"data/textures/noise_unused.png", "data/materials/unused.mat", "data/configs/editor.boot"})
            EXPECT_FALSE(QFileInfo::exists(build + file)) << file;
        EXPECT_TRUE(QDir(build + "data/.runtimes").exists());
        // The mark file lets a later build recognise the folder as one of its own; a marked folder
        // is cleared without asking, as the test of foreign files shows.
        EXPECT_TRUE(QFileInfo(build + build::BuildFolderMarkName).isFile());
        // The caches may sit anywhere under the build, so they are searched for by name.
        for (const char *cache : {"shader_vk.cache", "pso_log_vk.cache"})
            EXPECT_TRUE(anyFileNamed(build, cache)) << cache;
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<as_deps::DependenciesPresenter> presenter_;
    std::unique_ptr<cs::Manager> cs_manager_;
    build::FactoryLists lists_;
};

TEST_F(ShowcaseBuildTest, DefaultFactoriesInTheirOrder)
{
    start();
    // Expected order: the C# builder pre-action, then the executable source, then the content
    // source.
    ASSERT_EQ(lists_.pre_actions.size(), 1);
    EXPECT_TRUE(dynamic_cast<build::CSBuilderPreActionFactory *>(lists_.pre_actions[0].get()));
    ASSERT_EQ(lists_.files_sources.size(), 2);
    EXPECT_TRUE(dynamic_cast<build::ExeSourceFactory *>(lists_.files_sources[0].get()));
    EXPECT_TRUE(dynamic_cast<build::ContentFilesSourceFactory *>(lists_.files_sources[1].get()));
}

TEST_F(ShowcaseBuildTest, WholeBuildRunsWithEitherLauncher)
{
    start();
    QTemporaryDir gui_output;
    ASSERT_TRUE(gui_output.isValid());
    ASSERT_TRUE(runBuild(gui_output.path(), Launcher::BinaryFile));
    // The GUI launcher started with no arguments must pass the run's options to the executable, as
    // ExpectedRun lists them.
    EXPECT_EQ(runProgram(gui_output.path() + "/Showcase/Showcase"), ExpectedRun);

    // The reviewer's copy starts afresh: one left by a tree that did not mark its builds would be
    // refused, as nobody can be asked here.
    const QString acceptance = QStringLiteral(KORVANE_ACCEPTANCE_DIR);
    // removeRecursively also returns true when the folder does not exist, so a first run passes
    // this line.
    ASSERT_TRUE(QDir(acceptance + "/Showcase").removeRecursively());
    ASSERT_TRUE(runBuild(acceptance, Launcher::ScriptFile));
    const QString build = acceptance + "/Showcase/";
    const QFileInfo script(build + "Showcase.sh");
    ASSERT_TRUE(script.isFile());
    // The script launcher must be executable for other users too.
    EXPECT_TRUE(script.permissions().testFlag(QFileDevice::ExeOther));
    expectCompleteBuild(build);

    QJsonParseError error;
    const QJsonDocument guids_db = QJsonDocument::fromJson(readFile(build + "data/guids.db"), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    // The GUID database maps the built world's GUID to its path relative to "data/".
    EXPECT_EQ(guids_db.object().value("5c0000000000000000000000000000000000b050").toString(), "levels/city.world");
    const QByteArray boot = readFile(build + "data/configs/default.boot");
    // The built boot file takes the project's name as window title and drops the editor script
    // parameter that the default file carries.
    EXPECT_TRUE(boot.contains("<param name=\"window_title\">Showcase</param>")) << boot.constData();
    EXPECT_FALSE(boot.contains("editor_script"));

    EXPECT_EQ(runProgram(script.filePath()), ExpectedRun);
}

// Without a project file the GUI launcher's settings name no SDK edition; the picked banner and
// icon are named where the build's data keeps them.
TEST_F(ShowcaseBuildTest, GuiLauncherWithoutProjectFileHasNoEdition)
{
    start();
    buildrun::BuildRun run(lists_);
    run.options().setLauncher(Launcher::BinaryFile);
    run.options().setBanner(RockAlbedoAsset);
    run.options().setAppIcon(WoodAlbedoAsset);
    // The creator is given no project options (nullptr), so the executable source builds the
    // launcher settings without a project file.
    const std::unique_ptr<build::EngineInfo> info = build::EngineInfo::create();
    build::PipelineCreator creator(run.options(), *info, nullptr);
    build::PipelinePaths paths;
    paths.bin_dir = project_->projectPath() + "bin/";
    const build::SelectedBinaries selected = build::SelectedBinaries::forRelease();
    const std::unique_ptr<build::FilesSource> source =
        build::ExeSourceFactory(*cs_manager_).create(build::FactoryContext{creator, paths, selected, nullptr});
    pipelinetest::RecordingListener listener;
    RecordingQueue queue;
    build::FileList out;
    // Runs collect on a worker thread and returns its result; out receives the source and
    // destination of each file.
    ASSERT_TRUE(pipelinetest::runOnWorker([&] { return source->collect(&listener, queue, out); }));
    QString settings_file;
    // The launcher settings are the file whose destination ends in ".lconfig".
    for (const build::FilePair &pair : out)
        if (pair.relative_dest.endsWith(".lconfig"))
            settings_file = pair.source;
    build::LauncherSettings settings;
    ASSERT_TRUE(build::SettingsSerialization::fromJson(readFile(settings_file), settings));
    EXPECT_EQ(settings.sdk_edition, build::core_enums::SDKEdition::Unknown);
    EXPECT_EQ(settings.release, "bin/Showcase_x64");
    // The picked GUIDs become paths under "data/" in the settings.
    EXPECT_EQ(settings.banner, "data/textures/rock_alb.png");
    EXPECT_EQ(settings.app_icon, "data/textures/wood_alb.png");
}

TEST_F(ShowcaseBuildTest, MissingEngineFileFailsTheBuildWithItsLine)
{
    // adjust runs after "bin/" is copied, so the library exists to be removed.
    start(true, [](const QString &project_path) { ASSERT_TRUE(QFile::remove(project_path + "bin/libdxcompiler.so")); });
    QTemporaryDir output;
    Korvane::testing::LogCapture log;
    EXPECT_FALSE(runBuild(output.path(), Launcher::ScriptFile));
    const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
    ASSERT_FALSE(errors.empty());
    // The first error line must name the missing library.
    EXPECT_NE(errors.front().find("libdxcompiler.so"), std::string::npos) << errors.front();
}

// A build that nobody can be asked about leaves a folder of files that no build made as it was,
// and clears its own earlier output.
TEST_F(ShowcaseBuildTest, WithoutAQuestion_ForeignFilesRefused_EarlierBuildRebuilt)
{
    start();
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    const QString build = output.path() + "/Showcase/";
    // Without a build mark, a user's file and a changed content file make the folder foreign; its
    // tree is recorded before the build.
    buildtest::writeFile(build + "thesis.txt", "thesis");
    buildtest::writeFile(build + "data/levels/city.world", "my own city");
    const QStringList before = testsupport::treeState(output.path());
    {
        Korvane::testing::LogCapture log;
        EXPECT_FALSE(runBuild(output.path(), Launcher::ScriptFile));
        EXPECT_EQ(log.texts(Korvane::Log::Error),
                  std::vector<std::string>{"[Build Tool] Refused to clear output directory (" + build.toStdString() +
                                           "): it holds files that no build made, and nobody confirmed that they "
                                           "may be deleted.\n"});
    }
    // The refused build left every file and folder exactly as it was.
    EXPECT_EQ(testsupport::treeState(output.path()), before);

    // The second build starts from no folder and writes its mark. The third finds the mark, clears
    // the folder and builds again, so the user's extra file is gone.
    ASSERT_TRUE(QDir(build).removeRecursively());
    ASSERT_TRUE(runBuild(output.path(), Launcher::ScriptFile));
    expectCompleteBuild(build);
    buildtest::writeFile(build + "left_by_the_user.txt", "gone with the build");
    ASSERT_TRUE(runBuild(output.path(), Launcher::ScriptFile));
    expectCompleteBuild(build);
    EXPECT_FALSE(QFileInfo::exists(build + "left_by_the_user.txt"));
}

// Without "bin/" the options name no executable, and a pipeline asked for all the same is none.
TEST_F(ShowcaseBuildTest, SampleWithoutBinGivesNoPipeline)
{
    start(false);
    buildrun::BuildRun run(lists_);
    QTemporaryDir output;
    run.options().setOutputPath(output.path());
    const build::UserOptions options = run.runOptions();
    QString title;
    QString text;
    // No C# initialisation is claimed here.
    EXPECT_FALSE(run.validate(options, false, title, text));
    Korvane::testing::LogCapture log;
    EXPECT_FALSE(run.pipelineCreator(options)->create().has_value());
    // The creator logs exactly one error when it gives no pipeline.
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u);
}

// A pre-action of the run tests: `body` runs on the build's thread, and `seen` receives the options
// of the build it is made for.
class TestPreActionFactory : public build::PreActionFactoryInterface
{
public:
    explicit TestPreActionFactory(pipelinetest::PreActionBody body)
        : body_(std::move(body))
    {
    }
    std::unique_ptr<build::PreAction> create(const build::FactoryContext &context) override
    {
        // Stores the options of the creator this pre-action is made for; each later build's create
        // replaces the stored value.
        seen.emplace(context.creator.options());
        // Every pre-action made by one factory shares one trace.
        return std::make_unique<pipelinetest::TestPreAction>(trace_, QStringLiteral("test"), body_);
    }
    std::optional<build::UserOptions> seen;

private:
    std::shared_ptr<pipelinetest::Trace> trace_ = std::make_shared<pipelinetest::Trace>();
    pipelinetest::PreActionBody body_;
};

// The text the progress dialog shows above each stage's description.
const QString WaitingText = QStringLiteral("Assembling files of your project. Please wait.\nThis process may take "
                                           "some time depending on the project's size.\n\n");

// A stage body that reports a single step and passes.
bool passes(core::ProgressListener *listener, build::PostOperationQueue &)
{
    return pipelinetest::oneStep(listener);
}

// "Create Build" of the build presenter on the sample, as the window's button starts it.
class CreateBuildTest : public ShowcaseBuildTest
{
protected:
    // The view's central widget is the window manager's widget; the view parents the presenter and
    // its dialogs.
    CreateBuildTest() { view_.setCentralWidget(manager_.widget()); }

    void TearDown() override
    {
        // The presenter goes first, before the render API is reset and before the base TearDown
        // releases the project it uses.
        builder_.reset();
        Korvane::testing::setRenderAPI(-1);
        ShowcaseBuildTest::TearDown();
    }

    // A new presenter building into `output`, with the default factories when asked.
    void makeBuilder(const QString &output, bool default_factories = false)
    {
        builder_.reset();
        // The old presenter is destroyed before the new one is made. The C# manager's initialised
        // state is read at this moment.
        builder_ = std::make_unique<build::Presenter>(&view_, project_->assetManager(), cs_manager_->initialized(),
                                                      nullptr);
        // The form's widgets, made and bound as at the window's first show.
        builder_->window()->ensureContent();
        // Sets the output path through the window's signal, as a user's edit would.
        emit builder_->window()->outputPathChanged(output);
        if (!default_factories)
            return;
        for (const auto &factory : lists_.pre_actions)
            builder_->addPreActionFactory(factory);
        for (const auto &factory : lists_.files_sources)
            builder_->addFilesSourceFactory(factory);
    }

    // Clicks the build button; the values of buildFinished.
    QList<bool> clickBuild()
    {
        // Values are read as soon as startBuild returns, so a buildFinished sent later is not
        // counted; an empty list means none was sent.
        QSignalSpy finished(builder_.get(), &build::Presenter::buildFinished);
        emit builder_->window()->startBuild();
        QList<bool> results;
        for (const QList<QVariant> &arguments : finished)
            results << arguments.at(0).toBool();
        return results;
    }

    // nullptr once the progress dialog has been deleted.
    core::ProgressDialog *dialog() const { return view_.findChild<core::ProgressDialog *>(); }

    View view_;
    KorvaneEditor::WindowManager manager_{nullptr};
    std::unique_ptr<build::Presenter> builder_;
};

// The pre-build check: none, a no with or without texts, or a yes that takes the engine's folder
// away, so no pipeline can be made.
enum class Check { None, NoWithTexts, NoSilently, RemovesEngineFolder };

// One run of OutcomesOfARun: the typed project name, the check, the test stage's body, the dialogs
// expected, the expected buildFinished values, and whether the build folder is opened.
struct RunCase
{
    const char *name;
    QString project_name;
    Check check;
    pipelinetest::PreActionBody stage;
    std::function<void(testsupport::ScriptedDialogs &)> script;
    QList<bool> finished;
    bool opened;
};

TEST_F(CreateBuildTest, OutcomesOfARun)
{
    start();
    using testsupport::Kind;
    const auto fails = [](core::ProgressListener *, build::PostOperationQueue &) { return false; };
    // Reports until the dialog's cancel reaches it.
    const auto waits_for_cancel = [](core::ProgressListener *listener, build::PostOperationQueue &) {
        // Reports up to 1000 steps 5 ms apart; setValue returns false once the dialog is
        // cancelled, and the stage then fails.
        for (int i = 1; i <= 1000; ++i) {
            if (!listener->setValue(1000, i))
                return false;
            QThread::msleep(5);
        }
        return true;
    };
    const auto progress = [](testsupport::ScriptedDialogs &d) { d.expect(Kind::Progress, "Create Build"); };
    const RunCase cases[] = {
        {"no project name", "", Check::None, passes,
         [](testsupport::ScriptedDialogs &d) {
             d.expect(Kind::Warning, "Error").withText("Please set the Project Name.").answer(QMessageBox::Ok);
         },
         {}, false},
        {"check says no with texts", "Showcase", Check::NoWithTexts, passes,
         [](testsupport::ScriptedDialogs &d) {
             d.expect(Kind::Warning, "Not Now").withText("Save the world first.").answer(QMessageBox::Ok);
         },
         {}, false},
        {"check says no silently", "Showcase", Check::NoSilently, passes, [](testsupport::ScriptedDialogs &) {}, {},
         false},
        {"no progress dialog", "Showcase", Check::None, passes,
         [](testsupport::ScriptedDialogs &d) { d.expect(Kind::Progress, "Create Build").refuse(); }, {}, false},
        {"a stage fails", "Showcase", Check::None, fails,
         [](testsupport::ScriptedDialogs &d) {
             d.expect(Kind::Progress, "Create Build");
             d.expect(Kind::Warning, "Build Error")
                 .withText("Please look at the Console window for more information.")
                 .answer(QMessageBox::Ok);
         },
         {false}, false},
        {"cancelled", "Showcase", Check::None, waits_for_cancel,
         [](testsupport::ScriptedDialogs &d) { d.expect(Kind::Progress, "Create Build").cancelAtProgress(2); },
         {false}, false},
        {"success", "Showcase", Check::None, passes, progress, {true}, true},
        {"no executor", "Showcase", Check::RemovesEngineFolder, passes,
         [](testsupport::ScriptedDialogs &d) {
             d.expect(Kind::Progress, "Create Build");
             d.expect(Kind::Warning, "Build Error").answer(QMessageBox::Ok);
         },
         {}, false},
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir output;
        ASSERT_TRUE(output.isValid());
        makeBuilder(output.path());
        emit builder_->window()->projectNameChanged(c.project_name);
        builder_->addPreActionFactory(std::make_shared<TestPreActionFactory>(c.stage));
        if (c.check != Check::None)
            builder_->setPreBuildCheck([this, &c](const build::UserOptions &, QString &title, QString &text) {
                // Returns whether "bin" was removed, so the check passes while the engine files
                // are gone and no executor can be made.
                if (c.check == Check::RemovesEngineFolder)
                    return QDir(project_->projectPath() + "bin").removeRecursively();
                if (c.check == Check::NoWithTexts) {
                    title = QStringLiteral("Not Now");
                    text = QStringLiteral("Save the world first.");
                }
                return false;
            });
        testsupport::ShellRecorder shell;
        tbb::testing::ProgressLockstep lockstep;
        {
            // The scripted dialogs live only through the click, so their script is over before the
            // checks below.
            testsupport::ScriptedDialogs dialogs;
            c.script(dialogs);
            EXPECT_EQ(clickBuild(), c.finished);
        }
        // Only the success case opens output/Showcase/ in the file browser.
        const QStringList expected_shown = c.opened ? QStringList{output.path() + "/Showcase/"} : QStringList();
        EXPECT_EQ(shell.targets(core::ShellAction::ShowInFileBrowser), expected_shown);
        if (c.opened) {
            EXPECT_TRUE(QDir(output.path() + "/Showcase").exists());
        }
        // Runs deferred deletions so a dialog deleted later is gone before the check that none is
        // left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(CreateBuildTest, DialogShowsEachStageWhileTheLiveOptionsStay)
{
    start();
    // Vulkan, one the sample's system offers, so the run takes it.
    Korvane::testing::setRenderAPI(3);
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    makeBuilder(output.path());
    // The live options get Asserts. The run must use Disabled and Vulkan while the live options
    // keep their own values.
    emit builder_->window()->videoDebugChanged(build::core_enums::VideoDebug::Asserts);
    const build::UserOptions before = builder_->userOptions();
    ASSERT_EQ(before.getVideoDebug(), build::core_enums::VideoDebug::Asserts);
    ASSERT_NE(before.getVideoAPI(), build::core_enums::VideoAPI::Vulkan);

    QStringList texts;
    int width = 0;
    // Called on the build's thread; runWait runs the closure on the GUI thread and waits, so the
    // dialog is read as it is at that step.
    const auto read = [this, &texts, &width] {
        core::MainThreadRunner::runWait(
            [this, &texts, &width] {
                texts << dialog()->text();
                width = dialog()->width();
                return 1;
            },
            10);
    };
    const auto stage = std::make_shared<TestPreActionFactory>(
        [&read](core::ProgressListener *listener, build::PostOperationQueue &) {
            int done = 0;
            for (const char *step : {"Step one", "Step two"}) {
                listener->setDescription(QString::fromLatin1(step));
                // Each step sets its description, then its value, 1 of 2 and then 2 of 2; read
                // after each records the dialog's text, so texts gets two entries.
                if (!listener->setValue(2, ++done))
                    return false;
                read();
            }
            return true;
        });
    builder_->addPreActionFactory(stage);
    testsupport::ShellRecorder shell;
    tbb::testing::ProgressLockstep lockstep;
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(testsupport::Kind::Progress, "Create Build");
    EXPECT_EQ(clickBuild(), QList<bool>{true});

    EXPECT_EQ(texts, (QStringList{WaitingText + "Step one", WaitingText + "Step two"}));
    EXPECT_EQ(width, 500);
    const build::UserOptions &live = builder_->userOptions();
    EXPECT_EQ(live.getOutputPath(), before.getOutputPath());
    EXPECT_EQ(live.getVideoAPI(), before.getVideoAPI());
    EXPECT_EQ(live.getVideoDebug(), build::core_enums::VideoDebug::Asserts);
    ASSERT_TRUE(stage->seen.has_value());
    // The run's output path uses forward slashes and ends in the project's subfolder.
    EXPECT_EQ(stage->seen->getOutputPath(), QDir::fromNativeSeparators(output.path()) + "/Showcase/");
    EXPECT_EQ(stage->seen->getVideoAPI(), build::core_enums::VideoAPI::Vulkan);
    EXPECT_EQ(stage->seen->getVideoDebug(), build::core_enums::VideoDebug::Disabled);
}

// The editor's own stages build the whole sample into the chosen folder, which then opens; the
// editor is paused while they run. A clean sample builds without a warning, and its GUID
// database lists every file once, the picked world, banner and icon too.
TEST_F(CreateBuildTest, DefaultFactoriesBuildTheSampleAndOpenIt)
{
    start();
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    makeBuilder(output.path(), true);
    // Start world, banner and icon are set through the window's signals; their built GUIDs are
    // checked in the database below.
    emit builder_->window()->startWorldChanged(CityWorldAsset);
    emit builder_->window()->bannerChanged(RockAlbedoAsset);
    emit builder_->window()->appIconChanged(WoodAlbedoAsset);
    bool paused = false;
    builder_->addPreActionFactory(std::make_shared<TestPreActionFactory>(
        [&paused](core::ProgressListener *listener, build::PostOperationQueue &) {
            core::MainThreadRunner::runWait(
                [&paused] {
                    // Read on the GUI thread while the stage runs; true only if the editor's loop
                    // is stopped.
                    paused = engine::LoopState::getState() == engine::LoopState::Stopped;
                    return 1;
                },
                10);
            return pipelinetest::oneStep(listener);
        }));
    // The loop runs before the build and must run again after it.
    ASSERT_NE(engine::LoopState::getState(), engine::LoopState::Stopped);
    testsupport::ShellRecorder shell;
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(testsupport::Kind::Progress, "Create Build");
    Korvane::testing::LogCapture log;
    EXPECT_EQ(clickBuild(), QList<bool>{true});

    for (const Korvane::Log::Level level : {Korvane::Log::Warning, Korvane::Log::Error})
        EXPECT_EQ(log.texts(level), std::vector<std::string>()) << "level " << int(level);
    const QString build = output.path() + "/Showcase/";
    EXPECT_EQ(shell.targets(core::ShellAction::ShowInFileBrowser), QStringList{build});
    expectCompleteBuild(build);
    EXPECT_TRUE(paused);
    EXPECT_NE(engine::LoopState::getState(), engine::LoopState::Stopped);

    const QJsonObject guids_db = QJsonDocument::fromJson(readFile(build + "data/guids.db")).object();
    QStringList paths;
    for (const QJsonValue &path : guids_db)
        paths << path.toString();
    // removeDuplicates returns the number it removed, so 0 means each path appears once.
    EXPECT_EQ(paths.removeDuplicates(), 0) << paths.join(", ").toStdString();
    EXPECT_EQ(guids_db.value("5c0000000000000000000000000000000000b050").toString(), "levels/city.world");
    EXPECT_EQ(guids_db.value("5c0000000000000000000000000000000000b012").toString(), "textures/rock_alb.png");
    EXPECT_EQ(guids_db.value("5c0000000000000000000000000000000000b010").toString(), "textures/wood_alb.png");
}

// Qt ends every event loop when the application quits: the run stops its build and reports
// nothing, and the build still ends, closing its dialog.
TEST_F(CreateBuildTest, QuittingWhileTheRunWaitsCancelsItSilently)
{
    start();
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    makeBuilder(output.path());
    std::atomic<bool> cancelled{false};
    builder_->addPreActionFactory(std::make_shared<TestPreActionFactory>(
        [&cancelled](core::ProgressListener *listener, build::PostOperationQueue &) {
            core::MainThreadRunner::runWait(
                [] {
                    // Quits the application from inside the run; the stage then keeps reporting
                    // until setValue reports the cancel.
                    QCoreApplication::exit(0);
                    return 1;
                },
                10);
            for (int i = 1; i <= 1000; ++i) {
                if (!listener->setValue(1000, i)) {
                    cancelled = true;
                    return false;
                }
                QThread::msleep(5);
            }
            return true;
        }));
    testsupport::ShellRecorder shell;
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(testsupport::Kind::Progress, "Create Build");
    // No buildFinished is sent at all.
    EXPECT_EQ(clickBuild(), QList<bool>());

    QElapsedTimer waited;
    waited.start();
    // Waits up to 30 seconds for the dialog to go, delivering events and deferred deletions each
    // round.
    while (dialog() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(shell.requests().isEmpty());

    // Quitting keeps every later event loop from running until the application's own loop has
    // run and ended; the tests after this one need theirs.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // Runs the main loop until the queued exit ends it.
    QCoreApplication::exec();
}

} // namespace
