/*
 * Tests the editor's stage factories, which turn UserOptions, EngineInfo and PipelinePaths into
 * pipeline stages over editor services: a content source over a DependenciesPresenter, and an
 * executables source and a C# pre-action over a cs::Manager. Each test gets a fresh Showcase
 * project, engine info applied to the options, and three empty main executables in a temporary
 * folder. create() builds a new PipelineCreator and FactoryContext per call. exeFiles() collects
 * an executables source on a worker thread, reads each collected file and then runs the post
 * operations it queued. The cases compare script targets, content parameters, warnings, and which
 * binaries the C# path publishes.
 */
#include <build_tool_utils/BuildGuids.h>
#include <build_tool_utils/CSBuilder.h>
#include <build_tool_utils/ContentFilesSource.h>
#include <build_tool_utils/EditorStageFactories.h>
#include <build_tool_utils/EverythingExaminer.h>

#include "../build_tool_core/PipelineTestStages.h"

#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/OptionUtils.h>
#include <build_tool_core/PathRules.h>
#include <build_tool_core/PipelineCreator.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/csharp/Manager.h>
#include <testsupport/FakeDotnet.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using build::core_enums::Launcher;
using Korvane::KGUID;

KGUID guidOf(const char *path)
{
    // Invalid when the path is not known to the file system.
    return Korvane::FileSystem::getGUID(path);
}

// The sample with the engine on it, and the factories over its services.
class EditorStageFactoriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The project comes first; the presenter and manager are built over its asset manager.
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"));
        ASSERT_TRUE(project_->isValid());
        presenter_ = std::make_unique<as_deps::DependenciesPresenter>(project_->assetManager(), nullptr);
        cs_manager_ = std::make_unique<cs::Manager>(project_->assetManager(), nullptr);
        info_ = build::EngineInfo::create();
        ASSERT_TRUE(info_);
        info_->applyTo(options_);
        options_.setProjectName(QStringLiteral("MyApp"));
        ASSERT_TRUE(mains_.isValid());
        // The main executables only need to exist; the scripts point at their paths, and their
        // bytes are empty.
        for (const char *name : {"release", "dev", "debug"}) {
            QFile main(mains_.filePath(name));
            ASSERT_TRUE(main.open(QIODevice::WriteOnly));
        }
        options_.setReleaseMainPath(mains_.filePath("release"));
        options_.setDevMainPath(mains_.filePath("dev"));
        options_.setDebugMainPath(mains_.filePath("debug"));
        // Binaries sit under the project's bin folder, content in the project's data folder.
        paths_.bin_dir = project_->projectPath() + "bin/";
        paths_.data_dir = project_->dataPath();
    }

    template <typename Factory, typename Service>
    std::unique_ptr<build::FilesSource> create(Service &service, const build::SelectedBinaries &selected)
    {
        // Each call builds a new creator and factory from the options as they are now, so changes
        // made between calls show up.
        build::PipelineCreator creator(options_, *info_, nullptr);
        Factory factory(service);
        return factory.create(build::FactoryContext{creator, paths_, selected, nullptr});
    }

    // What the content source is made with; valid until the next call.
    const build::ContentFilesSource::Params &contentParams()
    {
        // Keeping the source in content_ is what keeps the returned params alive; the dynamic_cast
        // checks the factory made a ContentFilesSource.
        content_ = create<build::ContentFilesSourceFactory>(*presenter_, build::SelectedBinaries::forRelease());
        const auto *source = dynamic_cast<const build::ContentFilesSource *>(content_.get());
        EXPECT_TRUE(source);
        return source->params();
    }

    // The build-folder files of the executables' source (executables and launcher scripts),
    // each with its content.
    QMap<QString, QByteArray> exeFiles(const build::SelectedBinaries &selected)
    {
        std::unique_ptr<build::FilesSource> source = create<build::ExeSourceFactory>(*cs_manager_, selected);
        pipelinetest::RecordingListener listener;
        RecordingQueue queue;
        build::FileList out;
        // collect runs on a worker thread through runOnWorker; EXPECT rather than ASSERT lets the
        // helper still return what was gathered.
        EXPECT_TRUE(pipelinetest::runOnWorker([&] { return source->collect(&listener, queue, out); }));
        QMap<QString, QByteArray> files;
        // Each file is read as collect left it, before any queued post operation runs.
        for (const build::FilePair &pair : out) {
            QFile file(pair.source);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << pair.source.toStdString();
            files.insert(pair.relative_dest, file.readAll());
        }
        for (const auto &operation : queue.operations)
            operation();
        return files;
    }

    // Holds post operations instead of running them, so the caller decides when they run.
    class RecordingQueue : public build::PostOperationQueue
    {
    public:
        void add(Operation operation_fn) override { operations.push_back(std::move(operation_fn)); }
        std::vector<Operation> operations;
    };

    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<as_deps::DependenciesPresenter> presenter_;
    std::unique_ptr<cs::Manager> cs_manager_;
    std::unique_ptr<build::EngineInfo> info_;
    build::UserOptions options_;
    build::PipelinePaths paths_;
    QTemporaryDir mains_;
    std::unique_ptr<build::FilesSource> content_;
};

// One script per executable, named after the build alone unless two must differ; each starts
// its own executable.
TEST_F(EditorStageFactoriesTest, ScriptLaunchersPerSelection)
{
    // ScriptFile makes the executables source emit a .sh launcher for each selected binary.
    options_.setLauncher(Launcher::ScriptFile);
    struct Case
    {
        const char *name;
        build::SelectedBinaries selected;
        QMap<QString, QString> scripts; // file name, the executable it starts
    };
    // With one binary selected the script is named after the project alone; with both, the names
    // get _development and _debug.
    const Case cases[] = {
        {"release", build::SelectedBinaries::forRelease(), {{"MyApp.sh", "bin/release"}}},
        {"development and debug", build::SelectedBinaries::forDevelopment(true, true),
         {{"MyApp_debug.sh", "bin/debug"}, {"MyApp_development.sh", "bin/dev"}}},
        {"development only", build::SelectedBinaries::forDevelopment(true, false), {{"MyApp.sh", "bin/dev"}}},
        {"debug only", build::SelectedBinaries::forDevelopment(false, true), {{"MyApp.sh", "bin/debug"}}},
    };
    for (const Case &c : cases) {
        const QMap<QString, QByteArray> files = exeFiles(c.selected);
        QMap<QString, QString> scripts;
        for (auto file = files.begin(); file != files.end(); ++file) {
            if (!file.key().endsWith(".sh"))
                continue;
            const QString text = QString::fromUtf8(file.value());
            const QString prefix = QStringLiteral("$SCRIPT_DIR/");
            // Takes the text between "$SCRIPT_DIR/" and the next quote, for example "bin/dev", as
            // the executable the script starts.
            const int start = text.indexOf(prefix) + prefix.size();
            scripts.insert(file.key(), text.mid(start, text.indexOf('"', start) - start));
        }
        EXPECT_EQ(scripts, c.scripts) << c.name;
    }
    // The default project does not use the C# component system, so the manager is never
    // initialised here.
    EXPECT_FALSE(cs_manager_->initialized()) << "the main executables serve";
}

TEST_F(EditorStageFactoriesTest, ContentSourceFromTheOptions)
{
    const KGUID world = guidOf("levels/city.world");
    struct Case
    {
        const char *name;
        bool delete_unused;
        KGUID start_world;
        KGUID banner;
        KGUID icon;
        std::vector<KGUID> extra;
        QString icon_path;
    };
    // Looked up while the file still exists, so the GUID stays valid after the file is removed.
    const KGUID deleted_icon = guidOf("textures/noise_unused.png");
    // The picker gives asset GUIDs; the build lists files by their file GUIDs.
    const std::vector<Case> cases = {
        {"all three", true, world, guidOf("textures/rock_alb.png"), guidOf("textures/wood_alb.png"),
         {world, guidOf("textures/rock_alb.png"), guidOf("textures/wood_alb.png")}, "textures/wood_alb.png"},
        {"all three picked", true, KGUID::fromString("5c0000000000000000000000000000000000a050"),
         KGUID::fromString("5c0000000000000000000000000000000000a012"),
         KGUID::fromString("5c0000000000000000000000000000000000a010"),
         {world, guidOf("textures/rock_alb.png"), guidOf("textures/wood_alb.png")}, "textures/wood_alb.png"},
        {"world, no banner, a deleted icon", false, world, KGUID(), deleted_icon, {world}, ""},
    };
    ASSERT_TRUE(deleted_icon.isValid());
    for (const Case &test : cases) {
        // The removal happens in the last case only, so earlier cases still see the icon on disk.
        if (test.icon == deleted_icon) {
            ASSERT_TRUE(QFile::remove(project_->dataPath() + "textures/noise_unused.png"));
        }
        options_.setDeleteUnused(test.delete_unused);
        options_.setStartWorld(test.start_world);
        options_.setBanner(test.banner);
        options_.setAppIcon(test.icon);
        // A new content source is built from the options as set in this iteration.
        const build::ContentFilesSource::Params &params = contentParams();
        EXPECT_EQ(std::vector<KGUID>(params.extra_guids.begin(), params.extra_guids.end()), test.extra) << test.name;
        EXPECT_EQ(params.window_icon_path, test.icon_path) << test.name;
        EXPECT_EQ(params.window_title, "MyApp") << test.name;
        EXPECT_EQ(params.output_data_dir, "data/") << test.name;
        // Without deleting unused files no wildcard is asked, not even "core/*".
        EXPECT_EQ(dynamic_cast<const build::EverythingExaminer *>(params.root_files_selector.get()) != nullptr,
                  !test.delete_unused)
            << test.name;
    }

    // The executables' source has no icon then either, and says why.
    options_.setLauncher(Launcher::ScriptFile);
    // The icon removed in the loop is still the app icon, so building the executables source
    // yields exactly this one warning.
    Korvane::testing::LogCapture log;
    exeFiles(build::SelectedBinaries::forRelease());
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>{"[Build Tool] The application icon is gone; the build has none.\n"});
}

// The C# compilation comes with an initialised C# component manager only, and then every
// selected binary is the project's published C# program, not a main executable of the options.
TEST_F(EditorStageFactoriesTest, CSharpStagesWhenTheManagerRuns)
{
    {
        build::PipelineCreator creator(options_, *info_, nullptr);
        const build::SelectedBinaries release = build::SelectedBinaries::forRelease();
        // Without the C# component system, the pre-action factory makes nothing.
        EXPECT_FALSE(build::CSBuilderPreActionFactory(*cs_manager_).create({creator, paths_, release, nullptr}));
    }

    // Everything built over the old project's asset manager goes before the project, and the new
    // project loads afterwards.
    content_.reset();
    cs_manager_.reset();
    presenter_.reset();
    project_.reset();
    testsupport::ProjectFixture::Options options;
    // Runs before the project loads: it edits the project file's text to switch the component
    // system on and copies in a .csproj; the replacement only matches the exact text
    // "\"component_system\":0".
    options.prepare = [](const QString &project_path) {
        QFile project_file(project_path + "Showcase.project");
        ASSERT_TRUE(project_file.open(QIODevice::ReadOnly));
        QByteArray text = project_file.readAll();
        text.replace("\"component_system\":0", "\"component_system\":1");
        project_file.close();
        ASSERT_TRUE(project_file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        project_file.write(text);
        ASSERT_TRUE(QFile::copy(testsupport::dataPath("build/csharp/two_configs.csproj"),
                                project_path + "Showcase.csproj"));
    };
    project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project_->isValid());
    cs::Manager manager(project_->assetManager());
    // The manager must be initialised for the factories to choose the C# stages.
    ASSERT_TRUE(manager.init());
    options_.setLauncher(Launcher::ScriptFile);
    build::PipelineCreator creator(options_, *info_, nullptr);
    const build::SelectedBinaries dev_and_debug = build::SelectedBinaries::forDevelopment(true, true);
    const build::FactoryContext context{creator, paths_, dev_and_debug, nullptr};
    EXPECT_TRUE(dynamic_cast<build::CSBuilder *>(build::CSBuilderPreActionFactory(manager).create(context).get()));

    // The engine's C# assemblies: the API assembly of the development binaries comes from the
    // SDK's development folder.
    paths_.bin_dir = project_->projectPath() + "bin/";
    // Both the bin folder and the SDK development folder get a KorvaneSharp file, so the check
    // below sees which one is chosen.
    paths_.sdk_development_dir = project_->projectPath() + "sdk/bin/development/";
    const build::core_enums::Precision precision = options_.getPrecision();
    for (const build::core_enums::Binary binary : {build::core_enums::Binary::Development, build::core_enums::Binary::Debug}) {
        // The wrapper is named for the options' system, while KorvaneSharp always uses the Windows
        // naming.
        const QString wrapper = build::makeLibraryName(options_.getSystem(), binary, precision, "KorvaneWrapper");
        const QString sharp =
            build::makeLibraryName(build::core_enums::System::Windows, binary, precision, "KorvaneSharp");
        for (const QString &file : {paths_.bin_dir + wrapper, paths_.bin_dir + sharp, paths_.sdk_development_dir + sharp}) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            QFile assembly(file);
            ASSERT_TRUE(assembly.open(QIODevice::WriteOnly)) << file.toStdString();
        }
    }
    // The fake dotnet records each run and leaves Demo and Demo_d in the manager's
    // linux-x64/publish folder.
    testsupport::FakeDotnet dotnet;
    dotnet.publishInto(manager.getBinaryPath() + "linux-x64/publish", {"Demo", "Demo_d"});

    const std::unique_ptr<build::FilesSource> source = build::ExeSourceFactory(manager).create(
        build::FactoryContext{creator, paths_, dev_and_debug, nullptr});
    pipelinetest::RecordingListener listener;
    RecordingQueue queue;
    build::FileList out;
    // ASSERT, since every check below reads what collect produced.
    ASSERT_TRUE(pipelinetest::runOnWorker([&] { return source->collect(&listener, queue, out); }));
    QMap<QString, QString> sources;
    for (const build::FilePair &pair : out)
        sources.insert(pair.relative_dest, pair.source);
    for (const auto &operation : queue.operations)
        operation();

    // The development program is published in its release configuration.
    QStringList configurations;
    for (const QStringList &run : dotnet.runs())
        configurations << run.value(3);
    configurations.sort();
    EXPECT_EQ(configurations, (QStringList{"Debug", "Release"}));
    for (const char *published : {"bin/Demo", "bin/Demo_d", "MyApp_development.sh", "MyApp_debug.sh"})
        EXPECT_TRUE(sources.contains(published)) << published;
    // None of the options' main executables is copied once the C# program is published.
    for (const char *main : {"bin/release", "bin/dev", "bin/debug"})
        EXPECT_FALSE(sources.contains(main)) << main;
    const QString dev_sharp = build::makeLibraryName(build::core_enums::System::Windows,
                                                     build::core_enums::Binary::Development, precision, "KorvaneSharp");
    // The development KorvaneSharp comes from the SDK development folder, not from the bin folder,
    // although both hold one.
    EXPECT_EQ(sources.value("bin/" + dev_sharp), paths_.sdk_development_dir + dev_sharp);
}

// A runtime, an asset and the file itself all stand for the file, by its file GUID.
TEST_F(EditorStageFactoriesTest, GuidHelpersResolveToTheFileGuid)
{
    const KGUID texture_file = guidOf("textures/wood_alb.png");
    // Each of these GUIDs is expected to resolve to the texture's file GUID.
    for (const char *guid : {"5c0000000000000000000000000000000000c010", "5c0000000000000000000000000000000000a010",
                             "5c0000000000000000000000000000000000b010"})
        EXPECT_EQ(build::resolveFileGuid(KGUID::fromString(guid)), texture_file) << guid;
    // A file GUID resolves to itself; the empty GUID and an unknown one both give an invalid
    // result.
    EXPECT_EQ(build::resolveFileGuid(guidOf("levels/city.world")), guidOf("levels/city.world"));
    EXPECT_FALSE(build::resolveFileGuid(KGUID()).isValid());
    EXPECT_FALSE(build::resolveFileGuid(KGUID::fromString("5c00000000000000000000000000000000000bad")).isValid());
    // dataRelativePath resolves to the file first, then gives the path relative to the data
    // folder, or "" when nothing resolves.
    EXPECT_EQ(build::dataRelativePath(KGUID::fromString("5c0000000000000000000000000000000000c010")),
              "textures/wood_alb.png");
    EXPECT_EQ(build::dataRelativePath(KGUID()), "");
}

} // namespace
