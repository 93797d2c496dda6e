/*
 * Gives tests a shortcut manager whose preset settings live in a struct the caller owns, and whose
 * keys come from the engine. MemoryShortcutSettings keeps a reference to ShortcutSettingsValues,
 * so that struct must outlive the manager, and the test can read what the manager wrote. The
 * layout-independence setting is never stored, so its getter always returns the caller's default.
 * EngineKeyboard reports no modifiers, a fixed locale and layout, and no user layouts.
 * makeShortcutManager passes both objects to createShortcutManager and uses destroyShortcutManager
 * as the deleter.
 */
#pragma once

#include <editor_core/core/Keyboard.h>
#include <editor_core/shortcuts/ShortcutManager.h>

#include <korvane/KorvaneInput.h>

#include <QKeyEvent>

#include <memory>

namespace editortest {

// The settings a shortcut manager writes, kept in memory.
struct ShortcutSettingsValues
{
    QString active_preset;
    QStringList user_presets;
};

class MemoryShortcutSettings : public sh::IShortcutManagerSettings
{
public:
    explicit MemoryShortcutSettings(ShortcutSettingsValues &values)
        : values_(values)
    {
    }

    bool isLayoutIndependentKeys(bool default_value) const override { return default_value; }
    void setLayoutIndependentKeys(bool) override {}
    QString getActivePreset(const QString &default_value) const override
    {
        // An empty name counts as unset, so the caller's default is returned until a non-empty
        // name is stored.
        return values_.active_preset.isEmpty() ? default_value : values_.active_preset;
    }
    void setActivePreset(const QString &name) override { values_.active_preset = name; }
    // The default is ignored, so an empty stored list comes back as empty.
    QStringList getUserPresets(const QStringList &) const override { return values_.user_presets; }
    void setUserPresets(const QStringList &presets) override { values_.user_presets = presets; }

private:
    ShortcutSettingsValues &values_;
};

// Engine key codes straight from the key events; names are the engine's.
class EngineKeyboard : public sh::IShorcutManagerKeyboard
{
public:
    const char *getKeyName(int key) override { return Korvane::Input::getKeyName(key); }
    int getModifiers() const override { return 0; }
    Korvane::String getUserLocale() const override { return Korvane::String("en_US"); }
    Korvane::String getLayoutName(uint32_t) const override { return Korvane::String("US"); }
    Korvane::Vector<uint32_t> getUserLayouts() const override { return {}; }
    // Key codes are translated by core::korvaneKey, so shortcuts see the same codes as the editor.
    int getKey(QKeyEvent *event) const override { return core::korvaneKey(event); }
    core::Keyboard *getKeyboard() const override { return &core::Keyboard::get(); }
};

// A shortcut manager over those, destroyed with the holder.
inline std::unique_ptr<sh::ShortcutManager, void (*)(sh::ShortcutManager *)>
makeShortcutManager(ShortcutSettingsValues &values)
{
    return {sh::createShortcutManager(std::make_unique<MemoryShortcutSettings>(values),
                                      std::make_unique<EngineKeyboard>(), nullptr),
            &sh::destroyShortcutManager};
}

} // namespace editortest
