/*
 * Adapters that expose the editor's stores through the interfaces other components read their
 * settings from: preview, controls, keyboard, viewport and world settings. Each adapter holds
 * references given at construction. Reads take a default for unset values, and writes go straight
 * to the store. The preview view is saved as a binary record led by a magic number. Loose viewport
 * values live in a string hash, and the world's viewport text lives in the world asset's import
 * parameters, so writing it triggers a reimport. The keyboard adapter builds human-readable key
 * names, caches them per key code and packs held modifiers into a bitmask.
 */
#include "SettingsAdapters.h"

#include "HeldModifiers.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/ImportParams.h>
#include <editor_core/core/Keyboard.h>
#include <editor_core/core/MathStream.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/settings/UserProjectSettings.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneInput.h>
#include <korvane/KorvaneLog.h>

#include <QDataStream>
#include <QKeyEvent>

namespace KorvaneEditor {

namespace {

Korvane::String toKorvaneString(const QString &text)
{
    // The text goes through UTF-8, so non-ASCII characters survive.
    return Korvane::String(text.toUtf8().constData());
}

// The engine's name of a key for people: "DIGIT_1" reads "1", "PAGE_DOWN" reads "Page Down".
Korvane::String engineKeyName(int key)
{
    QByteArray name(Korvane::Input::getKeyName(key));
    // Only ASCII capitals are lowered; digits and underscores pass unchanged to prettyFormat,
    // which produces the final spacing and case.
    name.replace("DIGIT_", "");
    for (char &c : name) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return Korvane::String(Korvane::String::prettyFormat(name.constData(), false));
}

} // namespace

// PreviewSettingsImpl

PreviewSettingsImpl::PreviewSettingsImpl(PreviewSection &section)
    : section_(section)
{
}

bool PreviewSettingsImpl::isShowEnvironment(bool default_value) const
{
    // The default is returned only while the setting is unset.
    return section_.showEnvironment.getBool(default_value);
}

void PreviewSettingsImpl::setShowEnvironment(bool show)
{
    section_.showEnvironment.set(show);
}

bool PreviewSettingsImpl::isAutoRotate(bool default_value) const
{
    return section_.autoRotate.getBool(default_value);
}

void PreviewSettingsImpl::setAutoRotate(bool rotate)
{
    section_.autoRotate.set(rotate);
}

// The record reads in the order saveView writes it: magic, transform, target, angles, then
// distance as a double. An empty blob or a wrong magic returns false and leaves the view
// untouched.
bool PreviewSettingsImpl::loadView(View &view) const
{
    const QByteArray blob = section_.view.getBytes(QByteArray());
    if (blob.isEmpty())
        return false;
    QDataStream stream(blob);
    // An empty stream has nothing to read even after the blob check, so it is treated as no saved
    // view.
    if (stream.atEnd())
        return false;
    quint32 magic = 0;
    stream >> magic;
    if (magic != PREVIEW_VIEW_MAGIC || stream.atEnd())
        return false;
    // A record that ends early keeps what was read: each field is stored as soon as it is read.
    stream >> view.transform;
    if (stream.atEnd())
        return false;
    stream >> view.target;
    if (stream.atEnd())
        return false;
    stream >> view.angles;
    if (stream.atEnd())
        return false;
    double distance = 0.0;
    stream >> distance;
    // The stored double is narrowed back to the float field.
    view.distance = float(distance);
    return true;
}

// Writes the same field order loadView expects, and replaces the whole blob each time.
void PreviewSettingsImpl::saveView(const View &view)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    // The stream's default precision writes the float as a double, 8 bytes.
    stream << PREVIEW_VIEW_MAGIC << view.transform << view.target << view.angles << view.distance;
    section_.view.set(blob);
}

// ControlsSettingsImpl

ControlsSettingsImpl::ControlsSettingsImpl(EditorSettings &settings)
    : settings_(settings)
{
}

bool ControlsSettingsImpl::isLayoutIndependentKeys(bool default_value) const
{
    // The controls settings live in the shortcuts section of the editor settings.
    return settings_.shortcuts().layoutIndependentKeys.getBool(default_value);
}

void ControlsSettingsImpl::setLayoutIndependentKeys(bool independent)
{
    settings_.shortcuts().layoutIndependentKeys.set(independent);
}

QString ControlsSettingsImpl::getActivePreset(const QString &default_value) const
{
    return settings_.shortcuts().activePreset.getString(default_value);
}

void ControlsSettingsImpl::setActivePreset(const QString &name)
{
    settings_.shortcuts().activePreset.set(name);
}

QStringList ControlsSettingsImpl::getUserPresets(const QStringList &default_value) const
{
    // Presets are stored as a variant and turned back into a string list; the default is wrapped
    // the same way.
    return settings_.shortcuts().userPresets.getVariant(QVariant(default_value)).toStringList();
}

void ControlsSettingsImpl::setUserPresets(const QStringList &presets)
{
    settings_.shortcuts().userPresets.set(QVariant(presets));
}

// ControlsKeyboardImpl

ControlsKeyboardImpl::ControlsKeyboardImpl(core::Keyboard &keyboard)
    : keyboard_(keyboard)
    , held_modifiers_(std::make_unique<HeldModifiers>())
{
}

// Defined here, where HeldModifiers is a complete type, so the unique_ptr member can destroy it.
ControlsKeyboardImpl::~ControlsKeyboardImpl() = default;

const char *ControlsKeyboardImpl::getKeyName(int key)
{
    // Out-of-range codes log a warning and return an empty string rather than indexing past the
    // cache.
    if (key < 0 || key >= NUM_KEYS) {
        Korvane::Log::warning("Shortcuts: no key name for key code %d\n", key);
        return "";
    }
    // Each key code has its own buffer. The returned pointer stays valid until this key is named
    // again or the adapter is destroyed.
    Korvane::String &name = key_names_[size_t(key)];
    name.clear();
    // Backspace and Page Down may report a character on some layouts that must not show as
    // their name.
    const QString character_name = keyboard_.keyName(key);
    // The layout's character name is preferred; when it is empty, or for the two excluded keys,
    // the engine's name is prettified instead.
    if (!character_name.isEmpty() && key != Korvane::Input::KEY_BACKSPACE && key != Korvane::Input::KEY_PAGE_DOWN)
        name = toKorvaneString(character_name);
    else
        name = engineKeyName(key);
    return name.get();
}

int ControlsKeyboardImpl::getModifiers() const
{
    const Qt::KeyboardModifiers held = held_modifiers_->current();
    // Packs the held modifiers as Shift 1, Control 2, Alt 4 and Meta 8: holding Control and Shift
    // gives 3.
    int bits = 0;
    if (held & Qt::ShiftModifier)
        bits |= 1;
    if (held & Qt::ControlModifier)
        bits |= 2;
    if (held & Qt::AltModifier)
        bits |= 4;
    if (held & Qt::MetaModifier)
        bits |= 8;
    return bits;
}

Korvane::String ControlsKeyboardImpl::getUserLocale() const
{
    return Korvane::String(keyboard_.getUserLocale());
}

Korvane::String ControlsKeyboardImpl::getLayoutName(uint32_t layout) const
{
    // The engine passes bare handles, which are wrapped back into the keyboard's Layout type here.
    return Korvane::String(keyboard_.getLayoutName(core::Keyboard::Layout{layout}));
}

Korvane::Vector<uint32_t> ControlsKeyboardImpl::getUserLayouts() const
{
    Korvane::Vector<uint32_t> layouts;
    // Only each layout's handle is passed on, as a plain integer.
    for (const core::Keyboard::Layout &layout : keyboard_.getUserLayouts())
        layouts.append(uint32_t(layout.handle));
    return layouts;
}

int ControlsKeyboardImpl::getKey(QKeyEvent *event) const
{
    return core::korvaneKey(event);
}

core::Keyboard *ControlsKeyboardImpl::getKeyboard() const
{
    return &keyboard_;
}

// ViewportSettingsImpl

ViewportSettingsImpl::ViewportSettingsImpl(UserProjectSettings &user_project_settings, EditorSettings &settings,
    as::AssetManager &asset_manager, WorldControls &world_controls)
    : user_project_settings_(user_project_settings)
    , settings_(settings)
    , asset_manager_(asset_manager)
    , world_controls_(world_controls)
{
}

void ViewportSettingsImpl::setState(const QByteArray &state)
{
    // The viewport state is an opaque blob kept in the user's project settings.
    user_project_settings_.editor().viewportState.set(state);
}

QByteArray ViewportSettingsImpl::getState() const
{
    return user_project_settings_.editor().viewportState.getBytes(QByteArray());
}

// The whole hash is read, changed and written back, and every value is stored as a string:
// setValue("fov", "60") makes getValue("fov") return "60".
void ViewportSettingsImpl::setValue(const char *key, const char *value)
{
    const ConfigParameter &parameter = user_project_settings_.editor().viewportValues;
    QVariantHash values = parameter.getVariantHash(QVariantHash());
    values.insert(QString::fromUtf8(key), QVariant(QString::fromUtf8(value)));
    parameter.set(values);
}

Korvane::String ViewportSettingsImpl::getValue(const char *key) const
{
    const QVariantHash values = user_project_settings_.editor().viewportValues.getVariantHash(QVariantHash());
    const QVariant value = values.value(QString::fromUtf8(key));
    // A missing key gives an invalid variant, which cannot convert, so the caller gets an empty
    // string.
    if (!value.canConvert<QString>())
        return Korvane::String();
    return toKorvaneString(value.toString());
}

// With no world asset loaded, nothing is written.
void ViewportSettingsImpl::setWorldViewportText(const char *text)
{
    const as::Asset world = asset_manager_.asset(world_controls_.getWorldAssetGUID());
    if (world.isNull())
        return;
    // The current params are decoded, only viewport_settings is replaced, and the result is
    // encoded back before the world is reimported synchronously.
    as::Collection params = world.getParams();
    as::WorldImportParams world_params;
    world_params.fromParams(params);
    world_params.viewport_settings = QString::fromUtf8(text);
    world_params.toParams(params);
    asset_manager_.reimportSync(world.getGUID(), params);
}

// Returns an empty string when no world asset is loaded.
Korvane::String ViewportSettingsImpl::getWorldViewportText() const
{
    const as::Asset world = asset_manager_.asset(world_controls_.getWorldAssetGUID());
    if (world.isNull())
        return Korvane::String();
    as::WorldImportParams world_params;
    world_params.fromParams(world.getParams());
    return toKorvaneString(world_params.viewport_settings);
}

void ViewportSettingsImpl::setSnapToGrid(bool value)
{
    // The switches from here on live in the viewports section of the editor settings, and each
    // read takes the caller's default.
    settings_.viewports().snapToGrid.set(value);
}

bool ViewportSettingsImpl::isSnapToGrid(bool default_value) const
{
    return settings_.viewports().snapToGrid.getBool(default_value);
}

void ViewportSettingsImpl::setSnapRotation(bool value)
{
    settings_.viewports().snapRotation.set(value);
}

bool ViewportSettingsImpl::isSnapRotation(bool default_value) const
{
    return settings_.viewports().snapRotation.getBool(default_value);
}

void ViewportSettingsImpl::setSnapScale(bool value)
{
    settings_.viewports().snapScale.set(value);
}

bool ViewportSettingsImpl::isSnapScale(bool default_value) const
{
    return settings_.viewports().snapScale.getBool(default_value);
}

void ViewportSettingsImpl::setLocalSpace(bool value)
{
    settings_.viewports().localSpace.set(value);
}

bool ViewportSettingsImpl::isLocalSpace(bool default_value) const
{
    return settings_.viewports().localSpace.getBool(default_value);
}

void ViewportSettingsImpl::setShowBounds(bool value)
{
    settings_.viewports().showBounds.set(value);
}

bool ViewportSettingsImpl::isShowBounds(bool default_value) const
{
    return settings_.viewports().showBounds.getBool(default_value);
}

void ViewportSettingsImpl::setShowWireframe(bool value)
{
    settings_.viewports().showWireframe.set(value);
}

bool ViewportSettingsImpl::isShowWireframe(bool default_value) const
{
    return settings_.viewports().showWireframe.getBool(default_value);
}

void ViewportSettingsImpl::setShowHelpers(bool value)
{
    settings_.viewports().showHelpers.set(value);
}

bool ViewportSettingsImpl::isShowHelpers(bool default_value) const
{
    return settings_.viewports().showHelpers.getBool(default_value);
}

void ViewportSettingsImpl::setGridStep(float value)
{
    settings_.viewports().gridStep.set(value);
}

float ViewportSettingsImpl::getGridStep(float default_value) const
{
    return settings_.viewports().gridStep.getFloat(default_value);
}

void ViewportSettingsImpl::setInvertMouseY(bool value)
{
    settings_.viewports().invertMouseY.set(value);
}

bool ViewportSettingsImpl::isInvertMouseY(bool default_value) const
{
    return settings_.viewports().invertMouseY.getBool(default_value);
}

void ViewportSettingsImpl::setMouseSensitivity(float value)
{
    settings_.viewports().mouseSensitivity.set(value);
}

float ViewportSettingsImpl::getMouseSensitivity(float default_value) const
{
    return settings_.viewports().mouseSensitivity.getFloat(default_value);
}

void ViewportSettingsImpl::setShowGrid(bool value)
{
    settings_.viewports().showGrid.set(value);
}

bool ViewportSettingsImpl::isShowGrid(bool default_value) const
{
    return settings_.viewports().showGrid.getBool(default_value);
}

void ViewportSettingsImpl::setShowGizmos(bool value)
{
    settings_.viewports().showGizmos.set(value);
}

bool ViewportSettingsImpl::isShowGizmos(bool default_value) const
{
    return settings_.viewports().showGizmos.getBool(default_value);
}

void ViewportSettingsImpl::setShowIcons(bool value)
{
    settings_.viewports().showIcons.set(value);
}

bool ViewportSettingsImpl::isShowIcons(bool default_value) const
{
    return settings_.viewports().showIcons.getBool(default_value);
}

void ViewportSettingsImpl::setShowStatistics(bool value)
{
    settings_.viewports().showStatistics.set(value);
}

bool ViewportSettingsImpl::isShowStatistics(bool default_value) const
{
    return settings_.viewports().showStatistics.getBool(default_value);
}

void ViewportSettingsImpl::setRenderMode(const QString &mode)
{
    settings_.viewports().renderMode.set(mode);
}

QString ViewportSettingsImpl::getRenderMode() const
{
    // The default is an empty mode name when none is stored.
    return settings_.viewports().renderMode.getString(QString());
}

// WorldSettingsImpl

WorldSettingsImpl::WorldSettingsImpl(UserProjectSettings &user_project_settings, EditorSettings &settings)
    : user_project_settings_(user_project_settings)
    , settings_(settings)
{
}

QByteArray WorldSettingsImpl::getState() const
{
    // The world presenter's state is an opaque blob in the user's project settings.
    return user_project_settings_.editor().worldPresenterState.getBytes(QByteArray());
}

void WorldSettingsImpl::setState(const QByteArray &state)
{
    user_project_settings_.editor().worldPresenterState.set(state);
}

bool WorldSettingsImpl::isSelectCreatedNodes() const
{
    // Unlike the other reads, this one takes no default from the caller: an unset value reads as
    // false.
    return settings_.world().selectCreatedNodes.getBool(false);
}

void WorldSettingsImpl::setSelectCreatedNodes(bool select)
{
    settings_.world().selectCreatedNodes.set(select);
}

} // namespace KorvaneEditor
