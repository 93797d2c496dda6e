/*
 * Draws a placeholder icon for an asset type. The icon is a 64-pixel tile holding a rounded square
 * coloured by the type code, with the upper-cased first four characters of the type's first
 * registered extension in bold white.
 */
#include <editor_core/thumbnails/AssetTypeIcons.h>

#include <editor_core/assets/AssetTypes.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace as {

namespace {

constexpr int TileSize = 64;
constexpr int LabelLength = 4;

bool isKnownType(int type)
{
    // BEGIN and SIZE are exclusive bounds, so neither counts as a type.
    return type > BEGIN && type < SIZE;
}

// Neighbouring codes get far-apart hues.
QColor typeColor(int type)
{
    if (!isKnownType(type))
        return QColor(110, 110, 110);
    // Hues step by 137 degrees: type 1 gets 137, type 2 gets 274, type 3 gets 411 % 360 = 51.
    return QColor::fromHsv((type * 137) % 360, 140, 190);
}

QString typeLabel(int type)
{
    const QStringList extensions = getRegisteredExtensions(type);
    // A type with no registered extension, unknown codes included, is labelled "?".
    if (extensions.isEmpty())
        return QStringLiteral("?");
    return extensions.first().left(LabelLength).toUpper();
}

} // namespace

QIcon assetTypeIcon(int type)
{
    QImage image(TileSize, TileSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(typeColor(type));
    // Leaves a 4-pixel transparent margin on each side, with 8-pixel corner radii.
    painter.drawRoundedRect(QRectF(4, 4, TileSize - 8, TileSize - 8), 8, 8);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, typeLabel(type));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace as
