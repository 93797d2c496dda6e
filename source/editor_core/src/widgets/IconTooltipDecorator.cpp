/*
 * Turns plain text into tooltip rich text: the escaped text sits in a paragraph that keeps spaces
 * and line breaks, and a usable icon follows as an inline PNG of the requested size.
 */
#include <editor_core/widgets/IconTooltipDecorator.h>

#include <QBuffer>
#include <QByteArray>
#include <QPixmap>

QString IconTooltipDecorator::decorate(const QString &text, const QIcon &icon, int width, int height)
{
    const QString escaped = text.toHtmlEscaped();
    // A null icon, or a zero or negative size, gives the text alone.
    if (icon.isNull() || width <= 0 || height <= 0)
        return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(escaped);
    // Tooltips are rich text without resources of their own: the picture travels inline.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(width, height).save(&buffer, "PNG");
    return QStringLiteral("<p style='white-space:pre'>%1</p>"
                          "<img src='data:image/png;base64,%2' width='%3' height='%4'>")
        .arg(escaped, QString::fromLatin1(png.toBase64()))
        .arg(width)
        .arg(height);
}
