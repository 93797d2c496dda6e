#pragma once

// What the screenshot tests share: where pictures go, the editor's look, and the check that a
// picture shows something before it is saved.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace screenshots {

// KORVANE_SCREENSHOT_DIR on a real display server, else empty (the test skips).
inline QString folder()
{
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOT_DIR");
    return QGuiApplication::platformName() == "xcb" ? folder : QString();
}

inline void applyEditorStyle(QWidget &window)
{
    QFontDatabase::addApplicationFont(":/fonts/Roboto-Regular.ttf");
    QFile sheet(":/qdarkstyle/style.qss");
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    window.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

inline void showAndWait(QWidget &window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.raise();
    window.activateWindow();
    QCoreApplication::processEvents();
}

// Checks that the picture shows something (not one flat colour) and saves it as <name>.png.
inline void save(const QImage &image, const QString &folder, const char *name)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20u);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png")));
}

} // namespace screenshots
