#pragma once

#include <QWidget>

class QHBoxLayout;
class QToolButton;

// A form field with a reset button at its right: the owner decides what a reset means.
class ResettableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ResettableWidget(QWidget *parent = nullptr);

    // Adds a field before the reset button; the container takes it over.
    void addWidget(QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    QToolButton *resetButton() const { return reset_button_; }

signals:
    void resetClicked();

private:
    QHBoxLayout *layout_;
    QToolButton *reset_button_;
};
