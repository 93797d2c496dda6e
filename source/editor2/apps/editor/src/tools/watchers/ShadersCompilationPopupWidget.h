#pragma once

#include <tools/watchers/WatcherPopupWidget.h>

// Shown on a scene viewport while the engine compiles shaders it needs now.
class ShadersCompilationPopupWidget : public WatcherPopupWidget
{
    Q_OBJECT

public:
    explicit ShadersCompilationPopupWidget(QWidget *parent);
};
