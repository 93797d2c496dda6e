#include <editor_core/core/Keyboard.h>

#include <editor_core/core/X11KeyboardMapSource.h>

#include <korvane/KorvaneInput.h>

#include <QKeyEvent>
#include <QLocale>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace core {

namespace {

using Korvane::Input;

struct KnownLayout
{
    QLocale::Language language;
    uint32_t identifier;
    const char *name;
};

// Without a desktop map: Windows-style identifiers, the language id in both halves.
const KnownLayout KNOWN_LAYOUTS[] = {
    {QLocale::English, 0x04090409u, "US"},
    {QLocale::German, 0x04070407u, "German"},
    {QLocale::French, 0x040c040cu, "French"},
    {QLocale::Russian, 0x04190419u, "Russian"},
};

// Marks the identifier of a layout of the desktop's map, whose low bits are the place of its name
// among the names met; no language identifier has it.
const uint32_t DESKTOP_LAYOUT = 0x80000000u;

// What each key types on a US keyboard, unshifted, by engine key code; 0 for keys that type
// nothing.
const std::array<char, Input::NUM_KEYS> &usCharacters()
{
    static const std::array<char, Input::NUM_KEYS> table = [] {
        std::array<char, Input::NUM_KEYS> result{};
        // Runs of neighbouring key codes.
        const struct
        {
            int first;
            const char *characters;
        } runs[] = {
            {Input::KEY_ESC, "\x1b"},
            {Input::KEY_BACK_QUOTE, "`1234567890-=\b\tqwertyuiop[]\\"},
            {Input::KEY_A, "asdfghjkl;'\r"},
            {Input::KEY_DELETE, "\x7fzxcvbnm,./ "},
            {Input::KEY_NUMPAD_DIGIT_0, "0123456789/*-+\r."},
        };
        for (const auto &run : runs) {
            for (int i = 0; run.characters[i]; ++i)
                result[size_t(run.first + i)] = run.characters[i];
        }
        return result;
    }();
    return table;
}

const std::unordered_map<int, int> &qtKeys()
{
    static const std::unordered_map<int, int> keys = [] {
        std::unordered_map<int, int> result = {
            {Qt::Key_Escape, Input::KEY_ESC},
            {Qt::Key_Print, Input::KEY_PRINTSCREEN},
            {Qt::Key_ScrollLock, Input::KEY_SCROLL_LOCK},
            {Qt::Key_Pause, Input::KEY_PAUSE},
            {Qt::Key_QuoteLeft, Input::KEY_BACK_QUOTE},
            {Qt::Key_Minus, Input::KEY_MINUS},
            {Qt::Key_Equal, Input::KEY_EQUALS},
            {Qt::Key_Backspace, Input::KEY_BACKSPACE},
            {Qt::Key_Tab, Input::KEY_TAB},
            {Qt::Key_Backtab, Input::KEY_TAB},
            {Qt::Key_BracketLeft, Input::KEY_LEFT_BRACKET},
            {Qt::Key_BracketRight, Input::KEY_RIGHT_BRACKET},
            {Qt::Key_Backslash, Input::KEY_BACK_SLASH},
            {Qt::Key_CapsLock, Input::KEY_CAPS_LOCK},
            {Qt::Key_Semicolon, Input::KEY_SEMICOLON},
            {Qt::Key_Apostrophe, Input::KEY_QUOTE},
            {Qt::Key_Return, Input::KEY_ENTER},
            {Qt::Key_Enter, Input::KEY_ENTER},
            {Qt::Key_Insert, Input::KEY_INSERT},
            {Qt::Key_Delete, Input::KEY_DELETE},
            {Qt::Key_Comma, Input::KEY_COMMA},
            {Qt::Key_Period, Input::KEY_DOT},
            {Qt::Key_Slash, Input::KEY_SLASH},
            {Qt::Key_Space, Input::KEY_SPACE},
            {Qt::Key_Home, Input::KEY_HOME},
            {Qt::Key_End, Input::KEY_END},
            {Qt::Key_PageUp, Input::KEY_PAGE_UP},
            {Qt::Key_PageDown, Input::KEY_PAGE_DOWN},
            {Qt::Key_Up, Input::KEY_UP},
            {Qt::Key_Down, Input::KEY_DOWN},
            {Qt::Key_Left, Input::KEY_LEFT},
            {Qt::Key_Right, Input::KEY_RIGHT},
            {Qt::Key_NumLock, Input::KEY_NUM_LOCK},
            {Qt::Key_Shift, Input::KEY_LEFT_SHIFT},
            {Qt::Key_Control, Input::KEY_LEFT_CTRL},
            {Qt::Key_Alt, Input::KEY_LEFT_ALT},
            {Qt::Key_AltGr, Input::KEY_RIGHT_ALT},
            {Qt::Key_Meta, Input::KEY_LEFT_CMD},
            {Qt::Key_Menu, Input::KEY_MENU},
            {Qt::Key_Back, Input::KEY_BROWSER_BACK},
            {Qt::Key_Forward, Input::KEY_BROWSER_FORWARD},
            {Qt::Key_Refresh, Input::KEY_BROWSER_REFRESH},
            {Qt::Key_Stop, Input::KEY_BROWSER_STOP},
            {Qt::Key_Search, Input::KEY_BROWSER_SEARCH},
            {Qt::Key_Favorites, Input::KEY_BROWSER_FAVORITES},
            {Qt::Key_HomePage, Input::KEY_BROWSER_HOME},
            {Qt::Key_VolumeMute, Input::KEY_VOLUME_MUTE},
            {Qt::Key_VolumeDown, Input::KEY_VOLUME_DOWN},
            {Qt::Key_VolumeUp, Input::KEY_VOLUME_UP},
            {Qt::Key_MediaNext, Input::KEY_MEDIA_NEXT},
            {Qt::Key_MediaPrevious, Input::KEY_MEDIA_PREVIOUS},
            {Qt::Key_MediaStop, Input::KEY_MEDIA_STOP},
            {Qt::Key_MediaTogglePlayPause, Input::KEY_MEDIA_PLAY_PAUSE},
            {Qt::Key_LaunchMail, Input::KEY_LAUNCH_MAIL},
            {Qt::Key_Sleep, Input::KEY_SLEEP},
            {Qt::Key_Less, Input::KEY_INTL_BACKSLASH},
            {Qt::Key_Greater, Input::KEY_INTL_BACKSLASH},
        };
        for (int i = 0; i < 12; ++i) {
            result[Qt::Key_F1 + i] = Input::KEY_F1 + i;
            result[Qt::Key_F13 + i] = Input::KEY_F13 + i;
        }
        result[Qt::Key_0] = Input::KEY_DIGIT_0;
        for (int i = 1; i <= 9; ++i)
            result[Qt::Key_0 + i] = Input::KEY_DIGIT_1 + i - 1;
        // Letters by their place on the keyboard, row by row.
        const struct
        {
            const char *letters;
            int first;
        } rows[] = {{"QWERTYUIOP", Input::KEY_Q}, {"ASDFGHJKL", Input::KEY_A}, {"ZXCVBNM", Input::KEY_Z}};
        for (const auto &row : rows) {
            for (int i = 0; row.letters[i]; ++i)
                result[Qt::Key_A + (row.letters[i] - 'A')] = row.first + i;
        }
        return result;
    }();
    return keys;
}

// Keypad keys report the same Qt keys as the main block, told apart by the keypad modifier.
int keypadKey(int qt_key)
{
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
        return Input::KEY_NUMPAD_DIGIT_0 + (qt_key - Qt::Key_0);
    switch (qt_key) {
    case Qt::Key_Slash:
        return Input::KEY_NUMPAD_DIVIDE;
    case Qt::Key_Asterisk:
        return Input::KEY_NUMPAD_MULTIPLY;
    case Qt::Key_Minus:
        return Input::KEY_NUMPAD_MINUS;
    case Qt::Key_Plus:
        return Input::KEY_NUMPAD_PLUS;
    case Qt::Key_Enter:
        return Input::KEY_NUMPAD_ENTER;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return Input::KEY_NUMPAD_DOT;
    default:
        return Input::KEY_UNKNOWN;
    }
}

// The engine key where a US keyboard has the event's key (Qt::Key): letters, digits, their shifted
// symbols, keypad and named keys.
int keyOfCharacter(const QKeyEvent *event)
{
    if (event->modifiers() & Qt::KeypadModifier) {
        const int key = keypadKey(event->key());
        if (key != Input::KEY_UNKNOWN)
            return key;
    }
    const auto &keys = qtKeys();
    const auto it = keys.find(event->key());
    if (it != keys.end())
        return it->second;
    // Shifted symbols of the number row and the punctuation keys.
    static const char SHIFTED[] = "~!@#$%^&*()_+{}|:\"<>?";
    static const int SHIFTED_KEYS[] = {Input::KEY_BACK_QUOTE, Input::KEY_DIGIT_1, Input::KEY_DIGIT_2,
        Input::KEY_DIGIT_3, Input::KEY_DIGIT_4, Input::KEY_DIGIT_5, Input::KEY_DIGIT_6, Input::KEY_DIGIT_7,
        Input::KEY_DIGIT_8, Input::KEY_DIGIT_9, Input::KEY_DIGIT_0, Input::KEY_MINUS, Input::KEY_EQUALS,
        Input::KEY_LEFT_BRACKET, Input::KEY_RIGHT_BRACKET, Input::KEY_BACK_SLASH, Input::KEY_SEMICOLON,
        Input::KEY_QUOTE, Input::KEY_COMMA, Input::KEY_DOT, Input::KEY_SLASH};
    for (int i = 0; SHIFTED[i]; ++i) {
        if (event->key() == SHIFTED[i])
            return SHIFTED_KEYS[i];
    }
    return Input::KEY_UNKNOWN;
}

// A native scan code on Linux (X11 and Wayland alike) is the kernel's key code plus 8; the
// kernel numbers a key by its place, whatever the layout.
const quint32 SCAN_CODE_OFFSET = 8;

// The engine key at each kernel key code; KEY_UNKNOWN where the engine has none.
const std::array<int, 256> &keysByLinuxCode()
{
    static const std::array<int, 256> table = [] {
        std::array<int, 256> result{};
        // Runs of neighbouring codes that are neighbouring engine keys.
        const struct
        {
            int code;
            int first;
            int count;
        } runs[] = {
            {2, Input::KEY_DIGIT_1, 26},  // 1 to 0, - = Backspace Tab, Q to P, [ ]
            {30, Input::KEY_A, 11},       // A to L, ; '
            {44, Input::KEY_Z, 10},       // Z to M, , . /
            {59, Input::KEY_F1, 10},      // F1 to F10
            {183, Input::KEY_F13, 12},    // F13 to F24
        };
        for (const auto &run : runs) {
            for (int i = 0; i < run.count; ++i)
                result[size_t(run.code + i)] = run.first + i;
        }
        const struct
        {
            int code;
            int key;
        } keys[] = {
            {1, Input::KEY_ESC}, {28, Input::KEY_ENTER}, {29, Input::KEY_LEFT_CTRL},
            {41, Input::KEY_BACK_QUOTE}, {42, Input::KEY_LEFT_SHIFT}, {43, Input::KEY_BACK_SLASH},
            {54, Input::KEY_RIGHT_SHIFT}, {55, Input::KEY_NUMPAD_MULTIPLY}, {56, Input::KEY_LEFT_ALT},
            {57, Input::KEY_SPACE}, {58, Input::KEY_CAPS_LOCK}, {69, Input::KEY_NUM_LOCK},
            {70, Input::KEY_SCROLL_LOCK}, {71, Input::KEY_NUMPAD_DIGIT_7}, {72, Input::KEY_NUMPAD_DIGIT_8},
            {73, Input::KEY_NUMPAD_DIGIT_9}, {74, Input::KEY_NUMPAD_MINUS}, {75, Input::KEY_NUMPAD_DIGIT_4},
            {76, Input::KEY_NUMPAD_DIGIT_5}, {77, Input::KEY_NUMPAD_DIGIT_6}, {78, Input::KEY_NUMPAD_PLUS},
            {79, Input::KEY_NUMPAD_DIGIT_1}, {80, Input::KEY_NUMPAD_DIGIT_2}, {81, Input::KEY_NUMPAD_DIGIT_3},
            {82, Input::KEY_NUMPAD_DIGIT_0}, {83, Input::KEY_NUMPAD_DOT}, {86, Input::KEY_INTL_BACKSLASH},
            {87, Input::KEY_F11}, {88, Input::KEY_F12}, {96, Input::KEY_NUMPAD_ENTER},
            {97, Input::KEY_RIGHT_CTRL}, {98, Input::KEY_NUMPAD_DIVIDE}, {99, Input::KEY_PRINTSCREEN},
            {100, Input::KEY_RIGHT_ALT}, {102, Input::KEY_HOME}, {103, Input::KEY_UP},
            {104, Input::KEY_PAGE_UP}, {105, Input::KEY_LEFT}, {106, Input::KEY_RIGHT}, {107, Input::KEY_END},
            {108, Input::KEY_DOWN}, {109, Input::KEY_PAGE_DOWN}, {110, Input::KEY_INSERT},
            {111, Input::KEY_DELETE}, {113, Input::KEY_VOLUME_MUTE}, {114, Input::KEY_VOLUME_DOWN},
            {115, Input::KEY_VOLUME_UP}, {119, Input::KEY_PAUSE}, {125, Input::KEY_LEFT_CMD},
            {126, Input::KEY_RIGHT_CMD}, {127, Input::KEY_MENU}, {128, Input::KEY_BROWSER_STOP},
            {142, Input::KEY_SLEEP}, {155, Input::KEY_LAUNCH_MAIL}, {156, Input::KEY_BROWSER_FAVORITES},
            {158, Input::KEY_BROWSER_BACK}, {159, Input::KEY_BROWSER_FORWARD}, {163, Input::KEY_MEDIA_NEXT},
            {164, Input::KEY_MEDIA_PLAY_PAUSE}, {165, Input::KEY_MEDIA_PREVIOUS}, {166, Input::KEY_MEDIA_STOP},
            {172, Input::KEY_BROWSER_HOME}, {173, Input::KEY_BROWSER_REFRESH}, {217, Input::KEY_BROWSER_SEARCH},
        };
        for (const auto &key : keys)
            result[size_t(key.code)] = key.key;
        return result;
    }();
    return table;
}

// The engine key at the place of a native scan code.
int keyAtPlace(quint32 scan_code)
{
    const auto &keys = keysByLinuxCode();
    if (scan_code < SCAN_CODE_OFFSET || scan_code - SCAN_CODE_OFFSET >= keys.size())
        return Input::KEY_UNKNOWN;
    return keys[scan_code - SCAN_CODE_OFFSET];
}

// The native scan code of the engine key's place; 0 for keys the engine has no place for.
quint32 scanCodeOfKey(int key)
{
    static const std::array<quint32, Input::NUM_KEYS> codes = [] {
        std::array<quint32, Input::NUM_KEYS> result{};
        const auto &keys = keysByLinuxCode();
        for (size_t code = 0; code < keys.size(); ++code) {
            if (keys[code] != Input::KEY_UNKNOWN && result[size_t(keys[code])] == 0)
                result[size_t(keys[code])] = quint32(code) + SCAN_CODE_OFFSET;
        }
        return result;
    }();
    return key >= 0 && key < Input::NUM_KEYS ? codes[size_t(key)] : 0;
}

QChar printable(QChar c, bool printable_only)
{
    if (printable_only && (c.isNull() || !c.isPrint() || c.isSpace()))
        return QChar();
    return c;
}

// What the key types on a US keyboard.
QChar usCharacter(int key, bool printable_only)
{
    if (key < 0 || key >= Input::NUM_KEYS)
        return QChar();
    return printable(QChar(usCharacters()[size_t(key)]), printable_only);
}

// The names of the keys on a US keyboard.
const KeyNames &usKeyNames()
{
    static const KeyNames names = [] {
        std::map<uint32_t, char32_t> typed;
        for (int key = 0; key < Input::NUM_KEYS; ++key) {
            if (const quint32 scan_code = scanCodeOfKey(key))
                typed.emplace(scan_code, char32_t(usCharacters()[size_t(key)]));
        }
        return KeyNames(typed);
    }();
    return names;
}

// The Qt key of the character a US keyboard types at the native scan code's place; 0 for a place
// where it types no printable character.
int usQtKeyAt(quint32 scan_code)
{
    const QChar character = usCharacter(keyAtPlace(scan_code), true);
    return character.isNull() ? 0 : int(character.toUpper().unicode());
}

} // namespace

Keyboard::Keyboard(std::unique_ptr<KeyboardMapSource> maps)
    : maps_(std::move(maps))
{
}

Keyboard::~Keyboard() = default;

Keyboard &Keyboard::get()
{
    static Keyboard keyboard(std::make_unique<X11KeyboardMapSource>());
    return keyboard;
}

QChar Keyboard::keyToUnicode(int key, bool printable_only) const
{
    const KeyboardMap *map = maps_->current();
    if (!map)
        return usCharacter(key, printable_only);
    const quint32 scan_code = scanCodeOfKey(key);
    const char32_t character = scan_code ? map->character(scan_code) : 0;
    // A character beyond the basic plane names no key here.
    return character > 0xffff ? QChar() : printable(QChar(char16_t(character)), printable_only);
}

QString Keyboard::keyName(int key) const
{
    const quint32 scan_code = scanCodeOfKey(key);
    if (!scan_code)
        return QString();
    const KeyboardMap *map = maps_->current();
    const char32_t name = map ? map->keyName(scan_code) : usKeyNames().name(scan_code);
    return name ? QString::fromUcs4(&name, 1) : QString();
}

Korvane::StringStack<256> Keyboard::getUserLocale() const
{
    return Korvane::StringStack<256>(QLocale::system().name().toUtf8().constData());
}

Korvane::StringStack<256> Keyboard::getLayoutName(Layout layout) const
{
    const uint32_t identifier = uint32_t(layout.handle);
    if (identifier & DESKTOP_LAYOUT) {
        const size_t index = identifier & ~DESKTOP_LAYOUT;
        return Korvane::StringStack<256>(index < layout_names_.size() ? layout_names_[index].c_str() : "");
    }
    for (const KnownLayout &known : KNOWN_LAYOUTS) {
        if (known.identifier == identifier)
            return Korvane::StringStack<256>(known.name);
    }
    return Korvane::StringStack<256>();
}

std::vector<Keyboard::Layout> Keyboard::getUserLayouts() const
{
    if (const KeyboardMap *map = maps_->current()) {
        const std::vector<std::string> names = map->layoutNames();
        const auto layoutOf = [this](const std::string &name) {
            auto it = std::find(layout_names_.begin(), layout_names_.end(), name);
            if (it == layout_names_.end())
                it = layout_names_.insert(it, name);
            return Layout{DESKTOP_LAYOUT | uint32_t(it - layout_names_.begin())};
        };
        std::vector<Layout> layouts;
        const uint32_t active = map->activeLayout();
        if (active < names.size())
            layouts.push_back(layoutOf(names[active]));
        for (size_t i = 0; i < names.size(); ++i) {
            if (i != active)
                layouts.push_back(layoutOf(names[i]));
        }
        return layouts;
    }
    const QLocale::Language language = QLocale::system().language();
    for (const KnownLayout &known : KNOWN_LAYOUTS) {
        if (known.language == language)
            return {Layout{known.identifier}};
    }
    return {Layout{KNOWN_LAYOUTS[0].identifier}};
}

int korvaneKey(const QKeyEvent *event)
{
    // A layout moves the characters, not the keys: only an event without a scan code (made up by
    // the program, or from a platform without a keyboard) is read by its character.
    if (event->nativeScanCode() != 0)
        return keyAtPlace(event->nativeScanCode());
    return keyOfCharacter(event);
}

int latinQtKey(const QKeyEvent *event)
{
    if (event->nativeScanCode() == 0 || keyOfCharacter(event) != Input::KEY_UNKNOWN)
        return event->key();
    const int us_key = usQtKeyAt(event->nativeScanCode());
    return us_key ? us_key : event->key();
}

int placeQtKey(const QKeyEvent *event)
{
    return event->nativeScanCode() == 0 ? 0 : usQtKeyAt(event->nativeScanCode());
}

} // namespace core
