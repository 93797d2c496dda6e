#pragma once

#include <editor_core/core/DisableCopyMove.h>
#include <editor_core/core/KeyboardMap.h>

#include <korvane/KorvaneString.h>

#include <QChar>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QKeyEvent;

namespace core {

// The user's keyboard: what the engine's key codes (Korvane::Input::Key) type and which layouts
// the user has, as the desktop's keyboard map gives them; where the platform gives none
// (offscreen), the characters are those of a US keyboard, which is also how the engine numbers
// the keys. GUI thread only.
class Keyboard : DisableCopyMove_::DisableCopyMove
{
public:
    // A keyboard layout: the low 32 bits are the layout identifier, the high bits are zero. A
    // layout of the desktop's map has a number this keyboard gives its name for the run; without
    // a map, the user's language names the layout (the language in the low 16 bits, the layout
    // variant above).
    struct Layout
    {
        uint64_t handle = 0;
    };

    // The keyboard of the desktop's map that `maps` gives.
    explicit Keyboard(std::unique_ptr<KeyboardMapSource> maps);
    ~Keyboard();

    // The keyboard of the desktop the editor shows on.
    static Keyboard &get();

    // The character the key types in the layout that types now; with `printable_only` control
    // characters and blanks (Tab, Enter, Space...) give a null character too. Null for keys that
    // type nothing.
    QChar keyToUnicode(int key, bool printable_only) const;
    // The key's name for people in the layout that types now: one character the key types, no
    // other key's name (see KeyNames). Empty for keys that have none: those that type nothing
    // printable, or what a key before them types (the keypad's digits).
    QString keyName(int key) const;

    // "en_US" and the like.
    Korvane::StringStack<256> getUserLocale() const;
    // "English (US)", "German"...; empty for a layout this keyboard does not know.
    Korvane::StringStack<256> getLayoutName(Layout layout) const;
    // The layouts the user can switch between, the current one first.
    std::vector<Layout> getUserLayouts() const;

private:
    std::unique_ptr<KeyboardMapSource> maps_;
    // The names of the desktop's layouts met so far: a layout's identifier is its place here.
    mutable std::vector<std::string> layout_names_;
};

// The engine key code of a key event: the key's place, from its native scan code, so that every
// layout gives the same code for a key (Ctrl+Z is the key at Z's place under a Russian or German
// layout too). An event without a scan code, as the program makes them, is read by its key
// (Qt::Key): the place where a US keyboard has that key. Korvane::Input::KEY_UNKNOWN for keys
// the engine lacks.
int korvaneKey(const QKeyEvent *event);

// The event's key (Qt::Key) as a Latin layout gives it: its own where a US keyboard has that key;
// for one a US keyboard lacks (another script's letter, a German Ö), the key a US keyboard has at
// its place, so that Ctrl+Я under a Russian layout reads Ctrl+Z.
int latinQtKey(const QKeyEvent *event);

// The key (Qt::Key) that a US keyboard types at the event's place (its scan code), whatever the
// layout types there: the French Z, at W's place, gives Qt::Key_W. 0 for an event without a scan
// code and for a place where a US keyboard types no printable character.
int placeQtKey(const QKeyEvent *event);

} // namespace core
