#pragma once

#include <korvane/KorvaneGUID.h>

#include <QList>
#include <QPair>
#include <QString>

namespace MaterialGraph {

// The graph notifications a material graph manager received, oldest first: the name of the
// notification and the runtime GUID of the graph. The stand-in managers keep no graphs; the
// log is what they know.
using GraphCallLog = QList<QPair<QString, Korvane::KGUID>>;

} // namespace MaterialGraph
