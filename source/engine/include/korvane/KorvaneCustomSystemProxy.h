#pragma once

#include <korvane/KorvanePtr.h>

namespace Korvane {

class Image;

// The host application's side of the engine's system layer: a program that runs the engine
// inside its own windowing (the editor's Qt proxy) derives from it and tells the engine when
// its windows gain or lose the input focus.
class CustomSystemProxy
{
public:
    CustomSystemProxy() = default;
    CustomSystemProxy(const CustomSystemProxy &) = delete;
    CustomSystemProxy &operator=(const CustomSystemProxy &) = delete;
    virtual ~CustomSystemProxy();

    virtual void focusGained();
    virtual void focusLost();
    virtual bool isFocus() const;

    // The picture of the engine's own main window (top row last), while the host shows that
    // window, whenever what it shows changed; the host puts it on screen. An empty handle: there
    // is nothing to show (no world is open). Nothing by default.
    virtual void presentMainWindow(Ptr<Image> picture);

private:
    bool focus_ = false;
};

} // namespace Korvane
