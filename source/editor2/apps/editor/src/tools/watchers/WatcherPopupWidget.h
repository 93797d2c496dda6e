#pragma once

#include <QFrame>

class QBoxLayout;
class QLabel;
class SpinnerWidget;

// The frame the pop-ups of background work share: a spinner and a bold title in the first
// row, then whatever the pop-up adds below. It shows with its spinner turning and hides with it
// still.
class WatcherPopupWidget : public QFrame
{
    Q_OBJECT

public:
    void showPopup();
    void hidePopup();

    bool isSpinning() const;

protected:
    WatcherPopupWidget(const QString &title, QWidget *parent);

    // Rows below the title.
    QBoxLayout *contentLayout() const { return content_; }
    // Empties what an earlier run left before the pop-up shows again.
    virtual void resetContents() {}

private:
    SpinnerWidget *spinner_;
    QBoxLayout *content_;
};
