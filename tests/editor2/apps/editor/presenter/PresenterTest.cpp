#include <presenter/Presenter.h>

#include <splash/SplashWidget.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/testing/LogCapture.h>

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using KorvaneEditor::Presenter;
using Korvane::testing::LogCapture;

// The editor settings of the tests live in a scratch folder.
class ScratchConfig
{
public:
    ScratchConfig() { qputenv("KORVANE_EDITOR_CONFIG_DIR", folder_.path().toUtf8()); }
    ~ScratchConfig() { qunsetenv("KORVANE_EDITOR_CONFIG_DIR"); }

private:
    QTemporaryDir folder_;
};

// The presenter's start-up on a fresh main window.
class PresenterTest : public ::testing::Test
{
protected:
    // A presenter started on a new main window; the caller shuts it down.
    void start()
    {
        view_ = std::make_unique<View>();
        view_->resize(640, 480);
        presenter_ = std::make_unique<Presenter>(qApp, view_.get(), &settings_);
        presenter_->init(0, nullptr);
    }
    void stop()
    {
        presenter_->shutdown();
        presenter_.reset();
        view_.reset();
    }

    ScratchConfig config_;
    EditorSettings settings_;
    std::unique_ptr<View> view_;
    std::unique_ptr<Presenter> presenter_;
};

TEST_F(PresenterTest, Init_BannersInOrder_MainWindowShownWithMenuAndWindowManager_SplashGone)
{
    LogCapture log;
    start();
    EXPECT_EQ(g_splash, nullptr);

    const std::vector<std::string> lines = log.texts(Korvane::Log::Message);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "---- KorvaneEditor ----\n");
    EXPECT_EQ(lines[1].rfind("Version: 2.19.0.3 ver-2.19.1-", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" Jan 30 2025 (2.19.1 SDK)\n"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].rfind("Binary: Linux ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "\n---- KorvaneEditor GUI Components ----\n");
    EXPECT_EQ(lines[4].rfind("KorvaneEditor GUI Components initialization: ", 0), 0u);
    EXPECT_EQ(lines.back().rfind("KorvaneEditor initialization: ", 0), 0u);

    EXPECT_TRUE(view_->isVisible());
    EXPECT_EQ(depr::gui.main_window, view_.get());
    EXPECT_EQ(view_->centralWidget(), depr::gui.window_manager);
    EXPECT_TRUE(depr::gui.window_manager->isApplicationInitialized());
    auto *menu = qobject_cast<MainMenu *>(view_->menuBar());
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->findMenu("Windows"), nullptr);
    EXPECT_TRUE(presenter_->can_close());

    stop();
    EXPECT_EQ(KorvaneEditor::WindowManager::instance(), nullptr);
    EXPECT_EQ(depr::gui.window_manager, nullptr);
}

TEST_F(PresenterTest, SavedWindowsState_NextStartRestoresTheGeometry)
{
    start();
    view_->resize(700, 500);
    presenter_->save_windows_state();
    stop();
    EXPECT_TRUE(settings_.windows().layout.exists());

    start();
    EXPECT_EQ(view_->size(), QSize(700, 500));
    stop();
}

} // namespace
