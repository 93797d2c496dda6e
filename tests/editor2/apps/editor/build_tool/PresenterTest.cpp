#include <build_tool/Presenter.h>

#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/UserOptions.h>

#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <testsupport/ProjectFixture.h>

#include <gtest/gtest.h>

namespace {

using WM = KorvaneEditor::WindowManager;

class BuildPresenterTest : public ::testing::Test
{
protected:
    BuildPresenterTest() { view_.setCentralWidget(manager_.widget()); }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
    View view_;
    WM manager_{nullptr};
};

TEST_F(BuildPresenterTest, Lifetime_RegistersBuildWindowAndTakesItBack)
{
    {
        build::Presenter presenter(&view_, project_.assetManager(), false, nullptr);
        EXPECT_EQ(presenter.objectName(), QStringLiteral("build_presenter"));
        ASSERT_TRUE(WM::contains(QStringLiteral("build_window")));
        EXPECT_EQ(presenter.window()->windowTitle(), QStringLiteral("Create Build"));

        view_.show();
        presenter.toggleUI();
        EXPECT_TRUE(WM::isVisible(presenter.window()));
        presenter.toggleUI();
        EXPECT_FALSE(WM::isVisible(presenter.window()));
    }
    EXPECT_FALSE(WM::contains(QStringLiteral("build_window")));
}

TEST_F(BuildPresenterTest, UserOptions_StoredInTheProject_ReadAtConstruction)
{
    build::UserOptions stored;
    stored.setOutputPath(QStringLiteral("/tmp/showcase_build"));
    ASSERT_TRUE(build::OptionsFile::write(build::OptionsFile::path(project_.dataPath()), stored.serialize()));

    build::Presenter presenter(&view_, project_.assetManager(), false, nullptr);

    EXPECT_EQ(presenter.userOptions().getOutputPath(), QStringLiteral("/tmp/showcase_build"));
}

} // namespace
