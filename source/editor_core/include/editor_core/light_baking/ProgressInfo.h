#pragma once

#include <QMetaType>
#include <QString>

namespace LightBakingTool {

// Where a running light bake stands: the watcher reports it, the light-baking window and the
// viewports' progress pop-ups show it.
struct ProgressInfo
{
    // 0 to 100 over the whole bake.
    int percent = 0;
    // The stage under way, as the baker names it; empty when it names none.
    QString stage;
};

} // namespace LightBakingTool

Q_DECLARE_METATYPE(LightBakingTool::ProgressInfo)
