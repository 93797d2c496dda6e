#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

class QKeyEvent;

namespace core {
class Keyboard;
}

namespace sh {

// The keyboard as the shortcut manager sees it: engine key codes (Korvane::Input::Key, 0 to
// 133), their display names, the held modifiers and the user's layouts.
class IShorcutManagerKeyboard
{
public:
    virtual ~IShorcutManagerKeyboard() = default;

    // The display name of an engine key code; valid until the next call for the same key.
    virtual const char *getKeyName(int key) = 0;
    // Held modifiers as bits: 1 Shift, 2 Control, 4 Alt, 8 Meta.
    virtual int getModifiers() const = 0;
    virtual Korvane::String getUserLocale() const = 0;
    virtual Korvane::String getLayoutName(uint32_t layout) const = 0;
    virtual Korvane::Vector<uint32_t> getUserLayouts() const = 0;
    // The engine key code of a key event (0 for keys the engine does not know).
    virtual int getKey(QKeyEvent *event) const = 0;
    virtual core::Keyboard *getKeyboard() const = 0;
};

} // namespace sh
