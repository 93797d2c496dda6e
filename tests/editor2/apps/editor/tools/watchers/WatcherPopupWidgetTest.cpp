/*
 * Runs the same show/hide and construction checks over all three watcher pop-ups, each parented to
 * a plain viewport widget. Separate tests cover the thumbnail pop-up's asset label and the
 * precompile pop-up's progress labels and turn-off button. The last of these goes through a real
 * settings object, and a watcher then applies the stored value to the engine.
 */
#include <tools/watchers/WatcherPopupWidget.h>

#include <tools/watchers/PrecompileAllShadersPopupWidget.h>
#include <tools/watchers/PrecompileAllShadersWatcher.h>
#include <tools/watchers/ShadersCompilationPopupWidget.h>
#include <tools/watchers/ThumbnailsGenerationPopupWidget.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/widgets/ProcessingSpinnerWidget.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/KorvaneMaterials.h>

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Every pop-up over one viewport widget.
template <typename Popup>
class WatcherPopupWidgetTest : public ::testing::Test
{
protected:
    QWidget viewport_;
    // The viewport is the parent, so Qt deletes the pop-up when viewport_ is destroyed, and the
    // test never deletes it itself.
    Popup *popup_ = new Popup(&viewport_);
};

using Popups =
    ::testing::Types<PrecompileAllShadersPopupWidget, ShadersCompilationPopupWidget, ThumbnailsGenerationPopupWidget>;
// The empty argument takes gtest's default names: C++17 wants one for the macro's `...`.
TYPED_TEST_SUITE(WatcherPopupWidgetTest, Popups, );

} // namespace

TYPED_TEST(WatcherPopupWidgetTest, ShowAndHide_SpinnerTurnsOnlyWhileShown)
{
    // A child can report isVisible() only when its parents are shown, so the viewport is shown
    // before the pop-up is checked.
    this->viewport_.show();
    EXPECT_TRUE(this->popup_->isHidden());
    EXPECT_EQ(this->popup_->parentWidget(), &this->viewport_);
    this->popup_->showPopup();
    EXPECT_TRUE(this->popup_->isVisible());
    // The spinner runs only between showPopup and hidePopup.
    EXPECT_TRUE(this->popup_->isSpinning());
    this->popup_->hidePopup();
    EXPECT_TRUE(this->popup_->isHidden());
    EXPECT_FALSE(this->popup_->isSpinning());
}

TYPED_TEST(WatcherPopupWidgetTest, Construction_OwnObjectNameAndSize)
{
    // The map goes from class name to expected object name; the shader-compilation pop-up's object
    // name differs from its class name. A type added to Popups without an entry here makes at()
    // throw.
    const std::map<QString, QString> names = {
        {QStringLiteral("PrecompileAllShadersPopupWidget"), QStringLiteral("PrecompileAllShadersPopupWidget")},
        {QStringLiteral("ShadersCompilationPopupWidget"), QStringLiteral("ShaderCompilationPopupWidget")},
        {QStringLiteral("ThumbnailsGenerationPopupWidget"), QStringLiteral("ThumbnailsGenerationPopupWidget")}};
    const QString class_name = QString::fromLatin1(this->popup_->metaObject()->className());
    EXPECT_EQ(this->popup_->objectName(), names.at(class_name));
    // All three pop-ups share one fixed size.
    EXPECT_EQ(this->popup_->size(), QSize(295, 83));
    // Only the precompile pop-up paints no ground of its own from the style sheet.
    EXPECT_EQ(this->popup_->testAttribute(Qt::WA_StyledBackground),
              class_name != QStringLiteral("PrecompileAllShadersPopupWidget"));
    EXPECT_TRUE(this->popup_->styleSheet().isEmpty()) << "the editor's style sheet styles it";
    // findChild needs the template keyword because popup_'s type depends on the test's type
    // parameter.
    EXPECT_TRUE(this->popup_->template findChild<ProcessingSpinnerWidget *>()) << "the editor core's spinner";
}

TEST(ThumbnailsGenerationPopupWidget, ShowPopup_ClearsTheAssetName)
{
    ThumbnailsGenerationPopupWidget popup(nullptr);
    popup.setAssetName(QStringLiteral("wood_alb"));
    EXPECT_EQ(popup.assetName(), QStringLiteral("wood_alb"));
    popup.showPopup();
    // Showing clears a name left from an earlier run, so no stale asset is displayed.
    EXPECT_TRUE(popup.assetName().isEmpty());
    popup.hidePopup();
}

TEST(PrecompileAllShadersPopupWidget, SetProgress_PluralOnlyBeyondOne)
{
    PrecompileAllShadersPopupWidget popup(nullptr);
    const struct
    {
        int remaining;
        const char *text;
    } cases[] = {{0, "0 materials remaining"}, {1, "1 material remaining"}, {5, "5 materials remaining"}};
    for (const auto &c : cases) {
        popup.setProgress(Korvane::Material::create("wood"), c.remaining);
        EXPECT_EQ(popup.remainingText(), QString::fromLatin1(c.text));
    }
    // The material label shows the material's name.
    EXPECT_EQ(popup.materialText(), QStringLiteral("wood"));
}

TEST(PrecompileAllShadersPopupWidget, SetProgress_NamelessMaterial_ShownByItsGuidText)
{
    PrecompileAllShadersPopupWidget popup(nullptr);
    const Korvane::Ptr<Korvane::Material> nameless = Korvane::Material::create("");
    popup.setProgress(nameless, 3);
    EXPECT_EQ(popup.materialText(), QString::fromLatin1(nameless->getGUID().makeString().get()));
    // A material with an empty name is shown by its GUID text, which is 40 characters long.
    EXPECT_EQ(popup.materialText().size(), 40);
}

TEST(PrecompileAllShadersPopupWidget, SetProgressThenShowPopup_LabelsClearedAndButtonEnabled)
{
    PrecompileAllShadersPopupWidget popup(nullptr);
    popup.setProgress(Korvane::Material::create("wood"), 17);
    // The button is disabled by hand to show that showPopup enables it again.
    popup.turnOffButton()->setEnabled(false);

    popup.showPopup();
    EXPECT_TRUE(popup.remainingText().isEmpty());
    EXPECT_TRUE(popup.materialText().isEmpty());
    EXPECT_TRUE(popup.turnOffButton()->isEnabled());
    popup.hidePopup();
}

TEST(PrecompileAllShadersPopupWidget, TurnOff_StoresTheSettingWhichTheWatcherApplies)
{
    QTemporaryDir dir;
    qputenv("KORVANE_EDITOR_CONFIG_DIR", dir.path().toUtf8());
    EditorSettings settings;
    // The pop-up takes no settings argument, so the settings are reached through this global,
    // which is cleared at the end.
    depr::g.settings = &settings;
    Korvane::Materials::setPrecompileAllShaders(true);

    PrecompileAllShadersPopupWidget popup(nullptr);
    EXPECT_EQ(popup.turnOffButton()->text(), QStringLiteral("Turn Off Shaders Precompilation"));
    // The button's minimum width leaves at least 10 pixels beyond the measured width of its text.
    EXPECT_GE(popup.turnOffButton()->minimumWidth(), core::calculateTextWidth(popup.turnOffButton()) + 10);
    popup.turnOffButton()->click();
    // The default passed is true, so false can only come from a stored false.
    EXPECT_FALSE(settings.editor().precompileAllShaders.getBool(true));
    // After one click the button is disabled, so it cannot be pressed again.
    EXPECT_FALSE(popup.turnOffButton()->isEnabled());
    // A watcher built on the same settings applies the stored false to the engine flag.
    PrecompileAllShadersWatcher watcher(&settings, nullptr);
    watcher.applySetting();
    EXPECT_FALSE(Korvane::Materials::isPrecompileAllShaders());

    depr::g.settings = nullptr;
    qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
}
