/*
 * Constructs the controls on the ServiceLifecycle base with a parent and adds nothing of its own.
 */
#include <editor_core/render/RenderControls.h>

RenderControls::RenderControls(QObject *parent)
    : ServiceLifecycle(parent)
{
}

RenderControls::~RenderControls() = default;
