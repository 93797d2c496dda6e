#pragma once

#include <editor_core/core/ServiceLifecycle.h>

// The undo history's service side, published in the editor globals (depr::g.undo) for as long
// as the history (KorvaneEditor::Undo) exists. The editor starts it once its windows are up and
// stops it before the services the undo steps refer to go. GUI thread only.
class UndoPrivate : public ServiceLifecycle
{
    Q_OBJECT

public:
    explicit UndoPrivate(QObject *parent = nullptr);
    ~UndoPrivate() override;
};
