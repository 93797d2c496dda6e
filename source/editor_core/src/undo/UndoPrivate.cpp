/*
 * Constructs UndoPrivate as a ServiceLifecycle under the given parent.
 */
#include <editor_core/undo/UndoPrivate.h>

UndoPrivate::UndoPrivate(QObject *parent)
    : ServiceLifecycle(parent)
{
}

UndoPrivate::~UndoPrivate() = default;
