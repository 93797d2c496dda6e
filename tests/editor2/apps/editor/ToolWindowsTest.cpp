#include <cleaner/ui/CleanerWindow.h>
#include <content_profiler/Window.h>
#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>
#include <tools/randomizer/RandomizerWidget.h>

#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using WM = KorvaneEditor::WindowManager;

struct ToolWindowCase
{
    const char *name;
    const char *title;
    std::function<QWidget *(QWidget *main_window)> create;
};

// The tool windows as the presenter registers them: a floating tool window each.
class ToolWindowsTest : public ::testing::TestWithParam<ToolWindowCase>
{
protected:
    ToolWindowsTest()
    {
        view_.setCentralWidget(manager_.widget());
        view_.show();
    }

    View view_;
    WM manager_{nullptr};
};

TEST_P(ToolWindowsTest, Register_ThenToggle_ShownWithTitleAndHidden)
{
    QWidget *window = GetParam().create(&view_);
    ASSERT_EQ(window->objectName(), QString::fromLatin1(GetParam().name));
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1(GetParam().title));

    WM::add(window, WM::FloatingToolWindow);
    EXPECT_TRUE(WM::contains(window->objectName()));
    EXPECT_FALSE(WM::isVisible(window));

    WM::show(window);
    EXPECT_TRUE(WM::isVisible(window));
    EXPECT_TRUE(window->isVisible());
    WM::hide(window);
    EXPECT_FALSE(WM::isVisible(window));

    WM::remove(window);
    delete window;
    EXPECT_FALSE(WM::contains(QString::fromLatin1(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(
    PlaceholderWindows, ToolWindowsTest,
    ::testing::Values(
        ToolWindowCase{"randomizer", "Randomizer", [](QWidget *main) { return new RandomizerWidget(main); }},
        ToolWindowCase{"cleaner_window", "Asset Cleaner",
                       [](QWidget *main) {
                           return new cleaner::CleanerWindow(nullptr, nullptr, nullptr, nullptr, main, nullptr, "",
                                                             main);
                       }},
        ToolWindowCase{"content_profiler", "Content Profiler",
                       [](QWidget *main) { return new prof::Window(nullptr, nullptr, main); }},
        ToolWindowCase{"ImpostorGrabberWindow", "Impostors Creator",
                       [](QWidget *main) { return new ImpostorGrabberWindow(main); }}),
    [](const ::testing::TestParamInfo<ToolWindowCase> &info) { return std::string(info.param.name); });

} // namespace
