/*
 * Checks that each tool window is built with the object name and title its case gives. It then
 * registers the window with the window manager as a floating tool window, shows it, hides it and
 * removes it, checking the manager's view of it at each step. A case that sets needs_services gets
 * an EditorServices, with a project and a started thumbnails service, which its factory reads. The
 * fixture puts the manager's widget into a View and shows it before the test body runs.
 */
#include <cleaner/ui/CleanerWindow.h>
#include <content_profiler/Window.h>
#include <tools/impostor_grabber/ui/ImpostorGrabberWindow.h>
#include <tools/randomizer/RandomizerWidget.h>

#include <editor_core/jobs/Queue.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <testsupport/ProjectFixture.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using WM = KorvaneEditor::WindowManager;

// What a window needs of the editor beyond its parent: a project and the thumbnails service.
struct EditorServices
{
    // The thumbnails service is started with the project's asset manager once both members exist,
    // and the destructor shuts it down before either member is destroyed.
    EditorServices() { thumbnails.init(nullptr, tbb::Queue::instance(), project.assetManager(), 64, "../.thumbnails/"); }
    ~EditorServices() { thumbnails.shutdown(); }

    // Declared before thumbnails, so the project is built before the service starts and destroyed
    // after it stops.
    testsupport::ProjectFixture project{QStringLiteral("Showcase")};
    Thumbnails thumbnails;
};

struct ToolWindowCase
{
    const char *name;
    const char *title;
    std::function<QWidget *(QWidget *main_window, EditorServices *services)> create;
    // When false, the factory is passed a null services pointer, so only factories that ignore it
    // may leave this unset.
    bool needs_services = false;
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
    // The test body calls only WM's static functions; this instance and its widget exist for the
    // fixture's lifetime.
    WM manager_{nullptr};
};

TEST_P(ToolWindowsTest, Register_ThenToggle_ShownWithTitleAndHidden)
{
    std::unique_ptr<EditorServices> services;
    if (GetParam().needs_services)
        services = std::make_unique<EditorServices>();
    QWidget *window = GetParam().create(&view_, services.get());
    ASSERT_EQ(window->objectName(), QString::fromLatin1(GetParam().name));
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1(GetParam().title));

    WM::add(window, WM::FloatingToolWindow);
    // The window is registered under its object name but stays hidden until shown.
    EXPECT_TRUE(WM::contains(window->objectName()));
    EXPECT_FALSE(WM::isVisible(window));

    WM::show(window);
    EXPECT_TRUE(WM::isVisible(window));
    EXPECT_TRUE(window->isVisible());
    WM::hide(window);
    EXPECT_FALSE(WM::isVisible(window));

    // The window is removed from the manager before it is deleted, and the later lookup uses the
    // case's name because the window is gone by then.
    WM::remove(window);
    delete window;
    EXPECT_FALSE(WM::contains(QString::fromLatin1(GetParam().name)));
}

// Each instance is named after its case, e.g.
// ToolWindowsTest.Register_ThenToggle_ShownWithTitleAndHidden/CleanerWindow.
INSTANTIATE_TEST_SUITE_P(
    PlaceholderWindows, ToolWindowsTest,
    ::testing::Values(
        ToolWindowCase{"RandomizerWidget", "Randomizer", [](QWidget *main, EditorServices *) { return new RandomizerWidget(main); }},
        ToolWindowCase{"CleanerWindow", "Cleaner",
                       [](QWidget *main, EditorServices *services) {
                           return new cleaner::CleanerWindow(services->project.assetManager(), &services->thumbnails,
                                                             nullptr, nullptr, main, nullptr, "", main);
                       },
                       true},
        ToolWindowCase{"ContentProfiler", "Content Profiler",
                       [](QWidget *main, EditorServices *services) {
                           return new prof::Window(services->project.assetManager(), &services->thumbnails, main);
                       },
                       true},
        ToolWindowCase{"ImpostorGrabberWindow", "Impostors Creator",
                       [](QWidget *main, EditorServices *) { return new ImpostorGrabberWindow(main); }}),
    [](const ::testing::TestParamInfo<ToolWindowCase> &info) { return std::string(info.param.name); });

} // namespace
