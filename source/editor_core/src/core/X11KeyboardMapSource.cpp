#include "X11KeyboardMapSource.h"

#include <korvane/KorvaneLog.h>

#include <QGuiApplication>

#include <xcb/xcb.h>
// The XKB protocol header names a field `explicit`, a C++ keyword: renamed while it is read.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_field
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#include <xkbcommon/xkbcommon-x11.h>

#include <cstdlib>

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
    readAnnouncements();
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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)
        || !xkb_x11_setup_xkb_extension(connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                        XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_event_,
                                        nullptr)) {
        Korvane::Log::warning("Keyboard: the X server gives no keyboard map; keys are named as on a US keyboard\n");
        disconnect();
        return false;
    }
    device_ = xkb_x11_get_core_keyboard_device_id(connection_);
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (device_ < 0 || !context_) {
        disconnect();
        return false;
    }
    // Another map, and a switch of the typing layout: nothing of the keys pressed or the
    // modifiers held, which the server would announce on every press.
    const uint16_t whole_events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    const uint16_t map_parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS
        | XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS
        | XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details{};
    details.affectState = XCB_XKB_STATE_PART_GROUP_STATE;
    details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE;
    xcb_xkb_select_events_aux(connection_, xcb_xkb_device_spec_t(device_),
                              whole_events | XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, whole_events, map_parts, map_parts,
                              &details);
    xcb_flush(connection_);
    return true;
}

void X11KeyboardMapSource::disconnect()
{
    map_.reset();
    if (context_)
        xkb_context_unref(context_);
    context_ = nullptr;
    if (connection_)
        xcb_disconnect(connection_);
    connection_ = nullptr;
}

void X11KeyboardMapSource::readAnnouncements()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7f) == first_event_) {
            const auto *xkb = reinterpret_cast<const xcb_xkb_state_notify_event_t *>(event);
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
        }
        std::free(event);
    }
}

} // namespace core
