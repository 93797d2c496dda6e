/*
 * Tests PrefixedUserSettings against a real settings storage. Each test starts from a fresh copy
 * of the Showcase sample, and the editor settings are set up for its data folder before the test
 * body runs. The tests check how a key is joined from the prefix and the name. They check that
 * values written through one object are read back by another object with the same prefix, and by
 * the shared user settings under the full key. They also check that, once storage is shut down,
 * writes are dropped, reads give the defaults and a soft assertion is logged.
 */
#include <apps_utils/PrefixedUserSettings.h>

#include "AppsUtilsTestSupport.h"

#include <apps_utils/EditorSystemsInitializer.h>

#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class PrefixedUserSettingsTest : public appsutilstest::ShowcaseCopy
{
protected:
    void SetUp() override
    {
        // The base setup must run first, because it makes the project copy and the editor_ object
        // that initializeSettings is given.
        ShowcaseCopy::SetUp();
        apps_utils::initializeSettings(*editor_, dataPathUtf8().constData());
    }
};

} // namespace

TEST_F(PrefixedUserSettingsTest, MakeKey_PrefixThenName)
{
    const PrefixedUserSettings settings("KorvaneEditor/VideoGrabber/");
    EXPECT_STREQ(settings.makeKey("fps").get(), "KorvaneEditor/VideoGrabber/fps");
    EXPECT_STREQ(settings.makeKey("").get(), "KorvaneEditor/VideoGrabber/");
    EXPECT_STREQ(settings.makeKey(nullptr).get(), "KorvaneEditor/VideoGrabber/");

    // The prefix "KorvaneEditor/VideoGrabber/" has 27 characters, so the key is 300 characters
    // long. That is more than the 256 the StringStack is declared with, and the test expects the
    // whole key to be kept.
    const std::string name(300 - 27, 'n');
    const Korvane::StringStack<256> key = settings.makeKey(name.c_str());
    EXPECT_EQ(key.size(), 300);
    EXPECT_EQ(std::string(key.get()), "KorvaneEditor/VideoGrabber/" + name);
}

TEST_F(PrefixedUserSettingsTest, Values_SharedByPrefixOnly)
{
    const Korvane::KGUID guid = Korvane::KGUID::generate();
    {
        PrefixedUserSettings writer("KorvaneEditor/VideoGrabber/");
        EXPECT_EQ(writer.getInt("fps", 30), 30);
        EXPECT_STREQ(writer.getString("camera", "Editor Camera").get(), "Editor Camera");
        writer.setBool("loop", true);
        writer.setInt("width", 1920);
        writer.setFloat("fps", 29.97f);
        writer.setGUID("track", guid);
        writer.setString("camera", "cam1");
    }
    const PrefixedUserSettings reader("KorvaneEditor/VideoGrabber/");
    EXPECT_TRUE(reader.getBool("loop", false));
    EXPECT_EQ(reader.getInt("width", 0), 1920);
    EXPECT_FLOAT_EQ(reader.getFloat("fps", 0.0f), 29.97f);
    EXPECT_EQ(reader.getGUID("track", Korvane::KGUID()), guid);
    EXPECT_STREQ(reader.getString("camera", "").get(), "cam1");
    EXPECT_EQ(KorvaneEditor::SettingManager::userSettings()->getInt("KorvaneEditor/VideoGrabber/width", 0), 1920);

    const PrefixedUserSettings other("KorvaneEditor/SimilarAssets/");
    EXPECT_EQ(other.getInt("width", 7), 7);
    // A null default reads back as an empty string, not a null one.
    EXPECT_STREQ(other.getString("camera", nullptr).get(), "");
}

TEST_F(PrefixedUserSettingsTest, WithoutStorage_DefaultsAndASoftAssert)
{
    // Storage is shut down before the object is made, so every call on the object finds no
    // storage.
    apps_utils::shutdownSettings();
    Korvane::testing::LogCapture capture;
    PrefixedUserSettings settings("KorvaneEditor/Migration/");
    settings.setInt("x", 1);
    EXPECT_EQ(settings.getInt("x", 5), 5);
    EXPECT_TRUE(capture.contains("SOFT ASSERT: settings_"));
}
