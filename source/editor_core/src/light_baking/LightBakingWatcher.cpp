#include <editor_core/light_baking/LightBakingWatcher.h>

#include <korvane/KorvaneBakeLighting.h>

namespace LightBakingTool {

Watcher::Watcher(QObject *parent)
    : QObject(parent)
{
    // Progress may be followed through queued connections.
    qRegisterMetaType<ProgressInfo>();
}

void Watcher::doUpdate()
{
    const bool baking = Korvane::BakeLighting::isBaking();
    if (baking == baking_)
        return;
    baking_ = baking;
    emit onStatusChanged(baking);
    // The baker reports no stages of its own: a new bake stands at its start.
    if (baking)
        emit onProgressChanged(ProgressInfo());
}

} // namespace LightBakingTool
