#pragma once

#include <editor_core/shortcuts/IShorcutManagerKeyboard.h>
#include <editor_core/shortcuts/IShortcutManagerSettings.h>

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QAction;
class QKeyEvent;

namespace sh {

class TextFieldKeys;

// Modifier bits of a binding, as the preset files store them.
enum Modifier
{
    MODIFIER_SHIFT = 1,
    MODIFIER_CTRL = 2,
    MODIFIER_ALT = 4,
    // The viewport camera is being flown: such bindings apply only inside a flying viewport.
    MODIFIER_FLY = 32,
};

// Shift, Control and Alt as Modifier bits.
int modifierBits(Qt::KeyboardModifiers modifiers);

// One action's binding in a preset. A binding whose four numbers are 0 leaves the action unbound.
struct Shortcut
{
    QString name;
    int key = 0;        // engine key code (Korvane::Input::Key)
    int modifiers = 0;  // Modifier bits
    int buttons = 0;    // mouse buttons: 1 left, 2 right, 4 middle, 8 back
    int wheel = 0;      // 1 up, 2 down, 3 tilted left, 4 tilted right

    bool isBound() const { return key != 0 || modifiers != 0 || buttons != 0 || wheel != 0; }
};

// A preset file: a display name and one binding per action.
struct Preset
{
    QString name;
    QString path;
    QVector<Shortcut> shortcuts;

    const Shortcut *find(const QString &action) const;
};

// The editor's keyboard and mouse shortcuts: reads the presets, keeps the active one (by name,
// in the settings), and, installed as an event filter on the application, turns key presses
// into actions. Keys are read by their place, as the presets number them (the keyboard's getKey),
// so a layout changes no binding. Every action bound to a pressed combination is triggered, in
// preset order (tools share combinations; each listener acts in its own context): it is announced
// by `triggered`, runs the QActions registered under its name, and raises the window manager's
// command where the action names a window. The press is taken from the widget only when one of
// these did something; keys of actions the editor has no behaviour for reach the widget as if
// unbound. A key the widget types or edits with (a text field's letters, its Ctrl+Z) stays the
// widget's; while a text field, spin box, editable combo box or cell editor has the focus, so do
// the keys any desktop edits text with (undo, redo, clipboard, select all, delete, cursor and
// word moves: Ctrl+Y and Ctrl+Shift+Z alike, Ctrl+Я under a Russian layout as Ctrl+Z), and the
// field does with them what that desktop does; not Ctrl+S. A read-only field keeps only those it
// selects, copies and moves with: undo, redo, cut, paste and delete go on to the world. While a
// dialog or a menu is open in front, keys are its own. Mouse bindings are the business of the
// widgets that have such actions (findMouseAction).
// GUI thread only.
class ShortcutManager : public QObject
{
    Q_OBJECT

public:
    ~ShortcutManager() override;

    // Starts answering key events; shutdown stops it and forgets the presets and held keys.
    void init();
    void shutdown();

    void setDefaultPresetPath(const QString &path);
    void setPresetsDirPath(const QString &path);
    // Reads every "*.preset" file of the presets folder, then the user's preset files from the
    // settings; a file that is no preset is skipped with a warning. The active preset is the one
    // the settings name, else the default preset.
    void loadPresets();

    const QVector<Preset> &presets() const { return presets_; }
    // Empty while no preset is loaded.
    QString getCurrentPresetName() const;
    // Makes the preset of that name the active one and stores its name; false for unknown names.
    bool setCurrentPreset(const QString &name);

    // The active preset's binding of an action; null when the preset does not name it.
    const Shortcut *findShortcut(const QString &action) const;
    // How the binding reads for people ("Ctrl+Z", "Alt+LMB"); empty when unbound or unknown.
    QString getShortcutText(const QString &action) const;
    // The bindings of standard keys that the desktop's text fields edit with: Qt's for the desktop
    // the editor runs on, unless tests stand in another desktop's.
    void setTextFieldBindings(std::function<QList<QKeySequence>(QKeySequence::StandardKey)> bindings);

    // The action also runs this QAction (while it lives and is enabled).
    void registerAction(const QString &action, QAction *qaction);

    // The first of the actions that the active preset binds to these mouse buttons (or this
    // wheel movement) with exactly these modifiers; empty when none is. Bindings of the flying
    // camera are left out.
    QString findMouseAction(const QStringList &actions, int buttons, int wheel, int modifiers) const;

    // Whether the action's key is held now with exactly its modifiers (fly bindings excepted).
    bool isShortcutHeld(const QString &action) const;
    // Forgets the held keys and modifiers, for when the editor loses the keyboard.
    void clearState();
    // Once per frame: takes the modifiers held now, which may have changed while another
    // application had the keyboard.
    void update();

    // Console output of the active preset's bound actions; an argument after the command keeps
    // only the actions whose name contains it.
    void printShortcutList(int argc, char **argv) const;

    // Placeholders "{shortcut:<action>}" name actions of the active preset; each becomes the
    // action's shortcut text ("unassigned" when unbound). `count` receives the number replaced;
    // placeholders of unknown actions stay as written and are not counted.
    QString replaceShortcutPlaceholders(const QString &text, int &count) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void triggered(const QString &action);
    void currentPresetChanged(const QString &name);

private:
    friend ShortcutManager *createShortcutManager(std::unique_ptr<IShortcutManagerSettings> settings,
        std::unique_ptr<IShorcutManagerKeyboard> keyboard, QObject *parent);

    ShortcutManager(std::unique_ptr<IShortcutManagerSettings> settings,
        std::unique_ptr<IShorcutManagerKeyboard> keyboard, QObject *parent);

    bool onKeyPress(QObject *receiver, QKeyEvent *event);
    // Presses the combination in the field, as the field's own key.
    void passEditOn(QObject *field, int combination);
    // Whether anything acted on the action.
    bool trigger(const QString &action);
    const Preset *currentPreset() const;

    std::unique_ptr<IShortcutManagerSettings> settings_;
    std::unique_ptr<IShorcutManagerKeyboard> keyboard_;
    std::unique_ptr<TextFieldKeys> text_field_keys_;
    bool passing_edit_on_ = false;
    QString default_preset_path_;
    QString presets_dir_path_;
    QVector<Preset> presets_;
    int current_preset_ = -1;
    QMultiHash<QString, QPointer<QAction>> actions_;
    QSet<int> held_keys_;
    int held_modifiers_ = 0;
    bool initialized_ = false;
    // The press answered last and the widget it is at: a press nobody takes goes on to the
    // widget's parents, and is answered only where it arrived. Never dereferenced.
    const QEvent *answered_press_ = nullptr;
    QPointer<QObject> answered_at_;
};

// The manager takes both interfaces; release it with destroyShortcutManager.
ShortcutManager *createShortcutManager(std::unique_ptr<IShortcutManagerSettings> settings,
    std::unique_ptr<IShorcutManagerKeyboard> keyboard, QObject *parent);
void destroyShortcutManager(ShortcutManager *manager);

} // namespace sh
