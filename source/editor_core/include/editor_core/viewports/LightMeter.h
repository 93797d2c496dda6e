#pragma once

#include <QCoreApplication>
#include <QString>

// The light meter of the scene viewports: how its intensities read to people.
class LightMeter
{
    Q_DECLARE_TR_FUNCTIONS(LightMeter)

public:
    // "1200 lx"; a whole number from 100 up, else with up to two decimals.
    QString format(float intensity) const;
};
