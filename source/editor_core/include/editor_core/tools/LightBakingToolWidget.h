#pragma once

#include <QWidget>

class QToolButton;

namespace tools {

// The light baker's place on the tools tool bar: one button that starts or stops a bake and one
// that opens the light-baking window. It only reports presses; the presenter wires them.
class LightBakingToolWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LightBakingToolWidget(QWidget *parent = nullptr);

    bool isBaking() const { return baking_; }

public slots:
    // Follows the baker: while it bakes, the build button offers to stop.
    void update(bool baking);

signals:
    void onPressedBuild();
    void onPressedOptions();

private:
    QToolButton *build_button_;
    bool baking_ = false;
};

} // namespace tools
