/*
 * Tests the presenter's settings adapters (preview, keyboard, controls, viewport and world)
 * against real EditorSettings and UserProjectSettings kept in a temporary folder that belongs to
 * each test. The fixture points the config variable at that folder, brings up the settings module
 * and the user project, and tears them down in reverse order. The tests check several things: the
 * byte layout of the saved preview view, how cut-off blobs load, that each getter and setter reads
 * and writes its parameter, and how keys are named under different desktop layouts. A derived
 * fixture builds the shortcut manager on top of these adapters, then checks that it loads the
 * embedded presets and turns key presses into actions.
 */
#include <presenter/SettingsAdapters.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/core/Keyboard.h>
#include <editor_core/core/KeyboardMap.h>
#include <editor_core/engine/EngineFileSystem.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/SettingManager.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/shortcuts/ShortcutManager.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneInput.h>
#include <korvane/testing/LogCapture.h>

#include <QDataStream>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <testsupport/FixedKeyboardMap.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace KorvaneEditor;

namespace {

// Editor settings and a project's user settings in a folder of the test's own.
class SettingsAdaptersTest : public ::testing::Test
{
protected:
    // The variable is set before EditorSettings is constructed, so anything read during
    // construction already sees the temporary folder. user_project_.init takes the settings
    // object, so it runs last.
    void SetUp() override
    {
        qputenv("KORVANE_EDITOR_CONFIG_DIR", dir_.path().toUtf8());
        settings_ = std::make_unique<EditorSettings>();
        settings::initialize(settings_->config(), dir_.filePath("settings").toUtf8().constData());
        user_project_.init(*settings_);
    }

    // Runs in the reverse order of SetUp: the project shuts down while the settings module is
    // still up. The variable is then removed so later tests do not inherit a deleted folder.
    void TearDown() override
    {
        user_project_.shutdown(*settings_);
        settings::shutdown();
        qunsetenv("KORVANE_EDITOR_CONFIG_DIR");
    }

    // Declared first, so it is built before the other members and destroyed after them, which
    // keeps the folder alive while they shut down.
    QTemporaryDir dir_;
    std::unique_ptr<EditorSettings> settings_;
    UserProjectSettings user_project_;
};

// Every field gets a distinct non-zero value, so a field read from the wrong offset or left at its
// default shows up. The transform holds 0.5, 1.5, up to 11.5. 7.25 is exact as both float and
// double, so widening it to double and narrowing it back compares equal.
PreviewSettingsInterface::View sampleView()
{
    PreviewSettingsInterface::View view;
    for (int i = 0; i < 12; ++i)
        view.transform.m[i] = i + 0.5;
    view.target = {1.0, 2.0, 3.0};
    view.angles = {-4.0, 5.0, -6.0};
    view.distance = 7.25f;
    return view;
}

TEST_F(SettingsAdaptersTest, PreviewView_SavedBlobHasMagicDoubleFloatAndLoadsBack)
{
    PreviewSettingsImpl preview(settings_->preview());
    const PreviewSettingsInterface::View saved = sampleView();
    preview.saveView(saved);

    // Reads the raw bytes from the parameter, so the stored format is checked apart from loadView.
    const QByteArray blob = settings_->preview().view.getBytes();
    // The first four bytes must match the fixed magic exactly.
    EXPECT_EQ(blob.left(4), QByteArray::fromHex("30316461"));
    // Magic, 12 + 3 + 3 doubles, and the float written as an 8-byte double.
    ASSERT_EQ(blob.size(), 4 + 18 * 8 + 8);
    // A fresh QDataStream reads big-endian with 8-byte doubles by default, so this passes only if
    // the distance was written the same way. The expected size is 4 + 144 + 8 = 156 bytes.
    QDataStream tail(blob.right(8));
    double distance = 0.0;
    tail >> distance;
    EXPECT_EQ(distance, 7.25);

    // Starts from a default-constructed view, so every compared field must have come from the
    // blob.
    PreviewSettingsInterface::View loaded;
    ASSERT_TRUE(preview.loadView(loaded));
    EXPECT_EQ(loaded.transform, saved.transform);
    EXPECT_EQ(loaded.target, saved.target);
    EXPECT_EQ(loaded.angles, saved.angles);
    EXPECT_EQ(loaded.distance, saved.distance);
}

// Every broken blob makes loadView return false, but the fields read before the data ran out stay
// filled. For example, "ends after the first vector" is 4 + 15 * 8 = 124 bytes: the transform and
// target are read, the angles are missing, so the transform matches while the angles stay zero.
TEST_F(SettingsAdaptersTest, PreviewView_BadBlobs_LoadNothingOrOnlyWhatWasRead)
{
    PreviewSettingsImpl preview(settings_->preview());
    preview.saveView(sampleView());
    const QByteArray good = settings_->preview().view.getBytes();
    QByteArray wrong_magic = good;
    // Changing one byte keeps the length and payload intact, so only the magic check can reject
    // this blob.
    wrong_magic[0] = 'X';

    const struct
    {
        const char *name;
        QByteArray blob;
        bool transform_read;
    } cases[] = {
        {"empty", QByteArray(), false},
        {"wrong magic", wrong_magic, false},
        {"magic only", good.left(4), false},
        {"ends after the transform", good.left(4 + 12 * 8), true},
        {"ends after the first vector", good.left(4 + 15 * 8), true},
    };
    for (const auto &c : cases) {
        settings_->preview().view.set(c.blob);
        PreviewSettingsInterface::View view;
        EXPECT_FALSE(preview.loadView(view)) << c.name;
        // Compared against the flag rather than a fixed value, so the one line checks both cases:
        // a transform that was read and a transform that was left untouched.
        EXPECT_EQ(view.transform == sampleView().transform, c.transform_read) << c.name;
        // The angles follow the target in the stream and no case reaches them, so they must keep
        // their zero default.
        EXPECT_EQ(view.angles, Korvane::Math::dvec3()) << c.name;
        EXPECT_EQ(view.distance, 0.0f) << c.name;
    }
}

// Each getter's argument is the value returned while the parameter is unset.
// isShowEnvironment(true) is true on fresh settings. After setShowEnvironment(false), the
// parameter itself reads false even with default true, which shows the setter writes through.
TEST_F(SettingsAdaptersTest, PreviewSwitches_ForwardToTheirParameters)
{
    PreviewSettingsImpl preview(settings_->preview());
    EXPECT_TRUE(preview.isShowEnvironment(true));
    preview.setShowEnvironment(false);
    preview.setAutoRotate(true);
    EXPECT_FALSE(settings_->preview().showEnvironment.getBool(true));
    EXPECT_TRUE(preview.isAutoRotate(false));
}

// Uses the process-wide keyboard. The expected names: character keys give their character, the
// numpad multiply gives its symbol, other numpad keys and non-printing keys give formatted names,
// and code 0 gives "Unknown".
TEST_F(SettingsAdaptersTest, KeyName_CharacterKeysByTheirCharacterOthersFormattedFromTheEngine)
{
    ControlsKeyboardImpl keyboard(core::Keyboard::get());
    const struct
    {
        int key;
        const char *name;
    } cases[] = {
        {Korvane::Input::KEY_Z, "Z"},
        {Korvane::Input::KEY_DIGIT_1, "1"},
        {Korvane::Input::KEY_LEFT_BRACKET, "["},
        // The main 5 is named 5.
        {Korvane::Input::KEY_NUMPAD_DIGIT_5, "Numpad 5"},
        {Korvane::Input::KEY_NUMPAD_MULTIPLY, "*"},
        {Korvane::Input::KEY_BACKSPACE, "Backspace"},  // 30
        {Korvane::Input::KEY_PAGE_DOWN, "Page Down"},  // 74
        {Korvane::Input::KEY_SPACE, "Space"},
        {Korvane::Input::KEY_F1, "F1"},
        {Korvane::Input::KEY_NUMPAD_ENTER, "Numpad Enter"},
        {Korvane::Input::KEY_INTL_BACKSLASH, "Intl Backslash"},
        {0, "Unknown"},
    };
    // The key code is printed on failure to say which case failed.
    for (const auto &c : cases)
        EXPECT_STREQ(keyboard.getKeyName(c.key), c.name) << c.key;
}

// Names follow the desktop's layout: the German Z is the key at Y's place, the French A the one
// at Q's; a layout switched while the editor runs renames the keys at the next call.
TEST_F(SettingsAdaptersTest, KeyName_TheCharacterOfTheDesktopsLayout)
{
    // Each case builds a map for one named layout. FixedKeyboardMap makes the Keyboard see only
    // that layout, so the expected names do not depend on the machine's own layout.
    const struct
    {
        const char *layouts;
        int key;
        const char *name;
    } cases[] = {
        {"de", Korvane::Input::KEY_Y, "Z"},
        {"de", Korvane::Input::KEY_Z, "Y"},
        {"de", Korvane::Input::KEY_SEMICOLON, "\u00d6"},  // Ö
        {"de", Korvane::Input::KEY_BACKSPACE, "Backspace"},
        {"de", Korvane::Input::KEY_F1, "F1"},
        {"fr", Korvane::Input::KEY_Q, "A"},
        {"fr", Korvane::Input::KEY_W, "Z"},
        {"fr", Korvane::Input::KEY_A, "Q"},
        {"fr", Korvane::Input::KEY_Z, "W"},
        {"fr", Korvane::Input::KEY_DIGIT_1, "&"},
        {"ru", Korvane::Input::KEY_Z, "\u042f"},  // Я
        {"ru", Korvane::Input::KEY_S, "\u042b"},  // Ы
        {"us", Korvane::Input::KEY_Z, "Z"},
        {"gr", Korvane::Input::KEY_W, "\u03c2"},  // ς, as σ has the Σ of both
        {"gr", Korvane::Input::KEY_S, "\u03c3"},
        {"de", Korvane::Input::KEY_MINUS, "\u00df"},  // ß, whose upper case is SS
        {"de", Korvane::Input::KEY_NUMPAD_DOT, "Numpad Dot"},  // the comma key is named ,
    };
    for (const auto &c : cases) {
        const auto map = core::KeyboardMap::fromLayoutNames(c.layouts, "");
        // ASSERT inside the loop stops the whole test at the first layout that cannot be built,
        // instead of using a null map.
        ASSERT_NE(map, nullptr) << c.layouts;
        // The map is passed as a raw pointer. It is declared before desktop in the same scope, so
        // it is destroyed after desktop.
        core::Keyboard desktop(std::make_unique<testsupport::FixedKeyboardMap>(map.get()));
        ControlsKeyboardImpl keyboard(desktop);
        EXPECT_STREQ(keyboard.getKeyName(c.key), c.name) << c.layouts << ": " << c.key;
    }

    // A map with two layouts starts on its first one, so KEY_Z is named as on the German layout.
    const auto map = core::KeyboardMap::fromLayoutNames("de,ru", ",");
    ASSERT_NE(map, nullptr);
    core::Keyboard desktop(std::make_unique<testsupport::FixedKeyboardMap>(map.get()));
    ControlsKeyboardImpl keyboard(desktop);
    EXPECT_STREQ(keyboard.getKeyName(Korvane::Input::KEY_Z), "Y");
    // The same adapter, without being rebuilt, names the key from the newly active layout, so
    // names are looked up on each call.
    map->setActiveLayout(1);
    EXPECT_STREQ(keyboard.getKeyName(Korvane::Input::KEY_Z), "\u042f");
    // The expected order (Russian, then German) is not the order in which the layout names were
    // passed.
    const Korvane::Vector<uint32_t> layouts = keyboard.getUserLayouts();
    ASSERT_EQ(layouts.size(), 2);
    EXPECT_STREQ(keyboard.getLayoutName(layouts[0]).get(), "Russian");
    EXPECT_STREQ(keyboard.getLayoutName(layouts[1]).get(), "German");
}

// Codes below zero, at NUM_KEYS (one past the last valid code) and far beyond all give an empty
// name. A new LogCapture on each pass means each warning count covers exactly one call.
TEST_F(SettingsAdaptersTest, KeyName_CodeOutOfRange_EmptyWithOneWarning)
{
    ControlsKeyboardImpl keyboard(core::Keyboard::get());
    for (int key : {-1, ControlsKeyboardImpl::NUM_KEYS, 1000}) {
        Korvane::testing::LogCapture log;
        EXPECT_STREQ(keyboard.getKeyName(key), "") << key;
        EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 1u) << key;
    }
}

// An id not among the user layouts gives an empty name. getKey maps the Qt event to the engine key
// code even with Ctrl held.
TEST_F(SettingsAdaptersTest, KeyboardAdapter_LayoutsAndKeys)
{
    ControlsKeyboardImpl keyboard(core::Keyboard::get());
    const Korvane::Vector<uint32_t> layouts = keyboard.getUserLayouts();
    ASSERT_FALSE(layouts.empty());
    EXPECT_FALSE(keyboard.getLayoutName(layouts[0]).empty());
    EXPECT_TRUE(keyboard.getLayoutName(0x12345678u).empty());
    EXPECT_EQ(keyboard.getKeyboard(), &core::Keyboard::get());
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(keyboard.getKey(&event), Korvane::Input::KEY_Z);
}

// The list argument is only a default: {"a"} comes back while nothing is stored. After
// setUserPresets, the stored list is returned and the empty default is ignored.
TEST_F(SettingsAdaptersTest, ControlsSettings_ListAndPresetRoundTrip)
{
    ControlsSettingsImpl controls(*settings_);
    EXPECT_EQ(controls.getUserPresets({"a"}), QStringList({"a"}));
    controls.setUserPresets({"x.preset", "y.preset"});
    controls.setActivePreset("KORVANE 2");
    EXPECT_EQ(controls.getUserPresets({}), QStringList({"x.preset", "y.preset"}));
    EXPECT_EQ(controls.getActivePreset(QString()), "KORVANE 2");
}

TEST_F(SettingsAdaptersTest, ViewportValues_TextsOnly)
{
    engine::EngineFileSystem file_system;
    // The library's destroy function is the deleter, so the manager is released through it at
    // scope end. file_system is declared first and so outlives it.
    std::unique_ptr<as::AssetManager, void (*)(as::AssetManager *)> assets(
        as::createAssetManager(&file_system, nullptr), as::destroyAssetManager);
    WorldControls world;
    ViewportSettingsImpl viewport(user_project_, *settings_, *assets, world);

    // The second write replaces the first under the same key.
    viewport.setValue("camera", "orbit");
    viewport.setValue("camera", "fly");
    // A non-text value is inserted straight into the stored hash, bypassing setValue, to see how
    // getValue treats it.
    QVariantHash values = user_project_.editor().viewportValues.getVariantHash();
    values.insert("nested", QVariantMap{{"a", 1}});
    user_project_.editor().viewportValues.set(values);

    EXPECT_STREQ(viewport.getValue("camera").get(), "fly");
    // Both a missing key and the nested map read as an empty string, so only text values come
    // back.
    EXPECT_STREQ(viewport.getValue("never").get(), "");
    EXPECT_STREQ(viewport.getValue("nested").get(), "");

    viewport.setGridStep(0.25f);
    viewport.setShowGrid(true);
    EXPECT_EQ(viewport.getGridStep(1.0f), 0.25f);
    EXPECT_TRUE(settings_->viewports().showGrid.getBool(false));
    // Gizmos were never set, so the getter returns its default false.
    EXPECT_FALSE(viewport.isShowGizmos(false));
}

TEST_F(SettingsAdaptersTest, WorldViewportText_NoWorld_EmptyAndNoReimport)
{
    engine::EngineFileSystem file_system;
    std::unique_ptr<as::AssetManager, void (*)(as::AssetManager *)> assets(
        as::createAssetManager(&file_system, nullptr), as::destroyAssetManager);
    WorldControls world;
    ViewportSettingsImpl viewport(user_project_, *settings_, *assets, world);
    // The spies and the log capture exist before the call, so any signal or log line it causes is
    // counted.
    QSignalSpy changed(assets.get(), &as::AssetManager::changed);
    QSignalSpy end(assets.get(), &as::AssetManager::end);
    Korvane::testing::LogCapture log;

    // With no world loaded, this call must change nothing: the getter stays empty, the asset
    // manager emits neither signal, and nothing is logged.
    viewport.setWorldViewportText("layout=2");

    EXPECT_STREQ(viewport.getWorldViewportText().get(), "");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(end.count(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsAdaptersTest, WorldSettings_FlagFalseUntilWrittenAndStateKept)
{
    // isSelectCreatedNodes takes no default and reads false until it is written.
    WorldSettingsImpl world(user_project_, *settings_);
    EXPECT_FALSE(world.isSelectCreatedNodes());
    world.setSelectCreatedNodes(true);
    EXPECT_TRUE(world.isSelectCreatedNodes());

    // The state starts empty. setState stores its bytes unchanged in the project's
    // worldPresenterState parameter.
    EXPECT_TRUE(world.getState().isEmpty());
    world.setState("tree");
    EXPECT_EQ(user_project_.editor().worldPresenterState.getBytes(), QByteArray("tree"));
}

// The embedded presets through the presenter's adapters, as the editor starts them.
class EmbeddedPresetsTest : public SettingsAdaptersTest
{
protected:
    void SetUp() override
    {
        SettingsAdaptersTest::SetUp();
        // The manager takes ownership of fresh adapters built over the fixture's settings and the
        // process-wide keyboard. Both preset paths are set after init and before loadPresets,
        // which reads them.
        manager_ = sh::createShortcutManager(std::make_unique<ControlsSettingsImpl>(*settings_),
            std::make_unique<ControlsKeyboardImpl>(core::Keyboard::get()), nullptr);
        manager_->init();
        manager_->setDefaultPresetPath("://presets/korvane2.preset");
        manager_->setPresetsDirPath("://presets/");
        manager_->loadPresets();
    }

    // The manager is shut down and destroyed before the base TearDown, so its settings adapter
    // never outlives settings::shutdown.
    void TearDown() override
    {
        manager_->shutdown();
        sh::destroyShortcutManager(manager_);
        SettingsAdaptersTest::TearDown();
    }

    // Created and destroyed only through the sh functions; no smart pointer owns it.
    sh::ShortcutManager *manager_ = nullptr;
};

// All four embedded presets load with the same row counts that ShortcutPresetsTest reads from the
// files. The current preset after loading is the one given as the default path.
TEST_F(EmbeddedPresetsTest, LoadPresets_AllFourWithTheirBindings)
{
    const struct
    {
        const char *name;
        int bindings;
    } expected[] = {{"KORVANE 2", 189}, {"KORVANE 2 QWERTZ", 189}, {"KORVANE 2 AZERTY", 198}, {"3ds Max", 61}};
    ASSERT_EQ(manager_->presets().size(), 4);
    for (const auto &e : expected) {
        const auto it = std::find_if(manager_->presets().begin(), manager_->presets().end(),
            [&e](const sh::Preset &preset) { return preset.name == e.name; });
        // ASSERT stops before it->shortcuts is read when a name is missing, so the end iterator is
        // never dereferenced.
        ASSERT_NE(it, manager_->presets().end()) << e.name;
        EXPECT_EQ(it->shortcuts.size(), e.bindings) << e.name;
    }
    EXPECT_EQ(manager_->getCurrentPresetName(), "KORVANE 2");
}

TEST_F(EmbeddedPresetsTest, KeyPress_DefaultPreset_UndoAndRedo)
{
    QWidget widget;
    // Installed as an application-wide event filter, so key clicks sent to a bare widget reach the
    // manager.
    qApp->installEventFilter(manager_);
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);

    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Y, Qt::ControlModifier);
    // Switching presets also stores its name through the controls adapter, which the check of
    // activePreset below relies on.
    ASSERT_TRUE(manager_->setCurrentPreset("KORVANE 2 QWERTZ"));
    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);

    // The filter is removed before the spy is read, so no later event can add actions.
    qApp->removeEventFilter(manager_);
    QStringList actions;
    // The first argument of each triggered emission is the action name. Each click yields the
    // curve editor's action, then the world's.
    for (const QList<QVariant> &arguments : spy)
        actions << arguments[0].toString();
    // The curve editor shares the world's undo and redo keys; the QWERTZ preset swaps only the
    // world's.
    EXPECT_EQ(actions,
        QStringList({"curve_editor_undo", "undo", "curve_editor_redo", "redo", "curve_editor_undo", "redo"}));
    EXPECT_EQ(settings_->shortcuts().activePreset.getString(), "KORVANE 2 QWERTZ");
}

// The placeholder is replaced by the undo binding of the current preset, formatted through the
// keyboard adapter. count reports how many placeholders were replaced, here one.
TEST_F(EmbeddedPresetsTest, Placeholder_NamesTheKeyThroughTheKeyboardAdapter)
{
    int count = 0;
    EXPECT_EQ(manager_->replaceShortcutPlaceholders("Undo {shortcut:undo}", count), "Undo Ctrl+Z");
    EXPECT_EQ(count, 1);
}

} // namespace
