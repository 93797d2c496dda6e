#pragma once

#include <editor_core/light_baking/ProgressInfo.h>

#include <QObject>

namespace LightBakingTool {

// Follows the engine's light baker from the editor's update: it tells when a bake starts and
// ends, and where a running bake stands as it changes.
class Watcher : public QObject
{
    Q_OBJECT

public:
    explicit Watcher(QObject *parent = nullptr);

    // Whether a bake ran at the last update.
    bool isBaking() const { return baking_; }

public slots:
    void doUpdate();

signals:
    // True when a bake started, false when it ended.
    void onStatusChanged(bool baking);
    void onProgressChanged(const LightBakingTool::ProgressInfo &progress);

private:
    bool baking_ = false;
    // The last progress told.
    ProgressInfo progress_;
};

} // namespace LightBakingTool
