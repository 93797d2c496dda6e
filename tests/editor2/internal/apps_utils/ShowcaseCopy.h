/*
 * Copies every file of the Showcase example, hidden ones included, into a temporary folder. It
 * points the editor's configuration folder there through an environment variable and then creates
 * EditorSettings. Subclasses must call this SetUp before they use editor_ or the paths. TearDown
 * shuts the settings down and removes the variable, and the temporary folder goes away with the
 * fixture.
 */
#pragma once

#include <testsupport/Paths.h>

#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace appsutilstest {

// A fresh copy of examples/Showcase in a folder of the test's own, with the user's editor
// settings there too; the settings storage is shut down at the end.
class ShowcaseCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString sample = testsupport::examplePath(QStringLiteral("Showcase"));
        QDirIterator entries(sample, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString source = entries.next();
            const QString target = projectPath() + QDir(sample).relativeFilePath(source);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            ASSERT_TRUE(QFile::copy(source, target)) << qPrintable(source);
        }
        // The variable is set before EditorSettings is built, so anything that reads it from then
        // on sees the copy's "config" folder.
        qputenv("KORVANE_EDITOR_CONFIG_DIR", (projectPath() + QStringLiteral("config")).toUtf8());
        editor_ = std::make_unique<EditorSettings>();
    }

    void TearDown() override
    {
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    // Each path ends in a slash, so callers append names directly.
    QString projectPath() const { return dir_.path() + QLatin1Char('/'); }
    QString dataPath() const { return projectPath() + QStringLiteral("data/"); }
    QByteArray dataPathUtf8() const { return dataPath().toUtf8(); }

    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> editor_;
};

} // namespace appsutilstest
