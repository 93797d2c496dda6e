/*
 * A window that starts and stops a lighting bake through the engine's BakeLighting calls and shows
 * the bake's state. The single button toggles: while the engine bakes it asks for a stop,
 * otherwise it starts a bake of the type chosen in the combo box. update() is called from outside
 * and acts only when the engine's baking flag changes; it then switches the button text, the
 * combo's enabled state and the progress bar's visibility through showState(). requested_ marks a
 * bake asked for here and not yet ended, and result_ marks that a bake has ended; hasResult()
 * combines the two.
 */
#include <editor_core/light_baking/LightBakingWidget.h>

#include <korvane/KorvaneBakeLighting.h>
#include <korvane/KorvaneLog.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The window's own status messages.
constexpr const char *NoWorldText = QT_TRANSLATE_NOOP("LightBakingWidget", "Open a world to bake its lighting.");
constexpr const char *WaitingText = QT_TRANSLATE_NOOP("LightBakingWidget", "Waiting for the engine to bake lighting.");
constexpr const char *StoppingText = QT_TRANSLATE_NOOP("LightBakingWidget", "Stopping the bake...");
constexpr const char *EndedText = QT_TRANSLATE_NOOP("LightBakingWidget", "The bake has ended.");
// Every message StatusLine reserves room for is listed here; a new status text must be added too,
// or the window may not fit it.
constexpr const char *StatusTexts[] = {NoWorldText, WaitingText, StoppingText, EndedText};

// The status line keeps the room of the longest of the window's messages, empty or not: the
// window opens wide and high enough for each of them. A longer bake stage widens the window.
class StatusLine : public QLabel
{
public:
    explicit StatusLine(QWidget *parent)
        : QLabel(parent)
    {
    }

    // Both hints grow to the reserved size and never fall below it, so clearing the text does not
    // shrink the window.
    QSize sizeHint() const override { return QLabel::sizeHint().expandedTo(reserved()); }
    QSize minimumSizeHint() const override { return QLabel::minimumSizeHint().expandedTo(reserved()); }

private:
    // The width is the widest translated message plus the contents margins and the label's margin
    // on each side. The height is one text line plus the same vertical frame.
    QSize reserved() const
    {
        const QFontMetrics metrics = fontMetrics();
        int width = 0;
        for (const char *text : StatusTexts)
            width = std::max(width, metrics.horizontalAdvance(LightBakingWidget::tr(text)));
        const QMargins frame = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
        return {width + frame.left() + frame.right(), metrics.height() + frame.top() + frame.bottom()};
    }
};

} // namespace

LightBakingWidget::LightBakingWidget(CacheFolderFunction cache_folder, ReferenceTest, QWidget *parent)
    : QWidget(parent)
    , cache_folder_(std::move(cache_folder))
    , type_box_(new QComboBox(this))
    , start_button_(new QPushButton(this))
    , progress_(new QProgressBar(this))
    , status_(new StatusLine(this))
{
    setObjectName(QStringLiteral("light_baking"));
    setWindowTitle(tr("Light Baking"));

    type_box_->setObjectName(QStringLiteral("bake_type"));
    type_box_->addItem(tr("Whole World"), BakeAll);
    type_box_->addItem(tr("Selected Nodes"), BakeSelected);
    start_button_->setObjectName(QStringLiteral("start_stop_button"));
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 100);
    // Shown only while a bake runs, but its room is kept: the window does not grow then.
    QSizePolicy progress_policy = progress_->sizePolicy();
    progress_policy.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(progress_policy);
    status_->setObjectName(QStringLiteral("status"));

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(tr("Bake:"), type_box_);
    layout->addLayout(form);
    layout->addWidget(start_button_);
    layout->addWidget(progress_);
    layout->addWidget(status_);
    layout->addStretch();

    connect(start_button_, &QPushButton::clicked, this, &LightBakingWidget::toggleBaking);
    // Leaves the window idle, or in its baking look if the engine is already baking when the
    // window opens.
    resetLayout();
}

bool LightBakingWidget::hasResult() const
{
    // Also true when a bake was requested and the engine has stopped before update() has noticed
    // it and set result_.
    return result_ || (requested_ && !Korvane::BakeLighting::isBaking());
}

QString LightBakingWidget::cacheFolder() const
{
    // The callback is asked on every call, so the folder follows its current answer.
    return QString::fromUtf8(cache_folder_().get());
}

void LightBakingWidget::toggleBaking()
{
    start_stop_clicked(type_box_->currentData().toInt());
}

void LightBakingWidget::start_stop_clicked(int bake_type)
{
    // Pressing while the engine bakes stops the bake, whoever started it, and clears requested_;
    // the status shows Stopping until update() sees the end.
    if (Korvane::BakeLighting::isBaking()) {
        requested_ = false;
        Korvane::Log::message("Light baking: stop requested\n");
        Korvane::BakeLighting::stop();
        status_->setText(tr(StoppingText));
        return;
    }
    Korvane::Log::message("Light baking: bake of type %d requested into \"%s\"\n", bake_type,
                          cache_folder_().get());
    // The engine refuses a bake without an open world.
    if (!Korvane::BakeLighting::start(bake_type)) {
        status_->setText(tr(NoWorldText));
        return;
    }
    // result_ is cleared, so an earlier bake's end no longer counts as the result.
    requested_ = true;
    result_ = false;
    status_->setText(tr(WaitingText));
}

void LightBakingWidget::update()
{
    const bool baking = Korvane::BakeLighting::isBaking();
    // Acts only when the baking flag changes; polls with no change do nothing.
    if (baking == was_baking_)
        return;
    was_baking_ = baking;
    // A bake ending, whether it finished or was stopped, counts as a result, and EndedText
    // replaces any stage text.
    if (!baking) {
        requested_ = false;
        result_ = true;
        status_->setText(tr(EndedText));
    }
    showState(baking);
}

void LightBakingWidget::updateProgress(const LightBakingTool::ProgressInfo &info)
{
    progress_->setValue(info.percent);
    // An empty stage keeps the previous status line, such as the Waiting message.
    if (!info.stage.isEmpty())
        status_->setText(info.stage);
}

void LightBakingWidget::resetLayout()
{
    // Selects Whole World, the first item.
    type_box_->setCurrentIndex(0);
    progress_->setValue(0);
    status_->clear();
    // was_baking_ is left as it is, so update() still reacts to the next change it sees.
    showState(Korvane::BakeLighting::isBaking());
}

void LightBakingWidget::showState(bool baking)
{
    start_button_->setText(baking ? tr("Stop") : tr("Bake"));
    type_box_->setEnabled(!baking);
    progress_->setVisible(baking);
}
