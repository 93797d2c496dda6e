/*
 * Tests cs::Manager on copies of the sample whose project file and C# project file are rewritten
 * before the engine starts. init() only succeeds when the component system is on and the .csproj
 * exists. After init, asset, preset and folder events update two GUID-to-path hashes and a queue
 * of sources awaiting compilation. flush() works through that queue in batches of FlushBatchSize,
 * emits compilationFinished once the queue is empty, and records the result that isPlayAvailable()
 * reports. shutdown() clears all of this state. The free functions that classify C# sources and
 * check component names are tested too, the last through the global manager pointer.
 */
#include <editor_core/csharp/Manager.h>

#include <editor_core/csharp/Components.h>
#include <editor_core/globals/EditorGlobals.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/FileInfo.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneGUID.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Korvane::KGUID;

namespace {

// Appends the tail to one fixed prefix, so guid("a064") and guid("a065") differ only in their
// tails.
KGUID guid(const char *tail)
{
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

// The sample's Spinner source and preset, as the Init test shows through their paths.
const KGUID SpinnerSource = guid("a064");
const KGUID SpinnerPreset = guid("a065");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if the file opens and every byte is written; a short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The sample's project file with the component system switched on or off.
QByteArray projectFile(int component_system)
{
    // For example, projectFile(1) gives
    // {"project_settings":{"name":"Showcase","component_system":1}}.
    return QByteArray(R"({"project_settings":{"name":"Showcase","component_system":)") + QByteArray::number(component_system)
         + "}}";
}

// One row of the init table: its test name, the component_system value to write, whether to write
// a .csproj, and whether init() is expected to succeed.
struct ProjectSetup
{
    const char *name;
    // -1 leaves the sample's own project file.
    int component_system;
    bool csproj;
    bool initialized;
};

testsupport::ProjectFixture::Options prepared(const ProjectSetup &setup)
{
    testsupport::ProjectFixture::Options options;
    // The setup is captured by value because the lambda is kept in the returned options after this
    // call ends. An ASSERT inside it returns from the lambda only.
    options.prepare = [setup](const QString &project) {
        if (setup.component_system >= 0) {
            // The project path is joined without a separator, so it must end in one.
            ASSERT_TRUE(writeFile(project + "Showcase.project", projectFile(setup.component_system)));
        }
        if (setup.csproj) {
            ASSERT_TRUE(writeFile(project + "Showcase.csproj", "<Project/>"));
        }
    };
    return options;
}

class ManagerInitTest : public ::testing::TestWithParam<ProjectSetup>
{};

TEST_P(ManagerInitTest, Init_ProjectFiles_DecideWhetherItRuns)
{
    const ProjectSetup setup = GetParam();
    testsupport::ProjectFixture project("Showcase", prepared(setup));
    ASSERT_TRUE(project.isValid());
    cs::Manager manager(project.assetManager());

    EXPECT_EQ(manager.init(), setup.initialized);
    EXPECT_EQ(manager.initialized(), setup.initialized);
    // The project path is the .csproj inside the project folder, and it is empty whenever init()
    // fails.
    EXPECT_EQ(manager.getProjectPath(), setup.initialized ? project.projectPath() + "Showcase.csproj" : QString());
}

// Only the row with the component system on and a .csproj initialises. The name lambda turns each
// row's name into its test name, so the names must be unique letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Projects, ManagerInitTest,
                         ::testing::Values(ProjectSetup{"Sample", -1, false, false},
                                           ProjectSetup{"SampleWithCsproj", -1, true, false},
                                           ProjectSetup{"ComponentsOnWithoutCsproj", 1, false, false},
                                           ProjectSetup{"ComponentsOnWithCsproj", 1, true, true}),
                         [](const ::testing::TestParamInfo<ProjectSetup> &info) { return std::string(info.param.name); });

// The sample with the component system on and a C# project beside it, and a manager started on it.
class ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name is unused here; the other fields match the one table row that initialises.
        project_ = std::make_unique<testsupport::ProjectFixture>("Showcase", prepared({"", 1, true, true}));
        ASSERT_TRUE(project_->isValid());
        manager_ = std::make_unique<cs::Manager>(project_->assetManager());
        ASSERT_TRUE(manager_->init());
    }

    // The manager's hashes are compared with native separators, so expected paths are converted
    // too.
    QString dataPath(const QString &relative) const { return QDir::toNativeSeparators(project_->dataPath() + relative); }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    // Declared after project_, so it is destroyed first and never outlives the asset manager it
    // was given.
    std::unique_ptr<cs::Manager> manager_;
};

TEST_F(ManagerTest, Init_KnownAssets_AreTakenWithTheirPaths)
{
    EXPECT_EQ(manager_->csharpAssets(), (QHash<KGUID, QString>{{SpinnerSource, dataPath("components/Spinner.cs")}}));
    EXPECT_EQ(manager_->presets(), (QHash<KGUID, QString>{{SpinnerPreset, dataPath("components/Spinner.cpreset")}}));
    EXPECT_EQ(manager_->pendingCount(), 0);
}

TEST_F(ManagerTest, AssetEvents_AddMoveRemove_FollowTheAssets)
{
    const KGUID added = guid("f001");
    const KGUID preset = guid("f002");
    manager_->csharpAssetAdded(added, dataPath("components/Mover.cs"));
    manager_->presetAdded(preset, dataPath("components/Mover.cpreset"));
    manager_->csharpAssetMoved(SpinnerSource, dataPath("scripts/Spinner.cs"));
    manager_->presetMoved(SpinnerPreset, dataPath("scripts/Spinner.cpreset"));
    manager_->csharpAssetRemoved(added);
    manager_->presetRemoved(preset);

    EXPECT_EQ(manager_->csharpAssets(), (QHash<KGUID, QString>{{SpinnerSource, dataPath("scripts/Spinner.cs")}}));
    EXPECT_EQ(manager_->presets(), (QHash<KGUID, QString>{{SpinnerPreset, dataPath("scripts/Spinner.cpreset")}}));
    // The added, moved and then removed sources each need one compilation.
    EXPECT_EQ(manager_->pendingCount(), 2);
}

TEST_F(ManagerTest, DirEvents_MoveThenRemove_CarryEverythingBelowTheFolder)
{
    const KGUID outside = guid("f003");
    // "components2" starts with the same letters as "components", so a folder move must match
    // whole folder names and leave this entry alone.
    manager_->csharpAssetAdded(outside, dataPath("components2/Other.cs"));

    manager_->dirMoved(project_->dataPath() + "components", project_->dataPath() + "logic/components");
    EXPECT_EQ(manager_->csharpAssets().value(SpinnerSource), dataPath("logic/components/Spinner.cs"));
    EXPECT_EQ(manager_->presets().value(SpinnerPreset), dataPath("logic/components/Spinner.cpreset"));
    EXPECT_EQ(manager_->csharpAssets().value(outside), dataPath("components2/Other.cs"));

    // Removing "logic" drops every entry below it, including the Spinner source and preset moved
    // there just before.
    manager_->dirRemoved(as::FileInfo(project_->dataPath() + "logic", 0, as::FileInfo::Indexed, 0, as::FileInfo::Folder));
    EXPECT_EQ(manager_->csharpAssets().keys(), QList<KGUID>{outside});
    EXPECT_TRUE(manager_->presets().isEmpty());
}

TEST_F(ManagerTest, Flush_NothingQueued_FinishesWithoutCompiling)
{
    QSignalSpy finished(manager_.get(), &cs::Manager::compilationFinished);
    EXPECT_EQ(manager_->flush(), cs::Manager::Finished);
    // With nothing queued, flush() reports Finished without emitting compilationFinished.
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(ManagerTest, Flush_MoreThanABatch_PendsUntilTheLastBatch)
{
    QSignalSpy finished(manager_.get(), &cs::Manager::compilationFinished);
    manager_->csharpAssetChanged(SpinnerSource);
    // One asset changed twice is compiled once.
    manager_->csharpAssetChanged(SpinnerSource);
    // Each removal of a newly generated GUID adds one pending entry, giving FlushBatchSize + 1
    // together with the changed Spinner.
    for (int i = 0; i < cs::Manager::FlushBatchSize; ++i)
        manager_->csharpAssetRemoved(KGUID::generate());
    ASSERT_EQ(manager_->pendingCount(), cs::Manager::FlushBatchSize + 1);

    // The first flush takes one full batch and leaves 1 entry, so it reports Pending and emits
    // nothing yet.
    EXPECT_EQ(manager_->flush(), cs::Manager::Pending);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(manager_->pendingCount(), 1);
    // The remaining entry completes the compilation, and the signal carries true for success.
    EXPECT_EQ(manager_->flush(), cs::Manager::Finished);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    // A flush with an empty queue emits no second signal.
    EXPECT_EQ(manager_->flush(), cs::Manager::Finished);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ManagerTest, Flush_UnreadableSource_FailsThatCompilationOnly)
{
    QSignalSpy finished(manager_.get(), &cs::Manager::compilationFinished);
    // No file exists at this path, so compiling it must fail.
    manager_->csharpAssetAdded(guid("f004"), dataPath("components/Missing.cs"));
    manager_->csharpAssetChanged(SpinnerSource);
    EXPECT_EQ(manager_->flush(), cs::Manager::Failed);

    // Removing the unreadable source takes it out of the queue, so the next flush succeeds.
    manager_->csharpAssetRemoved(guid("f004"));
    EXPECT_EQ(manager_->flush(), cs::Manager::Finished);
    ASSERT_EQ(finished.count(), 2);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(finished.at(1).at(0).toBool());
}

TEST_F(ManagerTest, IsPlayAvailable_FollowsTheLastFinishedCompilation)
{
    QString reason;
    QString details;
    // Right after init no compilation has failed, so play is available with an empty reason.
    EXPECT_TRUE(manager_->isPlayAvailable(&reason, &details));
    EXPECT_TRUE(reason.isEmpty());

    manager_->csharpAssetAdded(guid("f004"), dataPath("components/Missing.cs"));
    ASSERT_EQ(manager_->flush(), cs::Manager::Failed);
    EXPECT_FALSE(manager_->isPlayAvailable(&reason, &details));
    EXPECT_EQ(reason, "The last C# compilation failed.");
    // The details name the source that failed, as a native path.
    EXPECT_EQ(details, dataPath("components/Missing.cs"));
    // A null reason pointer is accepted.
    EXPECT_FALSE(manager_->isPlayAvailable(nullptr));

    manager_->csharpAssetRemoved(guid("f004"));
    ASSERT_EQ(manager_->flush(), cs::Manager::Finished);
    EXPECT_TRUE(manager_->isPlayAvailable(&reason));
}

TEST_F(ManagerTest, GetBinaryPath_InTheProjectsCacheFolder)
{
    // The binary folder is cache/csharp/ inside the project folder, and it is empty after
    // shutdown.
    EXPECT_EQ(manager_->getBinaryPath(), project_->projectPath() + "cache/csharp/");
    manager_->shutdown();
    EXPECT_TRUE(manager_->getBinaryPath().isEmpty());
}

TEST_F(ManagerTest, Shutdown_Initialised_ForgetsEverything)
{
    manager_->csharpAssetChanged(SpinnerSource);
    manager_->shutdown();
    EXPECT_FALSE(manager_->initialized());
    EXPECT_TRUE(manager_->csharpAssets().isEmpty());
    EXPECT_TRUE(manager_->presets().isEmpty());
    EXPECT_EQ(manager_->pendingCount(), 0);
}

} // namespace

TEST_F(ManagerTest, SetDirtyBuild_IsKeptUntilShutdown)
{
    // The dirty-build flag starts cleared, is set by setDirtyBuild() and is cleared again by
    // shutdown().
    EXPECT_FALSE(manager_->isDirtyBuild());
    manager_->setDirtyBuild();
    EXPECT_TRUE(manager_->isDirtyBuild());
    manager_->shutdown();
    EXPECT_FALSE(manager_->isDirtyBuild());
}

// A source text and the type getCSharpFileType must report for it.
struct SourceCase
{
    const char *text;
    int type;
};

class CSharpFileTypeTest : public ::testing::TestWithParam<SourceCase>
{};

TEST_P(CSharpFileTypeTest, GetCSharpFileType_OnlyAComponentClassMakesAComponentFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Source.cs");
    ASSERT_TRUE(writeFile(path, GetParam().text));
    EXPECT_EQ(cs::getCSharpFileType(path), GetParam().type);
}

// A class counts as a component file only when its base list names Component, with or without
// spaces or the Korvane qualifier. ComponentBase and Component.Part do not match, and an empty
// file is OtherFile.
INSTANTIATE_TEST_SUITE_P(
    Sources, CSharpFileTypeTest,
    ::testing::Values(SourceCase{"public class Spinner : Component\n{\n}\n", cs::ComponentFile},
                      SourceCase{"class Mover:Korvane.Component, IDisposable {}", cs::ComponentFile},
                      SourceCase{"public static class MathHelpers\n{\n}\n", cs::OtherFile},
                      SourceCase{"public class Tool : ComponentBase {}", cs::OtherFile},
                      SourceCase{"public class Tool : Component.Part {}", cs::OtherFile},
                      SourceCase{"", cs::OtherFile}));

TEST(CSharpFileType, GetCSharpFileType_MissingFile_IsNoComponent)
{
    // A file that cannot be read is classified as OtherFile rather than treated as an error.
    EXPECT_EQ(cs::getCSharpFileType(QStringLiteral("/nonexistent/Spinner.cs")), cs::OtherFile);
}

TEST(CSharpComponentName, IsValidCSharpComponentName_IdentifiersThatAreNoKeywords)
{
    // Keywords match by case, so "Class" is allowed, and a non-ASCII letter may start a name.
    for (const char *name : {"Spinner", "_mover", "Door2", "Class", "Ünter"})
        EXPECT_TRUE(cs::isValidCSharpComponentName(name)) << name;
    // Names that are empty, start with a digit, contain spaces, hyphens or dots, are lower-case
    // keywords, or contain a superscript digit are all refused.
    for (const char *name : {"", "2Door", "My Door", "Door-2", "class", "namespace", "a.b", "Door²"})
        EXPECT_FALSE(cs::isValidCSharpComponentName(name)) << name;
}

TEST_F(ManagerTest, IsUniqueCSharpComponentName_AskedOfTheRunningManagersComponentFiles)
{
    // The uniqueness check asks the manager through this global pointer, so it is set for the test
    // and reset at the end.
    depr::g.cs_manager = manager_.get();
    // A source that is no component does not take its name.
    ASSERT_TRUE(writeFile(project_->dataPath() + "components/Helpers.cs", "static class Helpers {}"));
    // Helpers.cs is known to the manager but is no component, so its name stays free.
    manager_->csharpAssetAdded(guid("f005"), dataPath("components/Helpers.cs"));

    // Spinner is taken by the sample's component, and Mover by nothing.
    EXPECT_FALSE(cs::isUniqueCSharpComponentName("Spinner"));
    EXPECT_TRUE(cs::isUniqueCSharpComponentName("Helpers"));
    EXPECT_TRUE(cs::isUniqueCSharpComponentName("Mover"));
    depr::g.cs_manager = nullptr;
}
