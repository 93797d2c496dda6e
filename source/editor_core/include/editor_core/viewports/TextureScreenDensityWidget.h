#pragma once

#include <QWidget>

// The legend of the texture-screen-density render debug modes over a scene viewport: what each
// colour means, in texels per screen pixel or as the mip level drawn.
class TextureScreenDensityWidget : public QWidget
{
    Q_OBJECT

public:
    // `mode`: RENDER_DEBUG_TEXTURE_SCREEN_DENSITY or RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS.
    TextureScreenDensityWidget(int mode, QWidget *parent);

    int mode() const { return mode_; }

private:
    int mode_;
};
