#include "BuildRun.h"

#include "../../../internal/build_tool_core/PipelineTestStages.h"

#include <build_tool_utils/EditorStageFactories.h>
#include <launcher_utils/SettingsSerialization.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/csharp/Manager.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using build::core_enums::Launcher;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        Korvane::testing::setBuildConfiguration(2);
        testsupport::ProjectFixture::Options options;
        options.engine_arguments << "-boot_config"
                                 << "configs/editor.boot";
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
        presenter_ = std::make_unique<as_deps::DependenciesPresenter>(project_->assetManager(), nullptr);
        cs_manager_ = std::make_unique<cs::Manager>(project_->assetManager(), nullptr);
        lists_ = createDefaultBuildFactories(presenter_.get(), cs_manager_.get());
    }

    void TearDown() override
    {
        lists_ = build::FactoryLists();
        cs_manager_.reset();
        presenter_.reset();
        project_.reset();
        Korvane::testing::setBuildConfiguration(-1);
    }

    // One build run into `output_path`/Showcase/; false when it did not start or did not succeed.
    bool runBuild(const QString &output_path, Launcher launcher)
    {
        buildrun::BuildRun run(lists_);
        run.options().setOutputPath(output_path);
        run.options().setLauncher(launcher);
        const build::UserOptions options = run.runOptions();
        QString title;
        QString text;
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
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    static bool anyFileNamed(const QString &folder, const QString &name)
    {
        QDirIterator it(folder, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        return it.hasNext();
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<as_deps::DependenciesPresenter> presenter_;
    std::unique_ptr<cs::Manager> cs_manager_;
    build::FactoryLists lists_;
};

TEST_F(ShowcaseBuildTest, DefaultFactoriesInTheirOrder)
{
    start();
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
    EXPECT_EQ(runProgram(gui_output.path() + "/Showcase/Showcase"), ExpectedRun);

    const QString acceptance = QStringLiteral(KORVANE_ACCEPTANCE_DIR);
    ASSERT_TRUE(runBuild(acceptance, Launcher::ScriptFile));
    const QString build = acceptance + "/Showcase/";
    const QFileInfo script(build + "Showcase.sh");
    ASSERT_TRUE(script.isFile());
    EXPECT_TRUE(script.permissions().testFlag(QFileDevice::ExeOther));
    for (const char *file : {"bin/Showcase_x64", "bin/libKorvane_double_x64.so", "bin/libdxcompiler.so", "bin/libopenal.so",
                             "data/levels/city.world", "data/materials/wood.mat", "data/textures/wood_alb.png",
                             "data/meshes/tree.mesh", "data/configs/default.boot", "data/guids.db"})
        EXPECT_TRUE(QFileInfo(build + file).isFile()) << file;
    for (const char *file : {"data/textures/noise_unused.png", "data/materials/unused.mat", "data/configs/editor.boot"})
        EXPECT_FALSE(QFileInfo::exists(build + file)) << file;
    EXPECT_TRUE(QDir(build + "data/.runtimes").exists());
    for (const char *cache : {"shader_vk.cache", "pso_log_vk.cache"})
        EXPECT_TRUE(anyFileNamed(build, cache)) << cache;

    QJsonParseError error;
    const QJsonDocument guids_db = QJsonDocument::fromJson(readFile(build + "data/guids.db"), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(guids_db.object().value("5c0000000000000000000000000000000000b050").toString(), "levels/city.world");
    const QByteArray boot = readFile(build + "data/configs/default.boot");
    EXPECT_TRUE(boot.contains("<param name=\"window_title\">Showcase</param>")) << boot.constData();
    EXPECT_FALSE(boot.contains("editor_script"));

    EXPECT_EQ(runProgram(script.filePath()), ExpectedRun);
}

// Without a project file the GUI launcher's settings name no SDK edition.
TEST_F(ShowcaseBuildTest, GuiLauncherWithoutProjectFileHasNoEdition)
{
    start();
    buildrun::BuildRun run(lists_);
    run.options().setLauncher(Launcher::BinaryFile);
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
    ASSERT_TRUE(pipelinetest::runOnWorker([&] { return source->collect(&listener, queue, out); }));
    QString settings_file;
    for (const build::FilePair &pair : out)
        if (pair.relative_dest.endsWith(".lconfig"))
            settings_file = pair.source;
    build::LauncherSettings settings;
    ASSERT_TRUE(build::SettingsSerialization::fromJson(readFile(settings_file), settings));
    EXPECT_EQ(settings.sdk_edition, build::core_enums::SDKEdition::Unknown);
    EXPECT_EQ(settings.release, "bin/Showcase_x64");
}

TEST_F(ShowcaseBuildTest, MissingEngineFileFailsTheBuildWithItsLine)
{
    start(true, [](const QString &project_path) { ASSERT_TRUE(QFile::remove(project_path + "bin/libdxcompiler.so")); });
    QTemporaryDir output;
    Korvane::testing::LogCapture log;
    EXPECT_FALSE(runBuild(output.path(), Launcher::ScriptFile));
    const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("libdxcompiler.so"), std::string::npos) << errors.front();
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
    EXPECT_FALSE(run.validate(options, false, title, text));
    Korvane::testing::LogCapture log;
    EXPECT_FALSE(run.pipelineCreator(options)->create().has_value());
    EXPECT_EQ(log.texts(Korvane::Log::Error).size(), 1u);
}

} // namespace
