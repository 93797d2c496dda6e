// The C# compilation notices over the started editor's main window, on a real display server
// (xvfb-run, ctest label xvfb), saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include "../presenter/PresenterFixture.h"
#include "ScreenshotSupport.h"

#include <editor_core/widgets/NotifyWidget.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Each test starts the editor with C# components enabled. It then reports a finished C#
// compilation to the presenter and grabs the main window with the resulting notice.
class CompilationNoticeScreenshots : public presentertest::StartedEditorTest
{
protected:
    void shoot(bool success, const char *name)
    {
        const QString folder = screenshots::folder();
        if (folder.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        // This has to come before start(), which reads the project as it is then.
        project_.enableCSharpComponents();
        ASSERT_TRUE(start());
        screenshots::applyEditorStyle(*view_);
        view_->resize(1200, 700);
        screenshots::showAndWait(*view_);

        // The flag chooses between the success and failure notice. Both tests require a visible
        // NotifyWidget under the view.
        presenter_->on_csharp_compilation_finished(success);
        auto *notice = view_->findChild<NotifyWidget *>();
        ASSERT_TRUE(notice && notice->isVisible());
        QCoreApplication::processEvents();
        // Events are processed before and after repaint, so the notice's layout and painting are
        // both done before the grab.
        view_->repaint();
        QCoreApplication::processEvents();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(view_->winId()).toImage(), folder, name);
    }
};

TEST_F(CompilationNoticeScreenshots, Success)
{
    shoot(true, "CompilationNoticeScreenshots_Success");
}

TEST_F(CompilationNoticeScreenshots, Failure)
{
    shoot(false, "CompilationNoticeScreenshots_Failure");
}

} // namespace
