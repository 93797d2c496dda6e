#pragma once

#include <QWidget>

// The about window: the editor's name, SDK version, version tag, build revision and date.
// Shown and hidden directly, outside the window manager.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent);
};
