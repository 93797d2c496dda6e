#pragma once

#include <editor_core/core/DisableCopyMove.h>
#include <editor_core/core/KeyNames.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xkb_keymap;
struct xkb_state;

namespace core {

// A compiled XKB keyboard map: the layouts a desktop has configured, which of them types now, and
// the character each key types in it. Keys are named by their native scan code (the X11 key
// code: the kernel's key code plus 8), which is the place of the key whatever the layout.
class KeyboardMap : DisableCopyMove_::DisableCopyMove
{
public:
    ~KeyboardMap();

    // The map of `keymap`, taking over the caller's reference to it, with its first layout
    // typing; null (and the reference dropped) when memory is refused.
    static std::unique_ptr<KeyboardMap> fromKeymap(xkb_keymap *keymap);

    // The map that XKB layout names ("de", "us,ru") and their variants ("", "nodeadkeys") give on
    // a standard PC keyboard with the system's XKB data, as a desktop configured with them has
    // it; null for names that data lacks.
    static std::unique_ptr<KeyboardMap> fromLayoutNames(const char *layouts, const char *variants);

    // What the key types alone in the active layout, the keypad with Num Lock on, as its
    // character; a dead key gives the accent it puts on the next letter. 0 where the key types
    // nothing or the map has no such key.
    char32_t character(uint32_t scan_code) const;
    // The key's name in the active layout, one character it types (see KeyNames); 0 where it has
    // none.
    char32_t keyName(uint32_t scan_code) const;

    // The layouts' names as the map gives them ("German", "English (US)"), in the map's order.
    std::vector<std::string> layoutNames() const;
    // The index in layoutNames() of the layout that types.
    uint32_t activeLayout() const;
    void setActiveLayout(uint32_t layout);

private:
    KeyboardMap(xkb_keymap *keymap, xkb_state *state);

    xkb_keymap *keymap_;
    xkb_state *state_;
    uint32_t num_lock_mask_ = 0;
    // The names of the layout they were made for, made when one is first asked.
    mutable std::optional<uint32_t> names_layout_;
    mutable KeyNames names_;
};

// Where a keyboard gets the desktop's map from.
class KeyboardMapSource
{
public:
    virtual ~KeyboardMapSource() = default;

    // The desktop's keyboard map as it is now, with the layout that types now; null where the
    // platform gives none. Valid until the next call.
    virtual const KeyboardMap *current() = 0;
};

} // namespace core
