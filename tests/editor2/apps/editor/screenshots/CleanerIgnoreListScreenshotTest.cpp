// The cleaner's ignore-list dialog in the editor's style after a check, on a real display server
// (xvfb-run, ctest label xvfb).

#include "ScreenshotSupport.h"

#include <cleaner/ui/CleanerIgnoreListDialog.h>

#include <testsupport/ProjectFixture.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(CleanerIgnoreListScreenshots, AfterCheck)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";

    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    cleaner::CleanerIgnoreListDialog dialog(project.assetManager());
    screenshots::applyEditorStyle(dialog);
    dialog.resize(520, 560);

    QPlainTextEdit *patterns = dialog.findChildren<QPlainTextEdit *>().at(0);
    patterns->moveCursor(QTextCursor::End);
    patterns->insertPlainText(QStringLiteral("\n/levels/*\n/textures/wood*\n*.mat"));
    dialog.check();
    screenshots::showAndWait(dialog);

    screenshots::save(dialog.grab().toImage(), folder, "cleaner_ignore_list");
}

} // namespace
