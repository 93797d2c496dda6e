/*
 * An overlay with a slider and a label for choosing the maximum intensity between minimum_ and
 * maximum_. The slider has sliderSteps + 1 positions, mapped to values on a logarithmic scale when
 * the minimum is above 0 and on a linear scale otherwise. takeValue clamps the value, moves the
 * slider and updates the label; setValue also emits valueChanged when the value changed. Slider
 * moves come back through onSliderMoved to setValue.
 */
#include <editor_core/viewports/LightMeterMaxIntensityWidget.h>

#include <editor_core/viewports/LightMeter.h>
#include <editor_core/viewports/ViewportManager.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

const int sliderSteps = 1000;

} // namespace

LightMeterMaxIntensityWidget::LightMeterMaxIntensityWidget(ViewportManager *manager, LightMeter *meter,
                                                           QWidget *parent)
    : QWidget(parent)
    , manager_(manager)
    , meter_(meter)
    , slider_(new QSlider(Qt::Horizontal, this))
    , label_(new QLabel(this))
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("LightMeterMaxIntensityWidget { background-color: rgba(30, 30, 30, 200);"
                                 " border-radius: 4px; } QLabel { color: white; }"));
    slider_->setRange(0, sliderSteps);
    slider_->setMinimumWidth(160);
    label_->setMinimumWidth(70);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(new QLabel(tr("Max intensity"), this));
    layout->addWidget(slider_, 1);
    layout->addWidget(label_);
    connect(slider_, &QSlider::valueChanged, this, &LightMeterMaxIntensityWidget::onSliderMoved);
    // Brings the slider and label in line with the starting value without emitting valueChanged.
    takeValue(value_);
}

void LightMeterMaxIntensityWidget::setRange(float minimum, float maximum)
{
    // Bounds given in the wrong order are swapped, which keeps the clamp in takeValue valid.
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    // The value may have to move into the new range, and sits elsewhere on the new scale anyway.
    setValue(value_);
}

void LightMeterMaxIntensityWidget::setValue(float value)
{
    if (takeValue(value))
        emit valueChanged(value_);
}

bool LightMeterMaxIntensityWidget::takeValue(float value)
{
    value = std::clamp(value, minimum_, maximum_);
    const bool changed = value != value_;
    value_ = value;
    {
        // Blocked, so setting the position does not call onSliderMoved and round the value to a
        // slider step.
        const QSignalBlocker blocker(slider_);
        slider_->setValue(positionOf(value));
    }
    // The meter formats the label only when both manager and meter are set; otherwise the label
    // shows the plain number.
    label_->setText(manager_ && meter_ ? meter_->format(value) : QString::number(value));
    return changed;
}

void LightMeterMaxIntensityWidget::onSliderMoved(int position)
{
    setValue(valueAt(position));
}

int LightMeterMaxIntensityWidget::positionOf(float value) const
{
    // A range of zero width maps every value to position 0.
    if (maximum_ <= minimum_)
        return 0;
    // Example: with min 1, max 10000 and value 100, t = log 100 / log 10000 = 0.5, so the position
    // is 500.
    const double t = minimum_ > 0.0f ? std::log(value / minimum_) / std::log(maximum_ / minimum_)
                                     : (value - minimum_) / (maximum_ - minimum_);
    return int(std::lround(t * sliderSteps));
}

float LightMeterMaxIntensityWidget::valueAt(int position) const
{
    // The inverse of positionOf: with min 1 and max 10000, position 500 gives 1 × 10000^0.5 = 100.
    const double t = double(position) / sliderSteps;
    // A logarithmic scale gives the low intensities, where the eye tells more apart, more room.
    return float(minimum_ > 0.0f ? minimum_ * std::pow(double(maximum_) / minimum_, t)
                                 : minimum_ + (maximum_ - minimum_) * t);
}
