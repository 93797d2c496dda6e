/*
 * Tests the editor start-up helpers in apps_utils. One group opens and closes settings storage in
 * the data folder's ".editor2/settings", wraps EditorSettings creation and destruction around that
 * storage, and removes the user cache folder. The other group covers EditorSystemsInitializer.
 * Given an engine version, data path, flags, an interrupted flag and allowed path patterns, it
 * brings up settings, GPU compression, migration, the asset index and manager, the material graph
 * and the components, and reports a result code; destroying it takes them down again. Its fixture
 * starts an engine on the copied sample. TearDown resets the migration folder and job queue before
 * the engine goes and the base fixture closes settings.
 */
#include <apps_utils/EditorSystemsInitializer.h>

#include "AppsUtilsTestSupport.h"
#include "QtMessages.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImageCompressor.h>
#include <editor_core/engine/LoopState.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/material_graph/MatGraphManager.h>
#include <editor_core/migration/Migration.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using KorvaneEditor::SettingManager;

namespace {

class SettingsStorageTest : public appsutilstest::ShowcaseCopy
{
};

} // namespace

TEST_F(SettingsStorageTest, Initialize_OpensStorageInTheDataFolder)
{
    // The storage opens under the given data folder, as the next check shows.
    apps_utils::initializeSettings(*editor_, dataPathUtf8().constData());
    ASSERT_TRUE(SettingManager::isInitialized());
    EXPECT_EQ(QDir(SettingManager::storagePath()), QDir(dataPath() + QStringLiteral(".editor2/settings")));

    // The probe value gives shutdown something to save, so the project.json check afterwards shows
    // that the file is written by the time shutdown returns.
    SettingManager::projectSettings("KorvaneEditor.Generic")->setInt("probe", 3);
    apps_utils::shutdownSettings();
    EXPECT_FALSE(SettingManager::isInitialized());
    EXPECT_TRUE(QFileInfo::exists(dataPath() + QStringLiteral(".editor2/settings/project.json")));
}

TEST_F(SettingsStorageTest, CreateAndDestroy_OwnTheSettingsAroundTheStorage)
{
    // A single call both builds the settings and opens storage. destroyEditorSettings takes the
    // owner back and closes storage too.
    std::unique_ptr<EditorSettings> settings = apps_utils::createEditorSettings(dataPathUtf8().constData());
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(SettingManager::isInitialized());
    EXPECT_EQ(QDir(SettingManager::storagePath()), QDir(dataPath() + QStringLiteral(".editor2/settings")));
    apps_utils::destroyEditorSettings(std::move(settings));
    EXPECT_FALSE(SettingManager::isInitialized());
}

TEST_F(SettingsStorageTest, RemoveUserCacheDir_RemovesTheFolderOnlyAndTwiceIsHarmless)
{
    // The user cache is the "user/" subfolder of this cache folder, as the assertion after it
    // confirms.
    editor_->editor().editorCacheDir.set(projectPath() + QStringLiteral("cache"));
    const QString user = projectPath() + QStringLiteral("cache/user/");
    ASSERT_EQ(QDir(editor_->editor().getUserCacheDir()), QDir(user));
    ASSERT_TRUE(QDir().mkpath(user + QStringLiteral("thumbs/deep")));
    QFile scratch(user + QStringLiteral("thumbs/deep/a.bin"));
    ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    scratch.close();
    // This file lies in the cache folder beside "user/". Its survival shows that only the user
    // subfolder is removed.
    QFile kept(projectPath() + QStringLiteral("cache/korvane.cache"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();

    apps_utils::removeUserCacheDir(*editor_);
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_TRUE(QFileInfo::exists(kept.fileName()));

    // The second call finds nothing to remove. It fails nothing, and the sibling file stays.
    apps_utils::removeUserCacheDir(*editor_);
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_TRUE(QFileInfo::exists(kept.fileName()));
}

TEST_F(SettingsStorageTest, RemoveUserCacheDir_UnnormalisedFolder_RemovedAll)
{
    // The set path holds "//" and "./", yet removal still reaches "cache/user".
    editor_->editor().editorCacheDir.set(projectPath() + QStringLiteral("cache//./"));
    ASSERT_TRUE(QDir().mkpath(projectPath() + QStringLiteral("cache/user/x")));
    apps_utils::removeUserCacheDir(*editor_);
    EXPECT_FALSE(QFileInfo::exists(projectPath() + QStringLiteral("cache/user")));
}

// A project may ship its cache folder as a link to one of its own folders (or one beside it):
// the user cache then lies in that folder, which is no scratch folder of the editor's.
TEST_F(SettingsStorageTest, RemoveUserCacheDir_LinkOnTheWay_LeftAloneWithOneWarning)
{
    const QString assets = dataPath() + QStringLiteral("assets");
    ASSERT_TRUE(QDir().mkpath(assets + QStringLiteral("/user")));
    QFile kept(assets + QStringLiteral("/user/kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    const QString cache = projectPath() + QStringLiteral("cache");
    // Whatever cache folder the copy has is replaced by a link to data/assets. The user cache then
    // resolves to data/assets/user, which holds kept.txt.
    ASSERT_TRUE(QDir(cache).removeRecursively());
    ASSERT_TRUE(QFile::link(assets, cache));
    // The engine names the project, and its cache folder is the editor's.
    const Korvane::testing::EngineScope engine(projectPath());
    ASSERT_NE(engine.engine(), nullptr);
    ASSERT_EQ(QDir(editor_->editor().getUserCacheDir()), QDir(cache + QStringLiteral("/user")));

    Korvane::testing::LogCapture log;
    apps_utils::removeUserCacheDir(*editor_);
    EXPECT_TRUE(QFileInfo::exists(kept.fileName()));
    // Removed at start and at exit: named once.
    apps_utils::removeUserCacheDir(*editor_);
    // There is exactly one warning for the two calls, and it names both the user cache path and
    // the link component found on the way.
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>{"Editor: cannot remove " + (cache + QStringLiteral("/user")).toStdString() +
                                       ": " + cache.toStdString() + " on the way to it is a link\n"});
}

using SettingsStorageDeathTest = SettingsStorageTest;

// Each helper aborts with the quoted assertion text: creation when the data folder does not exist,
// destruction when given null.
TEST_F(SettingsStorageDeathTest, BrokenPreconditions_Abort)
{
    const QByteArray missing = (projectPath() + QStringLiteral("no_data")).toUtf8();
    EXPECT_DEATH(apps_utils::createEditorSettings(missing.constData()), "Dir::isDir\\(data_path\\)");
    EXPECT_DEATH(apps_utils::destroyEditorSettings(nullptr), "ASSERTION FAILED: settings ");
}

namespace {

using apps_utils::EditorSystemsInitializer;
using appsutilstest::Strings;

// These five lines open the Qt info output of every start.
const Strings systemsBanner = {
    "###################################################", "###################################################",
    "######### Editor's Systems Initialization #########", "###################################################",
    "###################################################"};

// The progress values of the "[Asset System Initialization] Progress is N%." lines, in order.
std::vector<int> progressValues(const Strings &lines)
{
    // The expression is compiled once, and its anchors make only whole lines count. For example,
    // "[Asset System Initialization] Progress is 40%." gives 40.
    static const QRegularExpression line(QStringLiteral("^\\[Asset System Initialization\\] Progress is (\\d+)%\\.$"));
    std::vector<int> values;
    for (const std::string &text : lines) {
        const QRegularExpressionMatch match = line.match(QString::fromStdString(text));
        if (match.hasMatch())
            values.push_back(match.captured(1).toInt());
    }
    return values;
}

// The engine on a copy of the sample whose C# components are switched on, with migration
// scripts of the test's own; the systems are started by the initializer under test.
class EditorSystemsInitializerTest : public appsutilstest::ShowcaseCopy
{
protected:
    void SetUp() override
    {
        ShowcaseCopy::SetUp();
        // The project file is edited before the engine is started on it a few lines below.
        enableCSharpComponents();
        // An empty script file is enough here. Pointing migration at this folder gives it scripts,
        // whereas MigrationFailure points it at an empty folder and gets "Can't find migration
        // scripts".
        QFile script(scripts_.filePath(QStringLiteral("to_2.19.0.3.migration")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        migration::testing::setScriptsDir(scripts_.path());
        engine_ = std::make_unique<Korvane::testing::EngineScope>(projectPath());
        ASSERT_NE(engine_->engine(), nullptr);
    }

    void TearDown() override
    {
        migration::testing::setScriptsDir(QString());
        renewSharedQueue();
        engine_.reset();
        ShowcaseCopy::TearDown();
    }

    // An initializer shuts the shared job queue down for good when it goes; the next start and
    // the next test need a working one.
    static void renewSharedQueue()
    {
        // A queue that has been shut down is deleted; a queue still running is left in place.
        if (tbb::Queue::instance()->isShutDown())
            delete tbb::Queue::instance();
    }

    std::unique_ptr<EditorSystemsInitializer> start(int flags, const Strings &allowed_paths = {},
                                                    bool *interrupted = nullptr)
    {
        // The queue is renewed before each start as well as in TearDown, because several tests
        // start more than one initializer in a loop.
        renewSharedQueue();
        // Tests read result() straight after construction, so the start is finished by the time
        // the constructor returns.
        return std::make_unique<EditorSystemsInitializer>(Korvane::Engine::getVersion(), dataPathUtf8().constData(),
                                                          flags, interrupted, appsutilstest::toVector(allowed_paths));
    }

    void enableCSharpComponents()
    {
        QFile project(projectPath() + QStringLiteral("Showcase.project"));
        ASSERT_TRUE(project.open(QIODevice::ReadOnly));
        QByteArray text = project.readAll();
        project.close();
        // The project is edited as text, so the match depends on the exact unspaced form
        // "\"component_system\":0" in the Showcase project file.
        text.replace("\"component_system\":0", "\"component_system\":1");
        ASSERT_TRUE(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
        project.write(text);
        project.close();
        QFile csproj(projectPath() + QStringLiteral("Showcase.csproj"));
        // Opening the file for writing creates it, which leaves an empty .csproj beside the
        // project.
        ASSERT_TRUE(csproj.open(QIODevice::WriteOnly));
    }

    QTemporaryDir scripts_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

} // namespace

TEST_F(EditorSystemsInitializerTest, Start_Sample_ReadyWithBannerProgressAndComponents)
{
    appsutilstest::QtMessages info(QtInfoMsg);
    // The flag starts as true so the check below can see the initializer clear it.
    bool interrupted = true;
    auto systems = start(0, {}, &interrupted);
    EXPECT_EQ(systems->result(), EditorSystemsInitializer::RESULT_READY);
    EXPECT_FALSE(interrupted);
    EXPECT_TRUE(systems->isComponentManagerInitialized());
    EXPECT_TRUE(SettingManager::isInitialized());
    // With no flags the editor setting decides, and its value in a fresh copy turns compression
    // on. GpuCompression shows that a false setting turns it off.
    EXPECT_TRUE(ImageCompressor::isGlobalGPUCompression());
    EXPECT_TRUE(MaterialGraph::MatGraphManager::get()->isInitialized());
    ASSERT_NE(depr::g.asset_manager, nullptr);
    EXPECT_TRUE(depr::g.asset_manager->isInitialized());

    const Strings lines = info.texts();
    ASSERT_GE(lines.size(), systemsBanner.size() + 2);
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 5), systemsBanner);
    const std::vector<int> progress = progressValues(lines);
    ASSERT_FALSE(progress.empty());
    // greater_equal finds the first pair that does not rise, so end() means the values rise
    // strictly. For example, {10, 60, 100} passes and {10, 10} fails.
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end(), std::greater_equal<int>()), progress.end())
        << ::testing::PrintToString(progress);
    EXPECT_EQ(progress.back(), 100);
    // An empty info line is the last output after the progress lines.
    EXPECT_EQ(lines.back(), "");

    // Destroying the initializer is what takes down the asset manager, the settings storage and
    // the material graph.
    systems.reset();
    EXPECT_EQ(depr::g.asset_manager, nullptr);
    EXPECT_FALSE(SettingManager::isInitialized());
    EXPECT_FALSE(MaterialGraph::MatGraphManager::hasInstance());
}

TEST_F(EditorSystemsInitializerTest, GpuCompression_FlagWinsOverTheSetting)
{
    const struct
    {
        int flags;
        bool setting;
        bool expected;
    } cases[] = {
        {EditorSystemsInitializer::FLAG_NO_GPU_COMPRESSION, true, false},
        {0, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        editor_->assets().gpuCompression.set(c.setting);
        // The global is set to the opposite of the expected value first, so the check can pass
        // only if the start itself set it.
        ImageCompressor::setGlobalGPUCompression(!c.expected);
        auto systems = start(c.flags);
        EXPECT_EQ(ImageCompressor::isGlobalGPUCompression(), c.expected);
        EXPECT_EQ(systems->result(), EditorSystemsInitializer::RESULT_READY);
    }
    // The global is put back to on for later tests, which expect it on, as in Start_Sample.
    ImageCompressor::setGlobalGPUCompression(true);
}

TEST_F(EditorSystemsInitializerTest, InterruptingImport_PathOutsideTheAllowedOnes_StopsBeforeTheComponents)
{
    // This image has no .meta of its own, so the index has a file to import under "textures/".
    ASSERT_TRUE(QFile::copy(dataPath() + QStringLiteral("textures/stripes.png"),
                            dataPath() + QStringLiteral("textures/untracked.png")));
    const struct
    {
        Strings allowed;
        int result;
    } cases[] = {
        {{"*"}, EditorSystemsInitializer::RESULT_READY},
        {{"configs/*|materials/*"}, EditorSystemsInitializer::RESULT_INTERRUPTED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.allowed.front());
        appsutilstest::QtMessages critical(QtCriticalMsg);
        // The flag is preset to the opposite of the expected outcome, so the check after the start
        // proves the initializer wrote it.
        bool interrupted = c.result == EditorSystemsInitializer::RESULT_READY;
        auto systems = start(EditorSystemsInitializer::FLAG_INTERRUPTING_IMPORT, c.allowed, &interrupted);
        EXPECT_EQ(systems->result(), c.result);
        EXPECT_EQ(interrupted, c.result == EditorSystemsInitializer::RESULT_INTERRUPTED);
        EXPECT_EQ(systems->isComponentManagerInitialized(), c.result == EditorSystemsInitializer::RESULT_READY);
        const std::string refused = "Interruption. apps_utils::InterruptingImportSystem::import. Path: "
                                    + dataPathUtf8().toStdString() + "textures/untracked.png";
        if (c.result == EditorSystemsInitializer::RESULT_READY)
            EXPECT_EQ(critical.texts(), Strings());
        else
            EXPECT_THAT(critical.texts(), ::testing::Contains(refused));
        // The file was refused, not imported.
        EXPECT_FALSE(QFileInfo::exists(dataPath() + QStringLiteral("textures/untracked.png.meta")));
        // The systems are destroyed inside the loop, so each case starts with none running.
        systems.reset();
        // No pause of the frame loop outlives the systems.
        EXPECT_NE(engine::LoopState::getState(), engine::LoopState::Stopped);
    }
}

TEST_F(EditorSystemsInitializerTest, MigrationFailure_LoggedAsFatalAndTheStartStops)
{
    QTemporaryDir no_scripts;
    // This replaces the script folder set in SetUp, and TearDown resets it either way.
    migration::testing::setScriptsDir(no_scripts.path());
    Korvane::testing::LogCapture log;
    bool interrupted = true;
    auto systems = start(0, {}, &interrupted);
    EXPECT_EQ(systems->result(), EditorSystemsInitializer::RESULT_MIGRATION_FAILED);
    EXPECT_FALSE(interrupted);
    EXPECT_EQ(log.texts(Korvane::Log::Fatal), Strings({"Can't find migration scripts.\n"}));
    EXPECT_EQ(depr::g.asset_manager, nullptr);
    EXPECT_FALSE(systems->isComponentManagerInitialized());
    EXPECT_FALSE(MaterialGraph::MatGraphManager::hasInstance());
    systems.reset();
    EXPECT_FALSE(SettingManager::isInitialized());
}

// The index runs out of memory on its thread: the start ends at once, told, instead of waiting
// for an index that never comes.
TEST_F(EditorSystemsInitializerTest, IndexRunsOutOfMemory_StartEndsWithoutTheComponents)
{
    Korvane::testing::LogCapture log;
    std::unique_ptr<EditorSystemsInitializer> systems;
    {
        // Both guards end before the checks run. Only the start itself runs while allocations fail
        // on the other threads.
        const Korvane::testing::ScopedQtMessagesTakeMemory messages;
        const Korvane::testing::ScopedFailingAllocation failing(0, Korvane::testing::Shortage::Lasting,
                                                                Korvane::testing::ShortThreads::Others);
        systems = start(0);
    }
    EXPECT_EQ(systems->result(), EditorSystemsInitializer::RESULT_INDEX_FAILED);
    EXPECT_TRUE(log.contains("ran out of memory"));
    // The asset manager has been created but never finishes initializing.
    EXPECT_FALSE(depr::g.asset_manager->isInitialized());
    EXPECT_FALSE(systems->isComponentManagerInitialized());
}

TEST(AssetProgressLog, Reports_OnlyRisingValuesAreWritten)
{
    appsutilstest::QtMessages info(QtInfoMsg);
    apps_utils::AssetProgressLog log;
    // 10 is written; 5 and the repeated 10 are not above it; 60 is written; 0 and -3 are below 60.
    // So last() is 60.
    for (const int value : {10, 5, 10, 60, 0, -3})
        log.report(value);
    EXPECT_EQ(log.last(), 60);
    // 100 is written once; the repeat is not a rise.
    log.report(100);
    log.report(100);
    EXPECT_EQ(info.texts(), Strings({"[Asset System Initialization] Progress is 10%.",
                                     "[Asset System Initialization] Progress is 60%.",
                                     "[Asset System Initialization] Progress is 100%."}));
}

TEST_F(SettingsStorageDeathTest, SystemsInitializer_DataFolderMissing_Aborts)
{
    const QByteArray missing = (projectPath() + QStringLiteral("no_data")).toUtf8();
    // The initializer's constructor checks the data folder with the same assertion as
    // createEditorSettings.
    EXPECT_DEATH(EditorSystemsInitializer("2.19.0.3", missing.constData(), 0, nullptr, {}), "Dir::isDir\\(data_path\\)");
}
