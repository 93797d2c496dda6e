/*
 * Tests ContentFileGuids. It starts from the assets an examiner selects and follows their
 * dependencies. It also scans the project's source files for quoted asset paths or property names.
 * The result is a list of file GUIDs, each with a kind. Each collection runs on a worker with a
 * fresh dependencies walker and a reader that records every source file opened, relative to
 * "source/". Results become readable names, "runtime of <path>" for runtimes. The tests check that
 * no entry repeats and that each kind matches the GUID's primary/runtime status.
 */
#include <build_tool_utils/ContentExaminer.h>
#include <build_tool_utils/ContentFileGuids.h>

#include "../build_tool_core/PipelineTestStages.h"

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/deps/FileDependencies.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneFileSystemAssets.h>
#include <korvane/KorvaneProperties.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using build::AssetPathExaminer;
using build::ContentFileGuid;
using deps::FileDependencies;
using Korvane::KGUID;

// Every file of an asset, with its primary runtime.
class EverythingExaminer : public AssetPathExaminer
{
public:
    // Gives both flags to every non-empty path, so every asset is a root.
    Flags examine(const QString &virtual_file_path) const override
    {
        return virtual_file_path.isEmpty() ? Flags() : Flags{true, true};
    }
};

// Stops the build at the `cancel_at`-th report of a full bar (the scan's check before a file).
class CancellingListener : public pipelinetest::RecordingListener
{
public:
    // Only reports of a full bar are counted. When the count reaches cancel_at, it sets cancelled
    // and returns false. For example, with cancel_at 2, the first full report passes and the
    // second stops the build.
    bool setValue(int max_value, int value) override
    {
        RecordingListener::setValue(max_value, value);
        if (value == max_value && ++full_reports == cancel_at)
            cancelled = true;
        return !cancelled;
    }

    // Zero never cancels, because the pre-increment makes the first count 1.
    int cancel_at = 0;
    int full_reports = 0;
};

void writeFile(const QString &path, const QByteArray &content)
{
    // Parent folders are created first, so nested paths such as "sub/deeper/b.cpp" can be written.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A project (the sample unless named), with the source files a test writes into its "source"
// folder.
class ContentFileGuidsTest : public ::testing::Test
{
protected:
    // prepare receives the project's "source/" folder before the fixture loads the project. The
    // project defaults to the sample "Showcase".
    void start(const std::function<void(const QString &source_folder)> &prepare = nullptr,
               const QString &name = QStringLiteral("Showcase"))
    {
        testsupport::ProjectFixture::Options options;
        options.prepare = [prepare](const QString &project_path) {
            if (prepare)
                prepare(project_path + "source/");
        };
        project_ = std::make_unique<testsupport::ProjectFixture>(name, options);
        ASSERT_TRUE(project_->isValid());
        // The presenter comes from the loaded project's asset manager. walker() builds a new
        // walker on each call, since ContentFileGuids takes ownership of the one it gets.
        presenter_ = std::make_unique<as_deps::DependenciesPresenter>(project_->assetManager(), nullptr);
    }

    std::unique_ptr<deps::DependenciesWalker> walker() const
    {
        return presenter_->createDependenciesWalker(deps::DependenciesWalker::Mode::Files);
    }

    // The collection on a worker; the files as virtual paths, runtimes as "runtime of <path>".
    std::set<std::string> collect(std::shared_ptr<const AssetPathExaminer> examiner, bool *result = nullptr,
                                  CancellingListener *listener = nullptr)
    {
        build::ContentFileGuids guids(walker(), std::move(examiner));
        // Each read is logged before opening. An unreadable file yields empty bytes. The tests
        // compare reads to learn which files the scan opened, and in what order.
        guids.setFileReader([this](const QString &path) {
            reads << QDir(project_->projectPath() + "source").relativeFilePath(path);
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        });
        CancellingListener own_listener;
        // Without a caller's listener, a default one is used; its cancel_at of 0 never cancels.
        CancellingListener *used_listener = listener ? listener : &own_listener;
        Korvane::Vector<ContentFileGuid> used_files;
        const bool ok = pipelinetest::runOnWorker([&] { return guids.run(used_listener, used_files); });
        if (result)
            *result = ok;
        std::set<std::string> files;
        for (const ContentFileGuid &entry : used_files) {
            const std::string name = describe(entry.guid);
            // insert().second is false for a name already present, which flags a GUID listed
            // twice.
            EXPECT_TRUE(files.insert(name).second) << "listed twice: " << name;
            // The expected kind is 1 for a primary GUID, 2 for a runtime that is not primary, and
            // 0 for anything else. isPrimary is checked first.
            EXPECT_EQ(entry.kind, Korvane::FileSystemAssets::isPrimary(entry.guid)   ? 1
                                  : Korvane::FileSystemAssets::isRuntime(entry.guid) ? 2
                                                                                     : 0)
                << name;
        }
        return files;
    }

    static std::string describe(const KGUID &guid)
    {
        // A plain file or asset is named by its own virtual path. A runtime is named through its
        // asset's GUID, because its own GUID is not the asset's path.
        if (!Korvane::FileSystemAssets::isRuntime(guid))
            return Korvane::FileSystem::getVirtualPath(guid).get();
        const KGUID asset = Korvane::FileSystemAssets::getAssetGUID(guid);
        return std::string("runtime of ") + Korvane::FileSystem::getVirtualPath(asset).get();
    }

    // The build's examiner over the default wildcards but the `left_out` patterns.
    static std::shared_ptr<build::ContentExaminer> deleteUnusedExaminer(const QStringList &left_out = {})
    {
        build::AssetWildcardList wildcards;
        for (const build::AssetWildcard &wildcard : build::defaultAssetWildcards()) {
            if (!left_out.contains(wildcard.pattern))
                wildcards.append(wildcard);
        }
        wildcards.append({"core/*", true, true});
        return std::make_shared<build::ContentExaminer>(wildcards);
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<as_deps::DependenciesPresenter> presenter_;
    QStringList reads;
};

TEST_F(ContentFileGuidsTest, SampleWithTheDeleteUnusedExaminer)
{
    start();
    Korvane::testing::LogCapture log;
    bool result = false;
    const std::set<std::string> files = collect(deleteUnusedExaminer(), &result);
    EXPECT_TRUE(result);
    for (const char *used : {"levels/city.world", "materials/wood.mat", "textures/wood_alb.png", "meshes/tree.mesh",
                             "core/materials/base.mat", "props/crate.prop", "textures/stripes.png"})
        EXPECT_EQ(files.count(used), 1u) << used;
    for (const char *unused : {"textures/noise_unused.png", "materials/unused.mat", "readme.txt", "source/Main.cpp"})
        EXPECT_EQ(files.count(unused), 0u) << unused;
    EXPECT_EQ(log.texts(Korvane::Log::Error), std::vector<std::string>{});

    // Without "*.prop" the property still comes in: the sources name it.
    EXPECT_EQ(collect(deleteUnusedExaminer({"*.prop"})).count("props/crate.prop"), 1u);
    // Each of the two collections read Main.cpp exactly once.
    EXPECT_EQ(reads, (QStringList{"Main.cpp", "Main.cpp"}));
}

TEST_F(ContentFileGuidsTest, StripesComeOnlyThroughTheSources)
{
    // With the source folder gone, nothing names stripes.png, so it must drop out while city.world
    // stays.
    start([](const QString &source_folder) { QDir(source_folder).removeRecursively(); });
    const std::set<std::string> files = collect(deleteUnusedExaminer());
    EXPECT_EQ(files.count("textures/stripes.png"), 0u);
    EXPECT_EQ(files.count("levels/city.world"), 1u);
}

TEST_F(ContentFileGuidsTest, EverythingTakesEveryAssetAndItsPrimaryRuntime)
{
    start();
    const std::set<std::string> files = collect(std::make_shared<EverythingExaminer>());
    bool any_runtime = false;
    // Every asset file (one with a valid asset id) and every primary runtime in the full walk must
    // be listed. any_runtime keeps the runtime check from passing vacuously.
    for (const FileDependencies &deps : walker()->runAllAssets()) {
        if (deps.getKind() == FileDependencies::File && deps.getAssetId().isValid()) {
            EXPECT_EQ(files.count(describe(deps.getFileId())), 1u) << describe(deps.getFileId());
        }
        if (deps.getKind() == FileDependencies::PrimaryRuntime) {
            any_runtime = true;
            EXPECT_EQ(files.count(describe(deps.getFileId())), 1u) << describe(deps.getFileId());
        }
    }
    EXPECT_TRUE(any_runtime);
}

TEST_F(ContentFileGuidsTest, SourceScan)
{
    start([](const QString &source) {
        writeFile(source + "include/paths.hpp", "auto noise = \"textures/noise_unused.png\";\n"
                                                "auto script = \"components/Spinner.cs\";\n"
                                                "auto world = \"levels/city.world\";\n");
        // The 13-byte prefix is followed by a zero byte. The test expects the path after it to be
        // ignored, so the scan does not look past a zero byte.
        writeFile(source + "cut.cxx", QByteArray("auto a = \"x\";", 13) + QByteArray(1, '\0')
                                          + "auto b = \"materials/unused.mat\";\n");
        // A .txt file is outside the scanned source types; the reads check below shows it is never
        // opened.
        writeFile(source + "notes.txt", "\"materials/unused.mat\"\n");
    });
    // Neither the properties nor the C# runtimes bring the script in.
    const std::set<std::string> files = collect(deleteUnusedExaminer({"*.prop", "*.cs"}));
    EXPECT_EQ(files.count("textures/noise_unused.png"), 1u) << "named in a header";
    EXPECT_EQ(files.count("props/crate.prop"), 1u) << "named by its property name";
    EXPECT_EQ(files.count("components/Spinner.cs"), 0u) << "a script is marked, not listed";
    EXPECT_EQ(files.count("levels/city.world"), 1u);
    EXPECT_EQ(files.count("materials/unused.mat"), 0u) << "named after a zero byte and outside a source file";
    // Only the .cpp, .cxx and .hpp files are opened; notes.txt is not.
    EXPECT_EQ(std::set<QString>(reads.begin(), reads.end()),
              (std::set<QString>{"Main.cpp", "cut.cxx", "include/paths.hpp"}));
}

TEST_F(ContentFileGuidsTest, ScanEndsWhenNothingIsLeftOrTheBuildIsCancelled)
{
    start([](const QString &source) {
        QDir(source).removeRecursively();
        // Two empty sources, one nested a level deeper, give the scan a fixed order to walk.
        writeFile(source + "sub/a.cpp", "");
        writeFile(source + "sub/deeper/b.cpp", "");
    });
    // Every file nothing uses, named in one top-level source: nothing is read after it.
    const std::set<std::string> everything = collect(std::make_shared<EverythingExaminer>());
    QByteArray quotes;
    // Builds one file that quotes every File dependency not already collected. A file with a
    // property is quoted by its property name, others by their path.
    for (const FileDependencies &deps : walker()->runAllAssets()) {
        const std::string path = describe(deps.getFileId());
        if (deps.getKind() != FileDependencies::File || everything.count(path))
            continue;
        const Korvane::Ptr<Korvane::Property> property = Korvane::Properties::findPropertyByFileGUID(deps.getFileId());
        quotes += "\"" + QByteArray(property ? property->getName() : path.c_str()) + "\"\n";
    }
    ASSERT_FALSE(quotes.isEmpty());
    // The scan is expected to read all.cpp and then stop, because once everything is collected no
    // file is left to look for.
    writeFile(project_->projectPath() + "source/all.cpp", quotes);
    reads.clear();
    const std::set<std::string> with_sources = collect(std::make_shared<EverythingExaminer>());
    EXPECT_EQ(reads, QStringList{"all.cpp"});
    EXPECT_GT(with_sources.size(), everything.size());

    // Cancelled at the check before the second file.
    QFile::remove(project_->projectPath() + "source/all.cpp");
    reads.clear();
    CancellingListener listener;
    listener.cancel_at = 2;
    bool result = true;
    collect(std::make_shared<EverythingExaminer>(), &result, &listener);
    EXPECT_FALSE(result);
    EXPECT_EQ(reads, QStringList{"sub/a.cpp"});
    // The walk and the source analysis each describe their own step, in that order.
    EXPECT_EQ(listener.descriptions,
              (QStringList{"Looking for asset dependencies.", "Analyzing asset dependencies."}));
}

// A chain, a cycle, a broken meta and lost references, then a second asset claiming a GUID
// already claimed, a deleted runtime and a link loop under "source".
TEST_F(ContentFileGuidsTest, DamagedProjectsGiveWarningsNotAssertions)
{
    start(
        [](const QString &source) {
            // The "deps" project keeps its assets in "data", a sibling of "source".
            const QString data = QDir::cleanPath(source + "../data") + "/";
            // Copying the material and its meta gives a second asset claiming a GUID that is
            // already claimed.
            ASSERT_TRUE(QFile::copy(data + "chain/a.mat", data + "chain/dup.mat"));
            ASSERT_TRUE(QFile::copy(data + "chain/a.mat.meta", data + "chain/dup.mat.meta"));
            writeFile(source + "game.cpp", "\"notes/readme.txt\"\n");
            // A symbolic link from "source/loop" to "source" itself. The scan must still open
            // game.cpp only once.
            ASSERT_TRUE(QFile::link(source, source + "loop"));
        },
        QStringLiteral("deps"));
    // Deletes one runtime, the first the iterator yields, so the walk meets a runtime that is
    // gone.
    QDirIterator runtimes(project_->dataPath() + ".runtimes", QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(runtimes.hasNext()) << "the import made runtimes";
    ASSERT_TRUE(QFile::remove(runtimes.next()));

    // Both a real and an all-selecting examiner must succeed on the damaged project and find the
    // same files.
    for (const std::shared_ptr<const AssetPathExaminer> &examiner :
         {std::shared_ptr<const AssetPathExaminer>(deleteUnusedExaminer()),
          std::shared_ptr<const AssetPathExaminer>(std::make_shared<EverythingExaminer>())}) {
        reads.clear();
        bool result = false;
        const std::set<std::string> files = collect(examiner, &result);
        EXPECT_TRUE(result);
        EXPECT_EQ(files.count("levels/w.world"), 1u);
        EXPECT_EQ(files.count("notes/readme.txt"), 1u) << "named by the sources";
        EXPECT_EQ(reads, QStringList{"game.cpp"});
    }
}

// The walk fills the bar to 99/100, which appears third from last in the reports; the last report
// is 100/100.
TEST_F(ContentFileGuidsTest, WalkProgressFillsTheBarTo99ThenTheEnd)
{
    start();
    CancellingListener listener;
    collect(std::make_shared<EverythingExaminer>(), nullptr, &listener);
    ASSERT_GE(listener.reports.size(), 3);
    EXPECT_EQ(listener.reports.at(listener.reports.size() - 3), "99/100");
    EXPECT_EQ(listener.reports.last(), "100/100");
}

} // namespace
