/*
 * Checks that EditorProxyStyle sits on the Fusion style, overrides three style hints and passes
 * every other hint through to Fusion. It also checks that a left click on a slider's groove moves
 * the value to that point.
 */
#include <editor_core/widgets/EditorProxyStyle.h>

#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(EditorProxyStyle, FusionUnderneath_HintsTheEditorCountsOn)
{
    EditorProxyStyle style;
    ASSERT_NE(style.baseStyle(), nullptr);
    EXPECT_EQ(style.baseStyle()->objectName(), "fusion");

    const struct
    {
        QStyle::StyleHint hint;
        int value;
    } hints[] = {{QStyle::SH_ItemView_ActivateItemOnSingleClick, 0},
                 {QStyle::SH_Slider_AbsoluteSetButtons, Qt::LeftButton},
                 {QStyle::SH_DialogButtonBox_ButtonsHaveIcons, 0}};
    for (const auto &expected : hints)
        EXPECT_EQ(style.styleHint(expected.hint), expected.value) << expected.hint;
    // Everything else is Fusion's.
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay),
              style.baseStyle()->styleHint(QStyle::SH_ToolTip_WakeUpDelay));
}

TEST(EditorProxyStyle, ClickOnASlidersGroove_PutsTheValueThere)
{
    EditorProxyStyle style;
    QSlider slider(Qt::Horizontal);
    slider.setStyle(&style);
    slider.setRange(0, 100);
    slider.resize(200, 24);
    slider.show();

    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(150, 12));
    // x 150 on a 200-wide slider is three quarters along the range 0 to 100, so about 75. The
    // tolerance allows for the handle and groove margins.
    EXPECT_NEAR(slider.value(), 75, 5);
}

} // namespace
