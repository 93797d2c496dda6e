/*
 * Formats an intensity in lux: whole numbers from 100 up, three significant digits below, so
 * 1234.6 gives "1235 lx" and 12.345 gives "12.3 lx".
 */
#include <editor_core/viewports/LightMeter.h>

QString LightMeter::format(float intensity) const
{
    const QString number =
        intensity >= 100.0f ? QString::number(qRound(intensity)) : QString::number(intensity, 'g', 3);
    return tr("%1 lx").arg(number);
}
