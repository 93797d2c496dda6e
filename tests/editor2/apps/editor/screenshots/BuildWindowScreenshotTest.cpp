// The "Create Build" window on the sample project, as built and with every section unfolded, on
// a real display server (xvfb-run, ctest label xvfb), in the editor's dark style, saved to
// KORVANE_SCREENSHOT_DIR as <suite>_<test>.png.

#include <build_tool/Presenter.h>
#include <build_tool/ui/Window.h>

#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/PathRules.h>

#include <editor_core/widgets/AccordionWidget.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include "ScreenshotSupport.h"

#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh Showcase copy, engine info and a Window built directly, without a
// presenter. GTEST_SKIP in SetUp also skips the test body, so the members stay null then.
class BuildWindowScreenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = screenshots::folder();
        if (folder_.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"));
        ASSERT_TRUE(project_->isValid());
        // Window receives the engine info by reference. engine_info_ is declared before window_,
        // so the window is destroyed first.
        engine_info_ = build::EngineInfo::create();
        window_ = std::make_unique<build::Window>(project_->assetManager(), *engine_info_,
                                                  build::defaultAssetWildcards());
        window_->ensureContent();
        screenshots::applyEditorStyle(*window_);
        // Only the position is set. The 600×800 check in shoot relies on the size the Window gives
        // itself.
        window_->move(200, 100);
    }

    // Shows the window, or leaves it showing if it already is, then grabs only that window and
    // saves it under the given name.
    void shoot(const char *name)
    {
        screenshots::showAndWait(*window_);
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(window_->winId()).toImage();
        EXPECT_EQ(image.size(), QSize(600, 800));
        screenshots::save(image, folder_, name);
    }

    QString folder_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<build::EngineInfo> engine_info_;
    std::unique_ptr<build::Window> window_;
};

// The window exactly as SetUp leaves it, with no sections expanded.
TEST_F(BuildWindowScreenshots, AsBuilt)
{
    shoot("BuildWindowScreenshots_AsBuilt");
}

TEST_F(BuildWindowScreenshots, EverySectionUnfolded)
{
    // The wildcards, one copy rule and the delete-unused flag give the unfolded sections some
    // content.
    window_->setAssetWildcards(build::defaultAssetWildcards());
    window_->setCopyRules({{"/home/ann/showcase/docs/readme.txt", "readme.txt"}});
    window_->setDeleteUnused(true);
    // Every accordion section among the window's descendants is expanded, whatever its depth.
    for (AccordionSectionWidget *section : window_->findChildren<AccordionSectionWidget *>())
        section->expand();
    // The unfolded lists, below the two forms.
    screenshots::showAndWait(*window_);
    // The scroll area is looked up after the window is shown, so its scroll bar already has a
    // laid-out maximum.
    auto *scroll = window_->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // The multiplication comes before the division. For example, a maximum of 4 gives 12/5 = 2,
    // whereas 4*(3/5) would give 0 in integer arithmetic.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() * 3 / 5);
    // shoot calls showAndWait again on a window that is already visible, then grabs it at the
    // scrolled position.
    shoot("BuildWindowScreenshots_EverySectionUnfolded");
}

} // namespace

namespace {

// The window as the presenter fills it from a full options file, on a project with a valid SDK.
TEST(BuildPresenterScreenshots, FilledFromFullOptionsWithAnSdk)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display (xvfb-run, QT_QPA_PLATFORM=xcb)";
    testsupport::ProjectFixture::Options options;
    // The concatenations assume the project path ends in a slash.
    options.prepare = [](const QString &project) {
        QDir().mkpath(project + "data/.editor2");
        // The full options file goes where the presenter reads its stored options, so the window
        // opens already filled in.
        QFile::copy(testsupport::dataPath("build/options_full.assemblytool"), project + "data/.editor2/.assemblytool");
        const QString sdk = project + "sdk/";
        QDir().mkpath(sdk + "bin/development");
        // Two binaries times two precisions give four library names. Each is created empty in both
        // bin/ and bin/development/, eight files in all.
        for (const auto binary : {build::core_enums::Binary::Development, build::core_enums::Binary::Debug})
            for (const auto precision : {build::core_enums::Precision::Double, build::core_enums::Precision::Float}) {
                const QString name = build::makeLibraryName(build::EngineInfo::EditorSystem, binary, precision,
                                                            build::EngineLibraryName);
                for (const QString &dir : {sdk + "bin/", sdk + "bin/development/"}) {
                    QFile file(dir + name);
                    file.open(QIODevice::WriteOnly);
                }
            }
        // The project JSON is read, its "sdk" key is replaced with the path and edition, and it is
        // written back. Truncate keeps any longer old content from trailing after the new text.
        QFile project_file(project + "Showcase.project");
        project_file.open(QIODevice::ReadOnly);
        QJsonObject root = QJsonDocument::fromJson(project_file.readAll()).object();
        project_file.close();
        root["sdk"] = QJsonObject{{"path", sdk}, {"edition", "tavish"}};
        project_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        project_file.write(QJsonDocument(root).toJson());
    };
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());
    View view;
    KorvaneEditor::WindowManager manager(nullptr);
    view.setCentralWidget(manager.widget());
    // The presenter builds the window inside the view. setParent(nullptr) turns it into a
    // top-level, so it can be shown and grabbed on its own at 600×800.
    build::Presenter presenter(&view, project.assetManager(), false, nullptr);
    QWidget *window = presenter.window();
    window->setParent(nullptr);
    screenshots::applyEditorStyle(*window);
    window->setGeometry(200, 100, 600, 800);
    screenshots::showAndWait(*window);
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage();
    EXPECT_EQ(image.size(), QSize(600, 800));
    screenshots::save(image, folder, "BuildPresenterScreenshots_FilledFromFullOptionsWithAnSdk");
}

} // namespace
