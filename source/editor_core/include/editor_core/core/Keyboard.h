#pragma once

#include <korvane/KorvaneString.h>

#include <QChar>

#include <cstdint>
#include <vector>

class QKeyEvent;

namespace core {

// The user's keyboard: what the engine's key codes (Korvane::Input::Key) type and which layouts
// the user has. Without a system layout service the characters are those of a US keyboard,
// which is also how the engine numbers the keys. GUI thread only.
class Keyboard
{
public:
    // A keyboard layout: the low 32 bits are the layout identifier (language in the low 16
    // bits, the layout variant above), the high bits are zero.
    struct Layout
    {
        uint64_t handle = 0;
    };

    static Keyboard &get();

    // The character the key types; with `printable_only` control characters and blanks (Tab,
    // Enter, Space...) give a null character too. Null for keys that type nothing.
    QChar keyToUnicode(int key, bool printable_only) const;

    // "en_US" and the like.
    Korvane::StringStack<256> getUserLocale() const;
    // "US", "German"...; empty for a layout this keyboard does not know.
    Korvane::StringStack<256> getLayoutName(Layout layout) const;
    // The layouts the user can switch between, the current one first.
    std::vector<Layout> getUserLayouts() const;

private:
    Keyboard() = default;
};

// The engine key code of a key event; Korvane::Input::KEY_UNKNOWN for keys the engine lacks.
int korvaneKey(const QKeyEvent *event);

} // namespace core
