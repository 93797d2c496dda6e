// What activating assets opens, on a real display server (xvfb-run, ctest label xvfb), saved to
// KORVANE_SCREENSHOT_DIR as <suite>_<test>.png: a mesh animation preview and a material graph
// window.

#include "../presenter/PresenterFixture.h"
#include "ScreenshotSupport.h"

#include <editor_core/material_editor/UIMatGraphManager.h>
#include <editor_core/preview/MeshAnimationsWidget.h>
#include <editor_core/windows/View.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// SetUp skips when screenshots::folder() is empty. Otherwise start() must succeed, and the view is
// styled and shown before any asset is activated.
class ActivationScreenshots : public presentertest::StartedEditorTest
{
protected:
    void SetUp() override
    {
        folder_ = screenshots::folder();
        if (folder_.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        ASSERT_TRUE(start());
        screenshots::applyEditorStyle(*view_);
        screenshots::showAndWait(*view_);
    }

    // Activation opens separate top-level windows, so each is given the view's sheet to match it.
    // A null window fails the test and returns from shoot without saving.
    void shoot(QWidget *window, const char *name)
    {
        ASSERT_NE(window, nullptr);
        window->setStyleSheet(view_->styleSheet());
        screenshots::showAndWait(*window);
        // Three rounds of event processing and repainting happen before the grab.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            window->repaint();
        }
        // Grabs the window by its id from the primary screen.
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage(), folder_, name);
    }

    QString folder_;
};

TEST_F(ActivationScreenshots, MeshAnimationPreview)
{
    presenter_->activate_asset(presentertest::showcase("a041"));
    MeshAnimationsWidget *preview = nullptr;
    // Scans every top-level widget. If several are previews, the last one found is kept; if none
    // is, preview stays null and shoot fails.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<MeshAnimationsWidget *>(widget))
            preview = found;
    shoot(preview, "ActivationScreenshots_MeshAnimationPreview");
}

TEST_F(ActivationScreenshots, MaterialGraphWindow)
{
    presenter_->activate_asset(presentertest::showcase("a023"));
    shoot(MaterialEditor::UIMatGraphManager::get()->window(presentertest::showcase("b023")),
          "ActivationScreenshots_MaterialGraphWindow");
}

} // namespace
