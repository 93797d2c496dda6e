/*
 * Exercises os::FolderWatcher on a temporary textures folder with one subfolder. Each test makes
 * file system changes and collects the paths that the changed signal reports, through toldPaths,
 * which waits until the signal stays quiet. The cases cover edits, adds, renames and removals of
 * files and folders, watched folders that are removed or moved away, pausing and resuming, folders
 * refused with a reason, and the watch limit set through os::testing.
 */
#include <os/FolderWatcher.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The paths told while `change` runs and until the watcher has been quiet for a moment.
QSet<QString> toldPaths(os::FolderWatcher &watcher, const std::function<void()> &change)
{
    QSignalSpy spy(&watcher, &os::FolderWatcher::changed);
    change();
    // Each wait returns true when another signal came within 100 ms, so the loop ends only after
    // 100 quiet ms and the whole burst of one change is collected.
    while (spy.wait(100)) {
    }
    QSet<QString> paths;
    for (const QList<QVariant> &arguments : spy)
        paths.insert(arguments.at(0).toString());
    return paths;
}

class FolderWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        folder = root.path() + "/textures";
        ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
        ASSERT_TRUE(writeFile(folder + "/wood.png", "png"));
        ASSERT_TRUE(watcher.isValid());
        // addFolders returns the refused folders, so an empty result means both were taken; the
        // count check later expects exactly these two.
        ASSERT_TRUE(watcher.addFolders({folder, folder + "/sub"}).isEmpty());
    }

    QTemporaryDir root;
    QString folder;
    os::FolderWatcher watcher;
};

TEST_F(FolderWatcherTest, EachChange_IsToldByTheEntryItConcerns)
{
    struct Case
    {
        const char *name;
        std::function<bool(const QString &)> change;
        QSet<QString> told;
    };
    // The cases run in order and build on each other: rename needs stone.png from add, remove
    // needs rock.png from the rename, and removing a folder needs new.
    const Case cases[] = {
        {"edit", [](const QString &f) { return writeFile(f + "/wood.png", "new pixels"); }, {"/wood.png"}},
        {"add", [](const QString &f) { return writeFile(f + "/stone.png", "png"); }, {"/stone.png"}},
        {"rename", [](const QString &f) { return QFile::rename(f + "/stone.png", f + "/rock.png"); },
         {"/stone.png", "/rock.png"}},
        {"remove", [](const QString &f) { return QFile::remove(f + "/rock.png"); }, {"/rock.png"}},
        {"file in a subfolder", [](const QString &f) { return writeFile(f + "/sub/a.png", "png"); }, {"/sub/a.png"}},
        {"add a folder", [](const QString &f) { return QDir(f).mkdir("new"); }, {"/new"}},
        {"remove a folder", [](const QString &f) { return QDir(f).rmdir("new"); }, {"/new"}},
    };
    for (const Case &c : cases) {
        bool done = false;
        // done keeps the change's own result, so a failed file operation is not mistaken for a
        // watcher that told nothing.
        const QSet<QString> told = toldPaths(watcher, [&] { done = c.change(folder); });
        ASSERT_TRUE(done) << c.name;
        QSet<QString> expected;
        for (const QString &relative : c.told)
            expected.insert(folder + relative);
        EXPECT_EQ(told, expected) << c.name;
    }
    // Only folders are watched, never their files.
    EXPECT_EQ(watcher.count(), 2);
}

TEST_F(FolderWatcherTest, AWatchedFolderRemoved_IsToldAndNoLongerWatched)
{
    const QSet<QString> told = toldPaths(watcher, [this] { QDir(folder + "/sub").removeRecursively(); });
    EXPECT_TRUE(told.contains(folder + "/sub"));
    EXPECT_FALSE(watcher.isWatching(folder + "/sub"));
    EXPECT_TRUE(watcher.isWatching(folder));
}

TEST_F(FolderWatcherTest, AWatchedFolderMovedAway_StopsBeingWatchedUnderItsOldPath)
{
    // The subfolder is moved out of the watched tree to root/moved, so its old path no longer
    // exists.
    const QSet<QString> told = toldPaths(watcher, [this] { QDir().rename(folder + "/sub", root.path() + "/moved"); });
    EXPECT_TRUE(told.contains(folder + "/sub"));
    EXPECT_FALSE(watcher.isWatching(folder + "/sub"));
    // Writing into the moved folder tells nothing of its old path.
    EXPECT_TRUE(toldPaths(watcher, [this] { writeFile(root.path() + "/moved/b.png", "png"); }).isEmpty());
}

TEST_F(FolderWatcherTest, Paused_TellsNothingThenWhatChangedMeanwhileAtOnce)
{
    watcher.setPaused(true);
    EXPECT_TRUE(watcher.isPaused());
    EXPECT_TRUE(toldPaths(watcher, [this] {
                    writeFile(folder + "/stone.png", "png");
                    QFile::remove(folder + "/wood.png");
                }).isEmpty());

    // Resumed, the kept events are told before it returns.
    QSignalSpy spy(&watcher, &os::FolderWatcher::changed);
    // The spy is made before resuming because the kept changes are emitted inside
    // setPaused(false); the spy is read right after, with no wait.
    watcher.setPaused(false);
    QSet<QString> told;
    for (const QList<QVariant> &arguments : spy)
        told.insert(arguments.at(0).toString());
    EXPECT_EQ(told, (QSet<QString>{folder + "/stone.png", folder + "/wood.png"}));
    EXPECT_EQ(toldPaths(watcher, [this] { writeFile(folder + "/sub/a.png", "png"); }),
              QSet<QString>{folder + "/sub/a.png"});
}

TEST(FolderWatcher, RefusedFolders_SayWhy)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString locked = root.path() + "/locked/inner";
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(writeFile(root.path() + "/file.txt", "text"));
    // With only the owner's write bit on locked, its inner folder cannot be looked up. Where it
    // still shows as existing, permissions are not enforced and the NoPermission case is skipped.
    const bool permissions_apply = QFile::setPermissions(root.path() + "/locked", QFileDevice::WriteOwner)
                                   && !QDir(locked).exists();

    os::FolderWatcher watcher;
    const auto refused = watcher.addFolders({root.path() + "/gone", root.path() + "/file.txt", locked, root.path()});
    // Permissions are restored before any check, so a failing ASSERT still lets QTemporaryDir
    // remove the tree.
    QFile::setPermissions(root.path() + "/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Refused in the order given: gone does not exist and file.txt is not a folder, and both are
    // reported as Gone; locked cannot be entered; root itself is accepted.
    ASSERT_EQ(refused.size(), permissions_apply ? 3 : 2);
    EXPECT_EQ(refused[0].failure, os::FolderWatcher::Failure::Gone);
    EXPECT_EQ(refused[1].failure, os::FolderWatcher::Failure::Gone);
    if (permissions_apply) {
        EXPECT_EQ(refused[2].failure, os::FolderWatcher::Failure::NoPermission);
    }
    EXPECT_TRUE(watcher.isWatching(root.path()));
}

TEST(FolderWatcher, PastTheLimit_FoldersAreRefusedAndTheRestStillWatched)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QStringList folders;
    for (const char *name : {"a", "b", "c"}) {
        ASSERT_TRUE(QDir(root.path()).mkdir(name));
        folders << root.path() + "/" + name;
    }
    // With a limit of two, a and b are taken and c is refused.
    os::testing::setFolderWatchLimit(2);
    os::FolderWatcher watcher;
    const auto refused = watcher.addFolders(folders);
    // Reset before any check, so a failing assertion does not leave the limit set for later tests.
    os::testing::setFolderWatchLimit(-1);

    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0].folder, folders[2]);
    EXPECT_EQ(refused[0].failure, os::FolderWatcher::Failure::Limit);
    // A folder taken before the limit was reached still reports its changes.
    EXPECT_EQ(toldPaths(watcher, [&] { writeFile(folders[0] + "/x", "x"); }), QSet<QString>{folders[0] + "/x"});
}

} // namespace
