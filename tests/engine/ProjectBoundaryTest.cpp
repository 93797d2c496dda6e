#include <korvane/KorvaneProjectBoundary.h>

#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneFile.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvanePackagePkq.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/OrdinaryUser.h>
#include <testsupport/TreeState.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

using Korvane::LastStep;
using Korvane::Log;
using Korvane::testing::LogCapture;

// A project as a user keeps it, with what a project made by someone else may ship: links
// (relative, as they come out of an archive) from its files and folders to what lies beside it.
// What the boundary says of a path: allowed, or refused with this end of its warning.
struct Verdict
{
    const char *path;
    bool allowed;
    std::string warning;
};

class ProjectBoundaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *folder : {"project/data/.editor2", "project/inside", "outside/folder", "mount"})
            ASSERT_TRUE(QDir(dir_.path()).mkpath(QLatin1String(folder)));
        write("outside/own.txt", "own");
        write("project/inside/kept.txt", "kept");
    }

    QString write(const char *name, const QByteArray &bytes) const
    {
        const QString at = path(name);
        QFile file(at);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return at;
    }

    static QByteArray contents(const QString &at)
    {
        QFile file(at);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QString path(const char *relative) const { return dir_.filePath(QLatin1String(relative)); }
    // The end of the warning for a path below `link`, a folder that leads out.
    std::string folderLeadsOut(const char *link) const
    {
        return ": its folder " + path(link).toStdString() + " links out of the project\n";
    }
    QString project() const { return path("project"); }
    QStringList folders() const { return {project(), path("project/data"), path("mount")}; }

    // `link` (below the temporary folder) points at `target` by a path relative to the link.
    void link(const char *link, const char *target) const
    {
        const QString at = path(link);
        const QString relative = QDir(QFileInfo(at).path()).relativeFilePath(path(target));
        ASSERT_EQ(::symlink(relative.toUtf8().constData(), at.toUtf8().constData()), 0) << link;
    }

    QTemporaryDir dir_;
};

TEST_F(ProjectBoundaryTest, MayWriteFile_LinksToWhatIsNoFileAndDevicesAreRefused)
{
    const QString pipe = path("pipe");
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    link("to_pipe", "pipe");
    link("dangling", "nowhere");
    link("loop", "loop");
    link("to_file", "outside/own.txt");
    for (const QString &unsafe : {pipe, path("to_pipe"), path("dangling"), path("loop")}) {
        LogCapture log;
        EXPECT_FALSE(Korvane::mayWriteFile(unsafe, "Test:")) << unsafe.toStdString();
        EXPECT_EQ(log.texts(Log::Warning),
                  std::vector<std::string>{"Test: cannot write " + unsafe.toStdString() + ": not a regular file\n"});
    }
    for (const QString &safe : {path("missing"), path("outside/own.txt"), path("to_file"), dir_.path()}) {
        LogCapture log;
        EXPECT_TRUE(Korvane::mayWriteFile(safe, "Test:")) << safe.toStdString();
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(ProjectBoundaryTest, MayWriteFile_PathsInTheProjectThatLinksLeadOut_RefusedWithOneWarningNamingTheLink)
{
    link("project/data/user.json", "outside/own.txt");
    link("project/data/settings", "outside/folder");
    link("project/data/settings2", "outside/folder");
    link("project/data/up", "outside/folder");
    link("project/data/aside", "outside/folder");
    link("project/data/hop.json", "project/data/user.json");
    link("project/data/gone", "project/missing");
    link("project/data/in.json", "project/inside/kept.txt");
    link("project/data/in", "project/inside");
    link("project/data/top", "project");
    link("project/data/mounted", "mount");
    link("project/data/loop_a", "project/data/loop_b");
    link("project/data/loop_b", "project/data/loop_a");
    link("outside/to_own.txt", "outside/own.txt");
    const std::string leaves = ": it links out of the project\n";
    const Verdict cases[] = {
        {"project/data/user.json", false, leaves},
        {"project/data/settings/user.json", false, folderLeadsOut("project/data/settings")},
        {"project/data/settings2/new/user.json", false, folderLeadsOut("project/data/settings2")},
        // A link to a link out leads out just the same.
        {"project/data/hop.json", false, leaves},
        // Where a dangling folder link leads can't be told, nor where a loop does.
        {"project/data/gone/user.json", false, folderLeadsOut("project/data/gone")},
        {"project/data/loop_a/user.json", false, folderLeadsOut("project/data/loop_a")},
        // ".." is taken where the link leads, as the kernel takes it, and as the text reads
        // once cleaned (folders are made by it).
        {"project/data/up/../user2.json", false, folderLeadsOut("project/data/up")},
        {"project/data/top/../user.json", false, folderLeadsOut("project/data/top")},
        {"project/data/in/../aside/user.json", false, folderLeadsOut("project/data/aside")},
        {"project/data/in/../data/.editor2/user.json", true, ""},
        {"project/data/.editor2/settings/user.json", true, ""},
        {"project/data/in.json", true, ""},
        {"project/data/in/kept.txt", true, ""},
        {"project/data/in/new/file.txt", true, ""},
        // Another folder of the project.
        {"project/data/mounted/file.txt", true, ""},
        {"project/inside/kept.txt", true, ""},
        // Outside the project the user chose the place, also by "..".
        {"outside/own.txt", true, ""},
        {"outside/to_own.txt", true, ""},
        {"outside/folder/new.txt", true, ""},
        {"project/data/../../outside/new.txt", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString file = path(c.path);
        LogCapture log;
        EXPECT_EQ(Korvane::mayWriteFile(file, "Test:", folders()), c.allowed);
        const std::vector<std::string> warnings = log.texts(Log::Warning);
        if (c.allowed) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], "Test: cannot write " + file.toStdString() + c.warning);
        }
    }
    // Each link is named once: a writer tries again on every change.
    LogCapture log;
    EXPECT_FALSE(Korvane::mayWriteFile(path("project/data/user.json"), "Test:", folders()));
    EXPECT_FALSE(Korvane::mayWriteFile(path("project/data/settings/other.json"), "Test:", folders()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProjectBoundaryTest, MayWriteFile_ProjectReachedThroughALinkOfTheUser_NamedEitherWay)
{
    link("project_link", "project");
    link("project/data/user.json", "outside/own.txt");
    const QStringList through_link{path("project_link"), path("project_link/data")};
    LogCapture log;
    EXPECT_TRUE(Korvane::mayWriteFile(path("project_link/data/.editor2/user.json"), "Test:", through_link));
    EXPECT_TRUE(Korvane::mayWriteFile(path("project/data/.editor2/user.json"), "Test:", through_link));
    EXPECT_FALSE(Korvane::mayWriteFile(path("project_link/data/user.json"), "Test:", through_link));
}

// Without folders given, the running file system names the project: its mounts and the folder
// holding the data folder.
TEST_F(ProjectBoundaryTest, MayWriteFile_TheRunningFileSystemNamesTheProjectFolders)
{
    link("project/editor_log.txt", "outside/own.txt");
    link("project/data/mounted.txt", "mount/file.txt");
    write("mount/file.txt", "mounted");
    // No project while the file system is down.
    EXPECT_TRUE(Korvane::mayWriteFile(path("project/editor_log.txt"), "Test:"));
    ASSERT_TRUE(Korvane::FileSystem::init(path("project/data").toUtf8().constData()));
    ASSERT_TRUE(Korvane::FileSystem::addMount(path("mount").toUtf8().constData()));
    LogCapture log;
    EXPECT_FALSE(Korvane::mayWriteFile(path("project/editor_log.txt"), "Test:"));
    EXPECT_TRUE(log.contains("Test: cannot write " + path("project/editor_log.txt").toStdString() +
                             ": it links out of the project\n"));
    EXPECT_TRUE(Korvane::mayWriteFile(path("project/data/mounted.txt"), "Test:"));
    EXPECT_TRUE(Korvane::mayWriteFile(path("mount/new.txt"), "Test:"));
    EXPECT_TRUE(Korvane::mayWriteFile(path("outside/own.txt"), "Test:"));
    Korvane::FileSystem::shutdown();
}

// A removal takes the entry itself: a link goes as a link, so only the folders above it count.
TEST_F(ProjectBoundaryTest, MayRemoveFile_OnlyAFolderOnTheWayThatLeadsOutIsRefused)
{
    link("project/data/user.json", "outside/own.txt");
    link("project/data/settings", "outside/folder");
    link("project/data/up", "outside/folder");
    link("project/data/in", "project/inside");
    link("project/data/loop", "project/data/loop");
    const Verdict cases[] = {
        {"project/data/user.json", true, ""},
        {"project/data/settings", true, ""},
        {"project/data/loop", true, ""},
        {"project/data/in/kept.txt", true, ""},
        {"project/data", true, ""},
        {"project/data/settings/own.txt", false, folderLeadsOut("project/data/settings")},
        {"project/data/up/../own.txt", false, folderLeadsOut("project/data/up")},
        {"project/data/loop/x", false, folderLeadsOut("project/data/loop")},
        {"outside/own.txt", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(Korvane::mayRemoveFile(path(c.path), "Test:", folders()), c.allowed);
        if (c.allowed)
            EXPECT_TRUE(log.lines().empty());
        else
            EXPECT_EQ(log.texts(Log::Warning),
                      std::vector<std::string>{"Test: cannot remove " + path(c.path).toStdString() + c.warning});
    }
}

// A name that is no text in the file system's encoding (here UTF-8) reads as another name, one
// that isn't there: judged so, a folder named by such bytes that links out would let a write
// through. Every caller that opens bytes refuses the name, and a link whose target is such a
// name leads where the boundary can't tell.
TEST_F(ProjectBoundaryTest, NamesThatAreNoText_RefusedByEveryCallerThatOpensBytes)
{
    const QByteArray odd = QFile::encodeName(path("project/data")) + "/\xff";
    ASSERT_EQ(::symlink(QFile::encodeName(path("outside/folder")).constData(), odd.constData()), 0);
    ASSERT_EQ(::symlink("\xff", QFile::encodeName(path("project/data/hop")).constData()), 0);
    write("outside/folder/theirs.txt", "theirs");
    ASSERT_TRUE(QDir().mkpath(path("outside/folder/inner")));
    write("project/data/asset.png", "asset");
    ASSERT_TRUE(Korvane::FileSystem::init(path("project/data").toUtf8().constData()));
    const QStringList outside = testsupport::treeState(path("outside"));
    const QByteArray asset = QFile::encodeName(path("project/data/asset.png"));
    const struct
    {
        const char *prefix;
        QByteArray name;
        std::function<bool(const QByteArray &name)> run;
    } callers[] = {
        {"File::open():", odd + "/new.txt",
         [](const QByteArray &name) { return bool(Korvane::File::create(name.constData(), "wb", true)); }},
        {"File::open():", odd + "/theirs.txt",
         [](const QByteArray &name) { return bool(Korvane::File::create(name.constData(), "ab", true)); }},
        {"PackagePkq:", odd + "/pack.pkq",
         [](const QByteArray &name) { return Korvane::PackagePkq::create("", 0)->createPackage(name.constData()); }},
        {"Dir::remove():", odd + "/theirs.txt",
         [](const QByteArray &name) { return Korvane::Dir::remove(name.constData()); }},
        {"Dir::rmdir():", odd + "/inner", [](const QByteArray &name) { return Korvane::Dir::rmdir(name.constData()); }},
        {"Dir::rename():", odd + "/asset.png",
         [&asset](const QByteArray &name) { return Korvane::Dir::rename(asset.constData(), name.constData()); }},
    };
    for (const auto &caller : callers) {
        SCOPED_TRACE(caller.prefix);
        LogCapture log;
        EXPECT_FALSE(caller.run(caller.name));
        EXPECT_EQ(log.texts(Log::Warning),
                  std::vector<std::string>{std::string(caller.prefix) + " cannot use "
                                           + QFile::decodeName(caller.name).toStdString()
                                           + ": its name is no text in the file system's encoding\n"});
    }
    LogCapture log;
    const QString through_hop = path("project/data/hop/new.txt");
    EXPECT_FALSE(Korvane::mayWriteFile(through_hop, "Test:"));
    EXPECT_EQ(log.texts(Log::Warning), std::vector<std::string>{"Test: cannot write " + through_hop.toStdString()
                                                                + folderLeadsOut("project/data/hop")});
    EXPECT_FALSE(Korvane::File::create(through_hop.toUtf8().constData(), "wb", true));
    EXPECT_EQ(testsupport::treeState(path("outside")), outside);
    Korvane::FileSystem::shutdown();
}

TEST_F(ProjectBoundaryTest, LocateOnDisk_WalksThePathAsTheKernelDoes)
{
    ASSERT_TRUE(QDir().mkpath(path("real/data/deep")));
    // Compared with the resolved form of the temporary folder itself.
    const QString base = Korvane::locateOnDisk(dir_.path()).path;
    const auto resolved = [&base](const char *relative) { return base + QLatin1Char('/') + QLatin1String(relative); };
    link("to_real", "real");
    ASSERT_EQ(::symlink(path("to_real/data").toUtf8().constData(), path("chain").toUtf8().constData()), 0);
    link("relative", "real/data");
    link("deep", "real/data/deep");
    link("dangling", "real/later");
    link("loop_a", "loop_b");
    link("loop_b", "loop_a");
    const struct
    {
        const char *path;
        LastStep last;
        QString location;
        bool known;
    } cases[] = {
        {"to_real/data/new/out/", LastStep::Followed, resolved("real/data/new/out"), true},
        {"chain", LastStep::Followed, resolved("real/data"), true},
        {"chain", LastStep::Kept, resolved("chain"), true},
        {"relative/x", LastStep::Followed, resolved("real/data/x"), true},
        {"real/./data/../data//", LastStep::Followed, resolved("real/data"), true},
        // ".." after a link: the folder above where it points, not the one holding the link.
        {"deep/../x", LastStep::Followed, resolved("real/data/x"), true},
        {"deep/../../..", LastStep::Followed, base, true},
        // A link whose target is missing leads to its target.
        {"dangling", LastStep::Followed, resolved("real/later"), true},
        {"dangling/out", LastStep::Followed, resolved("real/later/out"), false},
        {"loop_a/out", LastStep::Followed, QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const Korvane::DiskLocation location = Korvane::locateOnDisk(path(c.path), c.last);
        if (!c.location.isNull()) {
            EXPECT_EQ(location.path, c.location);
        }
        EXPECT_FALSE(location.path.isEmpty());
        EXPECT_EQ(location.known, c.known);
    }
    // What exists of it: the nearest folder above the part to be made.
    const Korvane::DiskLocation made = Korvane::locateOnDisk(path("to_real/data/new/out"));
    EXPECT_EQ(made.path.left(made.existing), resolved("real/data"));

    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("real")));
    EXPECT_EQ(Korvane::locateOnDisk("data/../out").path, resolved("real/out"));
    EXPECT_EQ(Korvane::locateOnDisk("/").path, "/");
    ASSERT_TRUE(QDir::setCurrent(old));
}

TEST_F(ProjectBoundaryTest, FileNameCaseSensitivity_AsksTheDisk)
{
    // Whatever the temporary folder's file system does, the answer must match it.
    ASSERT_TRUE(QDir().mkpath(path("Probe")));
    const bool same = QFileInfo::exists(path("pROBE"));
    EXPECT_EQ(Korvane::fileNameCaseSensitivity(path("Probe/not/yet")), same ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

TEST(ProjectBoundary, IsSameOrInside_ComparesWholeNames)
{
    const struct
    {
        const char *inner;
        const char *outer;
        Qt::CaseSensitivity sensitivity;
        bool inside;
    } cases[] = {{"/p/data", "/p/data", Qt::CaseSensitive, true},
                 {"/p/data/x", "/p/data", Qt::CaseSensitive, true},
                 {"/p/data2", "/p/data", Qt::CaseSensitive, false},
                 {"/p", "/p/data", Qt::CaseSensitive, false},
                 {"/p/DATA/x", "/p/data", Qt::CaseSensitive, false},
                 {"/p/DATA/x", "/p/data", Qt::CaseInsensitive, true},
                 {"/p/x", "/", Qt::CaseSensitive, true},
                 {"C:/P/x", "c:/p/", Qt::CaseInsensitive, true},
                 {"", "/p", Qt::CaseSensitive, false},
                 {"/p", "", Qt::CaseSensitive, false}};
    for (const auto &c : cases)
        EXPECT_EQ(Korvane::isSameOrInside(c.inner, c.outer, c.sensitivity), c.inside) << c.inner << " in " << c.outer;
}

// A folder the editor names by a fixed path below the project's folder goes only when no link
// lies on the way down to it: one that a project ships as a link to another of its folders, or
// to one beside it, would have that folder emptied.
TEST_F(ProjectBoundaryTest, MayRemoveFixedFolder_NoLinkOnTheWayDown)
{
    link("project/data/.editor2/migration", "project/inside");
    link("project/cache", "project/inside");
    link("project/out", "outside/folder");
    link("project/gone", "project/missing");
    link("project/data/up", "project/inside");
    link("project_link", "project");
    const std::string below = ": it is not named below " + project().toStdString() + "\n";
    const auto onTheWay = [this](const char *link) {
        return ": " + path(link).toStdString() + " on the way to it is a link\n";
    };
    const Verdict cases[] = {
        {"project/data/.editor2/settings", true, ""},
        {"project/data/.editor2/not/made/yet", true, ""},
        // A link in the folder's own place goes itself.
        {"project/data/.editor2/migration", true, ""},
        {"project/data/.editor2/migration/import", false, onTheWay("project/data/.editor2/migration")},
        {"project/cache/user", false, onTheWay("project/cache")},
        {"project/out/user", false, onTheWay("project/out")},
        {"project/gone/user", false, onTheWay("project/gone")},
        // The kernel takes ".." where the link before it leads; no fixed path holds one.
        {"project/data/up/../.editor2", false, below},
        {"project/data/../data/.editor2", false, below},
        {"project", false, below},
        {"outside/folder", false, below},
        {"projects/data", false, below},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(Korvane::mayRemoveFixedFolder(project(), path(c.path), "Test:"), c.allowed);
        if (c.allowed)
            EXPECT_TRUE(log.lines().empty());
        else
            EXPECT_EQ(log.texts(Log::Warning),
                      std::vector<std::string>{"Test: cannot remove " + path(c.path).toStdString() + c.warning});
    }
    LogCapture log;
    // The folder the user chose may be reached through links of the user's, and be named in
    // any form.
    EXPECT_TRUE(Korvane::mayRemoveFixedFolder(path("project_link"), path("project_link/data/.editor2/x"), "Test:"));
    EXPECT_TRUE(Korvane::mayRemoveFixedFolder(project() + "//./data/../", path("project/data/.editor2"), "Test:"));
    EXPECT_TRUE(log.lines().empty());
    // Each link is named once for each remover: the editor removes at start and at exit.
    EXPECT_FALSE(Korvane::mayRemoveFixedFolder(project(), path("project/cache/user/deeper"), "Test:"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(Korvane::mayRemoveFixedFolder(project(), path("project/cache/user"), "Other:"));
    EXPECT_EQ(log.texts(Log::Warning).size(), 1u);
}

// A file changed in place that shares its data with another name (a copy made with hard links)
// gets data of its own first; the other name keeps its bytes and permissions.
TEST_F(ProjectBoundaryTest, OwnFileData_HardLinkedFileReplacedByAFileOfItsOwn)
{
    const QString own = path("outside/own.txt");
    ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        const QString shared = path("project/data/log.txt");
        QFile::remove(shared);
        ASSERT_EQ(::link(own.toUtf8().constData(), shared.toUtf8().constData()), 0);
        LogCapture log;
        EXPECT_TRUE(Korvane::ownFileData(shared, keep, "Test:"));
        EXPECT_TRUE(log.lines().empty());
        struct stat mine;
        struct stat theirs;
        ASSERT_EQ(::stat(shared.toUtf8().constData(), &mine), 0);
        ASSERT_EQ(::stat(own.toUtf8().constData(), &theirs), 0);
        EXPECT_NE(mine.st_ino, theirs.st_ino);
        EXPECT_EQ(theirs.st_nlink, 1u);
        EXPECT_EQ(mine.st_mode, theirs.st_mode);
        EXPECT_EQ(contents(shared), keep ? QByteArray("own") : QByteArray());
        EXPECT_EQ(contents(own), "own");
        EXPECT_EQ(QDir(path("project/data")).entryList(QDir::Files | QDir::Hidden), QStringList{"log.txt"});
    }
    // A file of its own, a missing one and a folder are left as they are.
    struct stat before;
    ASSERT_EQ(::stat(own.toUtf8().constData(), &before), 0);
    for (const QString &left : {own, path("project/missing.txt"), path("project")})
        EXPECT_TRUE(Korvane::ownFileData(left, true, "Test:"));
    struct stat after;
    ASSERT_EQ(::stat(own.toUtf8().constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// Where no file can be made beside it, the writer is told not to write: the shared data stays.
TEST_F(ProjectBoundaryTest, OwnFileData_NoRoomBeside_RefusedWithAWarningAsAnOrdinaryUser)
{
    const QString shared = path("project/inside/shared.txt");
    ASSERT_EQ(::link(path("outside/own.txt").toUtf8().constData(), shared.toUtf8().constData()), 0);
    ASSERT_TRUE(testsupport::giveToOrdinaryUser(dir_.path()));
    ASSERT_EQ(::chmod(path("project/inside").toUtf8().constData(), 0555), 0);
    EXPECT_TRUE(testsupport::runAsOrdinaryUser([&shared] {
        LogCapture log;
        return !Korvane::ownFileData(shared, true, "Test:")
               && log.texts(Log::Warning)
                      == std::vector<std::string>{"Test: cannot write " + shared.toStdString()
                                                  + ": it shares its data with another file, and a file of its own "
                                                    "can't be made (Permission denied)\n"};
    }));
    EXPECT_EQ(contents(path("outside/own.txt")), "own");
    ASSERT_EQ(::chmod(path("project/inside").toUtf8().constData(), 0755), 0);
}

} // namespace
