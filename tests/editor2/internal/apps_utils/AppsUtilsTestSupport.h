/*
 * Helpers shared by the apps_utils tests. The two converters move between std::string vectors and
 * engine string vectors, so expectations can compare plain strings and gtest can print them.
 * ShowcaseCopy gives each test its own copy of the Showcase example and builds EditorSettings
 * against it. Fixtures derived from it call ShowcaseCopy::SetUp before their own setup and
 * ShowcaseCopy::TearDown after their own teardown.
 */
#pragma once

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace appsutilstest {

using Strings = std::vector<std::string>;

inline Strings toStrings(const Korvane::Vector<Korvane::String> &vector)
{
    Strings strings;
    for (const Korvane::String &s : vector)
        strings.emplace_back(s.get());
    return strings;
}

inline Korvane::Vector<Korvane::String> toVector(const Strings &strings)
{
    Korvane::Vector<Korvane::String> vector;
    for (const std::string &s : strings)
        vector.append(Korvane::String(s.c_str()));
    return vector;
}

// A fresh copy of examples/Showcase in a folder of the test's own, with the user's editor
// settings there too; the settings storage is shut down at the end.
class ShowcaseCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::copyFolder(testsupport::examplePath(QStringLiteral("Showcase")), projectPath()));
        // The variable is set before EditorSettings is made on the next line, and TearDown unsets
        // it so that later tests do not see it.
        qputenv("KORVANE_EDITOR_CONFIG_DIR", (projectPath() + QStringLiteral("config")).toUtf8());
        editor_ = std::make_unique<EditorSettings>();
    }

    void TearDown() override
    {
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    // The path ends in a slash, so callers append relative names straight on, as in projectPath()
    // + "config".
    QString projectPath() const { return dir_.path() + QLatin1Char('/'); }
    QString dataPath() const { return projectPath() + QStringLiteral("data/"); }
    QByteArray dataPathUtf8() const { return dataPath().toUtf8(); }

    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> editor_;
};

} // namespace appsutilstest
