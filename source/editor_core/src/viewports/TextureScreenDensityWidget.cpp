/*
 * An overlay legend for the texture debug views: a bold title, then one row per entry with a
 * colour swatch and a text. The mode RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS shows the mip level
 * legend, and any other mode shows the density legend. The legend texts are marked with
 * QT_TRANSLATE_NOOP under the widget's context, so they are extracted for translation, and the
 * constructor translates them at run time.
 */
#include <editor_core/viewports/TextureScreenDensityWidget.h>

#include <editor_core/viewports/RenderDebugMode.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include <vector>

namespace {

struct LegendEntry
{
    QColor color;
    // The untranslated source text, translated only when the row is built.
    const char *text;
};

const std::vector<LegendEntry> &densityLegend()
{
    // Built once, on first use.
    static const std::vector<LegendEntry> legend = {
        {QColor(0x30, 0x60, 0xff), QT_TRANSLATE_NOOP("TextureScreenDensityWidget", "Below 0.5 texels per pixel")},
        {QColor(0x30, 0xd0, 0x50), QT_TRANSLATE_NOOP("TextureScreenDensityWidget", "About 1 texel per pixel")},
        {QColor(0xff, 0x40, 0x30), QT_TRANSLATE_NOOP("TextureScreenDensityWidget", "Above 2 texels per pixel")},
    };
    return legend;
}

const std::vector<LegendEntry> &mipLegend()
{
    static const std::vector<LegendEntry> legend = {
        {QColor(0xff, 0x40, 0x30), QT_TRANSLATE_NOOP("TextureScreenDensityWidget", "Mip level 0")},
        {QColor(0xff, 0xb0, 0x30), QT_TRANSLATE_NOOP("TextureScreenDensityWidget", "Mip level 1")},
        {QColor(0xf0, 0xf0, 0x40), QT_TRANSLATE_NOOP("TextureScreenDensityWidget", "Mip level 2")},
        {QColor(0x30, 0xd0, 0x50), QT_TRANSLATE_NOOP("TextureScreenDensityWidget", "Mip level 3")},
        {QColor(0x30, 0x60, 0xff), QT_TRANSLATE_NOOP("TextureScreenDensityWidget", "Mip level 4 and above")},
    };
    return legend;
}

} // namespace

TextureScreenDensityWidget::TextureScreenDensityWidget(int mode, QWidget *parent)
    : QWidget(parent)
    , mode_(mode)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("TextureScreenDensityWidget { background-color: rgba(30, 30, 30, 200);"
                                 " border-radius: 4px; } QLabel { color: white; }"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    auto *title = new QLabel(mode == RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS ? tr("Texture Mip Levels")
                                                                              : tr("Texture Screen Density"),
                             this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    // The title spans both columns, above the swatches and texts.
    layout->addWidget(title, 0, 0, 1, 2);

    const auto &legend = mode == RENDER_DEBUG_TEXTURE_SCREEN_DENSITY_MIPS ? mipLegend() : densityLegend();
    // Row 0 holds the title.
    int row = 1;
    for (const LegendEntry &entry : legend) {
        auto *swatch = new QLabel(this);
        swatch->setFixedSize(14, 14);
        // The swatch is coloured through a style sheet, using the #rrggbb form from
        // QColor::name().
        swatch->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid #202020;").arg(entry.color.name()));
        layout->addWidget(swatch, row, 0);
        // The context must match the one given to QT_TRANSLATE_NOOP; otherwise the lookup finds
        // nothing and the source text is shown.
        const QString text = QCoreApplication::translate("TextureScreenDensityWidget", entry.text);
        layout->addWidget(new QLabel(text, this), row, 1);
        ++row;
    }
}
