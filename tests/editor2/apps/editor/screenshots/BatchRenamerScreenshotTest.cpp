// The Batch Rename window after a rename some of whose new names were refused, with the reasons
// listed under its rules, saved as BatchRenamerScreenshots_Refusals.png.

#include "ScreenshotSupport.h"

#include <editor_core/fs/EntryName.h>
#include <editor_core/renamer/Presenter.h>

#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(BatchRenamerScreenshots, Refusals)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QWidget main_window;
    renamer::Presenter presenter(&main_window);
    presenter.registerSelection(KorvaneEditor::SelectorType(3), [](const renamer::Presenter::NameFunction &) {
        return QStringList{fs::EntryName::refusal(QStringLiteral("rock.mat"), QStringLiteral("../rock")),
                           fs::EntryName::refusal(QStringLiteral("bark.mat"), QStringLiteral(".."))};
    });
    presenter.loadParams({{"target", 3}});
    presenter.showBatchRenamer();
    QWidget *window = presenter.window();
    ASSERT_NE(window, nullptr);
    screenshots::applyEditorStyle(*window);
    screenshots::showAndWait(*window);
    presenter.renameSelection();
    QCoreApplication::processEvents();
    window->repaint();
    screenshots::save(window->screen()->grabWindow(window->winId()).toImage(), folder,
                      "BatchRenamerScreenshots_Refusals");
}

} // namespace
