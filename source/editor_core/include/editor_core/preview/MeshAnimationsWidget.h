#pragma once

#include <korvane/KorvaneMeshAnimation.h>
#include <korvane/KorvanePtr.h>

#include <QWidget>

class QLabel;
class QSlider;

// The preview of one mesh animation: its frame count and a slider over its frames.
class MeshAnimationsWidget : public QWidget
{
    Q_OBJECT

public:
    MeshAnimationsWidget(const Korvane::Ptr<Korvane::MeshAnimation> &animation, const QString &title,
                         QWidget *parent = nullptr);

    int currentFrame() const;
    QSlider *frameSlider() const { return slider_; }

private:
    void showFrame(int frame);

    Korvane::Ptr<Korvane::MeshAnimation> animation_;
    QLabel *frames_;
    QLabel *frame_;
    QSlider *slider_;
};
