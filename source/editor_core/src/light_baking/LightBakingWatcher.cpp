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
    const bool started = baking && !baking_;
    if (baking != baking_) {
        baking_ = baking;
        emit onStatusChanged(baking);
    }
    if (!baking)
        return;
    const ProgressInfo progress{Korvane::BakeLighting::getProgress(),
                                QString::fromUtf8(Korvane::BakeLighting::getStage())};
    // A new bake tells where it starts, a running one each change.
    if (started || progress.percent != progress_.percent || progress.stage != progress_.stage) {
        progress_ = progress;
        emit onProgressChanged(progress);
    }
}

} // namespace LightBakingTool
