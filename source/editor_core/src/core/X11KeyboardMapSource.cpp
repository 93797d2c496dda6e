#include <editor_core/core/X11KeyboardMapSource.h>

#include <editor_core/core/XcbXkb.h>

#include <korvane/KorvaneLog.h>

#include <QGuiApplication>
#include <QX11Info>

#include <xkbcommon/xkbcommon-x11.h>

namespace core {

X11KeyboardMapSource::X11KeyboardMapSource() = default;

X11KeyboardMapSource::~X11KeyboardMapSource()
{
    disconnect();
}

const KeyboardMap *X11KeyboardMapSource::current()
{
    if (!connection_ && !connect())
        return nullptr;
    if (xcb_connection_has_error(connection_)) {
        Korvane::Log::warning("Keyboard: the connection to the X server was lost; keys are named as on a US "
                              "keyboard\n");
        disconnect();
        return nullptr;
    }
    if (!map_) {
        xkb_keymap *keymap = xkb_x11_keymap_new_from_device(context_, connection_, device_,
                                                            XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!keymap)
            return nullptr;
        xkb_state *state = xkb_x11_state_new_from_device(keymap, connection_, device_);
        if (!state) {
            xkb_keymap_unref(keymap);
            return nullptr;
        }
        const xkb_layout_index_t typing = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
        xkb_state_unref(state);
        map_ = KeyboardMap::fromKeymap(keymap);
        if (map_)
            map_->setActiveLayout(typing);
    }
    return map_.get();
}

bool X11KeyboardMapSource::connect()
{
    // Asked again until there is an application to tell the platform; then once.
    if (tried_ || !qGuiApp)
        return false;
    tried_ = true;
    if (!QX11Info::isPlatformX11())
        return false;
    xcb_connection_t *connection = QX11Info::connection();
    if (!connection || xcb_connection_has_error(connection))
        return false;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_event_,
                                     nullptr)) {
        Korvane::Log::warning("Keyboard: the X server has no keyboard extension; keys are named as on a US "
                              "keyboard\n");
        return false;
    }
    device_ = xkb_x11_get_core_keyboard_device_id(connection);
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (device_ < 0 || !context_) {
        disconnect();
        return false;
    }
    connection_ = connection;
    // Qt's X11 plug-in has the server announce another map and every change of the keyboard's
    // state (the typing layout among them) on this connection for its own keyboard; the events
    // pass here on their way to it. A selection of our own would replace Qt's: the server keeps
    // one for each connection.
    qGuiApp->installNativeEventFilter(this);
    return true;
}

void X11KeyboardMapSource::disconnect()
{
    if (connection_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    map_.reset();
    if (context_)
        xkb_context_unref(context_);
    context_ = nullptr;
    connection_ = nullptr;
}

bool X11KeyboardMapSource::nativeEventFilter(const QByteArray &event_type, void *message, long *)
{
    if (!connection_ || event_type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != first_event_)
        return false;
    const auto *xkb = reinterpret_cast<const xcb_xkb_state_notify_event_t *>(event);
    if (xkb->deviceID != device_)
        return false;
    switch (xkb->xkbType) {
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
        map_.reset();
        break;
    case XCB_XKB_STATE_NOTIFY:
        if (map_)
            map_->setActiveLayout(xkb->group);
        break;
    default:
        break;
    }
    // Qt reads them too.
    return false;
}

} // namespace core
