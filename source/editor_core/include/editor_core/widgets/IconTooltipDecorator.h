#pragma once

#include <QIcon>
#include <QString>

// Rich tooltips that show an icon below their text.
class IconTooltipDecorator
{
public:
    // A tooltip with the text (escaped) and the icon below it at width x height; just the text
    // for a null icon.
    static QString decorate(const QString &text, const QIcon &icon, int width, int height);
};
