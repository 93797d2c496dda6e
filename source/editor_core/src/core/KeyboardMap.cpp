/*
 * Wraps an xkb keymap and state and releases both references on destruction. The state is fixed to
 * no held modifiers with Num Lock on, in the layout given to setActiveLayout. character reads the
 * keysym at a scan code in that state and turns dead accents into their spacing characters.
 * keyName derives key names from every key's character and caches them until the active layout
 * changes. fromKeymap takes over a keymap reference, and fromLayoutNames compiles one from layout
 * and variant names.
 */
#include <editor_core/core/KeyboardMap.h>

#include <xkbcommon/xkbcommon.h>

#include <map>

namespace core {

namespace {

// The accents that Latin layouts put on dead keys (the German ^ and ´, the French ^), as the
// spacing characters their keys are labelled with.
const struct
{
    xkb_keysym_t keysym;
    char32_t character;
} DEAD_KEYS[] = {
    {XKB_KEY_dead_grave, U'`'},
    {XKB_KEY_dead_acute, U'\u00b4'},
    {XKB_KEY_dead_circumflex, U'^'},
    {XKB_KEY_dead_tilde, U'~'},
    {XKB_KEY_dead_diaeresis, U'\u00a8'},
};

} // namespace

KeyboardMap::KeyboardMap(xkb_keymap *keymap, xkb_state *state)
    : keymap_(keymap)
    , state_(state)
{
    // A keymap without a Num Lock modifier leaves num_lock_mask_ at its initial value.
    const xkb_mod_index_t num_lock = xkb_keymap_mod_get_index(keymap_, XKB_MOD_NAME_NUM);
    if (num_lock != XKB_MOD_INVALID)
        num_lock_mask_ = 1u << num_lock;
    // Puts the state into layout 0 with Num Lock before any lookup.
    setActiveLayout(0);
}

KeyboardMap::~KeyboardMap()
{
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
}

std::unique_ptr<KeyboardMap> KeyboardMap::fromKeymap(xkb_keymap *keymap)
{
    if (!keymap)
        return nullptr;
    xkb_state *state = xkb_state_new(keymap);
    if (!state) {
        // fromKeymap owns the keymap passed to it, so it releases the keymap when no state can be
        // made.
        xkb_keymap_unref(keymap);
        return nullptr;
    }
    return std::unique_ptr<KeyboardMap>(new KeyboardMap(keymap, state));
}

std::unique_ptr<KeyboardMap> KeyboardMap::fromLayoutNames(const char *layouts, const char *variants)
{
    // Only the names given count, not the XKB_DEFAULT_* ones of the environment.
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!context)
        return nullptr;
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    // The rules, model, layouts and variants are given, with no options.
    const xkb_rule_names names = {"evdev", "pc105", layouts, variants, ""};
    xkb_keymap *keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The compiled keymap holds its own context reference, so the context is released here.
    xkb_context_unref(context);
    return fromKeymap(keymap);
}

char32_t KeyboardMap::character(uint32_t scan_code) const
{
    // Scan codes are used directly as xkb keycodes.
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(state_, scan_code);
    if (keysym == XKB_KEY_NoSymbol)
        return 0;
    for (const auto &dead : DEAD_KEYS) {
        if (dead.keysym == keysym)
            return dead.character;
    }
    return xkb_keysym_to_utf32(keysym);
}

char32_t KeyboardMap::keyName(uint32_t scan_code) const
{
    const uint32_t layout = activeLayout();
    // Names are rebuilt only when the active layout differs from the one they were built for.
    if (names_layout_ != layout) {
        struct Walk
        {
            const KeyboardMap *map;
            std::map<uint32_t, char32_t> typed;
        } walk{this, {}};
        xkb_keymap_key_for_each(
            keymap_,
            [](xkb_keymap *, xkb_keycode_t code, void *data) {
                auto *walk = static_cast<Walk *>(data);
                // Each keycode is stored with the character it types in the current state, which
                // may be 0.
                walk->typed.emplace(code, walk->map->character(code));
            },
            &walk);
        // KeyNames decides each name from the whole map of typed characters.
        names_ = KeyNames(walk.typed);
        names_layout_ = layout;
    }
    return names_.name(scan_code);
}

std::vector<std::string> KeyboardMap::layoutNames() const
{
    std::vector<std::string> names;
    const xkb_layout_index_t count = xkb_keymap_num_layouts(keymap_);
    for (xkb_layout_index_t layout = 0; layout < count; ++layout) {
        const char *name = xkb_keymap_layout_get_name(keymap_, layout);
        // A layout without a name gives an empty string, so each position still matches its layout
        // index.
        names.emplace_back(name ? name : "");
    }
    return names;
}

uint32_t KeyboardMap::activeLayout() const
{
    // The effective layout also counts locked and latched layout changes.
    return xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE);
}

void KeyboardMap::setActiveLayout(uint32_t layout)
{
    // No key held, Num Lock on: what a key types alone, the keypad its digits.
    xkb_state_update_mask(state_, 0, 0, num_lock_mask_, 0, 0, layout);
}

} // namespace core
