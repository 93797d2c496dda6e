#pragma once

#include <editor_core/timers/Timer.h>

#include <QWidget>

// A small busy indicator for work that runs in the background: a ring of dots that turns
// while it spins.
class ProcessingSpinnerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProcessingSpinnerWidget(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isSpinning() const { return timer_.isActive(); }
    // The dot drawn brightest, 0 to 11; it moves on with every step.
    int step() const { return step_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    core::Timer timer_;
    int step_ = 0;
};
