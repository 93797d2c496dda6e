/*
 * Streams vectors as x, y and z and matrices as the doubles of m in storage order. Reading must
 * use the same operator and order as writing.
 */
#include <editor_core/core/MathStream.h>

#include <QDataStream>

namespace Korvane::Math {

QDataStream &operator<<(QDataStream &stream, const dvec3 &v)
{
    return stream << v.x << v.y << v.z;
}

QDataStream &operator>>(QDataStream &stream, dvec3 &v)
{
    return stream >> v.x >> v.y >> v.z;
}

QDataStream &operator<<(QDataStream &stream, const dmat4 &m)
{
    for (double value : m.m)
        stream << value;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, dmat4 &m)
{
    // Fills m in the same order the writer emitted it.
    for (double &value : m.m)
        stream >> value;
    return stream;
}

} // namespace Korvane::Math
