#include "PresenterFixture.h"

#include <testsupport/Paths.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// One file as found on disk: its bytes and when they were last written.
struct FileState
{
    QByteArray bytes;
    QDateTime modified;
};

// Every file below `root` by its path relative to it.
QMap<QString, FileState> filesBelow(const QString &root)
{
    QMap<QString, FileState> files;
    const QDir base(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        FileState state;
        if (file.open(QIODevice::ReadOnly))
            state.bytes = file.readAll();
        state.modified = it.fileInfo().lastModified();
        files.insert(base.relativeFilePath(path), state);
    }
    return files;
}

// What opening and closing a project writes by design, none of it part of the sample (its
// .gitignore lists them):
// - "data/configs/default.boot": the boot configuration the engine makes at the first start;
// - "data/.editor2/settings/": the editor's settings for this project and its user;
// - "data/.runtimes/": the runtimes import makes of the sample's assets;
// - "editor_log.txt": the engine's log.
const char *const Written[] = {"data/configs/default.boot", "data/.editor2/settings/", "data/.runtimes/",
                               "editor_log.txt"};
// What may be written as well, when the work reaches it: the engine's cache and thumbnails.
const char *const MayBeWritten[] = {"cache/", ".thumbnails/"};

// The path is `entry` or, for an entry ending in "/", lies below it.
bool matches(const QString &path, const char *entry)
{
    const QLatin1String text(entry);
    return text.endsWith(QLatin1Char('/')) ? path.startsWith(text) : path == text;
}

template <size_t N>
bool matchesAny(const QString &path, const char *const (&entries)[N])
{
    return std::any_of(std::begin(entries), std::end(entries),
                       [&path](const char *entry) { return matches(path, entry); });
}

class PresenterProjectFilesTest : public presentertest::StartedEditorTest
{
};

TEST_F(PresenterProjectFilesTest, OpenAndClose_LeavesEverySampleFileAsItWas_WritesOnlyWhatTheEditorOwns)
{
    ASSERT_TRUE(project_.isValid());
    const QString root = QDir::cleanPath(project_.dataPath() + QStringLiteral("/.."));
    const QMap<QString, FileState> before = filesBelow(root);
    // The copy is the sample, file for file.
    ASSERT_EQ(before.keys(), filesBelow(testsupport::examplePath("Showcase")).keys());

    ASSERT_TRUE(start());
    // The project's default world opened as a user would, and a moment of work: frames,
    // throttled saves, thumbnails and the watcher run.
    const Korvane::KGUID city = depr::g.asset_manager->asset(QStringLiteral("levels/city.world")).getGUID();
    ASSERT_TRUE(depr::g.world_controls->openWorld(city));
    EXPECT_TRUE(Korvane::World::isLoaded());
    presentertest::waitUntil([] { return false; }, 1000);
    stop();

    const QMap<QString, FileState> after = filesBelow(root);
    for (auto it = before.begin(); it != before.end(); ++it) {
        SCOPED_TRACE(qUtf8Printable(it.key()));
        ASSERT_TRUE(after.contains(it.key())) << "removed";
        EXPECT_TRUE(after[it.key()].bytes == it.value().bytes) << "content changed";
        EXPECT_EQ(after[it.key()].modified, it.value().modified) << "rewritten with the same content";
    }
    QStringList added;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            added.append(it.key());
    for (const QString &path : added)
        EXPECT_TRUE(matchesAny(path, Written) || matchesAny(path, MayBeWritten))
            << "unexpected " << qUtf8Printable(path);
    for (const char *entry : Written) {
        const auto written = [entry](const QString &path) { return matches(path, entry); };
        EXPECT_TRUE(std::any_of(added.begin(), added.end(), written)) << "not written: " << entry;
    }
}

// A project made by someone else may ship the files the editor writes as links to the user's
// own files beside it (relative, as an archive brings them). Opening it and closing the editor
// (File > Exit) leaves those files alone; the editor says which of its files it left unwritten.
TEST_F(PresenterProjectFilesTest, OpenAndClose_FilesLinkedOutOfTheProject_OutsideFilesUnchanged)
{
    ASSERT_TRUE(project_.isValid());
    const QString root = QDir::cleanPath(project_.dataPath() + QStringLiteral("/.."));
    QTemporaryDir outside;
    const QByteArray own = "the user's own file";
    const char *const linked[] = {"data/.editor2/settings/user.json", "data/.editor2/settings/project.json",
                                  "data/.editor2/.assemblytool", "data/.editor2/.cleanerignore", "editor_log.txt"};
    for (const char *file : linked) {
        const QString target = outside.filePath(QFileInfo(QLatin1String(file)).fileName());
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(own);
        const QString at = root + QLatin1Char('/') + QLatin1String(file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        ASSERT_EQ(::symlink(QDir(QFileInfo(at).path()).relativeFilePath(target).toUtf8().constData(),
                            at.toUtf8().constData()), 0) << file;
    }
    // The user cache is emptied at start and exit: a link in its place takes nothing with it.
    const QString own_folder = outside.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(own_folder));
    QFile(own_folder + QStringLiteral("/kept.txt")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/cache")));
    ASSERT_TRUE(QFile::link(own_folder, root + QStringLiteral("/cache/user")));

    Korvane::testing::LogCapture log;
    ASSERT_TRUE(start());
    const Korvane::KGUID city = depr::g.asset_manager->asset(QStringLiteral("levels/city.world")).getGUID();
    ASSERT_TRUE(depr::g.world_controls->openWorld(city));
    stop();

    for (const char *file : linked) {
        SCOPED_TRACE(file);
        QFile in(outside.filePath(QFileInfo(QLatin1String(file)).fileName()));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), own);
    }
    EXPECT_TRUE(QFile::exists(own_folder + QStringLiteral("/kept.txt")));
    for (const std::string &written : {"Settings: cannot write " + root.toStdString() +
                                           "/data/.editor2/settings/user.json: it links out of the project\n",
                                       "Engine: cannot write " + root.toStdString() +
                                           "/editor_log.txt: it links out of the project\n"})
        EXPECT_TRUE(log.contains(written)) << written;
}

} // namespace
