/*
 * Tests the fs path and file helpers against a real project in a temporary folder, mounted in the
 * engine's FileSystem: data/ is the root mount, extra/ is read-only, and source/ is in no mount.
 * Paths come in absolute, virtual (relative to a mount) and GUID forms, and the helpers convert
 * between them, refusing any path that leaves its mount. The texture asset's meta lists a source
 * runtime and a primary runtime, so GUID lookups can lead from the asset to its source file and
 * from a runtime file back to that source. copyFile is checked most closely: it writes only to a
 * free name, never through a link, and leaves nothing behind when it fails, even where the file
 * system lacks a non-replacing rename and hard links.
 */
#include <editor_core/fs/FileUtils.h>

#include <editor_core/fs/FilePath.h>

#include <korvane/KorvaneAssetMeta.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/EngineScope.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/RenameFallback.h>

#include <testsupport/OrdinaryUser.h>
#include <testsupport/TreeState.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Korvane::FileSystem;
using Korvane::KGUID;

// Fixed GUIDs for the asset, its source runtime and its primary runtime. primaryPath is where the
// primary runtime's file is written under data/.
const KGUID assetGuid = KGUID::fromString("5c0000000000000000000000000000000000a001");
const KGUID sourceGuid = KGUID::fromString("5c0000000000000000000000000000000000b001");
const KGUID primaryGuid = KGUID::fromString("5c0000000000000000000000000000000000c001");
const char primaryPath[] = ".runtimes/5c/5c0000000000000000000000000000000000c001.texture";

// A project: data/ with a texture asset, its primary runtime and a plain file; extra/ mounted
// read-only after it; source/ beside data/, in no mount.
class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        // canonicalPath resolves any links in the temporary path, so the expected paths compare
        // equal to those the helpers return. The trailing slash matches their folder form.
        project_ = QDir(root_.path()).canonicalPath() + "/";
        write("data/textures/wood.png", "png");
        Korvane::AssetMeta meta;
        meta.guid = assetGuid;
        meta.type = 6;
        Korvane::AssetMetaRuntime source;
        source.guid = sourceGuid;
        source.source = true;
        Korvane::AssetMetaRuntime primary;
        primary.guid = primaryGuid;
        primary.type = 4;
        primary.primary = true;
        primary.ext = "texture";
        // Source runtime first, primary second; convertToFileGuid maps the asset to the source
        // runtime's GUID.
        meta.runtimes = {source, primary};
        write("data/textures/wood.png.meta", meta.toXml());
        // The primary runtime's file and its own meta, which points back to the asset.
        write(QStringLiteral("data/") + primaryPath, "KTEX");
        Korvane::RuntimeMeta runtimeMeta;
        runtimeMeta.guid = primaryGuid;
        runtimeMeta.asset = assetGuid;
        runtimeMeta.type = 4;
        write(QStringLiteral("data/") + primaryPath + ".meta", runtimeMeta.toXml());
        write("data/readme.txt", "hello");
        write("extra/extra.txt", "extra");
        write("source/Main.cpp", "int main() {}");
        // data/ becomes the root mount. extra/ is mounted read-only after it, so virtual names
        // missing from data/ can resolve there.
        ASSERT_TRUE(FileSystem::init((project_ + "data/").toUtf8().constData()));
        ASSERT_TRUE(FileSystem::addMount((project_ + "extra/").toUtf8().constData(),
                                         Korvane::FileSystemMount::ReadOnly));
    }

    // The engine's FileSystem is global. Shutting it down keeps the next test, and the
    // no-file-system tests, from seeing these mounts.
    void TearDown() override { FileSystem::shutdown(); }

    // Writes bytes to a path relative to the project, making the folders it needs. An ASSERT here
    // returns from this helper only, not from the test.
    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = project_ + relative;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Absolute path under data/; with no argument, data/ itself with its slash.
    QString data(const QString &relative = QString()) const { return project_ + "data/" + relative; }

    QTemporaryDir root_;
    QString project_;
    // Refused paths are logged; the tests look at the results.
    Korvane::testing::LogCapture log_;
};

TEST_F(FileUtilsTest, ProjectFolders_FromTheRootMount)
{
    // The project path is the folder above the root mount, with a trailing slash.
    EXPECT_EQ(fs::getDataPath(), data());
    EXPECT_EQ(fs::getProjectPath(), project_);
    EXPECT_EQ(fs::absDataPath(".editor2/.cleanerignore"), data(".editor2/.cleanerignore"));
    // An empty name gives the data folder itself.
    EXPECT_EQ(fs::absDataPath(QString()), data());
}

TEST_F(FileUtilsTest, RelativeForms_ByMountProjectAndGuid)
{
    EXPECT_EQ(fs::relDataPath(data("textures/wood.png")), "textures/wood.png");
    EXPECT_EQ(fs::relDataPath(data()), "");
    // A file in another mount is relative to that mount: extra/extra.txt gives extra.txt.
    EXPECT_EQ(fs::relDataPath(project_ + "extra/extra.txt"), "extra.txt");
    // A file in no mount is given relative to data/, using ../.
    EXPECT_EQ(fs::relDataPath(project_ + "source/Main.cpp"), "../source/Main.cpp");
    EXPECT_EQ(fs::relDataPath(QStringLiteral("textures/wood.png")), "textures/wood.png");
    // The source runtime's GUID and the asset's GUID both give the asset's source file; the
    // primary's GUID gives its own file.
    EXPECT_EQ(fs::relDataPath(sourceGuid), "textures/wood.png");
    EXPECT_EQ(fs::relDataPath(assetGuid), "textures/wood.png");
    EXPECT_EQ(fs::relDataPath(primaryGuid), primaryPath);
    // An unknown GUID gives an empty string.
    EXPECT_EQ(fs::relDataPath(KGUID::fromString("5c000000000000000000000000000000000000ff")), "");
    EXPECT_EQ(fs::relProjectPath(data()), "data/");
    EXPECT_EQ(fs::relProjectPath(data("textures/wood.png")), "data/textures/wood.png");
}

TEST_F(FileUtilsTest, AbsoluteForms_FromProjectVirtualAndGuidPaths)
{
    EXPECT_EQ(fs::virtualPathAsAbsolute("/data/textures/wood.png"), data("textures/wood.png"));
    // A trailing slash is kept.
    EXPECT_EQ(fs::virtualPathAsAbsolute("/data/textures/"), data("textures/"));
    EXPECT_EQ(fs::virtualPathAsAbsolute("/data"), data());
    EXPECT_EQ(fs::virtualPathAsAbsolute("textures/wood.png"), data("textures/wood.png"));
    // A bare virtual name that is not in data/ resolves in extra/.
    EXPECT_EQ(fs::virtualPathAsAbsolute("extra.txt"), project_ + "extra/extra.txt");
    EXPECT_EQ(fs::virtualPathAsAbsolute(data("readme.txt")), data("readme.txt"));
    // An absolute path outside /data passes through unchanged, but one that climbs out of /data
    // gives an empty string.
    EXPECT_EQ(fs::virtualPathAsAbsolute("/elsewhere/a.png"), "/elsewhere/a.png");
    EXPECT_EQ(fs::virtualPathAsAbsolute("/data/../../x"), "");

    EXPECT_EQ(fs::realPath(assetGuid), data("textures/wood.png"));
    EXPECT_EQ(fs::realPath(QStringLiteral("readme.txt")), data("readme.txt"));
    // The const char* form returns an object whose get() yields the same path as a C string.
    EXPECT_STREQ(fs::realPath("readme.txt").get(), data("readme.txt").toUtf8().constData());
    EXPECT_EQ(fs::realPath(KGUID()), "");
    // Paths that leave their mount or lie in none are refused.
    EXPECT_EQ(fs::realPath(QStringLiteral("../source/Main.cpp")), "");
    EXPECT_EQ(fs::realPath(QStringLiteral("textures/../../source/Main.cpp")), "");
    // An absolute path in no mount is refused here, unlike in virtualPathAsAbsolute.
    EXPECT_EQ(fs::realPath(project_ + "source/Main.cpp"), "");
    EXPECT_EQ(fs::realPath(QString()), "");
}

TEST_F(FileUtilsTest, FileGuidAndSource_AssetsGoToTheirSourceFile)
{
    EXPECT_EQ(fs::convertToFileGuid(assetGuid), sourceGuid);
    EXPECT_EQ(fs::convertToFileGuid(sourceGuid), sourceGuid);
    // A runtime that is not an asset, and an unknown GUID, come back unchanged.
    EXPECT_EQ(fs::convertToFileGuid(primaryGuid), primaryGuid);
    const KGUID unknown = KGUID::fromString("5c000000000000000000000000000000000000ff");
    EXPECT_EQ(fs::convertToFileGuid(unknown), unknown);

    EXPECT_EQ(fs::toSourcePath(primaryPath), "textures/wood.png");
    // toSourcePath keeps the form it is given: a virtual path gives a virtual one, an absolute
    // path an absolute one. A file with no runtime meta is its own source.
    EXPECT_EQ(fs::toSourcePath(data(primaryPath)), data("textures/wood.png"));
    EXPECT_EQ(fs::toSourcePath("readme.txt"), "readme.txt");
    EXPECT_EQ(fs::FilePath(primaryPath).toSource().getExtensionLower(), "png");
    // The extension is lowercased: PNG gives png.
    EXPECT_EQ(fs::FilePath("textures/Wood.PNG").getExtensionLower(), "png");
}

TEST_F(FileUtilsTest, Writable_NeedsWritableMountAndPermission)
{
    EXPECT_TRUE(fs::isWritable(data("readme.txt")));
    // A file that does not exist yet, in folders that do not exist either, is writable in a
    // writable mount.
    EXPECT_TRUE(fs::isWritable(data("new/folder/file.txt")));
    EXPECT_TRUE(fs::isWritable("textures/new.png"));
    // In the read-only mount both an existing name and a new name are refused.
    EXPECT_FALSE(fs::isWritable(project_ + "extra/extra.txt"));
    EXPECT_FALSE(fs::isWritable(project_ + "extra/new.txt"));
    EXPECT_FALSE(fs::isWritable(QString()));
    // A virtual path that climbs out of its mount is refused.
    EXPECT_FALSE(fs::isWritable("../escape.txt"));
    // Outside every mount only the permission counts.
    EXPECT_TRUE(fs::isWritable(project_ + "source/new.cpp"));
}

TEST_F(FileUtilsTest, ReadWriteRemove_WholeFilesThroughAnyPathForm)
{
    EXPECT_TRUE(fs::isFileExist(data("readme.txt")));
    EXPECT_TRUE(fs::isFileExist("readme.txt"));
    // A folder is not a file.
    EXPECT_FALSE(fs::isFileExist(data("textures")));
    EXPECT_FALSE(fs::isFileExist("missing.txt"));
    EXPECT_EQ(fs::readFSFileToByteArray("readme.txt"), "hello");
    // A missing file reads as empty.
    EXPECT_EQ(fs::readFSFileToByteArray("missing.txt"), "");

    const char bytes[] = "{\"a\": 1}";
    // With the last argument false the write fails while .editor2 is missing; with true the same
    // write succeeds and the file holds exactly these bytes.
    EXPECT_FALSE(fs::writeStringToFSFile(".editor2/opts.json", bytes, std::strlen(bytes), false));
    EXPECT_TRUE(fs::writeStringToFSFile(".editor2/opts.json", bytes, std::strlen(bytes), true));
    EXPECT_EQ(fs::readFSFileToByteArray(data(".editor2/opts.json").toUtf8().constData()), bytes);
    // A path that climbs out of the mount is refused even with the flag set.
    EXPECT_FALSE(fs::writeStringToFSFile("../escape.txt", bytes, 1, true));

    EXPECT_TRUE(fs::removeFile(".editor2/opts.json"));
    // The second remove finds nothing and fails.
    EXPECT_FALSE(fs::removeFile(".editor2/opts.json"));
}

// A copy takes a new name only, and is never written through a link: a project may ship a link
// to the user's own files, or to nothing (which lists as no file), at the name it is given.
TEST_F(FileUtilsTest, CopyFile_OnlyToANameNothingHolds_NeverThroughALink)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile own(outside.filePath("own.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly) && own.write("own") == 3);
    own.close();
    write("data/copies/held.txt", "held");
    ASSERT_TRUE(QDir().mkpath(data("copies/folder")));
    // to_own links out of the project, to_readme links to a project file, to_nothing links to a
    // missing file, and linked is a folder link out of the project.
    ASSERT_TRUE(QFile::link(outside.filePath("own.txt"), data("copies/to_own.txt")));
    ASSERT_TRUE(QFile::link(data("readme.txt"), data("copies/to_readme.txt")));
    ASSERT_TRUE(QFile::link(outside.filePath("missing.txt"), data("copies/to_nothing.txt")));
    ASSERT_TRUE(QFile::link(outside.path(), data("linked")));
    // readme.txt is made read-only, so the permission check below shows that a copy takes the
    // source's permissions and not a default.
    ASSERT_TRUE(QFile::setPermissions(data("readme.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Snapshots of both trees; comparing them after the refusals shows nothing was written or left
    // behind.
    const QStringList before_outside = testsupport::treeState(outside.path());
    const QStringList before_copies = testsupport::treeState(data("copies"));
    const std::string from = data("readme.txt").toStdString();
    // Warning text for a destination name already held by a file, a folder or a link.
    const auto taken = [&](const char *to) {
        return "cannot copy " + from + " to " + data(to).toStdString() + ": the name is taken\n";
    };
    // Warning text for a destination that cannot be written, followed by the reason.
    const auto unwritable = [&](const char *to, const std::string &why) {
        return "cannot write " + data(to).toStdString() + ": " + why + "\n";
    };
    const struct
    {
        const char *to;
        std::string warning;
    } refused[] = {
        {"copies/held.txt", taken("copies/held.txt")},
        {"copies/folder", taken("copies/folder")},
        {"copies/to_readme.txt", taken("copies/to_readme.txt")},
        {"copies/to_own.txt", unwritable("copies/to_own.txt", "it links out of the project")},
        {"copies/to_nothing.txt", unwritable("copies/to_nothing.txt", "not a regular file")},
        {"linked/new.txt",
         unwritable("linked/new.txt", "its folder " + data("linked").toStdString() + " links out of the project")},
    };
    // Each refused copy logs exactly one warning, with the File system prefix and its reason.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.to);
        Korvane::testing::LogCapture log;
        EXPECT_FALSE(fs::copyFile(data("readme.txt"), data(c.to)));
        EXPECT_EQ(log.texts(Korvane::Log::Warning), std::vector<std::string>{"File system: " + c.warning});
    }
    EXPECT_EQ(testsupport::treeState(outside.path()), before_outside);
    EXPECT_EQ(testsupport::treeState(data("copies")), before_copies);

    // A free name, virtual or absolute, gets the bytes and permissions, and nothing else is left.
    for (const QString &to : {QStringLiteral("copies/new.txt"), data("copies/other.txt")}) {
        SCOPED_TRACE(to.toStdString());
        ASSERT_TRUE(fs::copyFile(data("readme.txt"), to));
        // A virtual name is resolved under data/ before the result is checked.
        const QString copy = QDir::isAbsolutePath(to) ? to : data(to);
        EXPECT_EQ(fs::readFSFileToByteArray(copy.toUtf8().constData()), "hello");
        EXPECT_EQ(QFileInfo(copy).permissions(), QFileInfo(data("readme.txt")).permissions());
    }
    // Two new files and nothing else, so no temporary name remains.
    EXPECT_EQ(testsupport::treeState(data("copies")).size(), before_copies.size() + 2);
    // A missing source fails and adds nothing.
    EXPECT_FALSE(fs::copyFile(data("missing.txt"), data("copies/missing.txt")));
    EXPECT_EQ(testsupport::treeState(data("copies")).size(), before_copies.size() + 2);
}

// Many FUSE and network mounts have neither the rename that never replaces nor hard links: a
// copy into the project still takes its free name there, and a taken one is still refused.
TEST_F(FileUtilsTest, CopyFile_FileSystemWithoutNoReplaceOrHardLinks_CopiesToAFreeNameOnly)
{
    // While these two objects live, the file system acts as one without a non-replacing rename or
    // hard links.
    const Korvane::testing::ScopedRenameWithoutNoReplace no_replace;
    const Korvane::testing::ScopedLinkRefused no_hard_links;
    write("data/copies/held.txt", "held");
    Korvane::testing::LogCapture log;
    // held.txt keeps its own bytes, which are checked below.
    EXPECT_FALSE(fs::copyFile(data("readme.txt"), data("copies/held.txt")));
    EXPECT_TRUE(fs::copyFile(data("readme.txt"), data("copies/new.txt")));
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              std::vector<std::string>{"File system: cannot copy " + data("readme.txt").toStdString() + " to "
                                       + data("copies/held.txt").toStdString() + ": the name is taken\n"});
    EXPECT_EQ(fs::readFSFileToByteArray(data("copies/new.txt").toUtf8().constData()), "hello");
    EXPECT_EQ(fs::readFSFileToByteArray(data("copies/held.txt").toUtf8().constData()), "held");
    // Only the two names remain, hidden ones included, so no temporary file was left.
    EXPECT_EQ(QDir(data("copies")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"held.txt", "new.txt"}));
}

// A copy is written beside its name under a short one of its own, so every name the file system
// takes (up to 255 bytes) can be copied to, there and where the plain rename is the way; a name
// longer than that is refused with the reason, and nothing is left behind.
TEST_F(FileUtilsTest, CopyFile_LongFreeNames_CopiedUpToTheFileSystemsLimit)
{
    // Runs once with the usual rename and once with both fallbacks refused, each in its own
    // folder, so each count of 3 below belongs to one pass.
    for (const bool plain_rename : {false, true}) {
        SCOPED_TRACE(plain_rename ? "without NOREPLACE or hard links" : "with NOREPLACE");
        std::optional<Korvane::testing::ScopedRenameWithoutNoReplace> no_replace;
        std::optional<Korvane::testing::ScopedLinkRefused> no_hard_links;
        if (plain_rename) {
            no_replace.emplace();
            no_hard_links.emplace();
        }
        const QString folder = plain_rename ? "data/plain/" : "data/full/";
        ASSERT_TRUE(QDir().mkpath(project_ + folder));
        for (const int length : {200, 248, 255}) {
            SCOPED_TRACE(length);
            // length counts the whole name, length - 4 letters plus .txt, so 255 is exactly the
            // file system's limit.
            const QString to = project_ + folder + QString(length - 4, QLatin1Char('n')) + ".txt";
            Korvane::testing::LogCapture log;
            EXPECT_TRUE(fs::copyFile(data("readme.txt"), to));
            // A successful copy logs nothing.
            EXPECT_TRUE(log.lines().empty());
            EXPECT_EQ(fs::readFSFileToByteArray(to.toUtf8().constData()), "hello");
        }
        // 252 letters plus .txt make 256 bytes, one over the limit.
        const QString too_long = project_ + folder + QString(252, QLatin1Char('n')) + ".txt";
        Korvane::testing::LogCapture log;
        EXPECT_FALSE(fs::copyFile(data("readme.txt"), too_long));
        ASSERT_EQ(log.texts(Korvane::Log::Warning).size(), 1u);
        // The warning ends with the system's message for a name that is too long.
        EXPECT_TRUE(log.contains(" to " + too_long.toStdString() + ": " + std::strerror(ENAMETOOLONG) + "\n"));
        // Only the three copies made above remain; the refused copy left nothing.
        EXPECT_EQ(QDir(project_ + folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
    }
}

// Where no copy can be made beside the name (a read-only folder), nothing is left behind. Root
// passes the folder's permission: run as an ordinary user.
TEST_F(FileUtilsTest, CopyFile_ReadOnlyFolder_RefusedWithTheReasonNothingLeft)
{
    ASSERT_TRUE(QDir().mkpath(data("locked")));
    // The project is given to the ordinary user before the folder is made read-only for its owner.
    ASSERT_TRUE(testsupport::giveToOrdinaryUser(project_));
    ASSERT_TRUE(QFile::setPermissions(data("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString from = data("readme.txt");
    const QString to = data("locked/readme.txt");
    // The lambda returns true only if the copy failed and logged one warning naming both paths;
    // the reason that follows depends on the system.
    EXPECT_TRUE(testsupport::runAsOrdinaryUser([&] {
        Korvane::testing::LogCapture log;
        return !fs::copyFile(from, to) && log.texts(Korvane::Log::Warning).size() == 1
               && log.contains("File system: cannot copy " + from.toStdString() + " to " + to.toStdString() + ": ");
    }));
    // Checked as the test's own user, after the lambda returns.
    EXPECT_TRUE(QDir(data("locked")).isEmpty());
    // Write permission is given back so QTemporaryDir can remove the folder.
    ASSERT_TRUE(QFile::setPermissions(data("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner));
}

TEST_F(FileUtilsTest, RenameEntry_VirtualAndAbsolutePathsStayInTheirMounts)
{
    // Virtual to virtual first, then absolute to absolute within data/.
    EXPECT_TRUE(fs::renameEntry("readme.txt", "renamed.txt"));
    EXPECT_TRUE(fs::renameEntry(data("renamed.txt"), data("textures/renamed.txt")));
    EXPECT_EQ(fs::readFSFileToByteArray("textures/renamed.txt"), "hello");
    // A rename that would leave the mount fails and creates nothing outside it.
    EXPECT_FALSE(fs::renameEntry("textures/renamed.txt", "../escaped.txt"));
    EXPECT_FALSE(QFileInfo::exists(project_ + "escaped.txt"));
}

// No FileSystem is initialised in this suite, so every folder is empty and every lookup fails.
TEST(FileUtils_NoFileSystem, FoldersEmptyAndLookupsFail)
{
    EXPECT_EQ(fs::getDataPath(), "");
    EXPECT_EQ(fs::getProjectPath(), "");
    EXPECT_EQ(fs::absDataPath("x"), "");
    EXPECT_EQ(fs::realPath(QStringLiteral("x")), "");
    EXPECT_EQ(core::getDefaultPluginsDir(), "");
}

TEST(FileUtils_Folders, EnsureDirWritable_MakesMissingFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + "/cache/terrain";

    // Makes both missing levels, cache and then terrain.
    EXPECT_TRUE(core::ensureDirWritable(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
    // An empty path is refused.
    EXPECT_FALSE(core::ensureDirWritable(QString()));
}

TEST(FileUtils_Plugins, PluginsFolder_InTheEnginesApplicationFolder)
{
    QTemporaryDir project;
    ASSERT_TRUE(project.isValid() && QDir(project.path()).mkpath("data"));
    Korvane::testing::LogCapture log;
    // EngineScope runs an engine on the project folder for this test's scope, and the log capture
    // collects what it logs while starting.
    Korvane::testing::EngineScope engine(project.path());
    ASSERT_NE(engine.engine(), nullptr);

    // The plugins folder is bin/plugins/ under the engine's folder, which here is the canonical
    // project path.
    EXPECT_EQ(core::getDefaultPluginsDir(), QDir(project.path()).canonicalPath() + "/bin/plugins/");
}

TEST(FileUtils_Plugins, SuffixFollowsTheEngineBuild)
{
    // Build configurations 0 and 2 give the suffixes below; the test sets -1 at the end so the
    // tests after it do not run with 2.
    Korvane::testing::setBuildConfiguration(0);
    EXPECT_EQ(core::buildFlavour(), "_double_x64d.so");
    Korvane::testing::setBuildConfiguration(2);
    EXPECT_EQ(core::getPluginEditorSuffix(), "_editorplugin_double_x64.so");
    Korvane::testing::setBuildConfiguration(-1);
}

} // namespace
