#pragma once

#include <editor_core/core/KeyboardMap.h>

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <memory>

struct xcb_connection_t;
struct xkb_context;

namespace core {

// The keyboard map of the X server the editor shows on, read over Qt's own connection to it
// (whatever $DISPLAY names, as `-display` may name another): fetched once, fetched anew after the
// server announces another map (setxkbmap, a new keyboard), and following the layout the user
// switches to. Null on other platforms (offscreen, Wayland) and when the server has no XKB.
class X11KeyboardMapSource : public KeyboardMapSource, public QAbstractNativeEventFilter
{
public:
    X11KeyboardMapSource();
    ~X11KeyboardMapSource() override;

    const KeyboardMap *current() override;

    // Takes in the server's announcements of another map or typing layout as Qt reads them.
    bool nativeEventFilter(const QByteArray &event_type, void *message, long *result) override;

private:
    bool connect();
    void disconnect();

    // Qt's, not ours to close.
    xcb_connection_t *connection_ = nullptr;
    xkb_context *context_ = nullptr;
    int32_t device_ = -1;
    uint8_t first_event_ = 0;
    bool tried_ = false;
    std::unique_ptr<KeyboardMap> map_;
};

} // namespace core
