/*
 * Tests EngineInfo, the record of the engine's binary, precision, system and folders. create() is
 * checked against a running sample engine: its paths, how the engine's build configuration number
 * maps to a binary, and what applyTo copies into user options. log() is checked line by line. The
 * constructor must die when a required path is empty but accept an empty data folder. The fixture
 * resets the forced build configuration after each test, so later tests see the engine's own.
 */
#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/UserOptions.h>

#include "BuildModelTestSupport.h"

#include <korvane/KorvaneBootConfig.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

using build::EngineInfo;
using build::UserOptions;
using namespace build::core_enums;
using Korvane::Log;
using Korvane::testing::LogCapture;

namespace {

// Gives the engine's own build configuration back when a test ends.
class EngineInfoTest : public ::testing::Test
{
protected:
    ~EngineInfoTest() override { Korvane::testing::setBuildConfiguration(-1); }
};

TEST_F(EngineInfoTest, Create_ReadsTheRunningEngine)
{
    // The sample engine must be alive while create() runs, since create reads the running engine.
    const buildtest::SampleEngine sample;
    const std::unique_ptr<EngineInfo> info = EngineInfo::create();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getPrecision(), Precision::Double);
    EXPECT_EQ(info->getSystem(), EngineInfo::EditorSystem);
    // Every path lies under the project copy, and each folder path ends with a slash.
    EXPECT_EQ(info->getAppDirPath(), sample.projectPath() + "bin/");
    EXPECT_EQ(info->getDataDirPath(), sample.dataPath());
    EXPECT_EQ(info->getCacheDir(), sample.projectPath() + "cache/");
    EXPECT_EQ(info->getSystemCachePath(), sample.projectPath() + "cache/korvane.cache");
    EXPECT_EQ(info->getEditorCachePath(), sample.projectPath() + "cache/editor.cache");
}

TEST_F(EngineInfoTest, Create_VirtualEditorCacheFileIsNotPutInTheCacheFolder)
{
    const buildtest::SampleEngine sample;
    // Set before create() and cleared right after, so only this info sees the name.
    Korvane::BootConfig::setEditorCache("readme.txt");
    const std::unique_ptr<EngineInfo> info = EngineInfo::create();
    Korvane::BootConfig::setEditorCache("");
    // A virtual editor cache name is placed in the data folder, not joined to the cache folder.
    EXPECT_EQ(info->getEditorCachePath(), sample.dataPath() + "readme.txt");
}

TEST_F(EngineInfoTest, Create_BuildConfigurationGivesTheBinary)
{
    const buildtest::SampleEngine sample;
    const struct
    {
        int configuration;
        Binary binary;
        BuildConfiguration applied;
    } cases[] = {{0, Binary::Debug, BuildConfiguration::Development},
                 {1, Binary::Development, BuildConfiguration::Development},
                 {2, Binary::Release, BuildConfiguration::Release},
                 {7, Binary::Debug, BuildConfiguration::Development}};
    // Configuration 0 gives Debug, 1 gives Development and 2 gives Release. An unknown number such
    // as 7 falls back to Debug and logs one warning. Only Release yields the Release
    // configuration.
    for (const auto &c : cases) {
        Korvane::testing::setBuildConfiguration(c.configuration);
        // The capture is made after the configuration is forced and before create, so only
        // create's warnings are counted.
        const LogCapture capture;
        const std::unique_ptr<EngineInfo> info = EngineInfo::create();
        EXPECT_EQ(info->getBinary(), c.binary) << c.configuration;
        const std::vector<std::string> warnings = capture.texts(Log::Warning);
        if (c.configuration == 7)
            EXPECT_EQ(warnings,
                      std::vector<std::string>{"[Build Tool] EngineInfo. Cannot detect a build configuration\n"});
        else
            EXPECT_TRUE(warnings.empty()) << c.configuration;

        // The options start with the other system, Float precision and a Debug binary, so each
        // field applyTo changes shows a difference.
        UserOptions options;
        options.setSystem(EngineInfo::EditorSystem == System::Linux ? System::Windows : System::Linux);
        options.setPrecision(Precision::Float);
        options.setBinary(Binary::Debug);
        info->applyTo(options);
        EXPECT_EQ(options.getSystem(), EngineInfo::EditorSystem);
        EXPECT_EQ(options.getConfiguration(), c.applied) << c.configuration;
        EXPECT_EQ(options.getPrecision(), Precision::Double);
        // applyTo sets the system, precision and configuration but keeps the user's binary, so
        // Debug stays Debug even when the engine is Release.
        EXPECT_EQ(options.getBinary(), Binary::Debug);
    }
}

TEST_F(EngineInfoTest, Log_DumpsTheShowcaseEngine)
{
    const buildtest::SampleEngine sample;
    Korvane::testing::setBuildConfiguration(1);
    const std::unique_ptr<EngineInfo> info = EngineInfo::create();
    // The capture starts after create, so only log()'s lines are compared. Each line, blank ones
    // included, arrives as its own message.
    const LogCapture capture;
    info->log();
    const std::string project = sample.projectPath().toStdString();
    const std::string system = EngineInfo::EditorSystem == System::Linux ? "Linux" : "Windows";
    EXPECT_EQ(
        capture.texts(Log::Message),
        (std::vector<std::string>{
            "\n", "\n", "[Build Tool] Current Engine Info:\n", "\n", "Binary:  Development\n", "Precision:  Double\n",
            "System:  " + system + "\n", "App directory path:  \"" + project + "bin/\"\n",
            "Data directory path:  \"" + project + "data/\"\n", "Cache directory path:  \"" + project + "cache/\"\n",
            "System cache file path:  \"" + project + "cache/korvane.cache\"\n",
            "Editor cache file path:  \"" + project + "cache/editor.cache\"\n", "\n", "\n"}));
}

TEST(EngineInfoDeathTest, EmptyRequiredPath_IsAHardAssertion)
{
    // The parentheses are escaped because EXPECT_DEATH reads the text as a regular expression.
    const char *const text = "ASSERTION FAILED: !app_dir_path_.isEmpty\\(\\) && !cache_dir_.isEmpty\\(\\) && "
                             "!system_cache_path_.isEmpty\\(\\) && !editor_cache_path_.isEmpty\\(\\)";
    // An empty system cache path here and an empty application folder below both reach the same
    // combined assertion.
    EXPECT_DEATH(EngineInfo(Binary::Debug, Precision::Double, System::Linux, "/p/bin/", "/p/data/", "/p/cache/", "",
                            "/p/cache/editor.cache"),
                 text);
    EXPECT_DEATH(EngineInfo(Binary::Debug, Precision::Double, System::Linux, "", "/p/data/", "/p/cache/",
                            "/p/cache/korvane.cache", "/p/cache/editor.cache"),
                 text);
}

TEST(EngineInfo, EmptyDataFolder_IsAccepted)
{
    // The data folder is the only path allowed to be empty. A Release binary gives the Release
    // configuration.
    const EngineInfo info(Binary::Release, Precision::Float, System::Windows, "C:/p/bin/", "", "C:/p/cache/",
                          "C:/p/cache/korvane.cache", "C:/p/cache/editor.cache");
    EXPECT_EQ(info.getDataDirPath(), "");
    EXPECT_EQ(info.getConfiguration(), BuildConfiguration::Release);
}

} // namespace
