#pragma once

#include <QPointer>
#include <QWidget>

class LightMeter;
class QLabel;
class QSlider;
class ViewportManager;

// The light meter's slider over a scene viewport: the intensity that shows as the brightest
// colour, on a logarithmic scale between the ends of its range. Moving the slider, or setting a
// value the widget does not show yet, emits valueChanged; setting the value it shows emits
// nothing, so widgets tied to each other both ways settle at once.
class LightMeterMaxIntensityWidget : public QWidget
{
    Q_OBJECT

public:
    // The meter belongs to the manager; the widget reads it only while the manager lives.
    LightMeterMaxIntensityWidget(ViewportManager *manager, LightMeter *meter, QWidget *parent);

    void setRange(float minimum, float maximum);
    float minimum() const { return minimum_; }
    float maximum() const { return maximum_; }
    float value() const { return value_; }

public slots:
    // Clamped to the range.
    void setValue(float value);

signals:
    void valueChanged(float value);

private:
    // Takes the value and shows it; true when it differs from the one shown.
    bool takeValue(float value);
    void onSliderMoved(int position);
    int positionOf(float value) const;
    float valueAt(int position) const;

    QPointer<ViewportManager> manager_;
    LightMeter *meter_;
    QSlider *slider_;
    QLabel *label_;
    float minimum_ = 1.0f;
    float maximum_ = 100000.0f;
    float value_ = 1.0f;
};
