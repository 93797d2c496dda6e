// The splash screen on a real display server (xvfb-run, ctest label xvfb), with the texts the
// start-up writes into it, and halfway through a first import of 3,000 pictures, saved to
// KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <presenter/Splash.h>
#include <splash/SplashWidget.h>

#include <editor_core/assets/ProgressFormatter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SplashScreenshots, Splash)
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    // As the application does before anything shows.
    QFontDatabase::addApplicationFont(":/fonts/Roboto-Regular.ttf");
    QFontDatabase::addApplicationFont(":/fonts/Roboto-Light.ttf");

    SplashWidget splash;
    splash.version_->setText("Version 2.19.0.3");
    splash.notice_->setText(QString::fromUtf8("\u00a9 2026 Korvane Technologies. All rights reserved."));
    splash.setStageText("Initializing assets...");
    splash.setDetailText("data/levels/city.world");
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    splash.repaint();
    QCoreApplication::processEvents();

    QScreen *screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(splash.geometry().center(), screen->geometry().center());
    const QImage image = screen->grabWindow(splash.winId()).toImage();
    EXPECT_EQ(image.size(), QSize(960, 540));
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 50u);
    // The stage line's green shows where the layout puts it.
    bool green = false;
    for (int y = 406; y < 430 && !green; ++y) {
        for (int x = 188; x < 400 && !green; ++x) {
            const QColor colour = image.pixelColor(x, y);
            green = colour.green() > 140 && colour.green() > colour.red() + 30 && colour.green() > colour.blue() + 50;
        }
    }
    EXPECT_TRUE(green);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath("SplashScreenshots_Splash.png")));
}

// The whole burst is queued at once; half of it has been imported: the detail line names the
// picture being imported, not the last one queued.
TEST(SplashScreenshots, FirstImportOfManyPictures)
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QFontDatabase::addApplicationFont(":/fonts/Roboto-Regular.ttf");
    QFontDatabase::addApplicationFont(":/fonts/Roboto-Light.ttf");

    g_splash = new SplashWidget();
    g_splash->version_->setText("Version 2.19.0.3");
    as::ProgressFormatter formatter;
    const auto picture = [](int i) { return QStringLiteral("/p/data/textures/extra/n_%1.png").arg(i); };
    for (int i = 0; i < 3000; ++i)
        formatter.enqueue(as::ActionType::Import, picture(i));
    for (int i = 0; i < 1500; ++i)
        formatter.dequeue(as::ActionType::Import, picture(i));
    formatter.setProgress(74);
    KorvaneEditor::setSplashAssetProgress(formatter);
    EXPECT_EQ(g_splash->detailText(), QStringLiteral("Importing n_1500.png..."));
    g_splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g_splash));
    g_splash->repaint();
    QCoreApplication::processEvents();
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(g_splash->winId()).toImage();
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath("SplashScreenshots_FirstImportOfManyPictures.png")));
    delete g_splash;
    g_splash = nullptr;
}

} // namespace
