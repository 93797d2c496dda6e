/*
 * Tests ExeCombiner, which runs executable providers in debug, development, release order and then
 * a launcher source. It maps their progress reports onto a tenths scale and may turn an icon image
 * into a temporary .ico. TestProvider records its name into a shared trace, along with whether it
 * had been given an icon when collect ran. CountingQueue counts queued post-operations and holds
 * them until run() is called. This lets tests check that a temporary file exists after collection
 * and is gone once the queue runs. Collection runs through pipelinetest::runOnWorker with the
 * fixture's listener, queue and output list.
 */
#include <build_tool_core/impl/file_processing/ExeCombiner.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/impl/file_processing/BinaryLauncherFilesSource.h>
#include <build_tool_core/impl/file_processing/MainExeFilesSource.h>
#include <build_tool_core/impl/file_processing/ScriptLauncherFilesSource.h>
#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <korvane/testing/LogCapture.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace build;
using core_enums::System;
using pipelinetest::RecordingListener;

// A provider that runs a body and lands its executable at "bin/<name>".
class TestProvider : public ExeProviderSource
{
public:
    // trace and icon_seen are references into the fixture, so a provider must not outlive the
    // fixture that made it.
    TestProvider(QString name, std::function<bool(core::ProgressListener *)> body, QStringList &trace,
                 QString &icon_seen)
        : name_(std::move(name))
        , body_(std::move(body))
        , trace_(trace)
        , icon_seen_(icon_seen)
    {
    }

    // Records "name icon=ico" or "name icon=none" at collection time, so the trace shows both the
    // run order and whether setIconFile came first. The body's return value decides whether this
    // provider fails.
    bool collect(core::ProgressListener *listener, PostOperationQueue &, FileList &) override
    {
        trace_ << name_ + QStringLiteral(" icon=") + (icon_.isEmpty() ? QStringLiteral("none") : QStringLiteral("ico"));
        return body_(listener);
    }
    void setIconFile(const QString &ico_path) override
    {
        icon_ = ico_path;
        // Keeps the last .ico path in the fixture, so a test can check that the temporary file
        // exists and later disappears.
        icon_seen_ = ico_path;
    }
    // The script test relies on this path, expecting the script to name
    // "$SCRIPT_DIR/bin/Game_x64d".
    QString exeRelativePath() const override { return QStringLiteral("bin/") + name_; }

private:
    QString name_;
    std::function<bool(core::ProgressListener *)> body_;
    QStringList &trace_;
    QString &icon_seen_;
    QString icon_;
};

// Counts the post-operations queued and runs them.
class CountingQueue : public PostOperationQueue
{
public:
    // Forwards to the handler after counting, so queued operations run only when run() is called.
    void add(Operation operation_fn) override
    {
        ++count;
        handler.add(std::move(operation_fn));
    }
    void run() { handler.run(); }

    int count = 0;
    PostProcessingHandler handler;
};

// Default provider body: one report of one step out of one, which the combiner turns into a single
// tenth.
bool reportOnce(core::ProgressListener *listener)
{
    return listener->setValue(1, 1);
}

// A Linux engine binary folder with everything a GUI launcher takes.
QString makeLinuxBin(const QTemporaryDir &root)
{
    const QString bin = root.filePath("bin/");
    for (const char *name : {"ApplicationLauncher_x64", "libQt5Core.so.5", "libQt5Gui.so.5", "libQt5Widgets.so.5",
                             "libQt5XcbQpa.so.5", "libQt5DBus.so.5", "libpng12.so.0", "platforms/libqxcb.so"})
        buildtest::writeFile(bin + QLatin1String(name), name);
    return bin;
}

class ExeCombinerTest : public ::testing::Test
{
protected:
    std::unique_ptr<ExeProviderSource> provider(const char *name,
                                                std::function<bool(core::ProgressListener *)> body = reportOnce)
    {
        return std::make_unique<TestProvider>(QLatin1String(name), std::move(body), trace_, icon_seen_);
    }

    // A Linux release binary launcher named "MyBuild", so its output lands at relative destination
    // "MyBuild".
    std::unique_ptr<ExeCombiner> guiCombiner(const QString &icon = QString())
    {
        auto launcher = std::make_unique<BinaryLauncherFilesSource>(
            true, System::Linux, core_enums::BuildConfiguration::Release, core_enums::SDKEdition::Vellor,
            core_enums::Binary::Release, LauncherCommandLine(), QString(), QString(), QStringLiteral("MyBuild"),
            makeLinuxBin(root_), QStringLiteral("MyBuild"), QString());
        return std::make_unique<ExeCombiner>(std::move(launcher), icon);
    }

    bool collect(ExeCombiner &combiner)
    {
        return pipelinetest::runOnWorker([&] { return combiner.collect(&listener_, queue_, out_); });
    }

    // Uses EXPECT because ASSERT_* can only be used in functions returning void, and this one
    // returns the path.
    QString iconImage(int width, int height)
    {
        const QString path = root_.filePath("icon.png");
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QTemporaryDir root_;
    QStringList trace_;
    QString icon_seen_;
    RecordingListener listener_;
    CountingQueue queue_;
    FileList out_;
};

// Providers are set in release, dev, debug order, yet the trace shows debug, dev, release, so the
// combiner fixes the order. The three single reports give 1/10 to 3/10, and the expected list then
// has 4/10 and a closing 10/10.
TEST_F(ExeCombinerTest, ProvidersDebugDevelopmentReleaseThenGuiLauncher_OneTenthPerReport)
{
    std::unique_ptr<ExeCombiner> combiner = guiCombiner();
    combiner->setReleaseExe(provider("release"));
    combiner->setDevExe(provider("dev"));
    combiner->setDebugExe(provider("debug"));

    ASSERT_TRUE(collect(*combiner));

    EXPECT_EQ(trace_, QStringList({"debug icon=none", "dev icon=none", "release icon=none"}));
    EXPECT_EQ(listener_.reports, QStringList({"1/10", "2/10", "3/10", "4/10", "10/10"}));
    EXPECT_EQ(out_[0].relative_dest, "MyBuild");
    // Runs the queued removals so no temporary files outlive the test.
    queue_.run();
}

// Fifteen reports each advance one tenth until the cap. Reports one to nine give 1/10 to 9/10, and
// from index 9 every report is 10/10.
TEST_F(ExeCombinerTest, FifteenReports_CappedAtTenTenths)
{
    std::unique_ptr<ExeCombiner> combiner = guiCombiner();
    combiner->setDevExe(provider("dev", [](core::ProgressListener *listener) {
        for (int i = 0; i < 15; ++i)
            listener->setValue(15, i + 1);
        return true;
    }));

    ASSERT_TRUE(collect(*combiner));

    // The 15 provider reports plus two more, the same count that follows the provider reports in
    // the first test.
    EXPECT_EQ(listener_.reports.size(), 15 + 1 + 1);
    for (const QString &report : listener_.reports.mid(9))
        EXPECT_EQ(report, "10/10");
    EXPECT_EQ(listener_.reports[8], "9/10");
    queue_.run();
}

// Debug runs and dev fails, so release and the launcher never run. The icon was converted before
// any provider, so both that ran saw it. The .ico still exists after the failure, and only
// queue_.run() removes it, which shows its removal was queued anyway.
TEST_F(ExeCombinerTest, FailingDevelopmentProvider_StopsTheRestAndStillRemovesTheIco)
{
    std::unique_ptr<ExeCombiner> combiner = guiCombiner(iconImage(64, 64));
    combiner->setReleaseExe(provider("release"));
    combiner->setDevExe(provider("dev", [](core::ProgressListener *) { return false; }));
    combiner->setDebugExe(provider("debug"));

    EXPECT_FALSE(collect(*combiner));

    EXPECT_EQ(trace_, QStringList({"debug icon=ico", "dev icon=ico"}));
    EXPECT_TRUE(out_.empty()) << "no launcher ran";
    ASSERT_TRUE(QFile::exists(icon_seen_));
    queue_.run();
    EXPECT_FALSE(QFile::exists(icon_seen_));
}

// The launcher points at a folder that does not exist. The release provider reports 1/10, the
// launcher then fails on a required file, and no 10/10 follows.
TEST_F(ExeCombinerTest, FailingLauncherWithAnIcon_IcoRemovalQueuedNoFinalReport)
{
    auto launcher = std::make_unique<BinaryLauncherFilesSource>(
        true, System::Linux, core_enums::BuildConfiguration::Release, core_enums::SDKEdition::Vellor,
        core_enums::Binary::Release, LauncherCommandLine(), QString(), QString(), QStringLiteral("MyBuild"),
        root_.filePath("empty_bin/"), QStringLiteral("MyBuild"), QString());
    ExeCombiner combiner(std::move(launcher), iconImage(64, 64));
    combiner.setReleaseExe(provider("release"));
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(collect(combiner));

    EXPECT_EQ(listener_.reports, QStringList({"1/10"}));
    EXPECT_TRUE(log.contains("[Build Tool] Required file doesn't exist ("));
    ASSERT_TRUE(QFile::exists(icon_seen_));
    queue_.run();
    EXPECT_FALSE(QFile::exists(icon_seen_));
}

// Only the third launcher slot is filled. The release provider is set first, but the debug one
// runs first, and the script names the debug executable.
TEST_F(ExeCombinerTest, ScriptFormWithOnlyTheDebugReceiver_GetsTheDebugExecutable)
{
    auto debug_script = std::make_unique<ScriptLauncherFilesSource>(System::Linux, LauncherCommandLine(),
                                                                    QStringLiteral("Debug"), QStringLiteral("bin/"), QString());
    ExeCombiner combiner(nullptr, nullptr, std::move(debug_script), QString());
    combiner.setReleaseExe(provider("Game_x64"));
    combiner.setDebugExe(provider("Game_x64d"));

    ASSERT_TRUE(collect(combiner));

    EXPECT_EQ(trace_, QStringList({"Game_x64d icon=none", "Game_x64 icon=none"}));
    ASSERT_EQ(out_.size(), 1);
    QFile script(out_[0].source);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    EXPECT_TRUE(script.readAll().contains("APP=\"$SCRIPT_DIR/bin/Game_x64d\""));
    // One queued operation: the script's own removal, with none for an icon.
    EXPECT_EQ(queue_.count, 1) << "no icon: only the script's removal";
    queue_.run();
}

// An unreadable icon fails collection before any provider runs, logs the load error and queues
// nothing.
TEST_F(ExeCombinerTest, IconThatDoesNotLoad_FailsBeforeAnyProvider)
{
    buildtest::writeFile(root_.filePath("broken.png"), "not an image");
    std::unique_ptr<ExeCombiner> combiner = guiCombiner(root_.filePath("broken.png"));
    combiner->setReleaseExe(provider("release"));
    Korvane::testing::LogCapture log;

    EXPECT_FALSE(collect(*combiner));

    EXPECT_TRUE(trace_.isEmpty());
    EXPECT_TRUE(log.contains("[Build Tool] Cannot load the image -  \""));
    EXPECT_EQ(queue_.count, 0);
}

// A 300 by 120 image becomes an .ico in the system temp folder holding eight square images, from
// 256 down to 16. Its removal is queued to the handler passed in.
TEST(ExeCombinerIco, NonSquareImage_EightSquareImagesLargestFirstThatQtReadsBack)
{
    QTemporaryDir root;
    const QString image_path = root.filePath("banner.png");
    QImage image(300, 120, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30, 255));
    ASSERT_TRUE(image.save(image_path));
    PostProcessingHandler queue;

    const QString ico = createIcoFile(image_path, queue);

    ASSERT_FALSE(ico.isEmpty());
    EXPECT_EQ(QFileInfo(ico).path(), QDir::tempPath());
    // Reading it back through Qt's "ico" reader checks that the file is a well-formed icon, not
    // just that it was written.
    QImageReader reader(ico, "ico");
    ASSERT_EQ(reader.imageCount(), 8);
    const int sizes[] = {256, 128, 96, 64, 48, 32, 24, 16};
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage read = reader.read();
        EXPECT_EQ(read.size(), QSize(sizes[i], sizes[i])) << i;
        // The fill colour is checked at the centre of each size, so every scaled copy keeps the
        // source colour.
        EXPECT_EQ(read.pixelColor(sizes[i] / 2, sizes[i] / 2), QColor(10, 200, 30, 255)) << i;
    }
    queue.run();
    EXPECT_FALSE(QFile::exists(ico));
}

} // namespace
