/*
 * Keeps the engine's precompile-all-shaders switch in step with the editor setting and tracks
 * whether precompiling runs. Each real change of the active state either claims or disclaims
 * background updates, so claims and disclaims stay paired, and emits started or finished.
 */
#include <tools/watchers/PrecompileAllShadersWatcher.h>

#include <editor_core/engine/LoopState.h>
#include <editor_core/settings/EditorSettings.h>

#include <korvane/KorvaneMaterials.h>

PrecompileAllShadersWatcher::PrecompileAllShadersWatcher(EditorSettings *settings, QObject *parent)
    : QObject(parent)
    , settings_(settings)
{
}

PrecompileAllShadersWatcher::~PrecompileAllShadersWatcher()
{
    // A claim outliving its watcher would keep the engine running in the background for good.
    if (active_)
        engine::LoopState::disclaimUpdateInBackground();
}

void PrecompileAllShadersWatcher::applySetting()
{
    const bool enabled = settings_->editor().precompileAllShaders.getBool(true);
    // The engine switch is written only when it differs from the setting.
    if (enabled != Korvane::Materials::isPrecompileAllShaders())
        Korvane::Materials::setPrecompileAllShaders(enabled);
}

void PrecompileAllShadersWatcher::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    if (active) {
        engine::LoopState::claimUpdateInBackground();
        emit started();
    } else {
        engine::LoopState::disclaimUpdateInBackground();
        emit finished();
    }
}
