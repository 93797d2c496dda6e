// The force-include list editor with the default list, and its "Check List" window on the sample
// project, on a real display server (xvfb-run, ctest label xvfb), in the editor's dark style,
// saved to KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <build_tool/ui/AssetListWindow.h>
#include <build_tool/ui/AssetWildcardsWidget.h>

#include "ScreenshotSupport.h"

#include <testsupport/ProjectFixture.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class ForceIncludeScreenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = screenshots::folder();
        if (folder_.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"));
        ASSERT_TRUE(project_->isValid());
        widget_ = std::make_unique<build::AssetWildcardsWidget>(project_->assetManager(),
                                                                 build::defaultAssetWildcards());
        screenshots::applyEditorStyle(*widget_);
        widget_->setWildcards(build::defaultAssetWildcards());
        widget_->setGeometry(200, 100, 520, 440);
    }

    QString folder_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<build::AssetWildcardsWidget> widget_;
};

TEST_F(ForceIncludeScreenshots, DefaultList)
{
    screenshots::showAndWait(*widget_);
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(widget_->winId()).toImage();
    EXPECT_EQ(image.size(), QSize(520, 440));
    screenshots::save(image, folder_, "ForceIncludeScreenshots_DefaultList");
}

// The sample has what the default list asks for; one more line asks the meshes for runtimes
// that they do not have.
TEST_F(ForceIncludeScreenshots, CheckListWithARedRow)
{
    build::AssetWildcardList wildcards = build::defaultAssetWildcards();
    wildcards.append({QStringLiteral("meshes/*"), false, true});
    widget_->setWildcards(wildcards);
    screenshots::showAndWait(*widget_);
    for (QPushButton *button : widget_->findChildren<QPushButton *>())
        if (button->text() == "Check")
            button->click();
    build::AssetListWindow *check_list = widget_->checkList();
    ASSERT_NE(check_list, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(check_list));
    QCoreApplication::processEvents();

    const QImage image = QGuiApplication::primaryScreen()->grabWindow(check_list->winId()).toImage();
    EXPECT_EQ(image.size(), QSize(600, 500));
    screenshots::save(image, folder_, "ForceIncludeScreenshots_CheckListWithARedRow");
}

} // namespace
