// The three dependency result windows on the sample project, in the editor's style, on a real
// display server (xvfb-run, ctest label xvfb), saved to KORVANE_SCREENSHOT_DIR as
// <suite>_<test>.png.

#include <testsupport/ProjectFixture.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/as_deps/DependencyWindows.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/KorvaneGUID.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Korvane::KGUID;

KGUID showcase(const char *tail)
{
    // Appends the given tail to one fixed prefix, so each test names a sample asset by its short
    // tail alone.
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

// Lets a worker run to its end on the calling thread: every progress value is accepted, and it
// never reports an interruption.
class AcceptingListener : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override {}
};

class DependencyWindowsScreenshots : public ::testing::Test
{
protected:
    // The stylesheet read here is applied to each window in save(); without the environment
    // variable or an xcb platform, the test skips before touching the project.
    void SetUp() override
    {
        folder_ = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
        if (folder_.isEmpty() || QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        ASSERT_TRUE(project_.isValid());
        // The result is not checked: if the font cannot be added, the test goes on with a system
        // font.
        QFontDatabase::addApplicationFont(":/fonts/Roboto-Regular.ttf");
        QFile sheet(":/qdarkstyle/style.qss");
        ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
        style_ = QString::fromUtf8(sheet.readAll());
    }

    // Runs the whole walk before returning; a failed run is reported but does not stop the test,
    // and whatever files the worker collected are still handed on.
    Korvane::Vector<deps::FileDependencies> walk(std::unique_ptr<deps::DependenciesWalkerWorker> worker)
    {
        AcceptingListener listener;
        EXPECT_TRUE(worker->runWork(&listener));
        return worker->takeFiles();
    }

    void save(as_deps::DependencyWindow &window, const char *name)
    {
        window.setStyleSheet(style_);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The repaint and the pass of the event loop send the window's pixels to the display
        // server, which the grab below reads, not the widget.
        window.repaint();
        QCoreApplication::processEvents();
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
        EXPECT_EQ(image.size(), window.size());
        // Samples every seventh pixel on both axes: a 700×400 window gives 100 × 58 = 5800
        // samples. More than three distinct colours rules out a blank or single-colour frame.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 3) << "not one flat colour";
        ASSERT_TRUE(QDir().mkpath(folder_));
        EXPECT_TRUE(image.save(QDir(folder_).filePath(QStringLiteral("DependencyWindowsScreenshots_%1.png").arg(name))));
    }

    // Must stay declared before presenter_: members are built in declaration order, and the
    // presenter is built from this fixture's asset manager.
    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    as_deps::DependenciesPresenter presenter_{project_.assetManager(), nullptr};
    QString folder_, style_;
};

TEST_F(DependencyWindowsScreenshots, AssetsUsingThisOne)
{
    // Lists which assets use these three, searched among the dependencies of every asset in the
    // project.
    as_deps::UsingThisOneWindow window(
        presenter_.createDataForWhoUsesAssets({showcase("a010"), showcase("a030"), showcase("a021")},
                                              walk(presenter_.createWorkerToSearchDependenciesForAllAssets())),
        nullptr);
    save(window, "AssetsUsingThisOne");
}

TEST_F(DependencyWindowsScreenshots, WorldNodesUsingThisOne)
{
    // Takes one id on its own, then the assets whose using nodes are listed, again from a walk
    // over all assets.
    as_deps::NodesUsingThisOneWindow window(
        presenter_.createDataForNodesWhatUseAssets(showcase("a050"), {showcase("a030"), showcase("a020")},
                                                   walk(presenter_.createWorkerToSearchDependenciesForAllAssets())),
        nullptr);
    save(window, "WorldNodesUsingThisOne");
}

TEST_F(DependencyWindowsScreenshots, AssetsUsed)
{
    // The same list both limits the walk to these targets and selects what the window shows.
    const Korvane::Vector<KGUID> targets = {showcase("f999"), showcase("a020"), showcase("a050")};
    as_deps::UsedWindow window(presenter_.createDataForWhatAssetsUse(targets, walk(presenter_.createWorkerToSearchDependencies(targets))),
                               nullptr);
    save(window, "AssetsUsed");
}

} // namespace
