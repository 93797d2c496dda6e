#pragma once

#include <korvane/KorvaneMathLib.h>

class QDataStream;

// The engine's math values in QDataStream blobs: a dvec3 as x, y, z and a dmat4 as its twelve
// numbers column by column, each a double as the stream's floating-point precision writes it.
namespace Korvane::Math {

QDataStream &operator<<(QDataStream &stream, const dvec3 &v);
QDataStream &operator>>(QDataStream &stream, dvec3 &v);
QDataStream &operator<<(QDataStream &stream, const dmat4 &m);
QDataStream &operator>>(QDataStream &stream, dmat4 &m);

} // namespace Korvane::Math
