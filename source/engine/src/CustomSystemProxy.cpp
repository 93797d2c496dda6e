/*
 * Keeps a focus flag that focusGained and focusLost set and isFocus reports, while presenting a
 * main window image does nothing here.
 */
#include <korvane/KorvaneCustomSystemProxy.h>

#include <korvane/KorvaneImage.h>

namespace Korvane {

CustomSystemProxy::~CustomSystemProxy() = default;

void CustomSystemProxy::focusGained()
{
    focus_ = true;
}

void CustomSystemProxy::focusLost()
{
    focus_ = false;
}

bool CustomSystemProxy::isFocus() const
{
    return focus_;
}

void CustomSystemProxy::presentMainWindow(Ptr<Image>)
{
}

} // namespace Korvane
