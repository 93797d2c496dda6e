/*
 * Checks how apps_utils sets up and tears down asset migration: initializeMigration hands the
 * version, extension lists, ignored directories and a settings store to the migration utilities,
 * and shutdownMigration takes them back. The fixture runs on a copy of the sample project with a
 * live engine and editor settings. It points the migration at a temporary folder holding one empty
 * script and leaves a folder in the project's migration directory so cleaning can be observed.
 * TearDown shuts migration down and resets the scripts folder before the project copy and the
 * engine go.
 */
#include <apps_utils/EditorSystemsInitializer.h>

#include "AppsUtilsTestSupport.h"

#include <editor_core/migration/Migration.h>
#include <editor_core/migration/MigrationUtils.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/testing/EngineScope.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace utils = migration::utils;
using appsutilstest::Strings;
using appsutilstest::toStrings;

namespace {

// The engine on a copy of the sample with the project's settings storage open, and a folder of
// migration scripts of the test's own.
class MigrationSetUpTest : public appsutilstest::ShowcaseCopy
{
protected:
    void SetUp() override
    {
        ShowcaseCopy::SetUp();
        engine_ = std::make_unique<Korvane::testing::EngineScope>(projectPath());
        ASSERT_NE(engine_->engine(), nullptr);
        apps_utils::initializeSettings(*editor_, dataPathUtf8().constData());
        // Opening for writing creates an empty script file; only its presence matters, since an
        // empty scripts folder makes initialization fail.
        QFile script(scripts_.filePath(QStringLiteral("to_2.19.0.3.migration")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        migration::testing::setScriptsDir(scripts_.path());
        // Tests expect this leftover folder to be gone after initialization, whether it succeeds
        // or fails.
        ASSERT_TRUE(QDir().mkpath(migrationDir() + QStringLiteral("leftover")));
    }

    // Migration is shut down and the scripts folder override is reset so neither carries into the
    // next test.
    void TearDown() override
    {
        apps_utils::shutdownMigration();
        migration::testing::setScriptsDir(QString());
        ShowcaseCopy::TearDown();
        engine_.reset();
    }

    QString migrationDir() const { return dataPath() + QStringLiteral(".editor2/migration/"); }

    QTemporaryDir scripts_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

} // namespace

TEST_F(MigrationSetUpTest, Initialize_HandsEveryValueToTheMigration)
{
    // A marker value shows that success leaves the error untouched.
    Korvane::String error("untouched");
    ASSERT_TRUE(apps_utils::initializeMigration(Korvane::Engine::getVersion(), error));
    EXPECT_STREQ(error.get(), "untouched");

    EXPECT_NE(utils::getSettings(), nullptr);
    EXPECT_STREQ(utils::getCurrentVersion().get(), "2.19.0.3");
    EXPECT_STREQ(utils::getAssetExtension().get(), "meta");
    EXPECT_EQ(toStrings(utils::getVersionedFilesExtensions()), Strings({"meta"}));
    // Types 6, 7, 11, 12, 19 and 21 to 23 and 25 bring nothing.
    EXPECT_EQ(toStrings(utils::getSupportedExtensions()),
              Strings({"node", "mesh", "anim", "mat", "prop", "ypk", "h", "layer", "track", "path", "render", "sound",
                       "physics", "lmap", "world", "ui", "cpreset", "mgraph", "msubgraph", "boot", "json", "texture",
                       "proj", "sync"}));
    EXPECT_EQ(toStrings(utils::getIgnoredDirs()), Strings({".runtimes/"}));
    // The leftover folder from SetUp was removed along with the whole migration directory.
    EXPECT_FALSE(QFileInfo::exists(migrationDir()));

    // shutdownMigration clears the settings and the extension lists and removes the migration
    // directory again, shown here with a fresh work folder.
    ASSERT_TRUE(QDir().mkpath(migrationDir() + QStringLiteral("work")));
    apps_utils::shutdownMigration();
    EXPECT_EQ(utils::getSettings(), nullptr);
    EXPECT_TRUE(utils::getSupportedExtensions().empty());
    EXPECT_FALSE(QFileInfo::exists(migrationDir()));
}

// Cleaning and installing the settings come before the script lookup, so after the failure the
// directory is still gone and the settings and ignored dirs stay in place.
TEST_F(MigrationSetUpTest, NoScripts_FailsAfterCleaningWithSettingsInstalled)
{
    QTemporaryDir empty;
    migration::testing::setScriptsDir(empty.path());
    Korvane::String error;
    EXPECT_FALSE(apps_utils::initializeMigration("2.19.0.3", error));
    EXPECT_STREQ(error.get(), "Can't find migration scripts.");
    EXPECT_FALSE(QFileInfo::exists(migrationDir()));
    EXPECT_NE(utils::getSettings(), nullptr);
    EXPECT_EQ(toStrings(utils::getIgnoredDirs()), Strings({".runtimes/"}));
}

TEST_F(MigrationSetUpTest, OlderCoreAssets_FailWithBothVersions)
{
    QFile meta(dataPath() + QStringLiteral("core/korvane.ypk.meta"));
    ASSERT_TRUE(meta.open(QIODevice::ReadWrite));
    // A same-length swap of the version attribute; truncating first makes the write replace the
    // whole content instead of appending after what readAll consumed.
    QByteArray text = meta.readAll().replace("version=\"2.19.0.3\"", "version=\"2.17.0.0\"");
    ASSERT_TRUE(meta.resize(0));
    ASSERT_EQ(meta.write(text), text.size());
    meta.close();

    Korvane::String error;
    EXPECT_FALSE(apps_utils::initializeMigration(Korvane::Engine::getVersion(), error));
    EXPECT_STREQ(error.get(), "Bad asset version in core assets.\nGot: 2.17.0.0, Expected 2.19.0.3\n");
}

// The settings from the first call stay installed, so the second call fails at that step and
// reports it in error.
TEST_F(MigrationSetUpTest, SecondInitialize_CannotInstallSettings)
{
    Korvane::String error;
    ASSERT_TRUE(apps_utils::initializeMigration("2.19.0.3", error));
    EXPECT_FALSE(apps_utils::initializeMigration("2.19.0.3", error));
    EXPECT_STREQ(error.get(), "Can't init migration settings.");
}

// Migration settings read and write the editor's user settings under the KorvaneEditor/Migration/
// prefix and return the given default for keys never stored.
TEST_F(MigrationSetUpTest, Settings_KeptAmongUserSettingsUnderTheMigrationPrefix)
{
    Korvane::String error;
    ASSERT_TRUE(apps_utils::initializeMigration("2.19.0.3", error));
    utils::SettingsInterface *settings = utils::getSettings();
    ASSERT_NE(settings, nullptr);

    EXPECT_STREQ(settings->getString("never_stored", "given default").get(), "given default");
    EXPECT_TRUE(settings->getBool("never_stored", true));
    settings->setBool("asked", true);
    EXPECT_TRUE(settings->getBool("asked", false));
    settings->setString("last_version", "2.17.0.0");
    EXPECT_STREQ(settings->getString("last_version", "").get(), "2.17.0.0");

    KorvaneEditor::UserSettings *user = KorvaneEditor::SettingManager::userSettings();
    EXPECT_TRUE(user->getBool("KorvaneEditor/Migration/asked", false));
    EXPECT_STREQ(user->getString("KorvaneEditor/Migration/last_version", "").get(), "2.17.0.0");
    EXPECT_FALSE(user->contains("asked"));
}
