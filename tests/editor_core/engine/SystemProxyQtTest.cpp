#include <editor_core/engine/SystemProxyQt.h>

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

TEST(SystemProxyQt, ToggleEngineViewportWindow_FlipsAndAnnounces)
{
    SystemProxyQt proxy;
    QSignalSpy toggled(&proxy, &SystemProxyQt::engineViewportWindowToggled);
    proxy.toggleEngineViewportWindow();
    EXPECT_TRUE(proxy.isEngineViewportWindowShown());
    proxy.toggleEngineViewportWindow();
    EXPECT_FALSE(proxy.isEngineViewportWindowShown());
    ASSERT_EQ(toggled.count(), 2);
    EXPECT_TRUE(toggled.at(0).at(0).toBool());
    EXPECT_FALSE(toggled.at(1).at(0).toBool());
}

} // namespace
