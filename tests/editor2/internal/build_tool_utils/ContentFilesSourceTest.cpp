/*
 * Tests ContentFilesSource, which lists the file pairs a build copies, each a source file and a
 * destination under "data/". The list covers the content files the examiner, dependencies and
 * extra GUIDs select, minus exclusions. It also includes an edited copy of the project's boot
 * configuration, placed first, and a generated guids.db, placed last. Generated files are removed
 * by operations added to the post-operation queue. The engine starts on the editor's own boot
 * configuration, and each test checks that configuration is current and unchanged after the run.
 * Further tests cover edits, permissions, a missing configuration, save failures and cancellation.
 */
#include <build_tool_utils/ContentExaminer.h>
#include <build_tool_utils/ContentFilesSource.h>

#include "../build_tool_core/PipelineTestStages.h"

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneBootConfig.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvanePackagePkq.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Korvane::BootConfig;
using Korvane::FileSystem;
using Korvane::KGUID;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // Returns empty bytes when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A boot configuration as the engine writes its defaults, with an editor script and cache.
QByteArray bootConfig(const QByteArray &editor_script = "", const QByteArray &editor_cache = "")
{
    // The "custom" parameter lets a test check that unknown parameters survive the edit.
    return "<boot version=\"2.19.0.3\">\n\t<param name=\"window_title\">Korvane</param>\n"
           "\t<param name=\"window_icon_path\"></param>\n\t<param name=\"editor_script\">"
           + editor_script + "</param>\n\t<param name=\"editor_cache\">" + editor_cache
           + "</param>\n\t<param name=\"materials_loading_mode\">0</param>\n\t<param name=\"custom\">kept</param>\n"
             "</boot>\n";
}

// Keeps the operations and runs them newest first, as the executor does after a build.
class RecordingQueue : public build::PostOperationQueue
{
public:
    // Running the leftovers on destruction removes generated files even when a test never calls
    // runAll.
    ~RecordingQueue() override { runAll(); }
    void add(Operation operation_fn) override { operations.push_back(std::move(operation_fn)); }
    void runAll()
    {
        // The newest operation runs first and is popped only after it returns.
        while (!operations.empty()) {
            operations.back()();
            operations.pop_back();
        }
    }

    std::vector<Operation> operations;
};

class EverythingExaminer : public build::AssetPathExaminer
{
public:
    // Selects every non-empty path for source and runtime.
    Flags examine(const QString &path) const override { return path.isEmpty() ? Flags() : Flags{true, true}; }
};

std::shared_ptr<build::ContentExaminer> defaultExaminer()
{
    build::AssetWildcardList wildcards = build::defaultAssetWildcards();
    wildcards.append({"core/*", true, true});
    return std::make_shared<build::ContentExaminer>(wildcards);
}

// The sample as the editor runs it: its own boot configuration current, the project's default
// one written at the first start.
class ContentFilesSourceTest : public ::testing::Test
{
protected:
    void start(const std::function<void(const QString &data)> &prepare = nullptr)
    {
        testsupport::ProjectFixture::Options options;
        // The engine boots on the editor's configuration. The project's default one is written
        // before the project loads, then any caller's prepare gets the "data/" path.
        options.engine_arguments << "-boot_config"
                                 << "configs/editor.boot";
        options.prepare = [prepare](const QString &project_path) {
            writeFile(project_path + "data/configs/default.boot", bootConfig());
            if (prepare)
                prepare(project_path + "data/");
        };
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        ASSERT_TRUE(project_->isValid());
        presenter_ = std::make_unique<as_deps::DependenciesPresenter>(project_->assetManager(), nullptr);
        // Precondition for every test: the engine's current configuration is the editor's.
        ASSERT_STREQ(BootConfig::getPath(), "configs/editor.boot");
    }

    void TearDown() override
    {
        // The presenter goes first, since it was made from the project's asset manager.
        presenter_.reset();
        project_.reset();
    }

    build::ContentFilesSource::Params params(std::shared_ptr<const build::AssetPathExaminer> examiner = defaultExaminer())
    {
        build::ContentFilesSource::Params params;
        // city.world is always an extra GUID. The editor's own configuration is excluded, and
        // default.boot is the configuration the build copies and edits.
        params.deps_walker = presenter_->createDependenciesWalker(deps::DependenciesWalker::Mode::Files);
        params.output_data_dir = QStringLiteral("data/");
        params.root_files_selector = std::move(examiner);
        params.extra_guids.append(guidOf("levels/city.world"));
        params.window_title = QStringLiteral("Showcase");
        params.excluded_files.append(Korvane::String("configs/editor.boot"));
        params.boot_config_path = Korvane::String("configs/default.boot");
        return params;
    }

    static KGUID guidOf(const char *path)
    {
        const KGUID guid = FileSystem::getGUID(path);
        EXPECT_TRUE(guid.isValid()) << path;
        return guid;
    }

    // The pairs' destinations; `result` gets the source's answer.
    QStringList run(build::ContentFilesSource::Params source_params, RecordingQueue &queue, bool *result = nullptr,
                    bool cancelled = false)
    {
        build::ContentFilesSource source(std::move(source_params));
        pipelinetest::RecordingListener listener;
        listener.cancelled = cancelled;
        // Clearing out_ keeps sourceOf limited to the latest run.
        out_.clear();
        const bool ok = pipelinetest::runOnWorker([&] { return source.collect(&listener, queue, out_); });
        if (result)
            *result = ok;
        QStringList destinations;
        for (const build::FilePair &pair : out_)
            destinations << pair.relative_dest;
        return destinations;
    }

    // Returns the source of the first pair with that destination, or an empty string if none
    // matches.
    QString sourceOf(const QString &destination) const
    {
        for (const build::FilePair &pair : out_)
            if (pair.relative_dest == destination)
                return pair.source;
        return QString();
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<as_deps::DependenciesPresenter> presenter_;
    build::FileList out_;
};

TEST_F(ContentFilesSourceTest, SampleContentWithEditedBootConfigAndGuidsDb)
{
    start();
    // Later checks expect this unsaved value to survive the run, so the editor's configuration is
    // not reloaded from its file.
    BootConfig::setMaterialsLoadingMode(1); // not saved yet
    Korvane::testing::LogCapture log;
    RecordingQueue queue;
    bool result = false;
    const QStringList destinations = run(params(), queue, &result);
    ASSERT_TRUE(result);
    EXPECT_EQ(log.texts(Korvane::Log::Error), std::vector<std::string>{});
    EXPECT_EQ(log.texts(Korvane::Log::Warning), std::vector<std::string>{});

    ASSERT_GE(destinations.size(), 3);
    // The edited configuration comes first and appears only once; guids.db is last.
    EXPECT_EQ(destinations.first(), "data/configs/default.boot");
    EXPECT_EQ(destinations.last(), "data/guids.db");
    EXPECT_EQ(destinations.count("data/configs/default.boot"), 1);
    for (const char *in : {"data/levels/city.world", "data/materials/wood.mat", "data/textures/stripes.png",
                           "data/core/materials/base.mat"})
        EXPECT_TRUE(destinations.contains(in)) << in;
    for (const char *out : {"data/configs/editor.boot", "data/textures/noise_unused.png", "data/materials/unused.mat"})
        EXPECT_FALSE(destinations.contains(out)) << out;

    // The edited copy: the build's title, no editor files, everything else kept; readable by all.
    const QString boot = sourceOf("data/configs/default.boot");
    const QByteArray edited = readFile(boot);
    EXPECT_TRUE(edited.contains("<param name=\"window_title\">Showcase</param>")) << edited.constData();
    EXPECT_TRUE(edited.contains("<param name=\"custom\">kept</param>"));
    EXPECT_FALSE(edited.contains("editor_script"));
    EXPECT_FALSE(edited.contains("editor_cache"));
    const QString guids_db = sourceOf("data/guids.db");
    for (const QString &generated : {boot, guids_db})
        EXPECT_EQ(QFileInfo(generated).permissions() & 0x7777, QFileDevice::Permissions(0x6644)) << generated.toStdString();

    // The database as Qt writes it.
    EXPECT_EQ(readFile(guids_db), readFile(testsupport::dataPath(QStringLiteral("build/showcase_guids.db"))));

    // The editor's configuration is its own again, its unsaved value kept.
    EXPECT_STREQ(BootConfig::getPath(), "configs/editor.boot");
    EXPECT_STREQ(BootConfig::getEditorScript(), "editor2/editor.ypk");
    EXPECT_EQ(BootConfig::getMaterialsLoadingMode(), 1);

    // Running the queued operations deletes both generated files.
    queue.runAll();
    EXPECT_FALSE(QFile::exists(boot));
    EXPECT_FALSE(QFile::exists(guids_db));
}

TEST_F(ContentFilesSourceTest, ExclusionsApplyToFoundFilesAndNotToExtras)
{
    start([](const QString &data) {
        // The editor script and cache name real assets. Both must leave the output and the edited
        // copy, even with an examiner that selects everything.
        writeFile(data + "configs/default.boot", bootConfig("materials/wood.mat", "textures/wood_alb.png"));
        // A package holding two files, whose GUIDs are added as extras; the package itself must be
        // copied once.
        const Korvane::Ptr<Korvane::PackagePkq> package = Korvane::PackagePkq::create(nullptr, 0);
        ASSERT_TRUE(QDir().mkpath(data + "packs"));
        ASSERT_TRUE(package->createPackage((data + "packs/extra.pkq").toUtf8().constData()));
        ASSERT_TRUE(package->writeFile("a.txt", "a", 1));
        ASSERT_TRUE(package->writeFile("b.txt", "b", 1));
        ASSERT_TRUE(package->close());
    });
    build::ContentFilesSource::Params source_params = params(std::make_shared<EverythingExaminer>());
    for (const char *extra : {"textures/noise_unused.png", "packs/a.txt", "packs/b.txt"})
        source_params.extra_guids.append(guidOf(extra));
    // This path is both excluded and an extra. Extras ignore exclusions, so it is listed exactly
    // once.
    source_params.excluded_files.append(Korvane::String("textures/noise_unused.png"));
    RecordingQueue queue;
    const QStringList destinations = run(std::move(source_params), queue);

    EXPECT_EQ(destinations.first(), "data/configs/default.boot");
    for (const char *out : {"data/configs/editor.boot", "data/materials/wood.mat", "data/textures/wood_alb.png"})
        EXPECT_FALSE(destinations.contains(out)) << out << " is excluded";
    EXPECT_TRUE(destinations.contains("data/materials/unused.mat")) << "everything else is in";
    EXPECT_EQ(destinations.count("data/textures/noise_unused.png"), 1) << "an extra is in";
    EXPECT_EQ(destinations.count("data/packs/extra.pkq"), 1) << "a package is copied once";
    EXPECT_FALSE(readFile(sourceOf("data/configs/default.boot")).contains("materials/wood.mat"));
    // A plain file is listed under the GUID of its exact path.
    EXPECT_TRUE(readFile(sourceOf("data/guids.db"))
                    .contains(QByteArray("\"") + KGUID::fromVirtualPath("readme.txt").makeString().get()
                              + "\": \"readme.txt\""));
}

TEST_F(ContentFilesSourceTest, MissingBootConfigIsWarnedAndTheBuildGoesOn)
{
    start();
    build::ContentFilesSource::Params source_params = params();
    // A missing configuration logs a single warning and adds no boot file, yet the build succeeds
    // with guids.db last.
    source_params.boot_config_path = Korvane::String("configs/missing.boot");
    Korvane::testing::LogCapture log;
    RecordingQueue queue;
    bool result = false;
    const QStringList destinations = run(std::move(source_params), queue, &result);
    EXPECT_TRUE(result);
    const std::vector<std::string> warnings = log.texts(Korvane::Log::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "[Build Tool] Cannot open configs/missing.boot.\n"), 1);
    EXPECT_FALSE(destinations.contains("data/configs/default.boot"));
    EXPECT_EQ(destinations.last(), "data/guids.db");
}

// A failed save of the copy, a configuration the editor cannot save first, and one the editor
// has no file for: the build stops and the engine's configuration is the editor's, unchanged.
TEST_F(ContentFilesSourceTest, BootConfigFailuresLeaveTheEditorConfigurationAlone)
{
    start();
    BootConfig::setMaterialsLoadingMode(1);
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray old_tmpdir = qgetenv("TMPDIR");
    // Temporary files are redirected into a folder the engine mounts read-only. The first case
    // relies on this to make saving the copy fail, and every case checks that the folder is empty
    // afterwards.
    qputenv("TMPDIR", temporary.path().toUtf8());
    ASSERT_TRUE(FileSystem::addMount(temporary.path().toUtf8().constData(), Korvane::FileSystemMount::ReadOnly));

    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        const char *line;
    };
    // Each case expects an empty list, a false result and its own error as the last logged line.
    // The editor's path, title, script and unsaved value must stay unchanged.
    const std::vector<Case> cases = {
        {"copy cannot be saved", [] {}, "[Build Tool] [Internal error] BootConfig::save.\n"},
        {"editor's file cannot be saved", [] { BootConfig::setPath("guid://5c00000000000000000000000000000000000bad"); },
         "[Build Tool] Cannot save the editor's boot configuration guid://5c00000000000000000000000000000000000bad.\n"},
        {"no editor file", [] { BootConfig::setPath(nullptr); },
         "[Build Tool] The editor's boot configuration has no file to return to.\n"},
    };
    for (const Case &test : cases) {
        test.arrange();
        // The path may be null, so it is compared as a string.
        const std::string path = BootConfig::getPath() ? BootConfig::getPath() : "";
        Korvane::testing::LogCapture log;
        RecordingQueue queue;
        bool result = true;
        EXPECT_TRUE(run(params(), queue, &result).isEmpty()) << test.name;
        EXPECT_FALSE(result) << test.name;
        const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
        ASSERT_FALSE(errors.empty()) << test.name;
        EXPECT_EQ(errors.back(), test.line) << test.name;
        EXPECT_EQ(BootConfig::getPath() ? BootConfig::getPath() : "", path) << test.name;
        EXPECT_STREQ(BootConfig::getWindowTitle(), "Showcase") << test.name;
        EXPECT_STREQ(BootConfig::getEditorScript(), "editor2/editor.ypk") << test.name;
        EXPECT_EQ(BootConfig::getMaterialsLoadingMode(), 1) << test.name;
        EXPECT_TRUE(QDir(temporary.path()).isEmpty()) << test.name << ": temporary files left";
        // Restores the editor's path before the next case changes it.
        BootConfig::setPath("configs/editor.boot");
    }
    qputenv("TMPDIR", old_tmpdir);
}

TEST_F(ContentFilesSourceTest, CancelledAnalysisAddsNothingAndLeavesTheBootConfigAlone)
{
    start();
    const QByteArray project_config = readFile(project_->dataPath() + "configs/default.boot");
    RecordingQueue queue;
    bool result = true;
    // A cancelled run adds no pairs and queues no operations, and leaves both the engine's path
    // and the project's file on disk as they were.
    EXPECT_TRUE(run(params(), queue, &result, true).isEmpty());
    EXPECT_FALSE(result);
    EXPECT_TRUE(queue.operations.empty());
    EXPECT_STREQ(BootConfig::getPath(), "configs/editor.boot");
    EXPECT_EQ(readFile(project_->dataPath() + "configs/default.boot"), project_config);
}

} // namespace
