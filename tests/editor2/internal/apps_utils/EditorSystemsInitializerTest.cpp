#include <apps_utils/EditorSystemsInitializer.h>

#include "AppsUtilsTestSupport.h"

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using KorvaneEditor::SettingManager;

namespace {

class SettingsStorageTest : public appsutilstest::ShowcaseCopy
{
};

} // namespace

TEST_F(SettingsStorageTest, Initialize_OpensStorageInTheDataFolder)
{
    apps_utils::initializeSettings(*editor_, dataPathUtf8().constData());
    ASSERT_TRUE(SettingManager::isInitialized());
    EXPECT_EQ(QDir(SettingManager::storagePath()), QDir(dataPath() + QStringLiteral(".editor2/settings")));

    SettingManager::projectSettings("KorvaneEditor.Generic")->setInt("probe", 3);
    apps_utils::shutdownSettings();
    EXPECT_FALSE(SettingManager::isInitialized());
    EXPECT_TRUE(QFileInfo::exists(dataPath() + QStringLiteral(".editor2/settings/project.json")));
}

TEST_F(SettingsStorageTest, CreateAndDestroy_OwnTheSettingsAroundTheStorage)
{
    std::unique_ptr<EditorSettings> settings = apps_utils::createEditorSettings(dataPathUtf8().constData());
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(SettingManager::isInitialized());
    EXPECT_EQ(QDir(SettingManager::storagePath()), QDir(dataPath() + QStringLiteral(".editor2/settings")));
    apps_utils::destroyEditorSettings(std::move(settings));
    EXPECT_FALSE(SettingManager::isInitialized());
}

TEST_F(SettingsStorageTest, RemoveUserCacheDir_RemovesTheFolderOnlyAndTwiceIsHarmless)
{
    editor_->editor().editorCacheDir.set(projectPath() + QStringLiteral("cache"));
    const QString user = projectPath() + QStringLiteral("cache/user/");
    ASSERT_EQ(QDir(editor_->editor().getUserCacheDir()), QDir(user));
    ASSERT_TRUE(QDir().mkpath(user + QStringLiteral("thumbs/deep")));
    QFile scratch(user + QStringLiteral("thumbs/deep/a.bin"));
    ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
    scratch.close();
    QFile kept(projectPath() + QStringLiteral("cache/korvane.cache"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();

    apps_utils::removeUserCacheDir(*editor_);
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_TRUE(QFileInfo::exists(kept.fileName()));

    apps_utils::removeUserCacheDir(*editor_);
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_TRUE(QFileInfo::exists(kept.fileName()));
}

TEST_F(SettingsStorageTest, RemoveUserCacheDir_UnnormalisedFolder_RemovedAll)
{
    editor_->editor().editorCacheDir.set(projectPath() + QStringLiteral("cache//./"));
    ASSERT_TRUE(QDir().mkpath(projectPath() + QStringLiteral("cache/user/x")));
    apps_utils::removeUserCacheDir(*editor_);
    EXPECT_FALSE(QFileInfo::exists(projectPath() + QStringLiteral("cache/user")));
}

using SettingsStorageDeathTest = SettingsStorageTest;

TEST_F(SettingsStorageDeathTest, BrokenPreconditions_Abort)
{
    const QByteArray missing = (projectPath() + QStringLiteral("no_data")).toUtf8();
    EXPECT_DEATH(apps_utils::createEditorSettings(missing.constData()), "Dir::isDir\\(data_path\\)");
    EXPECT_DEATH(apps_utils::destroyEditorSettings(nullptr), "ASSERTION FAILED: settings ");
}
