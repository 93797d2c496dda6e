#include "PresenterFixture.h"

#include <testsupport/Paths.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneWorld.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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

} // namespace
