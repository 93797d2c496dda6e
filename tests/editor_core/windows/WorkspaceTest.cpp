/*
 * Checks that the default main window geometry restores to three quarters of the primary screen's
 * available area, centred on that area.
 */
#include <editor_core/windows/Workspace.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WorkspaceTest, DefaultMainWindowGeometry_Restored_ThreeQuartersOfScreenCentred)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;

    ASSERT_TRUE(window.restoreGeometry(workspace::getDefaultMainWindowGeometry()));

    EXPECT_EQ(window.size(), QSize(available.width() * 3 / 4, available.height() * 3 / 4));
    // One pixel of slack covers the integer rounding of both centres.
    EXPECT_LE(qAbs(window.geometry().center().x() - available.center().x()), 1);
    EXPECT_LE(qAbs(window.geometry().center().y() - available.center().y()), 1);
}

} // namespace
