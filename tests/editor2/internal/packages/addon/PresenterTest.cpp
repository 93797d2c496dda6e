#include <packages/addon/Presenter.h>

#include <editor_core/settings/EditorSettings.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(AddonPresenterTest, ShowWindow_MadeOnceShownAndAsksForPlugins)
{
    QTemporaryDir dir;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    EditorSettings settings;
    QWidget main_window;
    pkg::addon::Presenter presenter(nullptr, nullptr, &main_window, nullptr, settings);
    QSignalSpy show_plugin(&presenter, &pkg::addon::Presenter::showPlugin);
    EXPECT_EQ(presenter.window(), nullptr);

    presenter.showWindow();
    QWidget *window = presenter.window();
    presenter.showWindow();

    ASSERT_NE(window, nullptr);
    EXPECT_EQ(presenter.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cratehold Package History"));
    window->findChild<QPushButton *>(QStringLiteral("show_plugins"))->click();
    EXPECT_EQ(show_plugin.count(), 1);
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}

} // namespace
