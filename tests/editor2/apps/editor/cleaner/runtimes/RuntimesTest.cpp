/*
 * Checks the cleaner's pass over the runtime files of the broken sample project, with its
 * read-only folder mounted after the data folder. The pass is given the dependency lists that a
 * node walker makes over every asset. It sorts the runtime files into referenced and unreferenced,
 * lists each lost runtime with the nodes or files that use it, logs oddly named entries and
 * deletes metas that have no runtime. Further tests remove the unreferenced runtimes and then
 * empty folders, and cover a file deleted after the scan, a project without a runtimes folder and
 * a runtimes folder that is a link. Files are compared before and after by path and SHA-1 hash.
 */
#include <cleaner/runtimes/Runtimes.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/TreeState.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Korvane::Log;

std::string lostRuntime(const char *tail)
{
    // Builds a runtime path relative to the data folder, under the b7 folder, from a fixed prefix
    // plus the given tail.
    return std::string(".runtimes/b7/b70000000000000000000000000000000000") + tail + ".texture";
}

// The broken sample, with its read-only folder mounted after the data folder.
class RuntimesTest : public ::testing::Test
{
protected:
    void SetUp() override { start({}); }

    void start(const testsupport::ProjectFixture::Options &options)
    {
        // The old project is torn down before the new one is set up, because start runs again with
        // options after SetUp.
        project_.reset();
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("broken"), options);
        ASSERT_TRUE(project_->isValid());
        const QByteArray readonly = (project_->projectPath() + QStringLiteral("readonly/")).toUtf8();
        // An ASSERT here returns only from start, not from the test that called it.
        ASSERT_TRUE(Korvane::FileSystem::addMount(readonly.constData(), Korvane::FileSystemMount::ReadOnly));
        // The walker runs in Nodes mode with an empty second argument over every asset, and its
        // result feeds each Runtimes built by the tests.
        files_ = deps::DependenciesWalker(*project_->assetManager(), {}, deps::DependenciesWalker::Mode::Nodes).runAllAssets();
    }

    std::string relative(const Korvane::String &path) const
    {
        // Cuts as many characters as the data path has, so the path must begin with the data path.
        return QString::fromUtf8(path.get()).mid(project_->dataPath().size()).toStdString();
    }

    std::set<std::string> relative(const Korvane::Vector<Korvane::String> &paths) const
    {
        std::set<std::string> result;
        for (const Korvane::String &path : paths)
            result.insert(relative(path));
        return result;
    }

    std::string absolute(const std::string &relative_path) const
    {
        return project_->dataPath().toStdString() + relative_path;
    }

    // Every file below the project folder's runtime folders, by path, with its content's hash.
    std::map<std::string, QByteArray> runtimeFiles() const
    {
        std::map<std::string, QByteArray> hashes;
        for (const QString &root : {project_->dataPath() + QStringLiteral(".runtimes"),
                                    project_->projectPath() + QStringLiteral("readonly/.runtimes")}) {
            // Hidden entries are included, and files that cannot be opened are left out of the
            // map.
            QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly))
                    hashes[file.fileName().toStdString()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
            }
        }
        return hashes;
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    Korvane::Vector<deps::FileDependencies> files_;
};

TEST_F(RuntimesTest, Scan_SortsLostRuntimes_LogsOddEntries_DeletesOnlyOrphanMetas)
{
    const std::map<std::string, QByteArray> before = runtimeFiles();
    const Korvane::testing::LogCapture log;
    // The scan runs when the object is built, so a const object is enough here.
    const cleaner::Runtimes runtimes(files_);

    // Each mount once: the data folder is both listed and the root.
    EXPECT_EQ(runtimes.referenced().size(), 2u);
    EXPECT_EQ(relative(runtimes.referenced()), (std::set<std::string>{lostRuntime("f001"), lostRuntime("f002")}));
    // f003 is named only by a plain file, which belongs to no asset; f004 has no meta.
    EXPECT_EQ(runtimes.unreferenced().size(), 2u);
    EXPECT_EQ(relative(runtimes.unreferenced()), (std::set<std::string>{lostRuntime("f003"), lostRuntime("f004")}));

    const std::string data = project_->dataPath().toStdString();
    const std::vector<std::string> errors = log.texts(Log::Error);
    // The errors are compared as a set and then counted, so a duplicated message would still fail.
    EXPECT_EQ(std::set<std::string>(errors.begin(), errors.end()),
              (std::set<std::string>{"Unexpected directory name Ab in " + data + "\n", "Unexpected directory name a in " + data + "\n",
                                     "Unexpected directory name abc in " + data + "\n",
                                     "Runtime file without meta " + absolute(lostRuntime("f004")) + "\n",
                                     "Meta file without runtime " + absolute(lostRuntime("f005")) + ".meta\n"}));
    EXPECT_EQ(errors.size(), 5u);
    // This note is not among the five errors, so it is logged at another level.
    EXPECT_TRUE(log.contains("Cleaner: " + absolute(".runtimes/zz/not_a_guid.texture") + " is not named by a runtime GUID, left alone\n"));

    // Only the orphan meta went.
    std::map<std::string, QByteArray> expected = before;
    // The scan itself deleted the meta of f005, the one with no runtime.
    expected.erase(absolute(lostRuntime("f005")) + ".meta");
    EXPECT_EQ(runtimeFiles(), expected);
}

TEST_F(RuntimesTest, LostRuntimes_UsersPerNodeOrFile)
{
    const cleaner::Runtimes runtimes(files_);
    // Keyed by relative path; each user is written as "GUID node-id node-name", and the order of
    // the users is kept.
    std::map<std::string, std::vector<std::string>> users;
    for (const cleaner::LostRuntime &lost : runtimes.lostRuntimes()) {
        for (const cleaner::RuntimeUser &user : lost.users) {
            users[relative(lost.path)].push_back(std::string(user.asset.makeString().get()) + " " + std::to_string(user.node_id) + " "
                                                 + user.node_name.get());
        }
    }
    const std::string world = "b70000000000000000000000000000000000a001";
    const std::string material = "b70000000000000000000000000000000000a014";
    EXPECT_EQ(users[lostRuntime("f001")], (std::vector<std::string>{world + " 2 lamp_1", world + " 3 lamp_2", world + " 4 lamp_3"}));
    // The material uses f002 with node 0 and an empty node name.
    EXPECT_EQ(users[lostRuntime("f002")], (std::vector<std::string>{material + " 0 "}));
    EXPECT_EQ(users.size(), 2u);
}

TEST_F(RuntimesTest, RemoveUnreferenced_ThenEmptyFolders)
{
    const QString data = project_->dataPath();
    // An empty runtime folder and a folder breaking the name rule are made before the scan runs.
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral(".runtimes/0f")));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral(".runtimes/Zz")));
    cleaner::Runtimes runtimes(files_);
    // The snapshot is taken after the scan, which has already dropped the meta of f005.
    const std::map<std::string, QByteArray> scanned = runtimeFiles();

    const Korvane::testing::LogCapture log;
    runtimes.removeUnreferenced();
    cleaner::removeEmptyRuntimeDirs();

    // f004 has no meta, so removing its meta fails, yet f004 still counts among the 2 removed,
    // next to f003.
    EXPECT_EQ(log.texts(Log::Error), (std::vector<std::string>{"Can't remove runtime metafile " + absolute(lostRuntime("f004")) + "\n"}));
    EXPECT_EQ(log.texts(Log::Message), (std::vector<std::string>{"Cleaner: removed 2 lost runtimes.\n"}));
    std::map<std::string, QByteArray> expected = scanned;
    for (const char *gone : {"f003", "f004"})
        expected.erase(absolute(lostRuntime(gone)));
    // The meta of f003 goes with it; f004 never had one.
    expected.erase(absolute(lostRuntime("f003")) + ".meta");
    EXPECT_EQ(runtimeFiles(), expected);
    // The empty runtime folder went; one breaking the name rule, and one holding only a folder, stay.
    EXPECT_FALSE(QDir(data + QStringLiteral(".runtimes/0f")).exists());
    EXPECT_TRUE(QDir(data + QStringLiteral(".runtimes/Zz")).exists());
    EXPECT_TRUE(QDir(data + QStringLiteral(".runtimes/c1/nested")).exists());
}

TEST_F(RuntimesTest, RemoveUnreferenced_FileGoneBehindTheScan_LoggedAndCountedOnce)
{
    cleaner::Runtimes runtimes(files_);
    // f003 is deleted after the scan has listed it.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(absolute(lostRuntime("f003")))));

    const Korvane::testing::LogCapture log;
    runtimes.removeUnreferenced();
    cleaner::removeRuntime(Korvane::String(absolute(lostRuntime("f001")).c_str()));

    // The runtimes of one folder come in no defined order.
    const std::vector<std::string> errors = log.texts(Log::Error);
    EXPECT_EQ(std::set<std::string>(errors.begin(), errors.end()),
              (std::set<std::string>{"Can't remove runtime " + absolute(lostRuntime("f003")) + "\n",
                                     "Can't remove runtime metafile " + absolute(lostRuntime("f004")) + "\n"}));
    EXPECT_EQ(errors.size(), 2u);
    // The count stays 2 although removing f003 failed, and removeRuntime adds no message.
    EXPECT_EQ(log.texts(Log::Message), (std::vector<std::string>{"Cleaner: removed 2 lost runtimes.\n"}));
    // Once removing the runtime has failed, its meta is left in place.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(absolute(lostRuntime("f003")) + ".meta")));
    // A referenced runtime goes only when asked for, with its meta.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(absolute(lostRuntime("f001")))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(absolute(lostRuntime("f001")) + ".meta")));
}

TEST_F(RuntimesTest, NoRuntimesFolder_NothingListedLoggedOrRemoved)
{
    testsupport::ProjectFixture::Options options;
    // Runs on the project folder before the project opens. An ASSERT here returns only from the
    // lambda.
    options.prepare = [](const QString &project_path) {
        ASSERT_TRUE(QDir(project_path + QStringLiteral("data/.runtimes")).removeRecursively());
    };
    // Replaces the project that SetUp built.
    start(options);
    // The import made the texture runtimes again; only they are there.
    const std::map<std::string, QByteArray> before = runtimeFiles();

    const Korvane::testing::LogCapture log;
    cleaner::Runtimes runtimes(files_);
    runtimes.removeUnreferenced();
    cleaner::removeEmptyRuntimeDirs();

    EXPECT_TRUE(runtimes.referenced().empty());
    EXPECT_TRUE(runtimes.unreferenced().empty());
    EXPECT_TRUE(runtimes.lostRuntimes().empty());
    EXPECT_TRUE(log.texts(Log::Error).empty());
    EXPECT_FALSE(log.contains("Cleaner"));
    EXPECT_EQ(runtimeFiles(), before);
}

// A project may ship its runtimes folder as a link to another project's: the index never walks
// a linked folder, so every runtime there would look lost. The pass does not enter it.
TEST_F(RuntimesTest, RuntimesFolderLinkedOut_NothingThereListedOrRemoved)
{
    QTemporaryDir other;
    const QString runtimes_folder = project_->dataPath() + QStringLiteral(".runtimes");
    const QString theirs = other.filePath(QStringLiteral(".runtimes"));
    // The real folder moves into a temporary folder and is linked back under its old name.
    ASSERT_TRUE(QDir().rename(runtimes_folder, theirs));
    ASSERT_TRUE(QFile::link(theirs, runtimes_folder));
    const QStringList before = testsupport::treeState(theirs);
    ASSERT_FALSE(before.empty());

    const Korvane::testing::LogCapture log;
    cleaner::Runtimes runtimes(files_);
    runtimes.removeUnreferenced();
    cleaner::removeEmptyRuntimeDirs();

    EXPECT_TRUE(runtimes.referenced().empty());
    EXPECT_TRUE(runtimes.unreferenced().empty());
    EXPECT_EQ(log.texts(Log::Warning), (std::vector<std::string>{"Cleaner: " + runtimes_folder.toStdString() +
                                                                 " is a link, the runtimes it leads to are left alone\n"}));
    EXPECT_TRUE(log.texts(Log::Error).empty());
    EXPECT_EQ(testsupport::treeState(theirs), before);
    // The link itself is left in place as well.
    EXPECT_TRUE(QFileInfo(runtimes_folder).isSymLink());
}

} // namespace
