#pragma once

#include <editor_core/core/KeyboardMap.h>

#include <cstdint>
#include <memory>

struct xcb_connection_t;
struct xkb_context;

namespace core {

// The keyboard map of the X server the editor shows on: fetched once, fetched anew after the
// server announces another map (setxkbmap, a new keyboard), and following the layout the user
// switches to. Null on other platforms (offscreen, Wayland) and when the server has no XKB.
class X11KeyboardMapSource : public KeyboardMapSource
{
public:
    X11KeyboardMapSource();
    ~X11KeyboardMapSource() override;

    const KeyboardMap *current() override;

private:
    bool connect();
    void disconnect();
    // Takes in what the server announced since the last call: events arrive only when the map
    // or the typing layout changes, so what waits is little.
    void readAnnouncements();

    // A connection of its own, so that the server's announcements are read here, when a map is
    // asked for, and never taken from the application's.
    xcb_connection_t *connection_ = nullptr;
    xkb_context *context_ = nullptr;
    int32_t device_ = -1;
    uint8_t first_event_ = 0;
    bool tried_ = false;
    std::unique_ptr<KeyboardMap> map_;
};

} // namespace core
