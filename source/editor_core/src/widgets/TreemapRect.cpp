/*
 * A selectable treemap cell that paints itself in device pixels. It draws a filled box with a
 * darker outline (white when selected), then an optional icon and elided white text inside a
 * padding. setText, setColors and setIcon store their value and schedule a repaint.
 */
#include <editor_core/widgets/TreemapRect.h>

#include <QFontMetrics>
#include <QPen>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace widgets {
namespace {

constexpr int Padding = 3;

} // namespace

TreemapRect::TreemapRect(qreal x, qreal y, qreal width, qreal height)
    : QGraphicsRectItem(x, y, width, height)
{
    setFlag(ItemIsSelectable);
    // No outline of the item's own: the bounds are the rectangle, so neighbours never overlap.
    setPen(Qt::NoPen);
}

void TreemapRect::setText(const QString &text)
{
    text_ = text;
    update();
}

void TreemapRect::setColors(const QColor &normal, const QColor &selected)
{
    normal_ = normal;
    selected_ = selected;
    update();
}

void TreemapRect::setIcon(const QIcon &icon)
{
    icon_ = icon;
    update();
}

void TreemapRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // Drawn in device pixels: the view stretches the scene, and text and icons must not be.
    const QRectF device = painter->worldTransform().mapRect(rect().normalized());
    // Skipped only when both sides are under one device pixel; a thin but long cell is still
    // drawn.
    if (device.width() < 1.0 && device.height() < 1.0)
        return;
    painter->save();
    painter->resetTransform();
    // The selection state comes from the style option, not from the item.
    const bool selected = option->state & QStyle::State_Selected;
    painter->fillRect(device, selected ? selected_ : normal_);
    // Width 0 is a cosmetic one-pixel pen.
    painter->setPen(QPen(selected ? QColor(Qt::white) : normal_.darker(170), 0));
    // Pulled in by one pixel so the right and bottom lines fall on the filled box and not next to
    // it.
    painter->drawRect(device.adjusted(0, 0, -1, -1));

    const QRect inner = device.toAlignedRect().adjusted(Padding, Padding, -Padding, -Padding);
    int text_left = inner.left();
    // The icon needs the cell to be at least IconMinSize both ways, and it is drawn square, at
    // most 64 pixels.
    if (!icon_.isNull() && device.width() >= IconMinSize && device.height() >= IconMinSize) {
        const int side = std::min({inner.width(), inner.height(), 64});
        if (side > 0) {
            icon_.paint(painter, QRect(inner.topLeft(), QSize(side, side)));
            text_left += side + Padding;
        }
    }
    const QFontMetrics metrics(painter->font());
    const int text_width = inner.right() - text_left;
    // Needs room for more than one average character and a full line height. A 100×20 cell leaves
    // an inner box of 94×14, so a 15-pixel-high font shows no text.
    if (!text_.isEmpty() && text_width > metrics.averageCharWidth() && inner.height() >= metrics.height()) {
        painter->setPen(Qt::white);
        const QRect text_rect(text_left, inner.top(), text_width, metrics.height());
        painter->drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text_, Qt::ElideRight, text_width));
    }
    painter->restore();
}

} // namespace widgets
