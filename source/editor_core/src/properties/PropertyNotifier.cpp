/*
 * A plain QObject that takes its parent at construction and has default destruction.
 */
#include <editor_core/properties/PropertyNotifier.h>

namespace prop {

PropertyNotifier::PropertyNotifier(QObject *parent)
    : QObject(parent)
{
}

PropertyNotifier::~PropertyNotifier() = default;

} // namespace prop
