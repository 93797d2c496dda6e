#include <editor_core/light_baking/LightBakingWidget.h>

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneLog.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

LightBakingWidget::LightBakingWidget(CacheFolderFunction cache_folder, ReferenceTest, QWidget *parent)
    : QWidget(parent)
    , cache_folder_(std::move(cache_folder))
    , type_box_(new QComboBox(this))
    , start_button_(new QPushButton(this))
    , progress_(new QProgressBar(this))
    , status_(new QLabel(this))
{
    setObjectName(QStringLiteral("light_baking"));
    setWindowTitle(tr("Light Baking"));

    type_box_->setObjectName(QStringLiteral("bake_type"));
    type_box_->addItem(tr("Whole World"), BakeAll);
    type_box_->addItem(tr("Selected Nodes"), BakeSelected);
    start_button_->setObjectName(QStringLiteral("start_stop_button"));
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 100);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(tr("Bake:"), type_box_);
    layout->addLayout(form);
    layout->addWidget(start_button_);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addStretch();

    connect(start_button_, &QPushButton::clicked, this, &LightBakingWidget::toggleBaking);
    resetLayout();
}

bool LightBakingWidget::hasResult() const
{
    return result_ || (requested_ && !Korvane::BakeLighting::isBaking());
}

QString LightBakingWidget::cacheFolder() const
{
    return QString::fromUtf8(cache_folder_().get());
}

void LightBakingWidget::toggleBaking()
{
    start_stop_clicked(type_box_->currentData().toInt());
}

void LightBakingWidget::start_stop_clicked(int bake_type)
{
    if (Korvane::BakeLighting::isBaking()) {
        requested_ = false;
        Korvane::Log::message("Light baking: stop requested\n");
        Korvane::BakeLighting::stop();
        status_->setText(tr("Stopping the bake..."));
        return;
    }
    Korvane::Log::message("Light baking: bake of type %d requested into \"%s\"\n", bake_type,
                          cache_folder_().get());
    // The engine refuses a bake without an open world.
    if (!Korvane::BakeLighting::start(bake_type)) {
        status_->setText(tr("Open a world to bake its lighting."));
        return;
    }
    requested_ = true;
    result_ = false;
    status_->setText(tr("Waiting for the engine to bake lighting."));
}

void LightBakingWidget::update()
{
    const bool baking = Korvane::BakeLighting::isBaking();
    if (baking == was_baking_)
        return;
    was_baking_ = baking;
    if (!baking) {
        requested_ = false;
        result_ = true;
        status_->setText(tr("The bake has ended."));
    }
    showState(baking);
}

void LightBakingWidget::updateProgress(const LightBakingTool::ProgressInfo &info)
{
    progress_->setValue(info.percent);
    if (!info.stage.isEmpty())
        status_->setText(info.stage);
}

void LightBakingWidget::resetLayout()
{
    type_box_->setCurrentIndex(0);
    progress_->setValue(0);
    status_->clear();
    showState(Korvane::BakeLighting::isBaking());
}

void LightBakingWidget::showState(bool baking)
{
    start_button_->setText(baking ? tr("Stop") : tr("Bake"));
    type_box_->setEnabled(!baking);
    progress_->setVisible(baking);
}
