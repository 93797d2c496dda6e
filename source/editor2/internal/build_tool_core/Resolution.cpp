/*
 * Holds a pixel size together with its aspect ratio, converts it to and from the text "w;h;aw;ah"
 * and a display text "WxH [a:b]", and builds the list of resolutions offered by default.
 * registerQtMetaTypes records the type and its vector with Qt's meta-type system under their
 * namespaced names.
 */
#include "Resolution.h"

#include <QStringList>

namespace build {

Resolution::Resolution(QSize size, QSize aspect)
    : size_(size)
    , aspect_(aspect)
{
}

bool Resolution::isValid() const
{
    // All four numbers must be at least 1, so a zero left by an unparsable text field makes the
    // value invalid.
    return size_.width() >= 1 && size_.height() >= 1 && aspect_.width() >= 1 && aspect_.height() >= 1;
}

QString Resolution::toString() const
{
    return QStringLiteral("%1;%2;%3;%4")
        .arg(size_.width())
        .arg(size_.height())
        .arg(aspect_.width())
        .arg(aspect_.height());
}

Resolution Resolution::fromString(const QString &text)
{
    // KeepEmptyParts keeps "1920;;16;9" at four fields, whose empty field parses to 0 and fails
    // isValid; "1920;1080;16" has three fields and gives Resolution().
    const QStringList fields = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (fields.size() != 4)
        return Resolution();
    return Resolution(QSize(fields[0].toInt(), fields[1].toInt()), QSize(fields[2].toInt(), fields[3].toInt()));
}

QString Resolution::toDisplayString() const
{
    return QStringLiteral("%1x%2 [%3:%4]")
        .arg(size_.width())
        .arg(size_.height())
        .arg(aspect_.width())
        .arg(aspect_.height());
}

QVector<Resolution> defaultResolutions()
{
    struct Group
    {
        QSize aspect;
        QVector<int> widths;
    };
    const Group groups[] = {
        {QSize(16, 9), {960, 1024, 1280, 1366, 1600, 1920, 2560, 3840}},
        {QSize(16, 10), {960, 1024, 1280, 1440, 1680, 1920, 2560}},
        {QSize(4, 3), {800, 1024, 1280, 1600, 2048}},
        {QSize(5, 4), {2560}},
    };
    QVector<Resolution> result;
    for (const Group &group : groups) {
        for (const int width : group.widths) {
            // Integer division truncates: 1366 at 16:9 gives 12294 / 16 = 768, and 2560 at 5:4
            // gives 2048.
            const int height = width * group.aspect.height() / group.aspect.width();
            result.append(Resolution(QSize(width, height), group.aspect));
        }
    }
    // The ultra-wide entries come last, after every group in table order.
    result.append(ultraWideResolutions());
    return result;
}

QVector<Resolution> ultraWideResolutions()
{
    return {Resolution(QSize(2560, 1080), QSize(21, 9)), Resolution(QSize(3440, 1440), QSize(21, 9))};
}

void registerQtMetaTypes()
{
    qRegisterMetaType<Resolution>("build::Resolution");
    qRegisterMetaType<QVector<Resolution>>("QVector<build::Resolution>");
}

} // namespace build
