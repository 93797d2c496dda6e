/*
 * Tests of the widget that chooses a maximum light intensity on a logarithmic slider. setValue
 * announces only new values, and setRange pulls the value into the new range. Two widgets tied
 * both ways settle after one announcement each.
 */
#include <editor_core/viewports/LightMeterMaxIntensityWidget.h>

#include <editor_core/viewports/LightMeter.h>

#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

class LightMeterMaxIntensityWidgetTest : public ::testing::Test
{
protected:
    // Both widgets share one LightMeter and start from the same range and value, so the tied pair
    // begins equal.
    LightMeterMaxIntensityWidgetTest()
    {
        for (LightMeterMaxIntensityWidget *w : {&first_, &second_}) {
            w->setRange(1.0f, 100000.0f);
            w->setValue(1000.0f);
        }
    }

    LightMeter meter_;
    LightMeterMaxIntensityWidget first_{nullptr, &meter_, nullptr};
    LightMeterMaxIntensityWidget second_{nullptr, &meter_, nullptr};
};

} // namespace

TEST_F(LightMeterMaxIntensityWidgetTest, SetValue_OnlyNewValuesAreAnnounced)
{
    QSignalSpy changed(&first_, &LightMeterMaxIntensityWidget::valueChanged);
    first_.setValue(1000.0f);
    EXPECT_EQ(changed.count(), 0);
    first_.setValue(500.0f);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toFloat(), 500.0f);
}

TEST_F(LightMeterMaxIntensityWidgetTest, SetValue_TiedBothWays_SettlesWithOneAnnouncementEach)
{
    using Widget = LightMeterMaxIntensityWidget;
    // Each widget's change sets the other; the loop ends because the value that comes back is
    // equal and is not announced again.
    QObject::connect(&first_, &Widget::valueChanged, &second_, &Widget::setValue);
    QObject::connect(&second_, &Widget::valueChanged, &first_, &Widget::setValue);
    QSignalSpy first_changed(&first_, &LightMeterMaxIntensityWidget::valueChanged);
    QSignalSpy second_changed(&second_, &LightMeterMaxIntensityWidget::valueChanged);

    first_.findChild<QSlider *>()->setValue(250);
    EXPECT_EQ(first_changed.count(), 1);
    EXPECT_EQ(second_changed.count(), 1);
    EXPECT_EQ(second_.value(), first_.value());
    EXPECT_NE(first_.value(), 1000.0f);
}

TEST_F(LightMeterMaxIntensityWidgetTest, Slider_LogarithmicScaleReachesBothEnds)
{
    QSlider *slider = first_.findChild<QSlider *>();
    slider->setValue(slider->minimum());
    EXPECT_FLOAT_EQ(first_.value(), 1.0f);
    slider->setValue(slider->maximum());
    EXPECT_FLOAT_EQ(first_.value(), 100000.0f);
    // The middle of the slider is the geometric middle of the range.
    slider->setValue((slider->minimum() + slider->maximum()) / 2);
    // For 1 to 100000, the geometric middle is the square root of 1 × 100000, about 316.2.
    EXPECT_NEAR(first_.value(), 316.2f, 1.0f);
}

TEST_F(LightMeterMaxIntensityWidgetTest, SetRange_ValueMovesIntoItAndIsAnnounced)
{
    QSignalSpy changed(&first_, &LightMeterMaxIntensityWidget::valueChanged);
    // 1000 lies above 200, so it is moved to 200 and announced once; the later 5 lies below 10 and
    // is moved to 10.
    first_.setRange(10.0f, 200.0f);
    EXPECT_EQ(first_.value(), 200.0f);
    EXPECT_EQ(changed.count(), 1);
    first_.setValue(5.0f);
    EXPECT_EQ(first_.value(), 10.0f);
}
