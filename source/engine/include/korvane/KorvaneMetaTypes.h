#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <QMetaType>

Q_DECLARE_METATYPE(Korvane::String)
Q_DECLARE_METATYPE(Korvane::Vector<Korvane::KGUID>)

namespace Korvane {

// Registers the engine types that travel through queued signals and QVariant.
// The editor calls it once at start, as does every test program.
void registerQtMetaTypes();

} // namespace Korvane
