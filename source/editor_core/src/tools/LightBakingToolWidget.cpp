/*
 * A tool bar pair of buttons. One starts or stops light baking, and its text follows update(). A
 * "..." button opens the options. Clicks go to onPressedBuild and onPressedOptions. The
 * constructor ends with update(false), so the build button starts with the idle text.
 */
#include <editor_core/tools/LightBakingToolWidget.h>

#include <QHBoxLayout>
#include <QToolButton>

namespace tools {

LightBakingToolWidget::LightBakingToolWidget(QWidget *parent)
    : QWidget(parent)
    , build_button_(new QToolButton(this))
{
    // Zero margins and 1 px spacing keep the two buttons tight together in a tool bar.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    build_button_->setObjectName(QStringLiteral("bake_button"));
    build_button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(build_button_, &QToolButton::clicked, this, &LightBakingToolWidget::onPressedBuild);
    layout->addWidget(build_button_);

    auto *options_button = new QToolButton(this);
    options_button->setObjectName(QStringLiteral("bake_options_button"));
    options_button->setText(QStringLiteral("..."));
    options_button->setToolTip(tr("Light Baking Options"));
    connect(options_button, &QToolButton::clicked, this, &LightBakingToolWidget::onPressedOptions);
    layout->addWidget(options_button);

    update(false);
}

void LightBakingToolWidget::update(bool baking)
{
    baking_ = baking;
    // The text names what a click would do next, so while baking it offers to stop.
    build_button_->setText(baking ? tr("Stop Baking") : tr("Bake Lighting"));
}

} // namespace tools
