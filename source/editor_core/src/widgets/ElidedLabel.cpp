/*
 * A plain-text label that paints its text elided to fit its width, so it can shrink to the width
 * of an ellipsis.
 */
#include <editor_core/widgets/ElidedLabel.h>

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString &text, Qt::TextElideMode mode, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
    , elideMode_(mode)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    elideMode_ = mode;
    // The elided text is made at paint time, so a repaint is all a new mode needs.
    update();
}

QString ElidedLabel::elidedText() const
{
    // Contents width less the margin on both sides, the same area paintEvent draws in.
    const int width = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(text(), elideMode_, width);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Any width will do: the text gives way.
    const QSize hint = QLabel::minimumSizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")), hint.height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // visualAlignment swaps left and right in right-to-left layouts.
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), elidedText(), foregroundRole());
}
