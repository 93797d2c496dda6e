/*
 * Runs BinaryLauncherFilesSource against a throwaway bin folder and checks four things: the file
 * list it yields, the launcher and settings files it writes as temporaries, the lines it logs for
 * missing files, and the icon it puts into a Windows launcher. Each test goes through the
 * fixture's collect, which rebuilds the bin folder from a Case, runs the source on a worker and
 * leaves the pairs in out_. Temporary files stay until queue_.run() is called, so every check on
 * them comes before that call. RecordingResources must exist across any collect whose icon work it
 * should see.
 */
#include <build_tool_core/impl/file_processing/BinaryLauncherFilesSource.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/impl/file_processing/ExeCombiner.h>
#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>
#include <launcher_utils/SettingsSerialization.h>

#include <os/ExeResources.h>

#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace build;
using core_enums::SDKEdition;
using core_enums::System;

// Records every icon replacement instead of touching a file.
class RecordingResources : public os::ExeResources
{
public:
    // Installs itself through os::setExeResources and keeps the editor it replaced, which the
    // destructor puts back, so instances must be destroyed in the reverse order of creation.
    RecordingResources() { previous_ = os::setExeResources(this); }
    ~RecordingResources() override { os::setExeResources(previous_); }

    Result replaceIconGroup(const QString &executable, const QByteArray &group, quint16 language,
                            const os::IconSet &icons) override
    {
        // The folder is dropped and the name cut to 19 characters, so a launcher named
        // ApplicationLauncher_x64.exe is recorded as ApplicationLauncher.
        calls << QStringLiteral("%1 %2 %3 images=%4")
                     .arg(QFileInfo(executable).fileName().left(19), QString::fromLatin1(group))
                     .arg(language)
                     .arg(icons.images.size());
        return Result::Replaced;
    }

    QStringList calls;

private:
    os::ExeResources *previous_ = nullptr;
};

struct Case
{
    const char *name;
    System system;
    QStringList bin_files;
    bool release_like;
    SDKEdition edition;
    QStringList expected; // destinations, "<source relative to bin> -> <destination>" for plain copies
};

// A source under bin is shown relative to it; any other source, such as the launcher and settings
// written elsewhere, is shown as "<temporary>". Expectations therefore don't depend on temporary
// paths.
QStringList describe(const FileList &list, const QString &bin)
{
    QStringList texts;
    for (const FilePair &pair : list) {
        const QString source =
            pair.source.startsWith(bin) ? pair.source.mid(bin.size()) : QStringLiteral("<temporary>");
        texts << source + QStringLiteral(" -> ") + pair.relative_dest;
    }
    return texts;
}

class BinaryLauncherFilesSourceTest : public ::testing::Test
{
protected:
    // Deletes and rewrites the bin folder from the case, each file holding its own name, so files
    // of an earlier case never reach the next one. The source always gets the same build name,
    // release executable path and "-a" argument, which the settings checks read back. out_ is
    // cleared so the list holds this run only.
    bool collect(const Case &c, const QString &ico = QString())
    {
        const QString bin = root_.filePath("bin/");
        QDir(bin).removeRecursively();
        for (const QString &file : c.bin_files)
            buildtest::writeFile(bin + file, file.toUtf8());
        BinaryLauncherFilesSource source(c.release_like, c.system, core_enums::BuildConfiguration::Release, c.edition,
                                         core_enums::Binary::Release, LauncherCommandLine{{"-a"}, {}}, "banner.png",
                                         QString(), "MyBuild", bin, "MyBuild", QString());
        source.setReleaseExe("bin/MyBuild_x64");
        source.setIcoPath(ico);
        out_.clear();
        return pipelinetest::runOnWorker([&] { return source.collect(&listener_, queue_, out_); });
    }

    QTemporaryDir root_;
    pipelinetest::RecordingListener listener_;
    PostProcessingHandler queue_;
    FileList out_;
};

// The styles plug-in here appears in no expected Linux list, while the Windows style plug-in is
// expected to be copied.
const QStringList LinuxBin = {"ApplicationLauncher_x64", "libQt5Core.so.5", "libQt5Gui.so.5",
                              "libQt5Widgets.so.5",      "libQt5XcbQpa.so.5", "libQt5DBus.so.5",
                              "libpng12.so.0",           "platforms/libqxcb.so", "styles/unused.so"};
// Has only the debug-named launcher; cases that need the release one append
// ApplicationLauncher_x64.exe.
const QStringList WindowsBin = {"ApplicationLauncher_x64d.exe", "x64/msvcp140.dll", "vcruntime140.dll", "Qt5Core.dll",
                                "Qt5Gui.dll",                   "Qt5Widgets.dll",   "platforms/qwindows.dll",
                                "styles/qwindowsvistastyle.dll"};

TEST_F(BinaryLauncherFilesSourceTest, FileListsPerSystem_InThePartsOrderWithTheFallbacks)
{
    const Case cases[] = {
        {"Linux", System::Linux, LinuxBin, true, SDKEdition::Vellor,
         {"<temporary> -> MyBuild", "<temporary> -> MyBuild.lconfig", "libQt5Core.so.5 -> libQt5Core.so.5",
          "libQt5Gui.so.5 -> libQt5Gui.so.5", "libQt5Widgets.so.5 -> libQt5Widgets.so.5",
          "libQt5XcbQpa.so.5 -> libQt5XcbQpa.so.5", "libQt5DBus.so.5 -> libQt5DBus.so.5",
          "platforms/libqxcb.so -> platforms/libqxcb.so", "libpng12.so.0 -> libpng12.so.0"}},
        // Only a debug executable and no edition: the debug-named launcher; the runtime library in
        // "x64/" lands beside the launcher.
        {"WindowsDebugOnly", System::Windows, WindowsBin, false, SDKEdition::Unknown,
         {"<temporary> -> MyBuild.exe", "<temporary> -> MyBuild.exe.lconfig", "x64/msvcp140.dll -> msvcp140.dll",
          "vcruntime140.dll -> vcruntime140.dll", "Qt5Core.dll -> Qt5Core.dll", "Qt5Gui.dll -> Qt5Gui.dll",
          "Qt5Widgets.dll -> Qt5Widgets.dll", "platforms/qwindows.dll -> platforms/qwindows.dll",
          "styles/qwindowsvistastyle.dll -> styles/qwindowsvistastyle.dll"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(collect(c)) << c.name;
        EXPECT_EQ(describe(out_, root_.filePath("bin/")), c.expected) << c.name;
        // The first pair is the launcher copy, which must be executable by others.
        EXPECT_TRUE(QFileInfo(out_[0].source).permissions() & QFileDevice::ExeOther) << c.name;
        // Owner, group and others: the settings file is readable by all.
        EXPECT_EQ(int(QFileInfo(out_[1].source).permissions()) & 0x7077, 0x6044) << c.name;
        QFile settings(out_[1].source);
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        LauncherSettings read;
        ASSERT_TRUE(SettingsSerialization::fromJson(settings.readAll(), read));
        EXPECT_EQ(read.name, "MyBuild");
        EXPECT_EQ(read.release, "bin/MyBuild_x64");
        EXPECT_EQ(read.cmd.args, QStringList{"-a"});
        // Running the queue deletes the temporaries, so it must follow every read of an out_
        // source.
        queue_.run();
        EXPECT_FALSE(QFile::exists(out_[0].source)) << "temporary copies go after the build";
    }
}

TEST_F(BinaryLauncherFilesSourceTest, MissingFiles_TheirLinesAndFalse)
{
    // Takes the list by value, so the shared lists stay whole for later cases.
    const auto without = [](QStringList files, const char *name) {
        files.removeAll(QLatin1String(name));
        return files;
    };
    // The first case lacks the release launcher; each other case removes one file a release-like
    // build needs. collect must fail and log a line starting with the given text.
    const struct
    {
        const char *name;
        Case c;
        const char *line;
    } cases[] = {
        {"ReleaseLauncherWithAReleaseExecutable",
         {"", System::Windows, WindowsBin, true, SDKEdition::Unknown, {}},
         "[Build Tool] Required file doesn't exist ("},
        {"RuntimeLibrary", {"", System::Windows, without(WindowsBin, "vcruntime140.dll") << "ApplicationLauncher_x64.exe",
                            true, SDKEdition::Vellor, {}},
         "[Build Tool] File doesn't exist ("},
        {"QtLibrary", {"", System::Linux, without(LinuxBin, "libQt5DBus.so.5"), true, SDKEdition::Vellor, {}},
         "[Build Tool] File doesn't exist ("},
        {"ImageLibrary", {"", System::Linux, without(LinuxBin, "libpng12.so.0"), true, SDKEdition::Vellor, {}},
         "[Build Tool] File doesn't exist ("},
    };
    for (const auto &c : cases) {
        Korvane::testing::LogCapture log;
        EXPECT_FALSE(collect(c.c)) << c.name;
        EXPECT_TRUE(log.contains(c.line)) << c.name;
        // Drops whatever temporaries the failed run left before the next case starts.
        queue_.run();
    }
    // A missing plug-in folder is only logged.
    Korvane::testing::LogCapture log;
    EXPECT_TRUE(collect({"", System::Linux, without(LinuxBin, "platforms/libqxcb.so"), true, SDKEdition::Vellor, {}}));
    EXPECT_TRUE(log.contains("[Build Tool] Directory doesn't exist ("));
    queue_.run();
}

TEST_F(BinaryLauncherFilesSourceTest, IconOfAWindowsBuild_GoesToTheResourcesAndNeverOnLinux)
{
    // Lives until the end of the test, so both collects record into it before the previous editor
    // is restored.
    RecordingResources resources;
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(root_.filePath("icon.png")));
    // The icon gets its own queue, run last, so the .ico file outlives both collects and the
    // queue_ runs between them.
    PostProcessingHandler ico_queue;
    const QString ico = createIcoFile(root_.filePath("icon.png"), ico_queue);
    ASSERT_FALSE(ico.isEmpty());

    // A Linux build is handed the icon path too, yet must make no replacement.
    ASSERT_TRUE(collect({"", System::Linux, LinuxBin, true, SDKEdition::Vellor, {}}, ico));
    EXPECT_TRUE(resources.calls.isEmpty());
    queue_.run();

    ASSERT_TRUE(collect({"", System::Windows, QStringList(WindowsBin) << "ApplicationLauncher_x64.exe", true, SDKEdition::Vellor, {}},
                        ico));
    // One replacement, in the release launcher; the image count comes from the .ico built above.
    EXPECT_EQ(resources.calls, QStringList{"ApplicationLauncher APPICON 1033 images=8"});
    queue_.run();
    ico_queue.run();
}

TEST_F(BinaryLauncherFilesSourceTest, IconPictureThatIsNoPngOrJpeg_IsRefusedUnread)
{
    // An icon file under a .png name: Qt would believe the size its embedded picture claims.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(root_.filePath("icon.png"), "ICO"));
    PostProcessingHandler ico_queue;
    Korvane::testing::LogCapture log;
    // The refusal must come from the content, not the .png name, and the returned path must be
    // empty.
    EXPECT_TRUE(createIcoFile(root_.filePath("icon.png"), ico_queue).isEmpty());
    EXPECT_TRUE(log.contains("not a PNG or JPEG picture"));
    EXPECT_TRUE(log.contains("[Build Tool] Cannot load the image"));
    ico_queue.run();
}

} // namespace
