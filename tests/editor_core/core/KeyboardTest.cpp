#include <editor_core/core/Keyboard.h>

#include <testsupport/FixedKeyboardMap.h>

#include <editor_core/core/KeyboardMap.h>

#include <korvane/KorvaneInput.h>

#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using Korvane::Input;

std::string text(QChar character)
{
    return QString(character).toStdString();
}

std::string layoutName(const core::Keyboard &keyboard, core::Keyboard::Layout layout)
{
    return keyboard.getLayoutName(layout).get();
}

// The characters a desktop's layouts put on the keys: the German and French letters moved, the
// Cyrillic ones, the German dead ^ and ´ and the French dead ^, and the keypad as Num Lock has it
// (the German and Russian keypads' separator is the comma).
TEST(KeyboardTest, KeyToUnicode_TheCharacterOfTheDesktopsLayout)
{
    const char *const layouts[] = {"us", "de", "fr", "ru"};
    const struct
    {
        int key;
        const char16_t *characters;  // in the order of `layouts`
    } keys[] = {
        {Input::KEY_Q, u"qqa\u0439"},                   // й
        {Input::KEY_W, u"wwz\u0446"},                   // ц
        {Input::KEY_Y, u"yzy\u043d"},                   // н
        {Input::KEY_A, u"aaq\u0444"},                   // ф
        {Input::KEY_Z, u"zyw\u044f"},                   // я
        {Input::KEY_M, u"mm,\u044c"},                   // ь
        {Input::KEY_SEMICOLON, u";\u00f6m\u0436"},      // ö, ж
        {Input::KEY_DIGIT_1, u"11&1"},
        {Input::KEY_BACK_QUOTE, u"`^\u00b2\u0451"},     // ², ё
        {Input::KEY_EQUALS, u"=\u00b4=="},              // ´
        {Input::KEY_LEFT_BRACKET, u"[\u00fc^\u0445"},   // ü, х
        {Input::KEY_NUMPAD_DIGIT_5, u"5555"},
        {Input::KEY_NUMPAD_DOT, u".,.,"},
    };
    for (size_t layout = 0; layout < std::size(layouts); ++layout) {
        const auto map = core::KeyboardMap::fromLayoutNames(layouts[layout], "");
        ASSERT_NE(map, nullptr) << layouts[layout];
        const core::Keyboard keyboard(std::make_unique<testsupport::FixedKeyboardMap>(map.get()));
        for (const auto &key : keys) {
            const QChar expected(key.characters[layout]);
            EXPECT_EQ(text(keyboard.keyToUnicode(key.key, true)), text(expected))
                << layouts[layout] << ": key " << key.key;
        }
        // Keys that type nothing, or nothing printable, and codes the engine lacks.
        EXPECT_TRUE(keyboard.keyToUnicode(Input::KEY_F1, false).isNull()) << layouts[layout];
        EXPECT_TRUE(keyboard.keyToUnicode(Input::KEY_BACKSPACE, true).isNull()) << layouts[layout];
        EXPECT_EQ(keyboard.keyToUnicode(Input::KEY_BACKSPACE, false), QChar('\b')) << layouts[layout];
        EXPECT_TRUE(keyboard.keyToUnicode(Input::KEY_SPACE, true).isNull()) << layouts[layout];
        EXPECT_EQ(keyboard.keyToUnicode(Input::KEY_SPACE, false), QChar(' ')) << layouts[layout];
        for (int code : {int(Input::KEY_UNKNOWN), -1, int(Input::NUM_KEYS)})
            EXPECT_TRUE(keyboard.keyToUnicode(code, false).isNull()) << layouts[layout] << ": " << code;
    }
}

// Without a map from the platform (offscreen) the keys type what a US keyboard types.
TEST(KeyboardTest, KeyToUnicode_WithoutADesktopMap_TheUSCharacters)
{
    const core::Keyboard keyboard(std::make_unique<testsupport::FixedKeyboardMap>(nullptr));
    EXPECT_EQ(keyboard.keyToUnicode(Input::KEY_Z, true), QChar('z'));
    EXPECT_EQ(keyboard.keyToUnicode(Input::KEY_Y, true), QChar('y'));
    EXPECT_EQ(keyboard.keyToUnicode(Input::KEY_SEMICOLON, true), QChar(';'));
    EXPECT_TRUE(keyboard.keyToUnicode(Input::KEY_INTL_BACKSLASH, true).isNull());
    EXPECT_EQ(layoutName(keyboard, keyboard.getUserLayouts().at(0)).empty(), false);
    EXPECT_EQ(core::KeyboardMap::fromLayoutNames("no-such-layout", ""), nullptr);
}

// A key is named by one character it types: its upper case where no other key of the layout
// types that or has it as its upper case, else the character itself. The Greek W (ς) and S (σ)
// both have Σ, so they are named ς and σ; the German ß has "SS", so it stays ß. A key that types
// what a main key types (the keypad's digits, the German keypad's comma) is named otherwise.
TEST(KeyboardTest, KeyName_OneCharacterTheKeyTypes)
{
    const struct
    {
        const char *layout;
        int key;
        const char16_t *name;
    } cases[] = {
        {"gr", Input::KEY_W, u"\u03c2"},                 // ς
        {"gr", Input::KEY_S, u"\u03c3"},                 // σ
        {"gr", Input::KEY_A, u"\u0391"},                 // Α, Greek
        {"gr", Input::KEY_Q, u";"},
        {"gr", Input::KEY_DIGIT_5, u"5"},
        {"de", Input::KEY_MINUS, u"\u00df"},             // ß
        {"de", Input::KEY_Z, u"Y"},
        {"de", Input::KEY_Y, u"Z"},
        {"de", Input::KEY_SEMICOLON, u"\u00d6"},         // Ö
        {"de", Input::KEY_BACK_QUOTE, u"^"},             // the dead ^
        {"de", Input::KEY_COMMA, u","},
        {"de", Input::KEY_NUMPAD_DOT, u""},              // a comma too
        {"de", Input::KEY_NUMPAD_DIGIT_5, u""},
        {"de", Input::KEY_NUMPAD_MULTIPLY, u"*"},
        {"de", Input::KEY_F1, u""},
        {"de", Input::KEY_SPACE, u""},
        {"ru", Input::KEY_Z, u"\u042f"},                 // Я
        {"tr", Input::KEY_I, u"\u0131"},                 // ı: the i key has I as its upper case too
    };
    for (const auto &c : cases) {
        const auto map = core::KeyboardMap::fromLayoutNames(c.layout, "");
        ASSERT_NE(map, nullptr) << c.layout;
        const core::Keyboard keyboard(std::make_unique<testsupport::FixedKeyboardMap>(map.get()));
        EXPECT_EQ(keyboard.keyName(c.key).toStdString(), QString::fromUtf16(c.name).toStdString())
            << c.layout << ": key " << c.key;
    }
}

// In every layout, the US keys without a desktop map among them, no two keys share a name, and a
// name is the character the key types or its upper case.
TEST(KeyboardTest, KeyName_NoTwoKeysOfALayoutShareOne)
{
    const char *const layouts[] = {nullptr, "us", "de", "fr", "ru", "gr", "tr", "il", "ara", "us,ru"};
    for (const char *layout : layouts) {
        const auto map = layout ? core::KeyboardMap::fromLayoutNames(layout, "") : nullptr;
        ASSERT_TRUE(!layout || map) << layout;
        const core::Keyboard keyboard(std::make_unique<testsupport::FixedKeyboardMap>(map.get()));
        std::map<QString, int> keys_by_name;
        for (int key = 0; key < Input::NUM_KEYS; ++key) {
            const QString name = keyboard.keyName(key);
            if (name.isEmpty())
                continue;
            const auto [other, added] = keys_by_name.emplace(name, key);
            EXPECT_TRUE(added) << (layout ? layout : "none") << ": keys " << other->second << " and " << key
                               << " are both " << name.toStdString();
            const QString typed(keyboard.keyToUnicode(key, true));
            EXPECT_TRUE(name == typed || name == typed.toUpper()) << (layout ? layout : "none") << ": key " << key;
        }
        EXPECT_GT(keys_by_name.size(), 40u) << (layout ? layout : "none");
    }
    const core::Keyboard us(std::make_unique<testsupport::FixedKeyboardMap>(nullptr));
    EXPECT_EQ(us.keyName(Input::KEY_Z).toStdString(), "Z");
    EXPECT_EQ(us.keyName(Input::KEY_DIGIT_5).toStdString(), "5");
    EXPECT_TRUE(us.keyName(Input::KEY_NUMPAD_DIGIT_5).isEmpty());
    EXPECT_TRUE(us.keyName(-1).isEmpty());
}

// A desktop with two layouts lists both, the one that types first; a switch while running changes
// what the keys type and which comes first, never the layouts' identifiers.
TEST(KeyboardTest, UserLayouts_TheDesktopsLayoutsTheTypingOneFirst)
{
    const auto map = core::KeyboardMap::fromLayoutNames("de,ru", ",");
    ASSERT_NE(map, nullptr);
    core::KeyboardMap &switched = *map;
    const core::Keyboard keyboard(std::make_unique<testsupport::FixedKeyboardMap>(map.get()));

    const std::vector<core::Keyboard::Layout> german_first = keyboard.getUserLayouts();
    ASSERT_EQ(german_first.size(), 2u);
    EXPECT_EQ(layoutName(keyboard, german_first[0]), "German");
    EXPECT_EQ(layoutName(keyboard, german_first[1]), "Russian");
    EXPECT_EQ(text(keyboard.keyToUnicode(Input::KEY_Z, true)), "y");
    EXPECT_EQ(keyboard.keyName(Input::KEY_Z).toStdString(), "Y");

    switched.setActiveLayout(1);
    EXPECT_EQ(switched.activeLayout(), 1u);
    const std::vector<core::Keyboard::Layout> russian_first = keyboard.getUserLayouts();
    ASSERT_EQ(russian_first.size(), 2u);
    EXPECT_EQ(russian_first[0].handle, german_first[1].handle);
    EXPECT_EQ(russian_first[1].handle, german_first[0].handle);
    EXPECT_EQ(text(keyboard.keyToUnicode(Input::KEY_Z, true)), "\u044f");
    EXPECT_EQ(keyboard.keyName(Input::KEY_Z).toStdString(), "\u042f");

    EXPECT_TRUE(layoutName(keyboard, core::Keyboard::Layout{german_first[0].handle + 7}).empty());
    EXPECT_TRUE(layoutName(keyboard, core::Keyboard::Layout{0x12345678u}).empty());
}

} // namespace
