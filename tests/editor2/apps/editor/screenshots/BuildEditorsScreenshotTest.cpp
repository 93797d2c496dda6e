// The build window's option editors on a real display server (xvfb-run, ctest label xvfb), in the
// editor's dark style, saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <build_tool/models/ResolutionsModel.h>
#include <build_tool/ui/ComboBoxWithCheckboxes.h>
#include <build_tool/ui/CopyRulesWidget.h>
#include <build_tool/ui/PathDelegate.h>

#include "ScreenshotSupport.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using screenshots::applyEditorStyle;
using screenshots::save;
using screenshots::showAndWait;

// Ticks rows 2, 5 and 12 of the default resolutions and makes row 5 current. It opens the combo's
// popup and grabs the screen area that covers both the window and the popup.
TEST(BuildEditorsScreenshots, ResolutionPopupWithTickedRows)
{
    const QString folder = screenshots::folder();
    // An empty folder skips the test before any widget is made.
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    QWidget window;
    applyEditorStyle(window);
    auto *row = new QHBoxLayout(&window);
    row->addWidget(new QLabel("Resolution"));
    auto *combo = new build::ComboBoxWithCheckboxes();
    row->addWidget(combo, 1);
    build::ResolutionsModel model;
    model.setResolutions(build::defaultResolutions());
    // Each listed row gets Qt::Checked through the check-state role. Index 12 is valid only if
    // defaultResolutions yields at least 13 entries.
    for (int ticked : {2, 5, 12})
        model.setData(model.index(ticked), Qt::Checked, Qt::CheckStateRole);
    // The model is attached before setCurrentIndex, because index 5 has to exist when it is
    // chosen.
    combo->setModel(&model);
    combo->setCurrentIndex(5);
    // At 48 px high the window holds only the label-and-combo row, so the popup list hangs below
    // it.
    window.setGeometry(200, 100, 380, 48);
    showAndWait(window);

    combo->showPopup();
    // The popup list lives in its own top-level window, so its exposure is waited for separately
    // from the main window's.
    QWidget *popup = combo->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QCoreApplication::processEvents();

    // This is the union of both frames, padded by 8 px on each side. Without the popup, a 48 px
    // window would give about 64 px, which fails the height check below.
    const QRect area = window.frameGeometry().united(popup->frameGeometry()).adjusted(-8, -8, 8, 8);
    // Window id 0 grabs the screen itself, clipped to the area, because the window and the popup
    // are separate top-levels.
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    EXPECT_GT(image.height(), 200);
    save(image, folder, "BuildEditorsScreenshots_ResolutionPopupWithTickedRows");
}

// Four copy rules are shown with the pointer resting on the second row's browse button, so the
// path delegate paints its hovered button.
TEST(BuildEditorsScreenshots, CopyRulesBrowseIconUnderTheCursor)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    build::CopyRulesWidget widget;
    applyEditorStyle(widget);
    widget.setRules({{"/home/ann/showcase/docs/readme.txt", "readme.txt"},
                     {"/home/ann/showcase/config/input.cfg", "config/input.cfg"},
                     {"/home/ann/showcase/licenses", "licenses"},
                     {"/opt/tools/redist/vc_redist.x64.exe", "redist/vc_redist.x64.exe"}});
    widget.setGeometry(200, 100, 720, 220);
    showAndWait(widget);

    // The cursor rests on the browse button of the second row.
    auto *table = widget.findChild<QTableView *>();
    ASSERT_NE(table, nullptr);
    // buttonRect places the delegate's button inside a cell's rectangle. Row 1, column 0 is the
    // second rule's source path. The centre is in viewport coordinates.
    const QPoint button = build::PathDelegate::buttonRect(table->visualRect(table->model()->index(1, 0))).center();
    // setPos moves the display's real pointer, so the grab agrees with the hover. The move event
    // sent straight to the viewport makes the view see the hover without waiting for the display
    // server.
    QCursor::setPos(table->viewport()->mapToGlobal(button));
    QMouseEvent move(QEvent::MouseMove, button, table->viewport()->mapToGlobal(button), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &move);
    widget.repaint();
    QCoreApplication::processEvents();

    // Only the widget's own window is grabbed. Its 720×220 size comes from the setGeometry call
    // above.
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(widget.winId()).toImage();
    EXPECT_EQ(image.size(), QSize(720, 220));
    save(image, folder, "BuildEditorsScreenshots_CopyRulesBrowseIconUnderTheCursor");
}

} // namespace
