#pragma once

#include <tools/watchers/WatcherPopupWidget.h>

#include <korvane/KorvaneMaterials.h>
#include <korvane/KorvanePtr.h>

class QLabel;
class QPushButton;

// Shown on a scene viewport while the engine precompiles every shader: how many materials are
// left, the material at hand, and a button that turns precompiling off in the editor settings.
class PrecompileAllShadersPopupWidget : public WatcherPopupWidget
{
    Q_OBJECT

public:
    explicit PrecompileAllShadersPopupWidget(QWidget *parent);

    // `material` must not be null.
    void setProgress(const Korvane::Ptr<Korvane::Material> &material, int remaining);

    QString remainingText() const;
    QString materialText() const;
    QPushButton *turnOffButton() const { return turn_off_button_; }

protected:
    void resetContents() override;

private:
    void turnOff();

    QPushButton *turn_off_button_;
    QLabel *count_label_;
    QLabel *material_label_;
};
