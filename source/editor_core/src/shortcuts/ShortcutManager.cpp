/*
 * Matches key presses against the active preset and triggers the bound actions. Presets are loaded
 * from a folder, a default path and a user list, and the current one is chosen by a stored name.
 * Installed as an event filter, the manager tracks held keys and modifiers for `isShortcutHeld`.
 * On a press, a text field's desktop edit combination is passed on to the field; otherwise every
 * binding that matches the key and modifiers is collected and, unless the receiving widget claims
 * the key, triggered through registered `QAction`s and window manager commands. It also renders
 * bindings as text and fills shortcut placeholders; nothing is filtered until `init`.
 */
#include <editor_core/shortcuts/ShortcutManager.h>

#include "PresetFile.h"
#include "TextFieldKeys.h"

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/KorvaneLog.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <algorithm>

namespace sh {

namespace {

using WindowCommand = void (wm::WindowManagerPrivate::*)();

// Actions that raise a window manager command rather than anything of their own.
const struct
{
    const char *action;
    // A member function of the window manager, invoked by `trigger` when the pressed action's name
    // matches the row.
    WindowCommand command;
} WINDOW_COMMANDS[] = {
    {"add_editor_viewport_window", &wm::WindowManagerPrivate::addEditorViewport},
    {"add_parameters_window", &wm::WindowManagerPrivate::addParameters},
    {"close_editor_viewport_window", &wm::WindowManagerPrivate::hideEditorViewport},
    {"open_documentation", &wm::WindowManagerPrivate::openHelp},
    {"reset_windows_layout", &wm::WindowManagerPrivate::resetWindowsLayout},
    {"toggle_assembly_window", &wm::WindowManagerPrivate::toggleAssembly},
    {"toggle_asset_browser_window", &wm::WindowManagerPrivate::addAssetBrowser},
    {"toggle_cleaner_window", &wm::WindowManagerPrivate::toggleCleaner},
    {"toggle_content_profiler_window", &wm::WindowManagerPrivate::toggleContentProfiler},
    {"toggle_engine_viewport_window", &wm::WindowManagerPrivate::toggleEngineViewport},
    {"toggle_material_hierarchy_window", &wm::WindowManagerPrivate::toggleMaterials},
    {"toggle_property_hierarchy_window", &wm::WindowManagerPrivate::toggleProperties},
    {"toggle_settings_window", &wm::WindowManagerPrivate::toggleSettings},
    {"toggle_tracker_window", &wm::WindowManagerPrivate::toggleTracker},
    {"toggle_world_hierarchy_window", &wm::WindowManagerPrivate::toggleNodes},
};

// Matches "{shortcut:world_save}" and captures "world_save"; names may contain only letters,
// digits, underscores and dots.
const QString PLACEHOLDER_PATTERN = QStringLiteral("\\{shortcut:([A-Za-z0-9_.]+)\\}");

// Whether the key is not the editor's to take: a dialog or a menu in front has the keyboard to
// itself; a text field keeps the keys it edits with on every desktop, where Qt's fields claim
// only those this desktop binds (where fields redo with Ctrl+Shift+Z, a line edit leaves Ctrl+Y
// to the application, which would redo a step of the world under a user who is typing), and a
// read-only one leaves those that would change its text to the world, where Qt's fields claim
// some of them all the same; and the widget the press reached keeps a key it types or edits
// with, as Qt asks of it for its own shortcuts (a text field takes its letters, not Ctrl+S).
bool keyBelongsToTheWidget(const TextFieldKeys &text_field_keys, QObject *receiver, const QKeyEvent *event)
{
    // A modal dialog or a popup keeps every key, whatever the preset binds.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    switch (text_field_keys.owner(receiver, event)) {
    case TextFieldKeys::Owner::Field:
        return true;
    case TextFieldKeys::Owner::World:
        return false;
    case TextFieldKeys::Owner::Unknown:
        break;
    }
    // When the field rules do not decide, a `ShortcutOverride` copy of the press asks the receiver
    // itself, the same question Qt asks before it fires its own shortcuts.
    QKeyEvent override(QEvent::ShortcutOverride, event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                       ushort(event->count()));
    // Ignored before sending, so the event is accepted only if the receiver accepts it.
    override.ignore();
    QCoreApplication::sendEvent(receiver, &override);
    return override.isAccepted();
}

QString buttonsText(int buttons)
{
    static const struct
    {
        int bit;
        const char *text;
    } BUTTONS[] = {
        {1, QT_TRANSLATE_NOOP("sh::ShortcutManager", "LMB")},
        {2, QT_TRANSLATE_NOOP("sh::ShortcutManager", "RMB")},
        {4, QT_TRANSLATE_NOOP("sh::ShortcutManager", "MMB")},
        {8, QT_TRANSLATE_NOOP("sh::ShortcutManager", "Mouse 4")},
    };
    QStringList parts;
    // Every set bit adds its name in table order: buttons 5 gives "LMB+MMB"; bits above 8 are
    // ignored.
    for (const auto &button : BUTTONS) {
        if (buttons & button.bit)
            parts << QCoreApplication::translate("sh::ShortcutManager", button.text);
    }
    return parts.join('+');
}

QString wheelText(int wheel)
{
    static const char *const WHEEL[] = {
        QT_TRANSLATE_NOOP("sh::ShortcutManager", "Wheel Up"),
        QT_TRANSLATE_NOOP("sh::ShortcutManager", "Wheel Down"),
        QT_TRANSLATE_NOOP("sh::ShortcutManager", "Wheel Left"),
        QT_TRANSLATE_NOOP("sh::ShortcutManager", "Wheel Right"),
    };
    // 1 to 4 mean up, down, left and right; 0 or any other value gives empty text.
    if (wheel < 1 || wheel > 4)
        return QString();
    return QCoreApplication::translate("sh::ShortcutManager", WHEEL[wheel - 1]);
}

} // namespace

// Only Shift, Ctrl and Alt are mapped; no Qt modifier produces `MODIFIER_FLY`.
int modifierBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= MODIFIER_SHIFT;
    if (modifiers & Qt::ControlModifier)
        bits |= MODIFIER_CTRL;
    if (modifiers & Qt::AltModifier)
        bits |= MODIFIER_ALT;
    return bits;
}

const Shortcut *Preset::find(const QString &action) const
{
    // With duplicate names, the first binding wins.
    const auto it = std::find_if(shortcuts.begin(), shortcuts.end(),
        [&action](const Shortcut &shortcut) { return shortcut.name == action; });
    return it == shortcuts.end() ? nullptr : &*it;
}

ShortcutManager::ShortcutManager(std::unique_ptr<IShortcutManagerSettings> settings,
    std::unique_ptr<IShorcutManagerKeyboard> keyboard, QObject *parent)
    : QObject(parent)
    , settings_(std::move(settings))
    , keyboard_(std::move(keyboard))
    , text_field_keys_(std::make_unique<TextFieldKeys>())
{
}

ShortcutManager::~ShortcutManager() = default;

void ShortcutManager::init()
{
    // Until this is set, `eventFilter` passes every event through untouched.
    initialized_ = true;
}

void ShortcutManager::shutdown()
{
    initialized_ = false;
    clearState();
    presets_.clear();
    current_preset_ = -1;
    // Registered actions are dropped as well, so they must be registered again after a new `init`.
    actions_.clear();
}

void ShortcutManager::setDefaultPresetPath(const QString &path)
{
    default_preset_path_ = path;
}

void ShortcutManager::setPresetsDirPath(const QString &path)
{
    presets_dir_path_ = path;
}

void ShortcutManager::loadPresets()
{
    presets_.clear();
    current_preset_ = -1;

    QStringList paths;
    const QDir dir(presets_dir_path_);
    // Only "*.preset" files, sorted by name.
    for (const QString &file : dir.entryList({"*.preset"}, QDir::Files, QDir::Name))
        paths << QDir::cleanPath(dir.filePath(file));
    const QString default_path = QDir::cleanPath(default_preset_path_);
    // The default preset goes first unless the folder already holds it; paths are compared after
    // `cleanPath`, so it is not loaded twice.
    if (!default_preset_path_.isEmpty() && !paths.contains(default_path))
        paths.prepend(default_path);
    // User presets come last and are not checked against the paths above.
    paths << settings_->getUserPresets({});

    int default_index = -1;
    for (const QString &path : paths) {
        Preset preset;
        // `readPreset` has already logged why the file was skipped.
        if (!readPreset(path, preset))
            continue;
        // The index counts loaded presets, not paths, because failed files are skipped: if the
        // first of three paths fails, the default on the second becomes index 0.
        if (QDir::cleanPath(path) == default_path)
            default_index = presets_.size();
        presets_.append(preset);
    }

    const QString default_name = default_index >= 0 ? presets_[default_index].name : QString();
    // The stored name wins; the default preset's name is the fallback value.
    const QString wanted = settings_->getActivePreset(default_name);
    const auto it = std::find_if(presets_.begin(), presets_.end(),
        [&wanted](const Preset &preset) { return preset.name == wanted; });
    // The first preset with the wanted name is chosen; if none has it, the default index is used,
    // which may be -1, leaving no current preset.
    current_preset_ = it != presets_.end() ? int(it - presets_.begin()) : default_index;
    // Keys held under the previous preset would otherwise count toward the new one.
    clearState();
    emit currentPresetChanged(getCurrentPresetName());
}

QString ShortcutManager::getCurrentPresetName() const
{
    const Preset *preset = currentPreset();
    return preset ? preset->name : QString();
}

bool ShortcutManager::setCurrentPreset(const QString &name)
{
    const auto it = std::find_if(
        presets_.begin(), presets_.end(), [&name](const Preset &preset) { return preset.name == name; });
    if (it == presets_.end())
        return false;
    current_preset_ = int(it - presets_.begin());
    // The choice is persisted here; `loadPresets` only reads it.
    settings_->setActivePreset(name);
    clearState();
    emit currentPresetChanged(name);
    return true;
}

const Shortcut *ShortcutManager::findShortcut(const QString &action) const
{
    const Preset *preset = currentPreset();
    return preset ? preset->find(action) : nullptr;
}

QString ShortcutManager::getShortcutText(const QString &action) const
{
    const Shortcut *shortcut = findShortcut(action);
    // An unknown or unbound action gives empty text, which `replaceShortcutPlaceholders` turns
    // into "unassigned".
    if (!shortcut || !shortcut->isBound())
        return QString();
    // Parts are ordered Fly, Ctrl, Shift, Alt, then buttons, key and wheel: Ctrl and Shift with a
    // key named S give "Ctrl+Shift+S".
    QStringList parts;
    if (shortcut->modifiers & MODIFIER_FLY)
        parts << tr("Fly");
    if (shortcut->modifiers & MODIFIER_CTRL)
        parts << tr("Ctrl");
    if (shortcut->modifiers & MODIFIER_SHIFT)
        parts << tr("Shift");
    if (shortcut->modifiers & MODIFIER_ALT)
        parts << tr("Alt");
    if (shortcut->buttons)
        parts << buttonsText(shortcut->buttons);
    if (shortcut->key)
        parts << QString::fromUtf8(keyboard_->getKeyName(shortcut->key));
    if (shortcut->wheel)
        parts << wheelText(shortcut->wheel);
    return parts.join('+');
}

void ShortcutManager::setTextFieldBindings(std::function<QList<QKeySequence>(QKeySequence::StandardKey)> bindings)
{
    // Replaces the text field rules set up by the constructor; the new bindings function decides
    // which standard keys count as field edits.
    text_field_keys_ = std::make_unique<TextFieldKeys>(std::move(bindings));
}

void ShortcutManager::registerAction(const QString &action, QAction *qaction)
{
    actions_.insert(action, qaction);
}

QString ShortcutManager::findMouseAction(const QStringList &actions, int buttons, int wheel, int modifiers) const
{
    const Preset *preset = currentPreset();
    // Without a button or wheel in the input nothing can match, so an empty string is returned at
    // once.
    if (!preset || (buttons == 0 && wheel == 0))
        return QString();
    for (const QString &action : actions) {
        const Shortcut *shortcut = preset->find(action);
        // Mouse bindings must have no key and must match buttons, wheel and modifiers exactly; the
        // first match in the caller's list wins.
        if (shortcut && shortcut->key == 0 && shortcut->buttons == buttons && shortcut->wheel == wheel
            && shortcut->modifiers == modifiers)
            return action;
    }
    return QString();
}

bool ShortcutManager::isShortcutHeld(const QString &action) const
{
    const Shortcut *shortcut = findShortcut(action);
    // Modifiers must match exactly, so a Ctrl+W binding is not held while Ctrl+Shift+W is down;
    // bindings with the fly bit never count as held.
    return shortcut && shortcut->key != 0 && (shortcut->modifiers & MODIFIER_FLY) == 0
        && held_keys_.contains(shortcut->key) && shortcut->modifiers == held_modifiers_;
}

void ShortcutManager::clearState()
{
    held_keys_.clear();
    held_modifiers_ = 0;
}

void ShortcutManager::update()
{
    // Polls the keyboard and keeps only Shift, Ctrl and Alt, so `held_modifiers_` never carries
    // the fly bit.
    held_modifiers_ = keyboard_->getModifiers() & (MODIFIER_SHIFT | MODIFIER_CTRL | MODIFIER_ALT);
}

void ShortcutManager::printShortcutList(int argc, char **argv) const
{
    const Preset *preset = currentPreset();
    if (!preset) {
        Korvane::Log::message("No shortcut preset is loaded\n");
        return;
    }
    // The first argument filters names by substring; with none, the empty filter matches every
    // bound action.
    const QString filter = argc > 1 ? QString::fromUtf8(argv[1]) : QString();
    QVector<const Shortcut *> listed;
    for (const Shortcut &shortcut : preset->shortcuts) {
        if (shortcut.isBound() && shortcut.name.contains(filter))
            listed.append(&shortcut);
    }
    std::sort(listed.begin(), listed.end(), [](const Shortcut *a, const Shortcut *b) { return a->name < b->name; });
    Korvane::Log::message("Shortcut preset \"%s\": %d bound actions\n", qUtf8Printable(preset->name),
        int(listed.size()));
    for (const Shortcut *shortcut : listed) {
        Korvane::Log::message(
            "%s: %s\n", qUtf8Printable(shortcut->name), qUtf8Printable(getShortcutText(shortcut->name)));
    }
}

QString ShortcutManager::replaceShortcutPlaceholders(const QString &text, int &count) const
{
    count = 0;
    // Compiled once on first use and shared by every later call.
    static const QRegularExpression placeholder(PLACEHOLDER_PATTERN);
    QString result;
    int copied = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString action = match.captured(1);
        // A placeholder for an unknown action is skipped here and later copied through verbatim
        // with the surrounding text.
        if (!findShortcut(action))
            continue;
        const QString shortcut = getShortcutText(action);
        // Copies the text between the previous match and this one; `count` counts only
        // placeholders that were actually replaced.
        result += text.midRef(copied, match.capturedStart() - copied);
        result += shortcut.isEmpty() ? tr("unassigned") : shortcut;
        copied = match.capturedEnd();
        ++count;
    }
    // Appends the text after the last replaced placeholder, or the whole input if nothing was
    // replaced.
    result += text.midRef(copied);
    return result;
}

bool ShortcutManager::eventFilter(QObject *watched, QEvent *event)
{
    // Key events reach the window first and then its widgets: answering at the widgets only
    // handles each press once. A field's edit passed on as its desktop does it is the field's.
    if (!initialized_ || !watched->isWidgetType() || passing_edit_on_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return onKeyPress(watched, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease: {
        auto *key_event = static_cast<QKeyEvent *>(event);
        // Auto-repeat releases are ignored, so a key stays held while it repeats.
        if (!key_event->isAutoRepeat())
            held_keys_.remove(keyboard_->getKey(key_event));
        held_modifiers_ = modifierBits(key_event->modifiers());
        return false;
    }
    default:
        return false;
    }
}

bool ShortcutManager::onKeyPress(QObject *receiver, QKeyEvent *event)
{
    const int key = keyboard_->getKey(event);
    // Modifiers are updated even for keys the keyboard cannot map, which return 0 below.
    held_modifiers_ = modifierBits(event->modifiers());
    if (key == 0)
        return false;
    held_keys_.insert(key);
    // Qt passes an unaccepted key event to the parent as the same object; when that happens, the
    // stored receiver moves up one level and the press is not handled a second time.
    if (event == answered_press_ && answered_at_ && answered_at_->parent() == receiver) {
        answered_at_ = receiver;
        return false;
    }
    answered_press_ = event;
    answered_at_ = receiver;
    // A non-zero result is the combination the field's desktop uses for this edit; it is sent to
    // the field and the original press is consumed.
    if (const int edit = text_field_keys_->desktopCombination(receiver, event)) {
        passEditOn(receiver, edit);
        event->accept();
        return true;
    }
    const Preset *preset = currentPreset();
    // Auto-repeat still marks the key as held above, but it never triggers actions again.
    if (!preset || event->isAutoRepeat())
        return false;
    // Tools share combinations (Ctrl+Z undoes in the world and in the curve editor): every
    // action bound to the combination is triggered and each listener acts in its own context.
    QStringList matched;
    for (const Shortcut &shortcut : preset->shortcuts) {
        // Modifiers must be equal, not merely included, and bindings that involve buttons or wheel
        // are left to `findMouseAction`.
        if (shortcut.key == key && shortcut.modifiers == held_modifiers_ && shortcut.buttons == 0
            && shortcut.wheel == 0)
            matched << shortcut.name;
    }
    // The receiver is only asked when at least one binding matched, so presses with no binding
    // never send a synthetic override event.
    if (matched.isEmpty() || keyBelongsToTheWidget(*text_field_keys_, receiver, event))
        return false;
    bool handled = false;
    // `trigger` comes before `||`, so every matched action fires even after one has already been
    // handled.
    for (const QString &action : matched)
        handled = trigger(action) || handled;
    if (handled)
        event->accept();
    return handled;
}

void ShortcutManager::passEditOn(QObject *field, int combination)
{
    // While the flag is set, `eventFilter` lets the synthesized press through; the rollback
    // restores the earlier value when this scope ends.
    const QScopedValueRollback<bool> passing(passing_edit_on_, true);
    // The combination packs the key and the modifiers into one int; the masks split them, for
    // example Ctrl+Z into key Z and `ControlModifier`.
    QKeyEvent press(QEvent::KeyPress, combination & ~Qt::KeyboardModifierMask,
                    Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask));
    QCoreApplication::sendEvent(field, &press);
}

bool ShortcutManager::trigger(const QString &action)
{
    // Emitted for every action, whether or not anything below handles it.
    emit triggered(action);
    bool handled = false;
    for (const QPointer<QAction> &qaction : actions_.values(action)) {
        // Destroyed actions, which read as null, and disabled actions are skipped and do not count
        // as handled.
        if (qaction && qaction->isEnabled()) {
            qaction->trigger();
            handled = true;
        }
    }
    wm::WindowManagerPrivate *window_manager = depr::gui.window_manager;
    if (!window_manager)
        return handled;
    for (const auto &entry : WINDOW_COMMANDS) {
        if (action == QLatin1String(entry.action)) {
            // The commands are emitted as signals of the window manager; each matching row counts
            // as handled.
            emit(window_manager->*entry.command)();
            handled = true;
        }
    }
    return handled;
}

const Preset *ShortcutManager::currentPreset() const
{
    // -1 means no preset; `shutdown` and `loadPresets` reset this index whenever they change
    // `presets_`.
    return current_preset_ >= 0 ? &presets_[current_preset_] : nullptr;
}

ShortcutManager *createShortcutManager(std::unique_ptr<IShortcutManagerSettings> settings,
    std::unique_ptr<IShorcutManagerKeyboard> keyboard, QObject *parent)
{
    // The manager takes ownership of the settings and keyboard objects; release it with
    // `destroyShortcutManager`.
    return new ShortcutManager(std::move(settings), std::move(keyboard), parent);
}

void destroyShortcutManager(ShortcutManager *manager)
{
    delete manager;
}

} // namespace sh
