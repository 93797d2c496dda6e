#include <editor_core/shortcuts/ShortcutManager.h>

#include "TestShortcutManager.h"

#include <testsupport/ShortcutKeys.h>

#include <editor_core/core/Keyboard.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/shortcuts/EditorShortcuts.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/KorvaneInput.h>
#include <korvane/testing/LogCapture.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeySequence>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace {

using Korvane::Input;
using testsupport::qtModifiers;

// The key presses that reach it (or a child of it), as "Ctrl+Z".
class KeyLog : public QWidget
{
public:
    using QWidget::QWidget;
    QStringList presses;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift || event->key() == Qt::Key_Alt)
            return;
        presses.append(QKeySequence(int(event->modifiers()) | event->key()).toString());
        event->accept();
    }
};

QByteArray presetText(const char *name, const char *controls)
{
    return QByteArray("{\"name\": \"") + name + "\", \"controls\": [" + controls + "]}";
}

// A preset's control binding an action to a key with modifiers (Modifier bits).
QByteArray keyControl(const char *action, int key, int modifiers)
{
    return QStringLiteral("{\"button\": 0, \"key\": %1, \"modifier\": %2, \"name\": \"%3\", \"wheel\": 0}")
        .arg(key)
        .arg(modifiers)
        .arg(QLatin1String(action))
        .toUtf8();
}

// The layouts the editor's users type in.
enum Layout
{
    US,
    RUSSIAN,
    GERMAN,
    FRENCH,
};
const char *const LAYOUT_NAMES[] = {"US", "Russian", "German", "French"};

// A key by its place: its engine key code, its X11 scan code (the kernel's key code plus 8), and
// the character each layout types there, in Layout order.
struct KeyPlace
{
    int key;
    quint32 scan_code;
    const char16_t *characters;
};
const KeyPlace PLACES[] = {
    {Input::KEY_Q, 24, u"q\u0439qa"},  // й
    {Input::KEY_W, 25, u"w\u0446wz"},  // ц
    {Input::KEY_Y, 29, u"y\u043dzy"},  // н
    {Input::KEY_A, 38, u"a\u0444aq"},  // ф
    {Input::KEY_S, 39, u"s\u044bss"},  // ы
    {Input::KEY_SEMICOLON, 47, u";\u0436\u00f6m"},  // ж ö
    {Input::KEY_Z, 52, u"z\u044fyw"},  // я
    {Input::KEY_B, 56, u"b\u0438bb"},  // и
    {Input::KEY_M, 58, u"m\u044cm,"},  // ь
    {Input::KEY_DIGIT_1, 10, u"111&"},
    {Input::KEY_X, 53, u"x\u0447xx"},  // ч
    {Input::KEY_V, 55, u"v\u043cvv"},  // м
    {Input::KEY_D, 40, u"d\u0432dd"},  // в
    {Input::KEY_K, 45, u"k\u043bkk"},  // л
    {Input::KEY_U, 30, u"u\u0433uu"},  // г
};

const KeyPlace *placeOf(int key)
{
    const auto it = std::find_if(std::begin(PLACES), std::end(PLACES),
                                 [key](const KeyPlace &place) { return place.key == key; });
    return it == std::end(PLACES) ? nullptr : it;
}

// The press of the key at a place as the layout gives it: the scan code, and the character as its
// Qt key and text.
std::unique_ptr<QKeyEvent> placePress(QEvent::Type type, const KeyPlace &place, Layout layout,
                                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QChar character(place.characters[layout]);
    return std::make_unique<QKeyEvent>(type, character.toUpper().unicode(), modifiers, place.scan_code, 0, 0,
                                       QString(character));
}

void pressAt(QWidget *widget, const KeyPlace &place, Layout layout, Qt::KeyboardModifiers modifiers)
{
    QCoreApplication::sendEvent(widget, placePress(QEvent::KeyPress, place, layout, modifiers).get());
    QCoreApplication::sendEvent(widget, placePress(QEvent::KeyRelease, place, layout, modifiers).get());
}

QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    return qobject_cast<const QPlainTextEdit *>(field)->toPlainText();
}

// A kind of text field, made in a window.
struct FieldKind
{
    const char *kind;
    QWidget *(*make)(QWidget &window);
};

// Two small presets in a folder: "Main" (the default) and "Other".
class ShortcutManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeFile("main.preset",
            presetText("Main",
                "{\"button\": 0, \"key\": 60, \"modifier\": 2, \"name\": \"undo\", \"wheel\": 0},"
                "{\"button\": 0, \"key\": 64, \"modifier\": 0, \"name\": \"brush_enable_brush\", \"wheel\": 0},"
                "{\"button\": 1, \"key\": 0, \"modifier\": 4, \"name\": \"orbit\", \"wheel\": 0},"
                "{\"button\": 0, \"key\": 0, \"modifier\": 33, \"name\": \"camera_increase_speed\", \"wheel\": 1},"
                "{\"button\": 0, \"key\": 2, \"modifier\": 0, \"name\": \"toggle_settings_window\", \"wheel\": 0},"
                "{\"button\": 0, \"key\": 0, \"modifier\": 0, \"name\": \"world_save\", \"wheel\": 0}"));
        writeFile("other.preset",
            presetText("Other", "{\"button\": 0, \"key\": 37, \"modifier\": 2, \"name\": \"undo\", \"wheel\": 0}"));
        writeFile("broken.preset", "{\"controls\": 3}");
        manager_ = sh::createShortcutManager(std::make_unique<editortest::MemoryShortcutSettings>(values_),
                                             std::make_unique<editortest::EngineKeyboard>(), nullptr);
        manager_->init();
        manager_->setDefaultPresetPath(dir_.filePath("main.preset"));
        manager_->setPresetsDirPath(dir_.path());
        qApp->installEventFilter(manager_);
    }

    void TearDown() override
    {
        qApp->removeEventFilter(manager_);
        manager_->shutdown();
        sh::destroyShortcutManager(manager_);
    }

    void writeFile(const char *name, const QByteArray &text)
    {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    void load()
    {
        Korvane::testing::LogCapture log;
        manager_->loadPresets();
    }

    // Loads "Main" with these controls in place of its own.
    void loadMain(const QByteArray &controls)
    {
        writeFile("main.preset", presetText("Main", controls.constData()));
        load();
    }

    QTemporaryDir dir_;
    editortest::ShortcutSettingsValues values_;
    sh::ShortcutManager *manager_ = nullptr;
};

TEST_F(ShortcutManagerTest, LoadPresets_ReadsEveryPresetSkipsBrokenOnesAndPicksTheDefault)
{
    Korvane::testing::LogCapture log;
    manager_->loadPresets();

    ASSERT_EQ(manager_->presets().size(), 2);
    EXPECT_EQ(manager_->getCurrentPresetName(), "Main");
    EXPECT_EQ(manager_->presets()[0].shortcuts.size(), 6);
    EXPECT_TRUE(log.contains("broken.preset\" is not a shortcut preset"));
    const sh::Shortcut *orbit = manager_->findShortcut("orbit");
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->buttons, 1);
    EXPECT_EQ(orbit->modifiers, sh::MODIFIER_ALT);
    EXPECT_FALSE(manager_->findShortcut("world_save")->isBound());
}

TEST_F(ShortcutManagerTest, CurrentPreset_KeptThroughTheSettings)
{
    values_.active_preset = "Other";
    load();
    EXPECT_EQ(manager_->getCurrentPresetName(), "Other");

    EXPECT_FALSE(manager_->setCurrentPreset("Missing"));
    EXPECT_TRUE(manager_->setCurrentPreset("Main"));
    EXPECT_EQ(values_.active_preset, "Main");

    values_.active_preset = "Gone";
    load();
    EXPECT_EQ(manager_->getCurrentPresetName(), "Main");
}

TEST_F(ShortcutManagerTest, KeyPress_MatchingCombination_TriggersItsActionOnce)
{
    load();
    QWidget widget;
    QAction action;
    QSignalSpy action_spy(&action, &QAction::triggered);
    manager_->registerAction("undo", &action);
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);

    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Z);  // no modifier: no binding
    QTest::keyClick(&widget, Qt::Key_B);

    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toString(), "undo");
    EXPECT_EQ(spy[1][0].toString(), "brush_enable_brush");
    EXPECT_EQ(action_spy.count(), 1);
}

TEST_F(ShortcutManagerTest, KeyPress_WindowAction_RaisesTheWindowManagerCommand)
{
    load();
    KorvaneEditor::WindowManager windows(nullptr);
    QSignalSpy toggled(windows.widget(), &wm::WindowManagerPrivate::toggleSettings);
    QWidget widget;

    QTest::keyClick(&widget, Qt::Key_F1);

    EXPECT_EQ(toggled.count(), 1);
}

TEST_F(ShortcutManagerTest, KeyPress_InATextField_KeysItTypesOrEditsWithStayItsOwn)
{
    const QByteArray controls = keyControl("undo", Input::KEY_Z, sh::MODIFIER_CTRL) + ","
        + keyControl("toggle_settings_window", Input::KEY_B, 0) + ","
        + keyControl("world_save", Input::KEY_S, sh::MODIFIER_CTRL);
    loadMain(controls);
    KorvaneEditor::WindowManager windows(nullptr);
    QAction save;
    manager_->registerAction("world_save", &save);
    QLineEdit edit;
    edit.show();
    edit.setFocus();
    QApplication::setActiveWindow(&edit);
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);
    QSignalSpy saved(&save, &QAction::triggered);

    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(edit.text(), "b");
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(edit.text(), "") << "the field's own undo took the typing back";
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), "world_save");
    EXPECT_EQ(saved.count(), 1);
}

// The key presses that reach a field, modifiers left out. With `x11_key_theme`, the field is as
// desktops of the X11 key theme make it, where Qt binds redo to Ctrl+Shift+Z alone: asked whether
// it takes Ctrl+Y (Qt's ShortcutOverride), it leaves the key to the application.
class FieldWatch : public QObject
{
public:
    FieldWatch(QObject *field, bool x11_key_theme)
        : x11_key_theme_(x11_key_theme)
    {
        field->installEventFilter(this);
    }

    QStringList presses;

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool modifier
            = key->key() == Qt::Key_Control || key->key() == Qt::Key_Shift || key->key() == Qt::Key_Alt;
        if (event->type() == QEvent::KeyPress && !modifier)
            presses.append(QKeySequence(int(key->modifiers()) | key->key()).toString());
        return x11_key_theme_ && event->type() == QEvent::ShortcutOverride
            && key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_Y;
    }

private:
    bool x11_key_theme_;
};

// A field as Qt makes it on the X11 desktops: Windows' undo and redo keys do nothing in it.
class X11Field : public QObject
{
public:
    explicit X11Field(QObject *field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const int pressed = int(key->modifiers()) | key->key();
        return pressed == (Qt::CTRL | Qt::Key_Y) || pressed == (Qt::ALT | Qt::Key_Backspace)
            || pressed == (Qt::ALT | Qt::SHIFT | Qt::Key_Backspace);
    }
};

// Qt's platform theme binds the standard keys once per process, and the offscreen platform's
// theme is the Windows one, whose fields claim Ctrl+Y and Ctrl+Shift+Z; the X11 theme's field
// is the same field leaving Ctrl+Y unclaimed (FieldWatch). Either way, the keys any desktop's
// fields edit with stay the field's, in every kind of field and in a cell's editor (those this
// desktop doesn't bind reach it as this desktop's key for the same edit); Ctrl+S still saves.
TEST_F(ShortcutManagerTest, KeyPress_InAnyTextFieldUnderEitherKeyTheme_EditingKeysStayItsOwnCtrlSSaves)
{
    const int ctrl = sh::MODIFIER_CTRL;
    const int ctrl_shift = sh::MODIFIER_CTRL | sh::MODIFIER_SHIFT;
    const QByteArray controls = keyControl("redo", Input::KEY_Y, ctrl) + ","
        + keyControl("curve_editor_redo", Input::KEY_Z, ctrl_shift) + ","
        + keyControl("copy_nodes", Input::KEY_C, ctrl) + ","
        + keyControl("paste_nodes", Input::KEY_INSERT, ctrl_shift) + ","
        + keyControl("clone_nodes", Input::KEY_D, ctrl) + ","
        + keyControl("delete_nodes", Input::KEY_BACKSPACE, ctrl) + ","
        + keyControl("world_save", Input::KEY_S, ctrl);
    loadMain(controls);
    KorvaneEditor::WindowManager windows(nullptr);
    QAction save;
    manager_->registerAction("world_save", &save);
    QAction redo;
    manager_->registerAction("redo", &redo);
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);
    QSignalSpy saved(&save, &QAction::triggered);

    const FieldKind fields[] = {
        {"line edit", [](QWidget &window) -> QWidget * { return new QLineEdit(&window); }},
        {"text edit", [](QWidget &window) -> QWidget * { return new QTextEdit(&window); }},
        {"plain text edit", [](QWidget &window) -> QWidget * { return new QPlainTextEdit(&window); }},
        {"spin box", [](QWidget &window) -> QWidget * { return new QDoubleSpinBox(&window); }},
        {"editable combo box",
         [](QWidget &window) -> QWidget * {
             auto *combo = new QComboBox(&window);
             combo->setEditable(true);
             return combo;
         }},
        {"cell editor",
         [](QWidget &window) -> QWidget * {
             auto *table = new QTableWidget(1, 1, &window);
             table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("cell")));
             return table;
         }},
    };
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } editing_keys[] = {
        {Qt::Key_Y, Qt::ControlModifier},                           // redo on Windows
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},       // redo everywhere
        {Qt::Key_C, Qt::ControlModifier},                           // copy
        {Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier},  // paste on X11
        {Qt::Key_D, Qt::ControlModifier},                           // delete on X11
        {Qt::Key_Backspace, Qt::ControlModifier},                   // delete a word
    };
    for (const bool x11_key_theme : {false, true}) {
        for (const auto &kind : fields) {
            const std::string where = std::string(kind.kind) + (x11_key_theme ? ", X11" : ", Windows") + " key theme";
            QWidget window;
            QWidget *made = kind.make(window);
            window.show();
            QApplication::setActiveWindow(&window);
            made->setFocus();
            // A cell's editor is opened by its view, and has the focus.
            if (auto *table = qobject_cast<QTableWidget *>(made))
                table->editItem(table->item(0, 0));
            QWidget *field = QApplication::focusWidget();
            ASSERT_TRUE(field == made || (field && made->isAncestorOf(field))) << where;
            FieldWatch watch(field, x11_key_theme);
            spy.clear();

            for (const auto &press : editing_keys) {
                const QString keys = QKeySequence(int(press.modifiers) | press.key).toString();
                const int reached = watch.presses.size();
                QTest::keyClick(field, press.key, press.modifiers);
                EXPECT_EQ(watch.presses.size(), reached + 1) << where << ": " << keys.toStdString();
            }
            EXPECT_EQ(spy.count(), 0) << where << ": " << (spy.isEmpty() ? "" : spy[0][0].toString().toStdString());

            const int saves = saved.count();
            QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(saved.count(), saves + 1) << where;
        }
    }

    // A combo box that is no field leaves Ctrl+Y to the world.
    QWidget window;
    auto *choice = new QComboBox(&window);
    choice->addItem(QStringLiteral("one"));
    window.show();
    QApplication::setActiveWindow(&window);
    choice->setFocus();
    QSignalSpy redone(&redo, &QAction::triggered);
    QTest::keyClick(choice, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(redone.count(), 1);
}

TEST_F(ShortcutManagerTest, KeyPress_ActionWithoutBehaviour_KeyGoesOnToTheWidgetOnce)
{
    load();
    KorvaneEditor::WindowManager windows(nullptr);
    KeyLog parent;
    QWidget child(&parent);
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);

    // Nothing here brushes: "B" goes from the widget on to its parent, and is announced once.
    QTest::keyClick(&child, Qt::Key_B);
    EXPECT_EQ(parent.presses, QStringList{"B"});
    EXPECT_EQ(spy.count(), 1);
    // A window command is taken from the widget.
    QTest::keyClick(&child, Qt::Key_F1);
    EXPECT_EQ(parent.presses, QStringList{"B"});
    EXPECT_EQ(spy.count(), 2);
    // A disabled action does nothing, so the key is the widget's.
    QAction undo;
    undo.setEnabled(false);
    manager_->registerAction("undo", &undo);
    QTest::keyClick(&child, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(parent.presses, (QStringList{"B", "Ctrl+Z"}));
}

TEST_F(ShortcutManagerTest, KeyPress_WhileADialogIsOpen_TheDialogsKeys)
{
    load();
    QAction undo;
    manager_->registerAction("undo", &undo);
    QSignalSpy undone(&undo, &QAction::triggered);
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    QTest::keyClick(&dialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone.count(), 0);
    dialog.hide();
    QWidget widget;
    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone.count(), 1);
}

TEST_F(ShortcutManagerTest, FindMouseAction_ExactButtonsWheelAndModifiers)
{
    load();
    const QStringList camera{"zoom", "orbit", "camera_increase_speed"};
    EXPECT_EQ(manager_->findMouseAction(camera, 1, 0, sh::MODIFIER_ALT), "orbit");
    EXPECT_EQ(manager_->findMouseAction(camera, 1, 0, 0), QString());
    EXPECT_EQ(manager_->findMouseAction(camera, 1, 0, sh::MODIFIER_ALT | sh::MODIFIER_SHIFT), QString());
    EXPECT_EQ(manager_->findMouseAction({"undo"}, 0, 0, sh::MODIFIER_CTRL), QString()) << "keys are no mouse";
    EXPECT_EQ(manager_->findMouseAction(camera, 0, 1, sh::MODIFIER_FLY | sh::MODIFIER_SHIFT), "camera_increase_speed");
    EXPECT_EQ(sh::modifierBits(Qt::AltModifier | Qt::ControlModifier | Qt::KeypadModifier),
              sh::MODIFIER_ALT | sh::MODIFIER_CTRL);
}

TEST_F(ShortcutManagerTest, ClearState_DropsHeldKeys)
{
    load();
    QWidget widget;
    QTest::keyPress(&widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(manager_->isShortcutHeld("undo"));

    manager_->clearState();

    EXPECT_FALSE(manager_->isShortcutHeld("undo"));
    QTest::keyRelease(&widget, Qt::Key_Z, Qt::ControlModifier);
}

TEST_F(ShortcutManagerTest, KeyRelease_EndsTheHold)
{
    load();
    QWidget widget;
    QTest::keyPress(&widget, Qt::Key_B);
    EXPECT_TRUE(manager_->isShortcutHeld("brush_enable_brush"));
    QTest::keyRelease(&widget, Qt::Key_B);
    EXPECT_FALSE(manager_->isShortcutHeld("brush_enable_brush"));
}

TEST_F(ShortcutManagerTest, ReplacePlaceholders_ReplacesKnownActionsAndCountsThem)
{
    load();
    const struct
    {
        const char *text;
        const char *expected;
        int count;
    } cases[] = {
        {"Undo ({shortcut:undo})", "Undo (Ctrl+Z)", 1},
        {"{shortcut:orbit} / {shortcut:camera_increase_speed}", "Alt+LMB / Fly+Shift+Wheel Up", 2},
        {"Save {shortcut:world_save}", "Save unassigned", 1},
        {"{shortcut:no_such_action} and {shortcut:undo}", "{shortcut:no_such_action} and Ctrl+Z", 1},
        {"Plain tooltip", "Plain tooltip", 0},
    };
    for (const auto &c : cases) {
        int count = -1;
        EXPECT_EQ(manager_->replaceShortcutPlaceholders(c.text, count), c.expected) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

TEST_F(ShortcutManagerTest, PrintShortcutList_LogsBoundActionsMatchingTheFilter)
{
    load();
    Korvane::testing::LogCapture log;
    char command[] = "editor_hotkey_list";
    char filter[] = "un";
    char *argv[] = {command, filter};

    manager_->printShortcutList(2, argv);

    const auto lines = log.texts(Korvane::Log::Message);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Shortcut preset \"Main\": 1 bound actions\n");
    EXPECT_EQ(lines[1], "undo: Ctrl+Z\n");
}

TEST_F(ShortcutManagerTest, Shutdown_StopsAnsweringKeys)
{
    load();
    manager_->shutdown();
    QWidget widget;
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);
    QTest::keyClick(&widget, Qt::Key_B);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(manager_->getCurrentPresetName().isEmpty());
}

TEST_F(ShortcutManagerTest, EditorShortcuts_SkinnedMeshVisualizerShortcut_TogglesItsHelper)
{
    writeFile("main.preset",
        presetText("Main",
            "{\"button\": 0, \"key\": 2, \"modifier\": 0, \"name\": \"toggle_skinned_mesh_world_visualizer\", \"wheel\": 0}"));
    load();
    depr::g.shortcut_manager = manager_;
    EditorShortcuts shortcuts;
    shortcuts.init();
    depr::g.shortcut_manager = nullptr;
    QWidget widget;

    QTest::keyClick(&widget, Qt::Key_F1);
    EXPECT_TRUE(shortcuts.isHelperGizmoShown(EditorShortcuts::HELPER_SKINNED_MESH_WORLD_VISUALIZER));
    shortcuts.toggleHelpersGizmo({EditorShortcuts::HELPER_SKINNED_MESH_WORLD_VISUALIZER});
    EXPECT_FALSE(shortcuts.isHelperGizmoShown(EditorShortcuts::HELPER_SKINNED_MESH_WORLD_VISUALIZER));
}

// Counts what the history asks of it.
class CountingAction final : public KorvaneEditor::Action
{
public:
    explicit CountingAction(int &applied)
        : applied_(applied)
    {
    }
    void apply() override { ++applied_; }
    void undo() override { --applied_; }

private:
    int &applied_;
};

TEST_F(ShortcutManagerTest, EditorShortcuts_UndoRedoAndCloseEditor_ActOnTheirKeys)
{
    writeFile("main.preset",
        presetText("Main",
            "{\"button\": 0, \"key\": 60, \"modifier\": 2, \"name\": \"undo\", \"wheel\": 0},"
            "{\"button\": 0, \"key\": 37, \"modifier\": 2, \"name\": \"redo\", \"wheel\": 0},"
            "{\"button\": 0, \"key\": 5, \"modifier\": 4, \"name\": \"close_editor\", \"wheel\": 0}"));
    load();
    KorvaneEditor::Undo history;
    View main_window;
    depr::g.shortcut_manager = manager_;
    depr::gui.main_window = &main_window;
    EditorShortcuts shortcuts;
    shortcuts.init();
    depr::g.shortcut_manager = nullptr;
    KeyLog widget;

    int applied = 0;
    KorvaneEditor::Undo::apply(std::make_unique<CountingAction>(applied));
    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(applied, 0);
    QTest::keyClick(&widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(widget.presses, QStringList{"Ctrl+Z"}) << "nothing left to undo: the key is the widget's";
    QTest::keyClick(&widget, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(applied, 1);

    main_window.show();
    bool asked = false;
    QObject::connect(&main_window, &View::closeRequest, &main_window, [&asked](bool *accept) {
        asked = true;
        *accept = false;
    });
    QTest::keyClick(&widget, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(asked) << "closing asks the window's owner";
    EXPECT_TRUE(main_window.isVisible());
    depr::gui.main_window = nullptr;
}

// The shipped presets number keys by their place on a US keyboard: under every layout the key at
// that place acts, whatever it types (the QWERTZ preset's undo is the German Z, not the US one); a
// layout switch between presses changes nothing.
TEST_F(ShortcutManagerTest, EveryPreset_UnderEveryLayout_KeysActByTheirPlace)
{
    const QString presets = QStringLiteral(KORVANE_SOURCE_DIR "/source/editor2/apps/editor/resources/presets/");
    manager_->setPresetsDirPath(presets);
    manager_->setDefaultPresetPath(presets + "korvane2.preset");
    load();
    ASSERT_EQ(manager_->presets().size(), 4);
    QWidget widget;
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);

    for (const sh::Preset &preset : manager_->presets()) {
        ASSERT_TRUE(manager_->setCurrentPreset(preset.name));
        for (const char *action : {"undo", "redo", "world_save", "select_all"}) {
            const sh::Shortcut *binding = preset.find(action);
            ASSERT_TRUE(binding && binding->key) << preset.name.toStdString() << ": " << action;
            const KeyPlace *place = placeOf(binding->key);
            ASSERT_NE(place, nullptr) << binding->key;
            QStringList bound;
            for (const sh::Shortcut &other : preset.shortcuts) {
                if (other.key == binding->key && other.modifiers == binding->modifiers && !other.buttons
                    && !other.wheel)
                    bound << other.name;
            }
            for (const Layout layout : {US, RUSSIAN, GERMAN, FRENCH}) {
                spy.clear();
                pressAt(&widget, *place, layout, qtModifiers(binding->modifiers));
                QStringList triggered;
                for (const QList<QVariant> &signal : spy)
                    triggered << signal[0].toString();
                EXPECT_EQ(triggered, bound)
                    << preset.name.toStdString() << ", " << LAYOUT_NAMES[layout] << ": " << action;
            }
        }
    }

    // A key the engine doesn't know goes on to the window, whatever it types.
    KeyLog window;
    QWidget child(&window);
    spy.clear();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, 93, 0, 0);
    QCoreApplication::sendEvent(&child, &press);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(window.presses, QStringList{"Ctrl+Z"});
}

template <class Field>
QWidget *makeField(QWidget &window, bool read_only)
{
    auto *field = new Field(&window);
    field->setReadOnly(read_only);
    return field;
}

// A read-only field (the Console's output, Settings' cache folder) keeps the keys it selects,
// copies and moves its cursor with; the ones that would change its text go on to the world. An
// editable field keeps them all.
TEST_F(ShortcutManagerTest, KeyPress_InAReadOnlyField_OnlyTheKeysItReadsWithStayItsOwn)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const struct
    {
        const char *action;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool edits;
    } keys[] = {
        {"undo", Qt::Key_Z, ctrl, true},
        {"redo", Qt::Key_Y, ctrl, true},
        {"curve_editor_redo", Qt::Key_Z, ctrl | Qt::ShiftModifier, true},
        {"terravok_undo", Qt::Key_Backspace, Qt::AltModifier, true},  // undo on Windows
        {"cut_nodes", Qt::Key_X, ctrl, true},
        {"paste_nodes", Qt::Key_V, ctrl, true},
        {"delete_nodes", Qt::Key_Delete, Qt::NoModifier, true},
        {"clone_nodes", Qt::Key_D, ctrl, true},  // delete on X11
        {"copy_nodes", Qt::Key_C, ctrl, false},
        {"select_all", Qt::Key_A, ctrl, false},
        {"push_left", Qt::Key_Left, ctrl, false},
        {"selection_extend", Qt::Key_End, Qt::ShiftModifier, false},
    };
    QByteArray controls;
    for (const auto &key : keys) {
        const QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers);
        controls += (controls.isEmpty() ? "" : ",")
            + keyControl(key.action, core::korvaneKey(&press), sh::modifierBits(key.modifiers));
    }
    loadMain(controls);
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);

    const struct
    {
        const char *kind;
        QWidget *(*make)(QWidget &window, bool read_only);
    } fields[] = {
        {"line edit", &makeField<QLineEdit>},
        {"plain text edit", &makeField<QPlainTextEdit>},
        {"text edit", &makeField<QTextEdit>},
        {"spin box", &makeField<QDoubleSpinBox>},
    };
    for (const bool read_only : {false, true}) {
        for (const auto &kind : fields) {
            const std::string where = std::string(read_only ? "read-only " : "") + kind.kind;
            QWidget window;
            QWidget *made = kind.make(window, read_only);
            window.show();
            QApplication::setActiveWindow(&window);
            made->setFocus();
            QWidget *field = QApplication::focusWidget();
            ASSERT_TRUE(field == made || (field && made->isAncestorOf(field))) << where;
            for (const auto &key : keys) {
                spy.clear();
                QTest::keyClick(field, key.key, key.modifiers);
                EXPECT_EQ(spy.count(), read_only && key.edits ? 1 : 0) << where << ": " << key.action;
            }
        }
    }
}

// Where Qt's fields edit only with the keys of the X11 desktops, a field does what Windows does
// with its undo and redo keys too; under a layout of another script, the key at the place of an
// editing key edits (Ctrl+Я is Ctrl+Z under a Russian layout). None of them reaches the world.
TEST_F(ShortcutManagerTest, KeyPress_InAFieldOfAnX11Desktop_OtherDesktopsAndLayoutsEditingKeysEditIt)
{
    loadMain(keyControl("undo", Input::KEY_Z, sh::MODIFIER_CTRL) + ","
             + keyControl("redo", Input::KEY_Y, sh::MODIFIER_CTRL) + ","
             + keyControl("world_save", Input::KEY_S, sh::MODIFIER_CTRL));
    // The X11 key theme's bindings where they differ from the Windows one the tests run under.
    manager_->setTextFieldBindings([](QKeySequence::StandardKey key) -> QList<QKeySequence> {
        switch (key) {
        case QKeySequence::Undo:
            return {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::Key_F14)};
        case QKeySequence::Redo:
            return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
        default:
            return QKeySequence::keyBindings(key);
        }
    });
    QAction undo;
    QAction redo;
    QAction save;
    manager_->registerAction("undo", &undo);
    manager_->registerAction("redo", &redo);
    manager_->registerAction("world_save", &save);
    QSignalSpy undone(&undo, &QAction::triggered);
    QSignalSpy redone(&redo, &QAction::triggered);
    QSignalSpy saved(&save, &QAction::triggered);

    const FieldKind fields[] = {
        {"line edit", [](QWidget &window) -> QWidget * { return new QLineEdit(&window); }},
        {"plain text edit", [](QWidget &window) -> QWidget * { return new QPlainTextEdit(&window); }},
    };
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
    } presses[] = {
        {Qt::Key_Z, Qt::ControlModifier, ""},
        {Qt::Key_Y, Qt::ControlModifier, "abc"},
        {Qt::Key_Backspace, Qt::AltModifier, ""},
        {Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier, "abc"},
    };
    for (const auto &kind : fields) {
        QWidget window;
        QWidget *field = kind.make(window);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
        X11Field x11(field);
        QTest::keyClicks(field, QStringLiteral("abc"));
        for (const auto &press : presses) {
            QTest::keyClick(field, press.key, press.modifiers);
            EXPECT_EQ(textOf(field), press.text)
                << kind.kind << ": " << QKeySequence(int(press.modifiers) | press.key).toString().toStdString();
        }
        // The key at Z's place under a Russian layout undoes, the one at S's saves.
        pressAt(field, *placeOf(Input::KEY_Z), RUSSIAN, Qt::ControlModifier);
        EXPECT_EQ(textOf(field), "") << kind.kind << ": Ctrl+\u044f";
        pressAt(field, *placeOf(Input::KEY_Z), RUSSIAN, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(textOf(field), "abc") << kind.kind << ": Ctrl+Shift+\u044f";
        pressAt(field, *placeOf(Input::KEY_S), RUSSIAN, Qt::ControlModifier);
    }
    EXPECT_EQ(undone.count(), 0);
    EXPECT_EQ(redone.count(), 0);
    EXPECT_EQ(saved.count(), 2);
}

// Under a Latin layout a field edits as its keys are labelled: the German Z (the key at Y's place)
// undoes its text, while the world's undo is the key at Z's place in the default preset.
TEST_F(ShortcutManagerTest, KeyPress_InAFieldUnderEveryLayout_TheKeyLabelledZUndoesItsText)
{
    loadMain(keyControl("undo", Input::KEY_Z, sh::MODIFIER_CTRL) + ","
             + keyControl("redo", Input::KEY_Y, sh::MODIFIER_CTRL));
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);
    const struct
    {
        Layout layout;
        int place;  // of the key labelled Z
    } layouts[] = {{US, Input::KEY_Z}, {RUSSIAN, Input::KEY_Z}, {GERMAN, Input::KEY_Y}, {FRENCH, Input::KEY_W}};
    for (const auto &labelled : layouts) {
        QLineEdit field;
        field.show();
        QApplication::setActiveWindow(&field);
        field.setFocus();
        QTest::keyClicks(&field, QStringLiteral("abc"));
        pressAt(&field, *placeOf(labelled.place), labelled.layout, Qt::ControlModifier);
        EXPECT_EQ(field.text(), "") << LAYOUT_NAMES[labelled.layout];
    }
    EXPECT_EQ(spy.count(), 0);
}

// Under every layout a field keeps its editing keys from the world, which reads a key by its
// place, while the field reads it by its character: neither the key at an editing key's place nor
// the key labelled with its letter triggers an action bound to any place (Ctrl with the French W,
// at Z's place, no longer undoes the world). What the field does with a key follows its
// character: Ctrl with that W leaves the text. A read-only field keeps only the keys it reads
// with, by character (the French A, at Q's place) or by place (the French Q, at A's place).
TEST_F(ShortcutManagerTest, KeyPress_InAFieldUnderEveryLayout_NoEditingKeyReachesTheWorld)
{
    const int ctrl = sh::MODIFIER_CTRL;
    const int ctrl_shift = sh::MODIFIER_CTRL | sh::MODIFIER_SHIFT;
    QByteArray controls;
    for (const KeyPlace &place : PLACES) {
        for (const int modifiers : {ctrl, ctrl_shift}) {
            const QByteArray action = "world_" + QByteArray::number(place.key) + "_" + QByteArray::number(modifiers);
            controls += (controls.isEmpty() ? "" : ",") + keyControl(action.constData(), place.key, modifiers);
        }
    }
    loadMain(controls);
    QSignalSpy spy(manager_, &sh::ShortcutManager::triggered);

    // The letter keys fields edit with: undo, redo (two ways), cut, paste, delete, and the X11
    // desktops' delete to the end and the whole line.
    const struct
    {
        int place;  // on a US keyboard
        char16_t letter;
        int modifiers;
    } editing[] = {
        {Input::KEY_Z, u'z', ctrl}, {Input::KEY_Z, u'z', ctrl_shift}, {Input::KEY_Y, u'y', ctrl},
        {Input::KEY_X, u'x', ctrl}, {Input::KEY_V, u'v', ctrl},       {Input::KEY_D, u'd', ctrl},
        {Input::KEY_K, u'k', ctrl}, {Input::KEY_U, u'u', ctrl},
    };
    QLineEdit field;
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
    for (const Layout layout : {US, RUSSIAN, GERMAN, FRENCH}) {
        for (const auto &key : editing) {
            const Qt::KeyboardModifiers modifiers = qtModifiers(key.modifiers);
            const std::string what = std::string(LAYOUT_NAMES[layout]) + ", "
                + QKeySequence(int(modifiers) | QChar(key.letter).toUpper().unicode()).toString().toStdString();
            spy.clear();
            pressAt(&field, *placeOf(key.place), layout, modifiers);
            EXPECT_EQ(spy.count(), 0) << what << " at its place";
            const auto labelled = std::find_if(std::begin(PLACES), std::end(PLACES), [&](const KeyPlace &place) {
                return place.characters[layout] == key.letter;
            });
            if (labelled == std::end(PLACES))
                continue;  // no key types the letter
            spy.clear();
            pressAt(&field, *labelled, layout, modifiers);
            EXPECT_EQ(spy.count(), 0) << what << " labelled so";
        }
    }

    field.setText(QStringLiteral("abc"));
    pressAt(&field, *placeOf(Input::KEY_Z), FRENCH, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "abc") << "Ctrl with the French W";

    field.setReadOnly(true);
    const struct
    {
        int place;
        int triggered;
    } read_only[] = {{Input::KEY_Z, 1}, {Input::KEY_Q, 0}, {Input::KEY_A, 0}};
    for (const auto &key : read_only) {
        spy.clear();
        pressAt(&field, *placeOf(key.place), FRENCH, Qt::ControlModifier);
        EXPECT_EQ(spy.count(), key.triggered) << "read-only, French, Ctrl at the place of key " << key.place;
    }
}

TEST(KorvaneKeyTest, ScanCodes_ThePlaceUnderEveryLayout)
{
    for (const KeyPlace &place : PLACES) {
        for (const Layout layout : {US, RUSSIAN, GERMAN, FRENCH}) {
            const Qt::KeyboardModifiers ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
            for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), ctrl_shift}) {
                const auto press = placePress(QEvent::KeyPress, place, layout, modifiers);
                EXPECT_EQ(core::korvaneKey(press.get()), place.key)
                    << LAYOUT_NAMES[layout] << ": " << QString(QChar(place.characters[layout])).toStdString();
            }
        }
    }
    const struct
    {
        quint32 scan_code;
        int qt_key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    } keys[] = {
        {69, Qt::Key_F3, Qt::NoModifier, Input::KEY_F3},
        {22, Qt::Key_Backspace, Qt::NoModifier, Input::KEY_BACKSPACE},
        {119, Qt::Key_Delete, Qt::NoModifier, Input::KEY_DELETE},
        {105, Qt::Key_Control, Qt::ControlModifier, Input::KEY_RIGHT_CTRL},
        {108, Qt::Key_AltGr, Qt::NoModifier, Input::KEY_RIGHT_ALT},
        {87, Qt::Key_End, Qt::KeypadModifier, Input::KEY_NUMPAD_DIGIT_1},  // Num Lock off
        {91, Qt::Key_Comma, Qt::KeypadModifier, Input::KEY_NUMPAD_DOT},    // German keypad
        {94, Qt::Key_Less, Qt::NoModifier, Input::KEY_INTL_BACKSLASH},
        {49, Qt::Key_AsciiCircum, Qt::NoModifier, Input::KEY_BACK_QUOTE},  // German ^
        {202, Qt::Key_F24, Qt::NoModifier, Input::KEY_F24},
        {93, Qt::Key_Z, Qt::NoModifier, Input::KEY_UNKNOWN},  // a Japanese key: its place decides
        {300, Qt::Key_Z, Qt::NoModifier, Input::KEY_UNKNOWN},
        {3, Qt::Key_Z, Qt::NoModifier, Input::KEY_UNKNOWN},
    };
    for (const auto &key : keys) {
        const QKeyEvent press(QEvent::KeyPress, key.qt_key, key.modifiers, key.scan_code, 0, 0);
        EXPECT_EQ(core::korvaneKey(&press), key.expected) << key.scan_code;
    }

    // A field reads the keys a US keyboard has as they are, others as the US key at the place.
    const auto ctrl_ya = placePress(QEvent::KeyPress, *placeOf(Input::KEY_Z), RUSSIAN, Qt::ControlModifier);
    EXPECT_EQ(core::latinQtKey(ctrl_ya.get()), Qt::Key_Z);
    const auto zhe = placePress(QEvent::KeyPress, *placeOf(Input::KEY_SEMICOLON), RUSSIAN);
    EXPECT_EQ(core::latinQtKey(zhe.get()), Qt::Key_Semicolon);
    const auto german_z = placePress(QEvent::KeyPress, *placeOf(Input::KEY_Y), GERMAN, Qt::ControlModifier);
    EXPECT_EQ(core::latinQtKey(german_z.get()), Qt::Key_Z);
    const auto o_umlaut = placePress(QEvent::KeyPress, *placeOf(Input::KEY_SEMICOLON), GERMAN);
    EXPECT_EQ(core::latinQtKey(o_umlaut.get()), Qt::Key_Semicolon);
    const QKeyEvent made_up(QEvent::KeyPress, 0x44f, Qt::ControlModifier);
    EXPECT_EQ(core::latinQtKey(&made_up), 0x44f);

    // The world reads the US key at the place, whatever the layout types there.
    const auto french_w = placePress(QEvent::KeyPress, *placeOf(Input::KEY_Z), FRENCH, Qt::ControlModifier);
    EXPECT_EQ(core::latinQtKey(french_w.get()), Qt::Key_W);
    EXPECT_EQ(core::placeQtKey(french_w.get()), Qt::Key_Z);
    EXPECT_EQ(core::placeQtKey(o_umlaut.get()), Qt::Key_Semicolon);
    EXPECT_EQ(core::placeQtKey(&made_up), 0);
    const QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, 22, 0, 0);
    EXPECT_EQ(core::placeQtKey(&backspace), 0);
}

TEST(KorvaneKeyTest, QtKeys_MapToEnginePlaces)
{
    const struct
    {
        int qt_key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    } cases[] = {
        {Qt::Key_Z, Qt::NoModifier, Input::KEY_Z},
        {Qt::Key_Y, Qt::ControlModifier, Input::KEY_Y},
        {Qt::Key_1, Qt::NoModifier, Input::KEY_DIGIT_1},
        {Qt::Key_Exclam, Qt::ShiftModifier, Input::KEY_DIGIT_1},
        {Qt::Key_1, Qt::KeypadModifier, Input::KEY_NUMPAD_DIGIT_1},
        {Qt::Key_Enter, Qt::KeypadModifier, Input::KEY_NUMPAD_ENTER},
        {Qt::Key_Backspace, Qt::NoModifier, Input::KEY_BACKSPACE},
        {Qt::Key_PageDown, Qt::NoModifier, Input::KEY_PAGE_DOWN},
        {Qt::Key_F12, Qt::NoModifier, Input::KEY_F12},
        {Qt::Key_Space, Qt::NoModifier, Input::KEY_SPACE},
        {Qt::Key_unknown, Qt::NoModifier, Input::KEY_UNKNOWN},
    };
    for (const auto &c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.qt_key, c.modifiers);
        EXPECT_EQ(core::korvaneKey(&event), c.expected) << std::hex << c.qt_key;
    }
    // The preset files number keys the same way.
    EXPECT_EQ(Input::KEY_BACKSPACE, 30);
    EXPECT_EQ(Input::KEY_PAGE_DOWN, 74);
    EXPECT_EQ(Input::KEY_NUMPAD_DIGIT_9, 88);
    EXPECT_EQ(Input::NUM_KEYS, 134);
}

} // namespace
