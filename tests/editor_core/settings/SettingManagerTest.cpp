/*
 * Tests the process-wide SettingManager, which settings::initialize sets up from the editor config
 * and a storage folder, and settings::shutdown ends. Before initialize, its getters return null, a
 * soft assert is logged and the storage path is empty. After it, each project group reads and
 * writes its own keys, stored as "group/key" in PROJECT_FILE. User values of several types come
 * back after a shutdown and a new initialize. UserProjectSettings keeps its keys unprefixed in its
 * own file. The fixture builds EditorSettings after pointing the config folder at a temporary
 * directory, and shuts the manager down after each test.
 */
#include <editor_core/settings/SettingManager.h>

#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/UserProjectSettings.h>

#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using KorvaneEditor::SettingManager;

namespace {

// A project's settings storage in a folder of the test's own, shut down at the end.
class SettingManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable must be set before EditorSettings is built, so its config file lands in the
        // test's folder.
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        editor_ = std::make_unique<EditorSettings>();
    }

    void TearDown() override
    {
        // Shutting down here, before the folder is removed, resets the static state, so every test
        // starts uninitialized as the first one expects.
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    // The tests read the files the manager writes from this nested folder inside the temporary
    // directory.
    QString storage() const { return dir_.filePath(QStringLiteral("data/.editor2/settings")); }
    // The UTF-8 buffer is a temporary that lives until the end of this statement, which covers the
    // call.
    void initialize() { settings::initialize(editor_->config(), storage().toUtf8().constData()); }

    QJsonObject fileObject(const char *name) const
    {
        QFile file(storage() + QLatin1Char('/') + QLatin1String(name));
        // A missing file reads as an empty object, so a failed comparison shows the difference
        // instead of stopping the test.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> editor_;
};

} // namespace

TEST_F(SettingManagerTest, BeforeInitialize_NothingToReach)
{
    // The capture collects the soft-assert line that the calls below log instead of aborting.
    Korvane::testing::LogCapture capture;
    EXPECT_FALSE(SettingManager::isInitialized());
    EXPECT_EQ(SettingManager::userSettings(), nullptr);
    EXPECT_EQ(SettingManager::projectSettings("KorvaneEditor.Generic"), nullptr);
    EXPECT_TRUE(capture.contains("SOFT ASSERT: isInitialized()"));
    EXPECT_EQ(SettingManager::storagePath(), QString());
}

TEST_F(SettingManagerTest, ProjectGroups_AreSeparateAndStoredUnderTheirGroup)
{
    initialize();
    ASSERT_TRUE(SettingManager::isInitialized());
    auto generic = SettingManager::projectSettings("KorvaneEditor.Generic");
    // A second group name gets a separate store, which does not see the first group's values
    // (checked below).
    auto other = SettingManager::projectSettings("Other");
    EXPECT_EQ(generic->getInt("thumbnail_size", 240), 240);
    generic->setInt("thumbnail_size", 128);
    generic->setString("user_text_file_extensions", "txt/json/");

    EXPECT_EQ(other->getInt("thumbnail_size", 240), 240);
    // A new lookup of the same group sees 128, so lookups of one name share the stored values.
    EXPECT_EQ(SettingManager::projectSettings("KorvaneEditor.Generic")->getInt("thumbnail_size", 0), 128);
    // Keys in the file are "group/key", for example KorvaneEditor.Generic/thumbnail_size, and each
    // value keeps its JSON type.
    EXPECT_EQ(fileObject(SettingManager::PROJECT_FILE),
              (QJsonObject{{QStringLiteral("KorvaneEditor.Generic/thumbnail_size"), 128},
                           {QStringLiteral("KorvaneEditor.Generic/user_text_file_extensions"), QStringLiteral("txt/json/")}}));

    generic->remove("user_text_file_extensions");
    EXPECT_FALSE(generic->contains("user_text_file_extensions"));
    EXPECT_STREQ(generic->getString("user_text_file_extensions", "").get(), "");
}

TEST_F(SettingManagerTest, UserSettings_TypedValuesSurviveARestart)
{
    const Korvane::KGUID guid = Korvane::KGUID::fromString("5c0000000000000000000000000000000000a001");
    initialize();
    KorvaneEditor::UserSettings *user = SettingManager::userSettings();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->getBool("KorvaneEditor/VideoGrabber/loop", true));
    EXPECT_FLOAT_EQ(user->getFloat("KorvaneEditor/VideoGrabber/fps", 30.f), 30.f);
    EXPECT_EQ(user->getGUID("KorvaneEditor/VideoGrabber/camera", guid), guid);
    // A null default reads back as an empty string, not as a null pointer.
    EXPECT_STREQ(user->getString("KorvaneEditor/VideoGrabber/name", nullptr).get(), "");
    EXPECT_STREQ(user->getString("KorvaneEditor/VideoGrabber/name", "Editor Camera").get(), "Editor Camera");

    user->setBool("KorvaneEditor/VideoGrabber/loop", false);
    user->setInt("KorvaneEditor/VideoGrabber/frames", 120);
    user->setFloat("KorvaneEditor/VideoGrabber/fps", 59.94f);
    user->setGUID("KorvaneEditor/VideoGrabber/camera", guid);
    user->setString("KorvaneEditor/VideoGrabber/name", "Kamera Ä");
    // After shutdown, the second initialize below has to read every value back from USER_FILE.
    settings::shutdown();
    EXPECT_FALSE(SettingManager::isInitialized());

    initialize();
    user = SettingManager::userSettings();
    EXPECT_FALSE(user->getBool("KorvaneEditor/VideoGrabber/loop", true));
    EXPECT_EQ(user->getInt("KorvaneEditor/VideoGrabber/frames", 0), 120);
    EXPECT_FLOAT_EQ(user->getFloat("KorvaneEditor/VideoGrabber/fps", 0.f), 59.94f);
    EXPECT_EQ(user->getGUID("KorvaneEditor/VideoGrabber/camera", Korvane::KGUID::empty), guid);
    EXPECT_STREQ(user->getString("KorvaneEditor/VideoGrabber/name", "").get(), "Kamera Ä");
    EXPECT_TRUE(fileObject(SettingManager::USER_FILE).contains(QStringLiteral("KorvaneEditor/VideoGrabber/fps")));
    // Another kind of value than the one asked for reads as the default.
    EXPECT_EQ(user->getInt("KorvaneEditor/VideoGrabber/name", 5), 5);
}

TEST_F(SettingManagerTest, UserProjectSettings_KeepTheirKeysInTheProjectFile)
{
    initialize();
    {
        // project is destroyed at the end of this scope, after shutdown, and the file is read only
        // then.
        UserProjectSettings project;
        project.init(*editor_);
        EXPECT_TRUE(project.editor().defenderPrompt.getBool(true));
        project.editor().lastWorld.set(QStringLiteral("levels/city.world"));
        project.editor().defenderPrompt.set(false);
        project.shutdown(*editor_);
    }
    // UserProjectSettings keys carry no group prefix: last_world and defender_prompt.
    EXPECT_EQ(fileObject(UserProjectSettings::FILE_NAME),
              (QJsonObject{{QStringLiteral("last_world"), QStringLiteral("levels/city.world")},
                           {QStringLiteral("defender_prompt"), false}}));

    UserProjectSettings project;
    project.init(*editor_);
    EXPECT_EQ(project.editor().lastWorld.getString(), QStringLiteral("levels/city.world"));
    EXPECT_FALSE(project.editor().defenderPrompt.getBool(true));
}
