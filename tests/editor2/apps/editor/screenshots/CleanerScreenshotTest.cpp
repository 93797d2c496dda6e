// The cleaner window's "Similar Assets" tab after a search of Showcase's materials and textures,
// on a real display server (xvfb-run, ctest label xvfb).

#include "ScreenshotSupport.h"

#include <cleaner/ui/CleanerWindow.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/thumbnails/Thumbnails.h>

#include <testsupport/ProjectFixture.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(CleanerScreenshots, SimilarAssetsAfterASearch)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    testsupport::ProjectFixture::Options options;
    options.engine_arguments.clear();
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    EditorLogic logic;
    EditorLogic *previous = depr::g.editor;
    depr::g.editor = &logic;
    KorvaneEditor::Selection selection;
    Thumbnails thumbnails;
    thumbnails.init(&logic, tbb::Queue::instance(), project.assetManager(), 64, QStringLiteral(".thumbnails"));
    {
        cleaner::CleanerWindow window(project.assetManager(), &thumbnails, nullptr, nullptr, nullptr, nullptr, "",
                                      nullptr);
        screenshots::applyEditorStyle(window);
        window.resize(560, 640);
        screenshots::showAndWait(window);

        window.findChild<QComboBox *>(QStringLiteral("compared_resolution"))->setCurrentText(QStringLiteral("32"));
        QPushButton *refresh = nullptr;
        for (QPushButton *button : window.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Refresh"))
                refresh = button;
        ASSERT_TRUE(refresh);
        emit refresh->pressed();
        QElapsedTimer waited;
        waited.start();
        do {
            emit logic.onUpdate();
            project.iterate(1);
            thumbnails.update();
            QCoreApplication::processEvents();
        } while ((!refresh->isVisible() || thumbnails.requestCount() > 0) && waited.elapsed() < 30000);
        ASSERT_TRUE(refresh->isVisible());
        window.repaint();
        QCoreApplication::processEvents();
        screenshots::save(QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage(), folder,
                          "CleanerScreenshots_SimilarAssetsAfterASearch");
    }
    thumbnails.shutdown();
    depr::g.editor = previous;
}

} // namespace
