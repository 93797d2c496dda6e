#pragma once

#include <QColor>
#include <QGraphicsRectItem>
#include <QIcon>
#include <QString>

namespace widgets {

// One rectangle of a treemap: selectable, filled with its normal or its selection colour, its
// text elided to the width it has, and its icon once the rectangle is at least IconMinSize
// pixels on screen in both directions.
class TreemapRect : public QGraphicsRectItem
{
public:
    static constexpr int IconMinSize = 24;

    TreemapRect(qreal x, qreal y, qreal width, qreal height);

    void setText(const QString &text);
    void setColors(const QColor &normal, const QColor &selected);
    void setIcon(const QIcon &icon);

    const QString &text() const { return text_; }
    const QColor &normalColor() const { return normal_; }
    const QColor &selectionColor() const { return selected_; }
    const QIcon &icon() const { return icon_; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString text_;
    QColor normal_;
    QColor selected_;
    QIcon icon_;
};

} // namespace widgets
