/*
 * A fixed-width dark overlay that shows a bold title, the current bake stage, and a progress bar
 * with a Stop button. The bar's range is 0 to 100. percent() and stageText() read the shown values
 * back from the widgets.
 */
#include <editor_core/light_baking/LightBakingProgressWidget.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace LightBakingTool {

ProgressWidget::ProgressWidget(QWidget *parent)
    : QFrame(parent)
    , stage_(new QLabel(this))
    , bar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("LightBakingProgressWidget"));
    setStyleSheet(QStringLiteral("#LightBakingProgressWidget { background-color: rgba(30, 30, 30, 220);"
                                 " border-radius: 4px; } QLabel { color: white; }"));
    setFixedWidth(295);
    bar_->setRange(0, 100);
    auto *stop = new QPushButton(tr("Stop"), this);
    connect(stop, &QPushButton::clicked, this, &ProgressWidget::onStopPressed);

    auto *title = new QLabel(tr("Baking light"), this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    auto *row = new QHBoxLayout;
    row->addWidget(bar_, 1);
    row->addWidget(stop);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(title);
    layout->addWidget(stage_);
    layout->addLayout(row);
    // Applies a default ProgressInfo, so the widgets start in the state updateProgress itself
    // produces.
    updateProgress(ProgressInfo());
}

int ProgressWidget::percent() const
{
    return bar_->value();
}

QString ProgressWidget::stageText() const
{
    return stage_->text();
}

void ProgressWidget::updateProgress(const ProgressInfo &progress)
{
    // Out-of-range values are clamped: -5 shows 0, and 140 shows 100.
    bar_->setValue(qBound(0, progress.percent, 100));
    // An empty stage reads as Preparing instead of leaving the line blank.
    stage_->setText(progress.stage.isEmpty() ? tr("Preparing") : progress.stage);
}

} // namespace LightBakingTool
