#include <korvane/KorvaneWholeFile.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Korvane::Log;
using Korvane::testing::LogCapture;

class WholeFileTest : public ::testing::Test
{
protected:
    QString write(const char *name, const QByteArray &bytes) const
    {
        const QString path = dir_.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(WholeFileTest, ReadWholeFile_OnlyRegularFilesWithinTheLimit)
{
    const QString pipe = dir_.filePath("pipe");
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    const QString device = dir_.filePath("zero");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString linked = dir_.filePath("linked");
    ASSERT_TRUE(QFile::link(write("target", "abc"), linked));
    const QString folder = dir_.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sparse = write("sparse", QByteArray());
    ASSERT_TRUE(QFile::resize(sparse, qint64(1) << 34));
    const struct
    {
        QString path;
        qint64 limit;
        bool read;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {write("small", "{}"), 2, true, "{}", ""},
        {write("empty", ""), 0, true, "", ""},
        {linked, 10, true, "abc", ""},
        {write("large", "123"), 2, false, "", "3 bytes, more than the 2 read"},
        {sparse, Korvane::MaxSettingsFileSize, false, "", "17179869184 bytes, more than the 16777216 read"},
        {device, Korvane::MaxDocumentFileSize, false, "", "not a regular file"},
        {pipe, Korvane::MaxDocumentFileSize, false, "", "not a regular file"},
        {folder, Korvane::MaxDocumentFileSize, false, "", "not a regular file"},
        {dir_.filePath("missing"), 10, false, "", "No such file or directory"},
    };
    for (const auto &c : cases) {
        QByteArray bytes = "kept";
        QString reason;
        EXPECT_EQ(Korvane::readWholeFile(c.path, c.limit, bytes, reason), c.read) << c.path.toStdString();
        EXPECT_EQ(bytes, c.read ? c.bytes : QByteArray("kept")) << c.path.toStdString();
        EXPECT_EQ(reason, c.reason) << c.path.toStdString();
    }
}

TEST_F(WholeFileTest, MayWriteFile_LinksToWhatIsNoFileAndDevicesAreRefused)
{
    const QString pipe = dir_.filePath("pipe");
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    const QString to_pipe = dir_.filePath("to_pipe");
    ASSERT_TRUE(QFile::link(pipe, to_pipe));
    const QString dangling = dir_.filePath("dangling");
    ASSERT_TRUE(QFile::link(dir_.filePath("nowhere"), dangling));
    const QString to_file = dir_.filePath("to_file");
    ASSERT_TRUE(QFile::link(write("file", "x"), to_file));
    for (const QString &unsafe : {pipe, to_pipe, dangling}) {
        LogCapture log;
        EXPECT_FALSE(Korvane::mayWriteFile(unsafe, "Test:")) << unsafe.toStdString();
        EXPECT_EQ(log.texts(Log::Warning),
                  std::vector<std::string>{"Test: cannot write " + unsafe.toStdString() + ": not a regular file\n"});
    }
    for (const QString &safe : {dir_.filePath("missing"), dir_.filePath("file"), to_file, dir_.path()}) {
        LogCapture log;
        EXPECT_TRUE(Korvane::mayWriteFile(safe, "Test:")) << safe.toStdString();
        EXPECT_TRUE(log.lines().empty());
    }
}

// A project as a user keeps it, with what a project made by someone else may ship: links
// (relative, as they come out of an archive) from its files and folders to what lies beside it.
class ProjectLinksTest : public WholeFileTest
{
protected:
    void SetUp() override
    {
        for (const char *folder : {"project/data/.editor2", "project/inside", "outside/folder", "mount"})
            ASSERT_TRUE(QDir(dir_.path()).mkpath(QLatin1String(folder)));
        write("outside/own.txt", "own");
        write("project/inside/kept.txt", "kept");
    }

    QString path(const char *relative) const { return dir_.filePath(QLatin1String(relative)); }
    QString project() const { return path("project"); }

    // `link` (below the temporary folder) points at `target` by a path relative to the link.
    void link(const char *link, const char *target) const
    {
        const QString at = path(link);
        const QString relative = QDir(QFileInfo(at).path()).relativeFilePath(path(target));
        ASSERT_EQ(::symlink(relative.toUtf8().constData(), at.toUtf8().constData()), 0) << link;
    }
};

TEST_F(ProjectLinksTest, MayWriteFile_PathsInTheProjectThatLinksLeadOut_RefusedWithOneWarningNamingTheLink)
{
    link("project/data/user.json", "outside/own.txt");
    link("project/data/settings", "outside/folder");
    link("project/data/settings2", "outside/folder");
    link("project/data/hop.json", "project/data/user.json");
    link("project/data/gone", "project/missing");
    link("project/data/in.json", "project/inside/kept.txt");
    link("project/data/in", "project/inside");
    link("project/data/mounted", "mount");
    link("outside/to_own.txt", "outside/own.txt");
    link("project_link", "project");
    const QStringList folders{project(), path("project/data"), path("mount")};
    const std::string leaves = ": it links out of the project\n";
    const std::string leaves_folder = " links out of the project\n";
    const struct
    {
        const char *path;
        bool allowed;
        std::string warning;
    } cases[] = {
        {"project/data/user.json", false, leaves},
        {"project/data/settings/user.json", false, ": its folder " + path("project/data/settings").toStdString() + leaves_folder},
        {"project/data/settings2/new/user.json", false, ": its folder " + path("project/data/settings2").toStdString() + leaves_folder},
        // A link to a link out leads out just the same.
        {"project/data/hop.json", false, leaves},
        // Where a dangling folder link leads can't be told.
        {"project/data/gone/user.json", false, ": its folder " + path("project/data/gone").toStdString() + leaves_folder},
        {"project/data/.editor2/settings/user.json", true, ""},
        {"project/data/in.json", true, ""},
        {"project/data/in/kept.txt", true, ""},
        {"project/data/in/new/file.txt", true, ""},
        // Another folder of the project.
        {"project/data/mounted/file.txt", true, ""},
        {"project/inside/kept.txt", true, ""},
        // Outside the project the user chose the place.
        {"outside/own.txt", true, ""},
        {"outside/to_own.txt", true, ""},
        {"outside/folder/new.txt", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString file = path(c.path);
        LogCapture log;
        EXPECT_EQ(Korvane::mayWriteFile(file, "Test:", folders), c.allowed);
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
    EXPECT_FALSE(Korvane::mayWriteFile(path("project/data/user.json"), "Test:", folders));
    EXPECT_FALSE(Korvane::mayWriteFile(path("project/data/settings/other.json"), "Test:", folders));
    EXPECT_TRUE(log.lines().empty());

    // A project reached through a link of the user's, named either way.
    const QStringList through_link{path("project_link"), path("project_link/data")};
    EXPECT_TRUE(Korvane::mayWriteFile(path("project_link/data/.editor2/user.json"), "Test:", through_link));
    EXPECT_TRUE(Korvane::mayWriteFile(path("project/data/.editor2/user.json"), "Test:", through_link));
    EXPECT_FALSE(Korvane::mayWriteFile(path("project_link/data/user.json"), "Test:", through_link));
}

// Without folders given, the running file system names the project: its mounts and the folder
// holding the data folder.
TEST_F(ProjectLinksTest, MayWriteFile_TheRunningFileSystemNamesTheProjectFolders)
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

} // namespace
