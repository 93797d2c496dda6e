/*
 * Builds the precompiling pop-up and fills it. The constructor lays out a right-aligned turn-off
 * button above a grid of the remaining count and the current material, with the shared spinner
 * beside the grid. setProgress rewrites both labels for each material, and the text getters read
 * them back. turnOff disables the button and clears the editor setting. resetContents, which
 * showPopup runs before each showing, empties the labels and enables the button again.
 */
#include <tools/watchers/PrecompileAllShadersPopupWidget.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/materials/MaterialUtils.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/widgets/ElidedLabel.h>
#include <editor_core/widgets/ProcessingSpinnerWidget.h>
#include <editor_core/widgets/WidgetUtils.h>

#include <korvane/Assert.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

PrecompileAllShadersPopupWidget::PrecompileAllShadersPopupWidget(QWidget *parent)
    : WatcherPopupWidget(parent)
    , turn_off_button_(new QPushButton(tr("Turn Off Shaders Precompilation"), this))
    , count_label_(new QLabel(this))
    , material_label_(new ElidedLabel(QString(), Qt::ElideMiddle, this))
{
    setObjectName(QStringLiteral("PrecompileAllShadersPopupWidget"));
    // The button is never narrower than its caption plus ten pixels.
    core::setButtonMinWidth(turn_off_button_, core::calculateTextWidth(turn_off_button_) + 10);
    turn_off_button_->setToolTip(
        tr("<p>Toggles forced compilation of all shaders in your project on and off.</p><p><font "
           "color=\"#ff887f\"><b>WARNING!</b></font> <b>Shader cache is required for optimum and stable performance. "
           "Disabling cache generation, results in a large number of spikes at run time!</b></p><p>Performance "
           "measurement without the completely generated shaders cache makes no sense!</p><p>You can temporarily "
           "disable this option, but be sure to enable it again before handing over the final build to your "
           "customers. Remember, shaders cache is generated only once, a shader already cached won't be re-compiled "
           "again.</p><p>You can also enable additional shader cache generation when creating the final build via "
           "the <b>Create Build</b> tool.</p>"));
    // Material names come from the project: shown as they are, never as markup.
    material_label_->setTextFormat(Qt::PlainText);

    // Captions sit in column 0 and values in column 1. Only column 1 stretches, so the material
    // name takes the spare width and is elided in the middle when it is too long.
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Compiling shaders:"), this), 0, 0, 1, 1, Qt::AlignLeft);
    grid->addWidget(count_label_, 0, 1, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(tr("Current material:"), this), 1, 0, 1, 1, Qt::AlignLeft);
    grid->addWidget(material_label_, 1, 1, 1, 1);
    grid->setColumnStretch(1, 1);
    auto *row = new QHBoxLayout;
    row->addLayout(grid);
    row->addWidget(spinner());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(turn_off_button_, 0, Qt::AlignRight);
    layout->addLayout(row);

    connect(turn_off_button_, &QPushButton::clicked, this, &PrecompileAllShadersPopupWidget::turnOff);
}

// A count of 1 gives "1 material remaining" and 3 gives "3 materials remaining". The count label
// holds the number and the material label holds the name.
void PrecompileAllShadersPopupWidget::setProgress(const Korvane::Ptr<Korvane::Material> &material, int remaining)
{
    SOFT_ASSERT_RETURN(material, );
    const QString name = QString::fromUtf8(core::utils::getMaterialName(material).get());
    // The plural ending is a text of its own, so each language gives the word its own ending.
    const QString ending = remaining == 1 ? QString() : tr("s", "plural ending of the word material");
    count_label_->setText(tr("%1 material%2 remaining").arg(remaining).arg(ending));
    // A material without a name is shown by its GUID string instead.
    material_label_->setText(name.isEmpty() ? QString::fromLatin1(material->getGUID().makeString().get()) : name);
}

QString PrecompileAllShadersPopupWidget::remainingText() const
{
    return count_label_->text();
}

QString PrecompileAllShadersPopupWidget::materialText() const
{
    return material_label_->text();
}

// turnOff leaves the button disabled, so each new showing enables it again along with emptying the
// labels.
void PrecompileAllShadersPopupWidget::resetContents()
{
    count_label_->clear();
    material_label_->clear();
    turn_off_button_->setEnabled(true);
}

void PrecompileAllShadersPopupWidget::turnOff()
{
    // The watcher hands the setting to the engine on the next update; the engine then ends the
    // precompiling and the pop-ups go.
    turn_off_button_->setEnabled(false);
    // With no settings object, only the button is disabled.
    if (depr::g.settings)
        depr::g.settings->editor().precompileAllShaders.set(false);
}
