#include <tools/randomizer/RandomizerWidget.h>

#include <editor_core/widgets/PlaceholderText.h>

RandomizerWidget::RandomizerWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("randomizer"));
    widgets::setPlaceholderContent(this, tr("Randomizer"));
}
