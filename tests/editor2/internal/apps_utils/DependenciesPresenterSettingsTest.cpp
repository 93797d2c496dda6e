/*
 * Tests DependenciesPresenterSettings against the raw value "user_text_file_extensions" in the
 * project group "KorvaneEditor.Generic", which is a text whose entries each end in '/'. Writing
 * normalises the entries and removes the key when none is valid. Reading splits the stored text,
 * skips empty segments and does no other normalising. The fixture opens storage in the copied data
 * folder before each test. group_ lets a test set or inspect the stored text directly.
 */
#include <apps_utils/DependenciesPresenterSettings.h>

#include "AppsUtilsTestSupport.h"

#include <apps_utils/EditorSystemsInitializer.h>

#include <editor_core/settings/SettingManager.h>

#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KorvaneEditor::SettingManager;
using appsutilstest::Strings;
using appsutilstest::toStrings;
using appsutilstest::toVector;

namespace {

Strings read(const apps_utils::DependenciesPresenterSettings &settings)
{
    return toStrings(settings.userTextFileExtensions());
}

class DependenciesPresenterSettingsTest : public appsutilstest::ShowcaseCopy
{
protected:
    void SetUp() override
    {
        ShowcaseCopy::SetUp();
        // Storage has to be open before projectSettings hands out the group.
        apps_utils::initializeSettings(*editor_, dataPathUtf8().constData());
        group_ = SettingManager::projectSettings("KorvaneEditor.Generic");
    }

    std::shared_ptr<KorvaneEditor::SettingsParameters> group_;
};

struct WriteCase
{
    const char *name;
    Strings entries;
    // Null: the key is removed.
    const char *stored;
};

const WriteCase writeCases[] = {
    {"trimmed, lower case, inner slash dropped", {" TXT ", "json", "a/b"}, "txt/json/ab/"},
    {"white space of every kind trimmed", {"My_Ext-1", "\tLuA\r\n"}, "my_ext-1/lua/"},
    {"invalid names dropped", {"a:b", "ok", "..", "q?", " "}, "ok/"},
    {"empty list", {}, nullptr},
    {"no valid entry", {"", "/", "//", " / ", "a|b", "."}, nullptr},
};

} // namespace

TEST_F(DependenciesPresenterSettingsTest, Write_StoresEachCaseAsTheRuleSays)
{
    apps_utils::DependenciesPresenterSettings settings;
    for (const WriteCase &c : writeCases) {
        // Each round first stores a known non-empty value. A case that expects removal then proves
        // the key was removed, not just left unset by an earlier round.
        group_->setString("user_text_file_extensions", "before/");
        settings.setUserTextFileExtensions(toVector(c.entries));
        if (c.stored) {
            EXPECT_STREQ(group_->getString("user_text_file_extensions", "<none>").get(), c.stored) << c.name;
        } else {
            EXPECT_FALSE(group_->contains("user_text_file_extensions")) << c.name;
            EXPECT_TRUE(read(settings).empty()) << c.name;
        }
    }
}

TEST_F(DependenciesPresenterSettingsTest, Read_GivesStoredEntriesInOrderUnchanged)
{
    apps_utils::DependenciesPresenterSettings settings;
    EXPECT_TRUE(read(settings).empty());
    // The doubled slash gives an empty segment, which is skipped, while "TXT" and the inner space
    // in "x y" come back as written.
    group_->setString("user_text_file_extensions", "TXT/json//x y/");
    EXPECT_EQ(read(settings), Strings({"TXT", "json", "x y"}));

    // A write goes through the normalising rule, so "Md" reads back as "md".
    settings.setUserTextFileExtensions(toVector({"Md", "ini"}));
    EXPECT_EQ(read(settings), Strings({"md", "ini"}));
}

TEST_F(DependenciesPresenterSettingsTest, Write_ReachesTheProjectFileAfterRestart)
{
    apps_utils::DependenciesPresenterSettings settings;
    settings.setUserTextFileExtensions(toVector({"Log"}));
    // Shutdown followed by a fresh initialize means the value read next has to come from the
    // project file on disk. group_ is dropped so no handle to the closed storage is left.
    apps_utils::shutdownSettings();
    group_.reset();

    apps_utils::initializeSettings(*editor_, dataPathUtf8().constData());
    EXPECT_EQ(read(apps_utils::DependenciesPresenterSettings()), Strings({"log"}));
}

TEST_F(DependenciesPresenterSettingsTest, BeforeStorage_FatalLineThenNothingTouched)
{
    group_->setString("user_text_file_extensions", "txt/");
    apps_utils::shutdownSettings();

    Korvane::testing::LogCapture capture;
    // The object is built while storage is shut down, and that construction writes the fatal line.
    apps_utils::DependenciesPresenterSettings settings;
    EXPECT_EQ(capture.texts(Korvane::Log::Fatal),
              std::vector<std::string>({"KorvaneEditor::SettingManager must be initialized\n"}));

    apps_utils::initializeSettings(*editor_, dataPathUtf8().constData());
    // Even after storage is open again, this object neither writes nor reads: "json" is not stored
    // and "txt/" is not seen.
    settings.setUserTextFileExtensions(toVector({"json"}));
    EXPECT_TRUE(read(settings).empty());
    EXPECT_STREQ(SettingManager::projectSettings("KorvaneEditor.Generic")->getString("user_text_file_extensions", "")
                     .get(),
                 "txt/");
    // Only the one fatal line: the group was never asked for without a storage.
    EXPECT_EQ(capture.lines().size(), 1u);
}
