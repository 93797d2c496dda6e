/*
 * Registers the action, asset and file-event types with Qt's meta-type system under their
 * qualified names. Signals carrying them can then cross threads through queued connections.
 */
#include <editor_core/assets/ImportSystemInterface.h>

namespace as {

ImportSystemInterface::ImportSystemInterface(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<as::ActionType>("as::ActionType");
    qRegisterMetaType<as::Asset>("as::Asset");
    qRegisterMetaType<as::FileEvents>("as::FileEvents");
}

} // namespace as
