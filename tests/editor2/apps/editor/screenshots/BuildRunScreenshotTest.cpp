// The "Create Build" progress dialog over the editor while a build runs, on a real display server
// (xvfb-run, ctest label xvfb), in the editor's dark style, saved to KORVANE_SCREENSHOT_DIR.

#include <build_tool/Presenter.h>
#include <build_tool/ui/Window.h>

#include <build_tool_core/PipelineFactories.h>
#include <build_tool_core/PipelineStages.h>

#include <editor_core/jobs/MainThreadRunner.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include "ScreenshotSupport.h"

#include <testsupport/ProjectFixture.h>
#include <korvane/testing/EngineScope.h>
#include <testsupport/ScriptedDialogs.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes the picture from inside the build, once the editor stopper's report is on screen, and
// then fails, so the build ends before the engine's own stages.
class PictureTaker : public build::PreAction
{
public:
    PictureTaker(QWidget *view, std::shared_ptr<QImage> picture)
        : view_(view)
        , picture_(std::move(picture))
    {
    }
    int priority() const override { return 0; }
    bool execute(core::ProgressListener *listener, build::PostOperationQueue &) override
    {
        listener->setValue(3, 1);
        core::MainThreadRunner::runWait(
            [this] {
                QTest::qWait(300);
                *picture_ = QGuiApplication::primaryScreen()
                                ->grabWindow(0, view_->x(), view_->y(), view_->width(), view_->height())
                                .toImage();
                return 1;
            },
            10);
        return false;
    }

private:
    QWidget *view_;
    std::shared_ptr<QImage> picture_;
};

class PictureTakerFactory : public build::PreActionFactoryInterface
{
public:
    PictureTakerFactory(QWidget *view, std::shared_ptr<QImage> picture)
        : view_(view)
        , picture_(std::move(picture))
    {
    }
    std::unique_ptr<build::PreAction> create(const build::FactoryContext &) override
    {
        return std::make_unique<PictureTaker>(view_, picture_);
    }

private:
    QWidget *view_;
    std::shared_ptr<QImage> picture_;
};

TEST(BuildRunScreenshots, ProgressDialogOverTheEditor)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    // A build the checks let start: the sample as the editor runs it in Release, with its engine files.
    Korvane::testing::setBuildConfiguration(2);
    testsupport::ProjectFixture::Options options;
    options.prepare = [](const QString &project_path) {
        ASSERT_TRUE(testsupport::copyFolder(QStringLiteral(KORVANE_STUB_BIN), project_path + "bin"));
    };
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    View view;
    KorvaneEditor::WindowManager manager(nullptr);
    view.setCentralWidget(manager.widget());
    build::Presenter presenter(&view, project.assetManager(), false, nullptr);
    screenshots::applyEditorStyle(view);
    view.setGeometry(100, 80, 1200, 800);
    screenshots::showAndWait(view);
    presenter.showUI();
    // The window floats on its own; it goes beside the dialog's place, inside the picture.
    presenter.window()->window()->move(view.x() + 40, view.y() + 40);
    QCoreApplication::processEvents();

    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    emit presenter.window()->outputPathChanged(output.path());
    auto picture = std::make_shared<QImage>();
    presenter.addPreActionFactory(std::make_shared<PictureTakerFactory>(&view, picture));
    {
        tbb::testing::ProgressLockstep lockstep;
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(testsupport::Kind::Progress, "Create Build");
        dialogs.expect(testsupport::Kind::Warning, "Build Error").answer(QMessageBox::Ok);
        emit presenter.window()->startBuild();
    }
    Korvane::testing::setBuildConfiguration(-1);
    EXPECT_EQ(picture->size(), QSize(1200, 800));
    screenshots::save(*picture, folder, "BuildRunScreenshots_ProgressDialogOverTheEditor");
}

} // namespace
