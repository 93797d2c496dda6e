#pragma once

#include <QWidget>

class ProcessingSpinnerWidget;

// What the pop-ups of background work share: the spinner each lays out where it wants, and
// showing with the spinner turning and hiding with it still. Every pop-up starts at 295 × 83.
// Each styles itself: the editor's style sheet gives a dark ground to those that ask for a styled
// background.
class WatcherPopupWidget : public QWidget
{
    Q_OBJECT

public:
    void showPopup();
    void hidePopup();

    bool isSpinning() const;

protected:
    explicit WatcherPopupWidget(QWidget *parent);

    ProcessingSpinnerWidget *spinner() const { return spinner_; }
    // Empties what an earlier run left before the pop-up shows again.
    virtual void resetContents() {}

    // A label in the title size of the pop-ups.
    static void setTitleFont(QWidget *label);

private:
    ProcessingSpinnerWidget *spinner_;
};
