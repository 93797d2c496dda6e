#include <tools/watchers/WatcherPopupWidget.h>

#include <tools/watchers/PrecompileAllShadersPopupWidget.h>
#include <tools/watchers/ShadersCompilationPopupWidget.h>
#include <tools/watchers/ThumbnailsGenerationPopupWidget.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>

#include <korvane/KorvaneMaterials.h>

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every pop-up over one viewport widget.
template <typename Popup>
class WatcherPopupWidgetTest : public ::testing::Test
{
protected:
    QWidget viewport_;
    Popup *popup_ = new Popup(&viewport_);
};

using Popups =
    ::testing::Types<PrecompileAllShadersPopupWidget, ShadersCompilationPopupWidget, ThumbnailsGenerationPopupWidget>;
TYPED_TEST_SUITE(WatcherPopupWidgetTest, Popups);

} // namespace

TYPED_TEST(WatcherPopupWidgetTest, ShowAndHide_SpinnerTurnsOnlyWhileShown)
{
    this->viewport_.show();
    EXPECT_TRUE(this->popup_->isHidden());
    EXPECT_EQ(this->popup_->parentWidget(), &this->viewport_);
    this->popup_->showPopup();
    EXPECT_TRUE(this->popup_->isVisible());
    EXPECT_TRUE(this->popup_->isSpinning());
    this->popup_->hidePopup();
    EXPECT_TRUE(this->popup_->isHidden());
    EXPECT_FALSE(this->popup_->isSpinning());
}

TEST(ShadersCompilationPopupWidget, Size_FixedAt295By83)
{
    ShadersCompilationPopupWidget popup(nullptr);
    ThumbnailsGenerationPopupWidget thumbnails(nullptr);
    EXPECT_EQ(popup.size(), QSize(295, 83));
    EXPECT_EQ(thumbnails.size(), QSize(295, 83));
}

TEST(ThumbnailsGenerationPopupWidget, ShowPopup_ClearsTheAssetName)
{
    ThumbnailsGenerationPopupWidget popup(nullptr);
    popup.setAssetName(QStringLiteral("wood_alb"));
    EXPECT_EQ(popup.assetName(), QStringLiteral("wood_alb"));
    popup.showPopup();
    EXPECT_TRUE(popup.assetName().isEmpty());
    popup.hidePopup();
}

TEST(PrecompileAllShadersPopupWidget, SetProgressThenShowPopup_LabelsClearedAndButtonEnabled)
{
    PrecompileAllShadersPopupWidget popup(nullptr);
    popup.setProgress(Korvane::Material::create("wood"), 17);
    EXPECT_TRUE(popup.remainingText().contains(QStringLiteral("17")));
    EXPECT_EQ(popup.materialText(), QStringLiteral("wood"));
    popup.turnOffButton()->setEnabled(false);

    popup.showPopup();
    EXPECT_TRUE(popup.remainingText().isEmpty());
    EXPECT_TRUE(popup.materialText().isEmpty());
    EXPECT_TRUE(popup.turnOffButton()->isEnabled());
    popup.hidePopup();
}

TEST(PrecompileAllShadersPopupWidget, TurnOff_SettingAndEngineSwitchedOff)
{
    QTemporaryDir dir;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    EditorSettings settings;
    depr::g.settings = &settings;
    Korvane::Materials::setPrecompileAllShaders(true);

    PrecompileAllShadersPopupWidget popup(nullptr);
    popup.turnOffButton()->click();
    EXPECT_FALSE(settings.editor().precompileAllShaders.getBool(true));
    EXPECT_FALSE(Korvane::Materials::isPrecompileAllShaders());
    EXPECT_FALSE(popup.turnOffButton()->isEnabled());

    depr::g.settings = nullptr;
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}
