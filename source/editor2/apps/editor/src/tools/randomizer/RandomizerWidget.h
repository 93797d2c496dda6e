#pragma once

#include <QWidget>

// The node randomizer panel, toggled through the window manager.
class RandomizerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RandomizerWidget(QWidget *parent);
};
