#include <tools/watchers/PrecompileAllShadersPopupWidget.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/widgets/ElidedLabel.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

PrecompileAllShadersPopupWidget::PrecompileAllShadersPopupWidget(QWidget *parent)
    : WatcherPopupWidget(tr("Precompiling all shaders"), parent)
    , remaining_(new QLabel(this))
    , material_(new ElidedLabel(QString(), Qt::ElideMiddle, this))
    , turn_off_(new QPushButton(tr("Turn Off Precompiling"), this))
{
    setFixedWidth(295);
    material_->setTextFormat(Qt::PlainText);
    contentLayout()->addWidget(remaining_);
    contentLayout()->addWidget(material_);
    contentLayout()->addWidget(turn_off_);
    connect(turn_off_, &QPushButton::clicked, this, &PrecompileAllShadersPopupWidget::turnOff);
}

void PrecompileAllShadersPopupWidget::setProgress(const Korvane::Ptr<Korvane::Material> &material, int remaining)
{
    remaining_->setText(tr("Shaders left: %1").arg(remaining));
    material_->setText(material ? QString::fromUtf8(material->getName()) : QString());
}

QString PrecompileAllShadersPopupWidget::remainingText() const
{
    return remaining_->text();
}

QString PrecompileAllShadersPopupWidget::materialText() const
{
    return material_->text();
}

void PrecompileAllShadersPopupWidget::resetContents()
{
    remaining_->clear();
    material_->clear();
    turn_off_->setEnabled(true);
}

void PrecompileAllShadersPopupWidget::turnOff()
{
    // The setting is what the watcher applies on every update; the engine hears it at once.
    if (depr::g.settings)
        depr::g.settings->editor().precompileAllShaders.set(false);
    Korvane::Materials::setPrecompileAllShaders(false);
    turn_off_->setEnabled(false);
}
