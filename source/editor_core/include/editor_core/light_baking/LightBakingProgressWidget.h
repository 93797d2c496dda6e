#pragma once

#include <editor_core/light_baking/ProgressInfo.h>

#include <QFrame>

class QLabel;
class QProgressBar;

namespace LightBakingTool {

// A running light bake over a scene viewport: its progress and a button that stops it.
class ProgressWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ProgressWidget(QWidget *parent);

    int percent() const;
    QString stageText() const;

public slots:
    void updateProgress(const LightBakingTool::ProgressInfo &progress);

signals:
    void onStopPressed();

private:
    QLabel *stage_;
    QProgressBar *bar_;
};

} // namespace LightBakingTool
