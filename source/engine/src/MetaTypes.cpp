/*
 * Registers the engine's GUID, string and GUID-vector types with Qt's meta-type system under their
 * namespaced names.
 */
#include <korvane/KorvaneMetaTypes.h>

namespace Korvane {

void registerQtMetaTypes()
{
    qRegisterMetaType<KGUID>("Korvane::KGUID");
    qRegisterMetaType<String>("Korvane::String");
    qRegisterMetaType<Vector<KGUID>>("Korvane::Vector<Korvane::KGUID>");
}

} // namespace Korvane
