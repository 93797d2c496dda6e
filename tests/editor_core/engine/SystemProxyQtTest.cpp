#include <editor_core/engine/SystemProxyQt.h>

#include <editor_core/engine/EngineViewportWindow.h>

#include <korvane/KorvaneImage.h>

#include <QColor>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(SystemProxyQt, FocusUntracked_NotHandedToTheEngine)
{
    SystemProxyQt proxy;
    proxy.track_focus = false;
    proxy.focusGained();
    EXPECT_FALSE(proxy.isFocus());
    EXPECT_EQ(proxy.focusGainedCount(), 0);

    proxy.track_focus = true;
    proxy.focusGained();
    proxy.track_focus = false;
    proxy.focusLost();
    EXPECT_TRUE(proxy.isFocus());
    EXPECT_EQ(proxy.focusLostCount(), 0);
}

TEST(SystemProxyQt, ToggleEngineViewportWindow_ShowsAndHidesItsWindow_UserCloseAnnounced)
{
    SystemProxyQt proxy;
    EXPECT_EQ(proxy.engineViewportWindow(), nullptr) << "made when first shown";
    QSignalSpy toggled(&proxy, &SystemProxyQt::engineViewportWindowToggled);
    proxy.toggleEngineViewportWindow();
    EXPECT_TRUE(proxy.isEngineViewportWindowShown());
    ASSERT_NE(proxy.engineViewportWindow(), nullptr);
    EXPECT_TRUE(proxy.engineViewportWindow()->isVisible());
    EXPECT_EQ(proxy.engineViewportWindow()->windowTitle(), "Engine Viewport");
    proxy.toggleEngineViewportWindow();
    EXPECT_FALSE(proxy.isEngineViewportWindowShown());
    EXPECT_FALSE(proxy.engineViewportWindow()->isVisible());

    proxy.toggleEngineViewportWindow();
    proxy.engineViewportWindow()->close();
    EXPECT_FALSE(proxy.isEngineViewportWindowShown());
    const QList<bool> expected = {true, false, true, false};
    QList<bool> announced;
    for (const QList<QVariant> &signal : toggled)
        announced.append(signal.at(0).toBool());
    EXPECT_EQ(announced, expected);
}

// The engine's picture arrives bottom row first; the window shows it top row first, and only
// while it is shown.
TEST(SystemProxyQt, PresentMainWindow_PictureShownTopRowFirst_OnlyWhileShown)
{
    SystemProxyQt proxy;
    const Korvane::Ptr<Korvane::Image> picture = Korvane::Image::create(2, 2, Korvane::Image::FORMAT_RGBA8);
    unsigned char *pixels = picture->getPixels();
    for (int i = 0; i < 16; ++i)
        pixels[i] = i < 8 ? 0 : 255; // the bottom row black, the top row white
    proxy.presentMainWindow(Korvane::Image::create(picture));
    EXPECT_EQ(proxy.engineViewportWindow(), nullptr);

    proxy.toggleEngineViewportWindow();
    proxy.presentMainWindow(Korvane::Image::create(picture));
    const QImage shown = proxy.engineViewportWindow()->picture();
    ASSERT_EQ(shown.size(), QSize(2, 2));
    // The window is opaque: the picture's alpha is not shown.
    EXPECT_FALSE(shown.hasAlphaChannel());
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(shown.pixel(0, 1)), QColor(Qt::black));
}

// No picture (no world is open) brings back the window's note; so does hiding the window, whose
// picture is rendered anew when it is shown again.
TEST(SystemProxyQt, PresentMainWindow_NoPictureOrHidden_NoteAgain)
{
    SystemProxyQt proxy;
    proxy.toggleEngineViewportWindow();
    const auto present = [&proxy] {
        proxy.presentMainWindow(Korvane::Image::create(2, 2, Korvane::Image::FORMAT_RGBA8));
        ASSERT_FALSE(proxy.engineViewportWindow()->picture().isNull());
    };
    present();
    proxy.presentMainWindow(Korvane::Ptr<Korvane::Image>());
    EXPECT_TRUE(proxy.engineViewportWindow()->picture().isNull());

    present();
    proxy.toggleEngineViewportWindow();
    EXPECT_TRUE(proxy.engineViewportWindow()->picture().isNull());
}

} // namespace
