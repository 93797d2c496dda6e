/*
 * Adapters that let the editor-core services (preview, shortcut settings, keyboard, viewport and
 * world) read and write the editor's settings without depending on the editor's own settings
 * types. Each adapter is built over references to editor objects and holds no copies of them, so
 * every referenced object must outlive its adapter. The keyboard adapter is the only one that
 * keeps state of its own: a name per key code and a helper for the held modifiers.
 */
#pragma once

#include <editor_core/core/DisableCopyMove.h>
#include <editor_core/preview/PreviewSettingsInterface.h>
#include <editor_core/shortcuts/IShorcutManagerKeyboard.h>
#include <editor_core/shortcuts/IShortcutManagerSettings.h>
#include <editor_core/viewports/IViewportManagerSettings.h>
#include <editor_core/world/IWorldSettings.h>

#include <korvane/KorvaneString.h>

#include <array>
#include <memory>

class EditorSettings;
class UserProjectSettings;
class WorldControls;
struct PreviewSection;

namespace as {
class AssetManager;
}

namespace core {
class Keyboard;
}

namespace KorvaneEditor {

class HeldModifiers;

// The editor's settings as the editor-core services ask for them: each adapter forwards every
// call to one parameter of the editor settings or of the user's project settings, fetching the
// section anew each time (the preview adapter keeps its section), and keeps no values of its own.

// Magic number that opens a stored preview view: the bytes "01da".
constexpr quint32 PREVIEW_VIEW_MAGIC = 0x30316461;

// Keeps a reference to one preview section, unlike the other adapters, which look their section up
// on each call.
class PreviewSettingsImpl : public PreviewSettingsInterface
{
public:
    // The section is referenced, not copied, so it must stay alive as long as this adapter.
    explicit PreviewSettingsImpl(PreviewSection &section);

    bool isShowEnvironment(bool default_value) const override;
    void setShowEnvironment(bool show) override;
    bool isAutoRotate(bool default_value) const override;
    void setAutoRotate(bool rotate) override;
    bool loadView(View &view) const override;
    void saveView(const View &view) override;

private:
    PreviewSection &section_;
};

// Copying and moving are disabled through DisableCopyMove, so an adapter cannot be duplicated
// while it refers to the settings object.
class ControlsSettingsImpl : public sh::IShortcutManagerSettings, DisableCopyMove_::DisableCopyMove
{
public:
    explicit ControlsSettingsImpl(EditorSettings &settings);

    bool isLayoutIndependentKeys(bool default_value) const override;
    void setLayoutIndependentKeys(bool independent) override;
    // Getters that take a default_value receive it from the service with each call; the value read
    // from the settings is returned in its place.
    QString getActivePreset(const QString &default_value) const override;
    void setActivePreset(const QString &name) override;
    QStringList getUserPresets(const QStringList &default_value) const override;
    void setUserPresets(const QStringList &presets) override;

private:
    EditorSettings &settings_;
};

class ControlsKeyboardImpl : public sh::IShorcutManagerKeyboard, DisableCopyMove_::DisableCopyMove
{
public:
    // This fixes both the size of key_names_ and the range of key codes that getKeyName accepts: 0
    // to 133.
    static constexpr int NUM_KEYS = 134;

    explicit ControlsKeyboardImpl(core::Keyboard &keyboard);
    // Declared here and defined out of line because held_modifiers_ is a unique_ptr to the
    // forward-declared HeldModifiers, which must be a complete type where it is destroyed.
    ~ControlsKeyboardImpl() override;

    // The key's character on the user's layout, upper-cased, or the engine's name for keys
    // without one. Codes outside 0 to NUM_KEYS - 1 give an empty name and a warning.
    const char *getKeyName(int key) override;
    // The modifiers held now; see HeldModifiers for why the window system is asked rarely.
    int getModifiers() const override;
    Korvane::String getUserLocale() const override;
    Korvane::String getLayoutName(uint32_t layout) const override;
    Korvane::Vector<uint32_t> getUserLayouts() const override;
    int getKey(QKeyEvent *event) const override;
    core::Keyboard *getKeyboard() const override;

private:
    core::Keyboard &keyboard_;
    std::array<Korvane::String, NUM_KEYS> key_names_;
    // Owned by the adapter, so it is created and destroyed together with it.
    std::unique_ptr<HeldModifiers> held_modifiers_;
};

class ViewportSettingsImpl : public IViewportManagerSettings, DisableCopyMove_::DisableCopyMove
{
public:
    // All four objects are held by reference; the project settings, editor settings, asset manager
    // and world controls must each outlive the adapter.
    ViewportSettingsImpl(UserProjectSettings &user_project_settings, EditorSettings &settings,
        as::AssetManager &asset_manager, WorldControls &world_controls);

    void setState(const QByteArray &state) override;
    QByteArray getState() const override;
    void setValue(const char *key, const char *value) override;
    Korvane::String getValue(const char *key) const override;
    void setWorldViewportText(const char *text) override;
    Korvane::String getWorldViewportText() const override;

    void setSnapToGrid(bool value) override;
    bool isSnapToGrid(bool default_value) const override;
    void setSnapRotation(bool value) override;
    bool isSnapRotation(bool default_value) const override;
    void setSnapScale(bool value) override;
    bool isSnapScale(bool default_value) const override;
    void setLocalSpace(bool value) override;
    bool isLocalSpace(bool default_value) const override;
    void setShowBounds(bool value) override;
    bool isShowBounds(bool default_value) const override;
    void setShowWireframe(bool value) override;
    bool isShowWireframe(bool default_value) const override;
    void setShowHelpers(bool value) override;
    bool isShowHelpers(bool default_value) const override;
    void setGridStep(float value) override;
    float getGridStep(float default_value) const override;
    void setInvertMouseY(bool value) override;
    bool isInvertMouseY(bool default_value) const override;
    void setMouseSensitivity(float value) override;
    float getMouseSensitivity(float default_value) const override;
    void setShowGrid(bool value) override;
    bool isShowGrid(bool default_value) const override;
    void setShowGizmos(bool value) override;
    bool isShowGizmos(bool default_value) const override;
    void setShowIcons(bool value) override;
    bool isShowIcons(bool default_value) const override;
    void setShowStatistics(bool value) override;
    bool isShowStatistics(bool default_value) const override;
    void setRenderMode(const QString &mode) override;
    // Unlike the other getters here, this one takes no default_value.
    QString getRenderMode() const override;

private:
    UserProjectSettings &user_project_settings_;
    EditorSettings &settings_;
    as::AssetManager &asset_manager_;
    WorldControls &world_controls_;
};

class WorldSettingsImpl : public world::IWorldSettings, DisableCopyMove_::DisableCopyMove
{
public:
    // Holds the user's project settings and the editor settings together because the world service
    // reaches values through both.
    WorldSettingsImpl(UserProjectSettings &user_project_settings, EditorSettings &settings);

    QByteArray getState() const override;
    void setState(const QByteArray &state) override;
    // This getter takes no default_value.
    bool isSelectCreatedNodes() const override;
    void setSelectCreatedNodes(bool select) override;

private:
    UserProjectSettings &user_project_settings_;
    EditorSettings &settings_;
};

} // namespace KorvaneEditor
