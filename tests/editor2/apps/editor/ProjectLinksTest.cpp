/*
 * Checks that every writer of a project file refuses to write through a symbolic link that leads
 * out of the project, whether the file itself or a folder on its path is the link. In both cases
 * the user's file outside must stay as it was, and exactly one warning must be logged. A link that
 * stays inside the project is followed as usual. Each test walks the list from writers() under
 * SCOPED_TRACE: it builds the link, captures the log around the one write, and then checks the
 * outside file, the link and the warnings.
 */
#include <build_tool_core/OptionsFile.h>
#include <cleaner/ignore_list/IgnoreList.h>
#include <packages/preset/PresetWriter.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/settings/ConfigFile.h>
#include <editor_core/settings/SettingManager.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneXml.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Korvane::Log;
using Korvane::testing::LogCapture;

// These bytes go into every outside file, so any change to them shows that a writer reached the
// file through a link.
const QByteArray OwnBytes = "the user's own file";

// A project someone else made, opened with the engine running on it, and the user's own files
// beside it that the project's links may point at.
class ProjectLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(project(QStringLiteral("data"))));
        ASSERT_TRUE(QDir().mkpath(project(QStringLiteral("inside"))));
        ASSERT_TRUE(QDir().mkpath(outside_.filePath(QStringLiteral("folder"))));
        // The engine is started on the project folder, given with a trailing slash, for the whole
        // test.
        engine_ = std::make_unique<Korvane::testing::EngineScope>(project_.path() + QStringLiteral("/"));
        ASSERT_NE(engine_->engine(), nullptr);
    }

    QString project(const QString &relative) const { return project_.filePath(relative); }
    QString outside(const QString &relative) const { return outside_.filePath(relative); }

    // A failed ASSERT here only returns from put, as gtest's fatal assertions do in a helper; the
    // failure is still recorded against the test.
    static void put(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // A link at `at` to `target`, written relative to the link's folder as an archive brings it
    // ("../../../../outside/own.txt").
    static void link(const QString &at, const QString &target)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        const QString relative = QDir(QFileInfo(at).path()).relativeFilePath(target);
        // symlink stores the relative text as given, so the link resolves against its own folder,
        // as a link unpacked from an archive would; a nonzero result fails the test with the
        // link's path.
        ASSERT_EQ(::symlink(relative.toUtf8().constData(), at.toUtf8().constData()), 0) << at.toStdString();
    }

    QTemporaryDir project_;
    QTemporaryDir outside_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

// Every writer of the files a project holds, with the file it writes (relative to the project).
struct Writer
{
    const char *name;
    // The file's path relative to the project. The tests mirror it under the outside folder so
    // that each writer gets a target of its own.
    QString file;
    // Takes the absolute project path of the file; the ignore-list entry ignores it and lets
    // IgnoreList::save find its own file.
    std::function<void(const QString &path)> write;
};

// Gives seven entries; the first three share data/.editor2, which the folder test relies on when
// it removes its link after each writer.
std::vector<Writer> writers()
{
    const QString settings = QStringLiteral("data/.editor2/settings/");
    return {
        {"user settings", settings + QLatin1String(KorvaneEditor::SettingManager::USER_FILE),
         [](const QString &path) { ConfigFile(path).set(QStringLiteral("VideoGrabber/fps"), 30); }},
        {"build options", QStringLiteral("data/.editor2/.assemblytool"),
         [](const QString &path) { build::OptionsFile::write(path, QJsonObject{{"name", "A"}}); }},
        {"ignore list", QStringLiteral("data/.editor2/.cleanerignore"),
         [](const QString &) { IgnoreList::save({QStringLiteral("*.png")}); }},
        {"package preset", QStringLiteral("presets/export.preset"),
         [](const QString &path) {
             pkg::preset::Data data;
             data.version = pkg::preset::latestVersion();
             // The preset writer is handed the project path as fs::getProjectPath reports it, not
             // the path being written.
             pkg::preset::Writer(Korvane::String(fs::getProjectPath().toUtf8().constData()))
                 .write(Korvane::String(path.toUtf8().constData()), data);
         }},
        {"asset meta", QStringLiteral("data/textures/wood.png.meta"),
         [](const QString &path) {
             Korvane::AssetMeta meta;
             meta.type = 6;
             meta.save(path.toUtf8().constData());
         }},
        {"engine document", QStringLiteral("data/levels/city.world"),
         [](const QString &path) { Korvane::Xml::create("world")->save(path.toUtf8().constData()); }},
        {"project file", QStringLiteral("data/docs/notes.txt"),
         [](const QString &path) {
             fs::writeStringToFSFile(path.toUtf8().constData(), "notes", 5, true);
         }},
    };
}

// The number of warnings that say a link leads out of the project.
int linkWarnings(const LogCapture &log)
{
    // Counts both forms of the warning, "it links out" for a linked file and "its folder ... links
    // out" for a linked folder, since both end with the same text.
    int count = 0;
    for (const std::string &text : log.texts(Log::Warning))
        count += text.find(" links out of the project\n") != std::string::npos ? 1 : 0;
    return count;
}

TEST_F(ProjectLinksTest, Writers_FileLinkedOutOfTheProject_OutsideFileUnchangedAndOneWarning)
{
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.name);
        // The outside file mirrors the writer's path, e.g. outside/data/.editor2/.assemblytool for
        // the build options.
        const QString own = outside(writer.file);
        put(own, OwnBytes);
        const QString path = project(writer.file);
        link(path, own);
        LogCapture log;
        writer.write(path);
        EXPECT_EQ(contents(own), OwnBytes);
        // Checks the writer did not replace the link with a regular file of its own.
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_EQ(linkWarnings(log), 1);
        EXPECT_TRUE(log.contains("cannot write " + path.toStdString() + ": it links out of the project\n"));
    }
}

TEST_F(ProjectLinksTest, Writers_FolderLinkedOutOfTheProject_NothingWrittenThereAndOneWarning)
{
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.name);
        // The first folder below the data folder (or the project folder) is the link.
        const QStringList parts = writer.file.split(QLatin1Char('/'));
        // The number of leading parts that form the linked folder. For
        // "data/.editor2/.cleanerignore" it is 2, giving project/data/.editor2; for
        // "presets/export.preset" it is 1, giving project/presets.
        const int linked = parts.first() == QLatin1String("data") ? 2 : 1;
        const QString folder = project(parts.mid(0, linked).join(QLatin1Char('/')));
        // The target folder is named after the writer (e.g. "ignore list"), so each writer has a
        // separate target even where writers share a folder.
        const QString target = outside(QString::fromLatin1(writer.name));
        // The file the writer would hit through the folder link, e.g. outside/ignore
        // list/.cleanerignore.
        const QString own = target + QLatin1Char('/') + parts.mid(linked).join(QLatin1Char('/'));
        put(own, OwnBytes);
        // symlink fails if the folder already exists, so this works only because SetUp made no
        // folder here and the previous writer's link was removed.
        link(folder, target);
        LogCapture log;
        writer.write(project(writer.file));
        EXPECT_EQ(contents(own), OwnBytes);
        // Hidden entries are listed too, so a temporary or lock file left next to the user's file
        // fails the check.
        EXPECT_EQ(QDir(QFileInfo(own).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(own).fileName()})
            << "nothing made beside it";
        EXPECT_EQ(linkWarnings(log), 1);
        EXPECT_TRUE(log.contains(": its folder " + folder.toStdString() + " links out of the project\n"));
        // Writers sharing the folder each meet a link of their own.
        ASSERT_TRUE(QFile::remove(folder));
    }
}

TEST_F(ProjectLinksTest, Writers_FileLinkedInsideTheProject_WrittenThroughTheLink)
{
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.name);
        // The link's target sits in the project's inside folder and keeps the writer's own file
        // name.
        const QString kept = project(QStringLiteral("inside/") + QFileInfo(writer.file).fileName());
        put(kept, "kept");
        link(project(writer.file), kept);
        LogCapture log;
        writer.write(project(writer.file));
        // Only a change is checked, because each writer writes its own format.
        EXPECT_NE(contents(kept), "kept");
        EXPECT_EQ(linkWarnings(log), 0);
    }
}

} // namespace
