/*
 * Tests how the pipeline creator turns user options, engine information and optional project
 * options into a Pipeline of pre-actions, system file sources, other file sources and a copier. A
 * fixture lays out an engine folder and an SDK in a temporary folder, and it labels each system
 * source by its kind and its first source file. Other tests drive the creator with test factories
 * to check pre-action order, the folder paths it derives, the folders it refuses, and how plug-in
 * names become plug-in records. The last test runs a whole build: the pipeline's parts are moved
 * into an Executor and run as a job on the queue, then the output folder is compared file by file.
 */
#include <build_tool_core/PipelineCreator.h>

#include "BuildModelTestSupport.h"
#include "PipelineTestStages.h"

#include <build_tool_core/BuildFolderMark.h>
#include <build_tool_core/executor/Executor.h>
#include <build_tool_core/executor/ExecutorWorker.h>
#include <build_tool_core/impl/file_processing/EngineFilesSources.h>
#include <build_tool_core/impl/file_processing/PluginFilesSource.h>
#include <build_tool_core/impl/file_processing/UserFilesSource.h>
#include <build_tool_core/impl/pre_processing/OutputDirRemover.h>
#include <build_tool_core/impl/pre_processing/PrecompileShaders.h>

#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/Jobs.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using build::core_enums::Binary;
using build::core_enums::BuildConfiguration;
using build::core_enums::Precision;
using build::core_enums::System;
using build::core_enums::VideoAPI;
using Korvane::Log;

// These are Float-precision names without "_double", matching the fixture's options; the "d" form
// belongs to the debug binary.
const QString ReleaseLibrary = "libKorvane_x64.so";
const QString DebugLibrary = "libKorvane_x64d.so";

// An engine folder ("app/bin/", "data/", "cache/") and an SDK of edition Vellor beside it, each
// binary folder holding what the engine sources and a plug-in "KorvaneFoo" need; project files
// are made per test.
class PipelineCreatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine bin folder and the SDK bin folder get the same files, so the expected lists
        // tell them apart only by path. The SDK development folder holds just the two engine
        // libraries.
        for (const QString &bin : {binDir(), root() + "sdk/bin/"}) {
            for (const QString &file :
                 {ReleaseLibrary, DebugLibrary, QString("libdxcompiler.so"), QString("libopenal.so"),
                  QString("plugins/Korvane/Foo/libKorvaneFoo_plugin_x64.so"),
                  QString("plugins/Korvane/Foo/libKorvaneFoo_plugin_x64d.so")})
                buildtest::writeFile(bin + file);
        }
        for (const QString &file : {ReleaseLibrary, DebugLibrary})
            buildtest::writeFile(root() + "sdk/bin/development/" + file);
        QDir().mkpath(root() + "data");
        QDir().mkpath(root() + "cache");
        // The options ask for Linux and Float, so the expected library names use the "_x64" form
        // even though engineInfo reports Double. Shader precompiling is off, so the output remover
        // is the only pre-action.
        options_.setSystem(System::Linux);
        options_.setPrecision(Precision::Float);
        options_.setVideoAPI(VideoAPI::Vulkan);
        options_.setOutputPath(root() + "out");
        options_.setPrecompileShaders(false);
    }

    // Ends in a slash so that paths can be joined by plain concatenation.
    QString root() const { return dir_.path() + '/'; }
    QString binDir() const { return root() + "app/bin/"; }

    build::EngineInfo engineInfo(const QString &data_dir) const
    {
        return build::EngineInfo(Binary::Release, Precision::Double, System::Linux, binDir(), data_dir,
                                 root() + "cache/", root() + "cache/korvane.cache", root() + "cache/editor.cache");
    }

    // A project with the SDK (empty: none), the plug-ins and the template.
    static build::ProjectOptions project(const QString &sdk, const QStringList &plugins,
                                         const QString &project_template = "default")
    {
        QJsonObject settings{{"plugins", QJsonArray::fromStringList(plugins)},
                             {"project_template", project_template},
                             {"precision", 1}};
        // An empty sdk path stands for a project without an SDK; every project gets the vellor
        // edition.
        QJsonObject object{{"sdk", QJsonObject{{"path", sdk}, {"edition", "vellor"}}},
                           {"project_settings", settings}};
        return build::ProjectOptions::fromJson(QJsonDocument(object));
    }

    std::optional<build::Pipeline> create(const build::ProjectOptions *project_options,
                                          const QString &data_dir = QString())
    {
        // isNull, not isEmpty, picks the default data folder, so a test can pass any other folder,
        // including one the creator must refuse.
        return build::makePipelineCreator(options_, engineInfo(data_dir.isNull() ? root() + "data/" : data_dir),
                                          project_options)
            ->create();
    }

    // Each system source as its kind and its first pair's source below the root.
    QStringList describe(const build::Pipeline &pipeline) const
    {
        QStringList kinds;
        for (const std::unique_ptr<build::FilesSource> &source : pipeline.system_files_sources) {
            const QStringList pairs = pipelinetest::collectPairs(*source, root());
            // The label uses only the source part of the first pair, the text before " -> ", or
            // "-" when the source lists nothing.
            const QString first = pairs.isEmpty() ? QString("-") : pairs.first().section(" -> ", 0, 0);
            // Extra sources are tested before engine sources, so an extra source that also
            // converts to EngineFilesSource is still labelled "extra".
            if (dynamic_cast<build::ExtraEngineFilesSource *>(source.get()))
                kinds << "extra";
            else if (dynamic_cast<build::EngineFilesSource *>(source.get()))
                kinds << "engine " + first;
            else if (dynamic_cast<build::PluginFilesSource *>(source.get()))
                kinds << "plugins " + first;
            else if (dynamic_cast<build::SoundFilesSource *>(source.get()))
                kinds << "sound " + first;
            else
                kinds << "unknown";
        }
        return kinds;
    }

    QTemporaryDir dir_;
    build::UserOptions options_;
};

TEST_F(PipelineCreatorTest, SystemSourcesByConfigurationSdkAndBinary)
{
    struct Case
    {
        const char *name;
        BuildConfiguration configuration;
        Binary binary;
        bool sdk;
        QStringList sources;
    };
    const QString plugin = "plugins/Korvane/Foo/libKorvaneFoo_plugin_x64";
    // The last case asks for a Release binary. Yet with an SDK in the Development configuration,
    // the pipeline takes the debug library from sdk/bin and the release library from
    // sdk/bin/development, takes both plug-in variants, and adds two extra sources.
    const Case cases[] = {
        {"release", BuildConfiguration::Release, Binary::Release, false,
         {"extra", "engine app/bin/" + ReleaseLibrary, "plugins app/bin/" + plugin + ".so",
          "sound app/bin/libopenal.so"}},
        {"development, debug binary", BuildConfiguration::Development, Binary::Debug, false,
         {"extra", "engine app/bin/" + DebugLibrary, "plugins app/bin/" + plugin + "d.so",
          "sound app/bin/libopenal.so"}},
        {"development, development binary", BuildConfiguration::Development, Binary::Development, false,
         {"extra", "engine app/bin/" + ReleaseLibrary, "plugins app/bin/" + plugin + ".so",
          "sound app/bin/libopenal.so"}},
        {"release with an sdk", BuildConfiguration::Release, Binary::Release, true,
         {"extra", "engine sdk/bin/" + ReleaseLibrary, "plugins sdk/bin/" + plugin + ".so",
          "sound sdk/bin/libopenal.so"}},
        {"development with an sdk: dev and debug", BuildConfiguration::Development, Binary::Release, true,
         {"extra", "extra", "engine sdk/bin/" + DebugLibrary, "engine sdk/bin/development/" + ReleaseLibrary,
          "plugins sdk/bin/" + plugin + ".so", "plugins sdk/bin/" + plugin + "d.so", "sound sdk/bin/libopenal.so"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        options_.setConfiguration(test.configuration);
        options_.setBinary(test.binary);
        // A new creator is made from options_ for each case, so the configuration and binary set
        // just above take effect.
        const build::ProjectOptions project_options = project(test.sdk ? root() + "sdk" : QString(), {"KorvaneFoo"});
        const std::optional<build::Pipeline> pipeline = create(&project_options);
        ASSERT_TRUE(pipeline);
        EXPECT_EQ(describe(*pipeline), test.sources);
        // No copy rules are set, so no other file sources appear; a copier is still made in each
        // case.
        EXPECT_TRUE(pipeline->other_files_sources.empty());
        EXPECT_TRUE(pipeline->files_copier);
    }
}

TEST_F(PipelineCreatorTest, PreActionsAndUserFilesFollowTheOptions)
{
    options_.setPrecompileShaders(false);
    // A null project is accepted, and with precompiling off the output remover is the only
    // pre-action.
    std::optional<build::Pipeline> pipeline = create(nullptr);
    ASSERT_TRUE(pipeline);
    ASSERT_EQ(pipeline->pre_actions.size(), 1);
    EXPECT_TRUE(dynamic_cast<build::OutputDirRemover *>(pipeline->pre_actions[0].get()));
    EXPECT_TRUE(pipeline->other_files_sources.empty());

    options_.setPrecompileShaders(true);
    // Turning precompiling on adds that stage after the remover, and the single copy rule gives a
    // single user files source.
    options_.setCopyRules({{root() + "data", "extra"}});
    pipeline = create(nullptr);
    ASSERT_TRUE(pipeline);
    ASSERT_EQ(pipeline->pre_actions.size(), 2);
    EXPECT_TRUE(dynamic_cast<build::OutputDirRemover *>(pipeline->pre_actions[0].get()));
    EXPECT_TRUE(dynamic_cast<build::PrecompileShaders *>(pipeline->pre_actions[1].get()));
    ASSERT_EQ(pipeline->other_files_sources.size(), 1);
    EXPECT_TRUE(dynamic_cast<build::UserFilesSource *>(pipeline->other_files_sources[0].get()));
}

// Gives a traced test stage of one priority.
class TracedPreActionFactory : public build::PreActionFactoryInterface
{
public:
    TracedPreActionFactory(std::shared_ptr<pipelinetest::Trace> trace, QString name, int priority)
        : trace_(std::move(trace))
        , name_(std::move(name))
        , priority_(priority)
    {
    }

    std::unique_ptr<build::PreAction> create(const build::FactoryContext &) override
    {
        // Every stage this factory makes shares one trace, so stages from several pipelines record
        // into the same list.
        return std::make_unique<pipelinetest::TestPreAction>(
            trace_, name_, [](core::ProgressListener *, build::PostOperationQueue &) { return true; }, priority_);
    }

private:
    std::shared_ptr<pipelinetest::Trace> trace_;
    QString name_;
    int priority_;
};

// Gives a source of the given body, or none without one.
class TestSourceFactory : public build::FilesSourceFactoryInterface
{
public:
    explicit TestSourceFactory(pipelinetest::SourceBody body = nullptr)
        : body_(std::move(body))
    {
    }

    std::unique_ptr<build::FilesSource> create(const build::FactoryContext &) override
    {
        // Without a body the factory gives no stage, and the creator leaves that stage out of the
        // pipeline.
        if (!body_)
            return nullptr;
        return std::make_unique<pipelinetest::TestSource>(std::make_shared<pipelinetest::Trace>(), "source", body_);
    }

private:
    pipelinetest::SourceBody body_;
};

class TestCopierFactory : public build::FilesCopierFactoryInterface
{
public:
    std::unique_ptr<build::FilesCopier> create(const build::FactoryContext &) override
    {
        // The copier's body reports success without copying anything.
        return std::make_unique<pipelinetest::TestCopier>(
            std::make_shared<pipelinetest::Trace>(), "copier",
            [](const build::FileList &, core::ProgressListener *, build::PostOperationQueue &) { return true; });
    }
};

TEST_F(PipelineCreatorTest, PreActionsByPriorityThenRegistration)
{
    auto trace = std::make_shared<pipelinetest::Trace>();
    build::PipelineCreator creator(options_, engineInfo(root() + "data/"), nullptr);
    // Priorities 0, -1, 100 and 0 are registered in this order. The expected run order (stopper,
    // remover, csharp, shaders) puts higher priorities first and keeps registration order between
    // the two stages of priority 0.
    for (const auto &[name, priority] : std::vector<std::pair<QString, int>>{
             {"remover", 0}, {"shaders", -1}, {"stopper", 100}, {"csharp", 0}})
        creator.addPreActionFactory(std::make_shared<TracedPreActionFactory>(trace, name, priority));
    creator.addSystemFilesSourceFactory(std::make_shared<TestSourceFactory>());
    // The first factory gives nothing and this one gives an empty listing, so the pipeline holds
    // one system source.
    creator.addSystemFilesSourceFactory(std::make_shared<TestSourceFactory>(pipelinetest::listing({})));
    creator.setFilesCopierFactory(std::make_shared<TestCopierFactory>());

    // Two pipelines are made from the same creator and run in turn, so the trace holds the order
    // twice.
    for (int run = 0; run < 2; ++run) {
        std::optional<build::Pipeline> pipeline = creator.create();
        ASSERT_TRUE(pipeline);
        EXPECT_EQ(pipeline->system_files_sources.size(), 1) << "a factory without a stage is passed over";
        pipelinetest::RecordingListener listener;
        pipelinetest::NoPostOperations queue;
        for (const std::unique_ptr<build::PreAction> &pre_action : pipeline->pre_actions)
            pre_action->execute(&listener, queue);
    }
    // The creator keeps its factories: a second create gives the same order.
    const QStringList ran = trace->events().filter(QRegularExpression("^[^~]"));
    EXPECT_EQ(ran, (QStringList{"stopper", "remover", "csharp", "shaders", "stopper", "remover", "csharp", "shaders"}));
}

TEST_F(PipelineCreatorTest, PathsWithAndWithoutAProjectFile)
{
    const build::EngineInfo info = engineInfo(root() + "data/");
    // Without a project, every folder comes from the engine, and the output folders are relative
    // names below the output path.
    std::optional<build::PipelinePaths> paths = build::makePaths(info, nullptr, false);
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->bin_dir, binDir());
    EXPECT_EQ(paths->exe_dir, binDir());
    EXPECT_EQ(paths->data_dir, root() + "data/");
    EXPECT_EQ(paths->cache_dir, root() + "cache/");
    EXPECT_EQ(paths->system_cache_file_path, root() + "cache/korvane.cache");
    EXPECT_TRUE(paths->sdk_development_dir.isEmpty());
    EXPECT_EQ(paths->output_bin_dir, "bin/");
    EXPECT_EQ(paths->output_data_dir, "data/");

    const build::ProjectOptions with_sdk = project(root() + "sdk", {});
    // The SDK laid out in SetUp passes its edition's check before it is used here.
    ASSERT_TRUE(with_sdk.isSdkValid(with_sdk.getEdition()));
    // With the third argument true, binaries come from the SDK while executables still come from
    // the engine folder.
    paths = build::makePaths(info, &with_sdk, true);
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->bin_dir, root() + "sdk/bin/");
    EXPECT_EQ(paths->sdk_development_dir, root() + "sdk/bin/development/");
    EXPECT_EQ(paths->exe_dir, binDir());
    // A project whose SDK is not valid builds from the engine's folder.
    paths = build::makePaths(info, &with_sdk, false);
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->bin_dir, binDir());
    EXPECT_TRUE(paths->sdk_development_dir.isEmpty());
}

TEST_F(PipelineCreatorTest, UnusableFoldersGiveNoPipeline)
{
    const struct
    {
        const char *name;
        QString data_dir;
        std::string line;
    } cases[] = {
        {"missing data folder", root() + "nothing/", "Folder doesn't exist (" + root().toStdString() + "nothing/)"},
        {"backslash in a folder", root() + "da\\ta/",
         "Folder path holds a backslash (" + root().toStdString() + "da\\ta/)"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        Korvane::testing::LogCapture log;
        EXPECT_FALSE(create(nullptr, test.data_dir));
        ASSERT_EQ(log.texts(Log::Error).size(), 1u);
        EXPECT_TRUE(log.contains(test.line)) << log.texts(Log::Error)[0];
    }
}

TEST_F(PipelineCreatorTest, PluginRecords)
{
    // No plug-ins and no template libraries: no plug-in source.
    const build::ProjectOptions plain = project(QString(), {});
    // With neither plug-ins nor a template, the plug-in source is left out, leaving three sources.
    std::optional<build::Pipeline> pipeline = create(&plain);
    ASSERT_TRUE(pipeline);
    EXPECT_EQ(describe(*pipeline),
              (QStringList{"extra", "engine app/bin/" + ReleaseLibrary, "sound app/bin/libopenal.so"}));

    // The image-generator libraries come from the SDK's template with a valid SDK, else from
    // the engine's plug-in folder; both land in the template's plug-in folder.
    const QString ig = "plugins/Korvane/IG/libIGConnectorCIGI_plugin_x64.so";
    // The connector library is written to both places, so each run shows which place it was taken
    // from.
    buildtest::writeFile(binDir() + ig);
    buildtest::writeFile(root() + "sdk/utils/project/template/ig/bin/" + ig);
    for (const bool sdk : {false, true}) {
        SCOPED_TRACE(sdk ? "valid sdk" : "no sdk");
        const build::ProjectOptions generator = project(sdk ? root() + "sdk" : QString(), {}, "ig");
        pipeline = create(&generator);
        ASSERT_TRUE(pipeline);
        // Index 2 follows the extra and engine sources, as in the lists above.
        build::FilesSource &source = *pipeline->system_files_sources[2];
        ASSERT_TRUE(dynamic_cast<build::PluginFilesSource *>(&source));
        // The capture starts after create, so the three warnings come from listing the source's
        // files, not from building the pipeline.
        Korvane::testing::LogCapture log;
        EXPECT_EQ(pipelinetest::collectPairs(source, root()),
                  QStringList{(sdk ? "sdk/utils/project/template/ig/bin/" : "app/bin/") + ig + " -> bin/" + ig});
        EXPECT_EQ(log.texts(Log::Warning).size(), 3u) << "the three other libraries are missing";
    }
}

TEST_F(PipelineCreatorTest, HostilePluginNamesAreRefusedAndTheBuildGoesOn)
{
    // Six names: four hold a dot-dot path, a slash, a backslash or a control character; one lacks
    // the required prefix; one is well formed.
    const build::ProjectOptions hostile = project(
        QString(), {"Korvane../../../../x", "Korvane/x", "Korvane\\x", QString("Korvane\x01x"), "Foo", "KorvaneFoo"});
    Korvane::testing::LogCapture log;
    std::optional<build::Pipeline> pipeline = create(&hostile);
    ASSERT_TRUE(pipeline);
    const std::vector<std::string> warnings = log.texts(Log::Warning);
    // Four refusals come first in input order, then one prefix warning; the well-formed name
    // raises no warning.
    ASSERT_EQ(warnings.size(), 5u);
    for (size_t index = 0; index < 4; ++index)
        EXPECT_EQ(warnings[index].rfind("[Build Tool] Plugin name refused (", 0), 0u) << warnings[index];
    EXPECT_EQ(warnings[4], "[Build Tool] Plugin name doesn't start with \"Korvane\" (Foo).\n");

    // "Foo" is taken as the record rule gives it; both give the folder of the base name "Foo".
    log.clear();
    // Only the warnings from listing are compared. The well-formed name yields its file, while
    // "Foo" is looked for as libFoo_plugin_x64.so and reported as not found.
    const QStringList pairs = pipelinetest::collectPairs(*pipeline->system_files_sources[2], root());
    EXPECT_EQ(pairs, QStringList{"app/bin/plugins/Korvane/Foo/libKorvaneFoo_plugin_x64.so -> "
                                 "bin/plugins/Korvane/Foo/libKorvaneFoo_plugin_x64.so"});
    EXPECT_EQ(log.texts(Log::Warning),
              std::vector<std::string>{"[Build Tool] Plugin file not found (" + binDir().toStdString()
                                       + "plugins/Korvane/Foo/libFoo_plugin_x64.so).\n"});
}

// The whole way of a build over a copy of the sample project: creator on this thread, executor
// on a worker of the job queue.
TEST(PipelineCreatorBuild, ShowcaseBuildHoldsExactlyTheListedFiles)
{
    // The sample engine sets up the folders that EngineInfo::create reads, and its core data is
    // copied as part of the build.
    const buildtest::SampleEngine sample;
    const std::unique_ptr<build::EngineInfo> info = build::EngineInfo::create();
    ASSERT_NE(info, nullptr);
    const QString bin = info->getAppDirPath();
    for (const QString file : {"libKorvane_double_x64.so", "libdxcompiler.so", "libopenal.so"})
        buildtest::writeFile(bin + file, file.toUtf8());
    for (const QString file : {"shader_vk.cache", "pso_log_vk.cache"})
        buildtest::writeFile(info->getCacheDir() + file, file.toUtf8());
    buildtest::writeFile(info->getSystemCachePath(), "system cache");
    QTemporaryDir extras;
    buildtest::writeFile(extras.filePath("docs/manual.txt"), "manual");
    buildtest::writeFile(extras.filePath("docs/pics/a.png"), "png");
    buildtest::writeFile(extras.filePath("logo.png"), "logo");
    buildtest::writeFile(extras.filePath("notes.txt"), "notes");
    const std::unique_ptr<build::ProjectOptions> project = build::ProjectOptions::create(bin);
    ASSERT_NE(project, nullptr);

    QTemporaryDir output;
    build::UserOptions options;
    options.setSystem(System::Linux);
    options.setConfiguration(BuildConfiguration::Release);
    options.setBinary(Binary::Release);
    options.setPrecision(Precision::Double);
    options.setVideoAPI(VideoAPI::Vulkan);
    options.setPrecompileShaders(false);
    options.setOutputPath(output.path() + "/Showcase");
    // The docs rule copies the folder and its subfolders under "docs", "*.png" puts top-level
    // images at the output root, and the empty rule adds nothing. notes.txt matches no rule and
    // stays out.
    options.setCopyRules({{extras.filePath("docs"), "docs"}, {extras.filePath("*.png"), "/"}, {"", ""}});

    std::optional<build::Pipeline> pipeline = build::makePipelineCreator(options, *info, project.get())->create();
    ASSERT_TRUE(pipeline);
    // The pipeline's parts are moved into the executor, which leaves the pipeline's members empty.
    std::unique_ptr<build::Executor> executor
        = build::Executor::create(std::move(pipeline->pre_actions), std::move(pipeline->system_files_sources),
                                  std::move(pipeline->other_files_sources), std::move(pipeline->files_copier));
    ASSERT_NE(executor, nullptr);
    auto job = std::make_shared<tbb::ProgressiveJob>(std::make_unique<build::ExecutorWorker>(std::move(executor)));
    tbb::Queue::instance()->enqueue(job);
    // Waits up to 60000 ms for the worker on the queue to finish; success is checked separately.
    ASSERT_TRUE(testsupport::waitForDone(job.get(), 60000));
    EXPECT_TRUE(job->isSuccess());

    // Beside the listed files only the build's own mark, by which the next build knows the folder.
    std::set<QString> expected = {"bin/libKorvane_double_x64.so", "bin/libdxcompiler.so", "bin/libopenal.so",
                                  "data/shader_vk.cache",         "data/pso_log_vk.cache", "data/korvane.cache",
                                  "docs/manual.txt",              "docs/pics/a.png",       "logo.png",
                                  build::BuildFolderMarkName};
    const QString core = sample.dataPath() + "core";
    QDirIterator core_files(core, QDir::Files, QDirIterator::Subdirectories);
    while (core_files.hasNext())
        expected.insert("data/core/" + QDir(core).relativeFilePath(core_files.next()));
    std::set<QString> built;
    const QString build_folder = output.path() + "/Showcase/";
    // Hidden files are listed too, so no hidden output file escapes the comparison.
    QDirIterator files(build_folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        built.insert(files.next().mid(build_folder.size()));
    EXPECT_EQ(built, expected);
    // The fixed list has ten entries, so more than twelve means at least three core files were
    // found.
    EXPECT_GT(expected.size(), 12u) << "the sample's core data is part of the build";
    QFile library(build_folder + "bin/libKorvane_double_x64.so");
    ASSERT_TRUE(library.open(QIODevice::ReadOnly));
    // The content matches what was written, so the built file is a copy of the engine's bin file.
    EXPECT_EQ(library.readAll(), "libKorvane_double_x64.so");
}

} // namespace
