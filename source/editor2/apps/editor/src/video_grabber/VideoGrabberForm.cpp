/*
 * Supplies the window that shows and edits the grabber's shared state, through signals both ways.
 * The constructor and init() only wire the form to the state. The widgets are built by
 * ensureForm() on first show, then wired by connectControls() and filled by fillFromState(). State
 * changes reach the widgets through the onChange* slots, and edits go back through the setters. A
 * capture is followed through onChangeState(), which owns the progress window, the timed status
 * line and the error box. Camera lists and the status text are held in members while no widgets
 * exist, and ensureForm() hands them over.
 */
#include <video_grabber/VideoGrabberForm.h>

#include "ui_VideoGrabberForm.h"

#include <video_grabber/VideoGrabberProgress.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/dialogs/Dialogs.h>
#include <editor_core/dialogs/ExecModal.h>
#include <editor_core/dialogs/PathDialogs.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/widgets/DoubleValidator.h>
#include <editor_core/widgets/HelpButton.h>
#include <editor_core/widgets/IntValidator.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWindowManager.h>

#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimerEvent>

#include <utility>

namespace {

// How long the status line shows a saved message before timerEvent() clears it.
constexpr int StatusMilliseconds = 2000;

// Empty when there is no engine, so the destination field then shows an empty path.
QString engineDataPath()
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    return engine ? QString::fromUtf8(engine->getDataPath()) : QString();
}

// What the destination field shows for the state's folder.
QString shownSavePath(const QString &path)
{
    return path.isEmpty() ? engineDataPath() : path;
}

// The folder the state keeps for a shown one: a folder of the data folder in its absolute form.
QString savePathOf(const QString &shown)
{
    const QString data = fs::getDataPath();
    return !data.isEmpty() && shown.startsWith(data) ? fs::virtualPathAsAbsolute(shown) : shown;
}

// The names with `current` first, once, when it is among them.
QStringList currentFirst(QStringList names, const QString &current)
{
    // removeAll drops every copy of `current`, so it ends up first exactly once; for example
    // ["A","B","A"] with "A" gives ["A","B"]. A name that is not in the list leaves the list
    // unchanged.
    if (names.removeAll(current) > 0)
        names.prepend(current);
    return names;
}

} // namespace

VideoGrabberForm::VideoGrabberForm(VideoGrabberState *state, as::AssetManager *asset_manager,
                                   ViewportManager *viewports, QWidget *parent)
    : QWidget(parent)
    , state_(state)
    , asset_manager_(asset_manager)
    , viewports_(viewports)
{
    // The window manager knows the window by this name from the start, before the form is made.
    setObjectName(QStringLiteral("VideoGrabberForm"));
    // Only the window itself is set up here; the widgets wait for ensureForm(), and hide() keeps
    // the window closed until it is asked for.
    setWindowTitle(tr("Video Grabber"));
    resize(286, 460);
    setFocusPolicy(Qt::ClickFocus);
    setWindowFlags(Qt::Tool);
    hide();
}

VideoGrabberForm::~VideoGrabberForm() = default;

void VideoGrabberForm::init()
{
    using S = VideoGrabberState;
    // Nothing is built yet; the progress window exists only from a sequence's Grabbing until its
    // Idle.
    progress_ = nullptr;
    connect(state_, &S::enabledChanged, this, [this](bool enabled) {
        if (ui_)
            ui_->grab_b->setEnabled(enabled);
    });
    connect(state_, &S::modeChanged, this, &VideoGrabberForm::onChangeMode);
    connect(state_, &S::fpsChanged, this, &VideoGrabberForm::onChangeFps);
    connect(state_, &S::trackGUIDChanged, this, &VideoGrabberForm::onChangeTrack);
    connect(state_, &S::warmupFramesChanged, this, &VideoGrabberForm::onChangeWarmup);
    connect(state_, &S::widthChanged, this, &VideoGrabberForm::onChangeWidth);
    connect(state_, &S::heightChanged, this, &VideoGrabberForm::onChangeHeight);
    connect(state_, &S::antialiasingChanged, this, &VideoGrabberForm::onChangeAntialiasing);
    connect(state_, &S::savePathChanged, this, &VideoGrabberForm::onChangeSavePath);
    connect(state_, &S::formatChanged, this, &VideoGrabberForm::onChangeFormat);
    connect(state_, &S::hdrColorChanged, this, &VideoGrabberForm::onChangeHdrColor);
    connect(state_, &S::alphaMaskChanged, this, &VideoGrabberForm::onChangeAlphaMask);
    connect(state_, &S::stateChanged, this, &VideoGrabberForm::onChangeState);

    // Filling the form writes a folder and a camera back into the state; the state gets them
    // now, as the form may be made late or never.
    const QString shown = shownSavePath(state_->getSavePath());
    // An empty result means there is no engine data folder either, so the state's folder is left
    // as it is.
    if (!shown.isEmpty())
        state_->setSavePath(savePathOf(shown));
    // With no widgets yet, this stores the list in offered_cameras_ and still sets the state's
    // camera.
    updateAvailableCameras();
}

void VideoGrabberForm::setVisible(bool visible)
{
    // The widgets must exist before the base class shows the window, or it would open empty.
    if (visible)
        ensureForm();
    QWidget::setVisible(visible);
}

void VideoGrabberForm::ensureForm()
{
    if (ui_)
        return;
    // ui_ stays null while setupUi runs, so any onChange* slot reached in that time returns early.
    // setupUi also connects the on_*_clicked slots by their names.
    auto ui = std::make_unique<Ui::VideoGrabberForm>();
    ui->setupUi(this);
    ui_ = std::move(ui);
    ui_->scrollArea->setMinimumHeight(100);
    widgets::factory::createHelpButton(QStringLiteral("editor2/tools/video_grabber/"), ui_->grab_b, false);
    // The fps field accepts 0.1 to MAX_FPS with two decimals, which matches the state's lower
    // clamp of 0.1.
    ui_->fps_le->setValidator(new DoubleValidator(double(0.1f), double(VideoGrabberState::MAX_FPS), 2, this));
    ui_->warmup_le->setValidator(new IntValidator(0, 10000, this));
    ui_->height_le->setValidator(new IntValidator(0, VideoGrabberState::MAX_SIDE, this));
    ui_->width_le->setValidator(new IntValidator(0, VideoGrabberState::MAX_SIDE, this));
    ui_->grab_b->setEnabled(state_->isEnabled());
    // Wiring comes before filling on purpose; see fillFromState().
    connectControls();
    fillFromState();
    connect(ui_->update_cameras_tb, &QToolButton::clicked, this, &VideoGrabberForm::updateAvailableCameras);
    // Connected after the filling; showCameras() blocks the list's signals anyway, and init()
    // already gave the state its camera.
    connect(ui_->camera_cb, &QComboBox::currentTextChanged, state_, &VideoGrabberState::setCameraName);
    // The stored list is moved out and offered_cameras_ is left empty, so currentCamera() reads
    // the list widget from now on.
    showCameras(std::exchange(offered_cameras_, QStringList()));
    // Brings over a status text that was set while the form was not built.
    ui_->status_label->setText(status_);
}

void VideoGrabberForm::connectControls()
{
    connect(ui_->single_shot_rb, &QRadioButton::toggled, this, &VideoGrabberForm::onModeChanged);
    connect(ui_->sequence_rb, &QRadioButton::toggled, this, &VideoGrabberForm::onModeChanged);
    // The rate is taken only when editing ends, unlike the other fields, which write on every
    // keystroke.
    connect(ui_->fps_le, &QLineEdit::editingFinished, state_,
            [this] {
                state_->setFps(float(DoubleValidator::number(ui_->fps_le->text())));
                // A rate typed with a comma shows with the point once the edit ends, changed or not.
                onChangeFps(state_->getFps());
            });
    // Text that is not a number, or empty, reads as 0 and the state clamps it. Clearing the width
    // field sets a width of 1: the state signals 1, onChangeWidth() writes "1", and the repeated 1
    // then stops in setWidth().
    connect(ui_->warmup_le, &QLineEdit::textChanged, state_,
            [this](const QString &text) { state_->setWarmupFrames(text.toInt(nullptr, 10)); });
    connect(ui_->height_le, &QLineEdit::textChanged, state_,
            [this](const QString &text) { state_->setHeight(text.toInt(nullptr, 10)); });
    connect(ui_->width_le, &QLineEdit::textChanged, state_,
            [this](const QString &text) { state_->setWidth(text.toInt(nullptr, 10)); });
    connect(ui_->aa_cb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoGrabberForm::onAntialiasingChanged);
    // Paths inside the data folder are stored absolute, via savePathOf().
    connect(ui_->save_path_le, &QLineEdit::textChanged, state_,
            [this](const QString &text) { state_->setSavePath(savePathOf(text)); });
    connect(ui_->format_cb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoGrabberForm::onFormatChanged);
    // Partial counts as checked, since only Unchecked turns the mask off.
    connect(ui_->alpha_mask_chb, &QCheckBox::stateChanged, this, &VideoGrabberForm::onAlphaMaskChanged);
    connect(ui_->grab_b, &QPushButton::clicked, this, &VideoGrabberForm::onGrabPressed);
}

void VideoGrabberForm::fillFromState()
{
    // The controls are wired: each writes the value just read back into the state, which keeps it.
    onChangeMode(state_->getMode());
    onChangeFps(state_->getFps());
    onChangeTrack(state_->getTrackGUID());
    onChangeWarmup(state_->getWarmupFrames());
    onChangeWidth(state_->getWidth());
    onChangeHeight(state_->getHeight());
    onChangeAntialiasing(state_->getAntialiasing());
    onChangeSavePath(state_->getSavePath());
    onChangeFormat(state_->getFormat());
    onChangeHdrColor(state_->isHdrColor());
    onChangeAlphaMask(state_->isAlphaMask());
}

void VideoGrabberForm::onChangeMode(VideoGrabberState::Mode mode)
{
    if (!ui_)
        return;
    if (mode == VideoGrabberState::Single)
        ui_->single_shot_rb->setChecked(true);
    else if (mode == VideoGrabberState::Sequence)
        ui_->sequence_rb->setChecked(true);
}

void VideoGrabberForm::onChangeFps(float fps)
{
    if (!ui_)
        return;
    // The same text set again would cost the field its undo history.
    const QString text = QString::number(double(fps), 'f', 2);
    // QString::number with 'f' and 2 gives, for example, 25 as "25.00".
    if (ui_->fps_le->text() != text)
        ui_->fps_le->setText(text);
}

void VideoGrabberForm::onChangeTrack(const Korvane::KGUID &guid)
{
    if (!ui_)
        return;
    // The path of the track's runtime, the file the editor script loads (a track asset's GUID
    // stands for its file); nothing for a GUID that is no runtime of the project.
    const as::Runtime runtime =
        guid.isValid() && asset_manager_ ? asset_manager_->runtime(fs::convertToFileGuid(guid)) : as::Runtime();
    const QString path = runtime.isNull() ? QString() : fs::relDataPath(runtime.getGUID());
    if (path != ui_->track_le->text())
        ui_->track_le->setText(path);
}

void VideoGrabberForm::onChangeWarmup(int frames)
{
    if (!ui_)
        return;
    // Setting the text fires textChanged back into the state, where the equal value stops.
    ui_->warmup_le->setText(QString::number(frames));
}

void VideoGrabberForm::onChangeWidth(int width)
{
    if (!ui_)
        return;
    ui_->width_le->setText(QString::number(width));
}

void VideoGrabberForm::onChangeHeight(int height)
{
    if (!ui_)
        return;
    ui_->height_le->setText(QString::number(height));
}

void VideoGrabberForm::onChangeAntialiasing(VideoGrabberState::AA aa)
{
    if (!ui_)
        return;
    // The combo index is the enum value, so the list entries must keep the enum's order; the same
    // holds for the format list.
    ui_->aa_cb->setCurrentIndex(int(aa));
}

void VideoGrabberForm::onChangeSavePath(const QString &path)
{
    if (!ui_)
        return;
    ui_->save_path_le->setText(shownSavePath(path));
}

void VideoGrabberForm::onChangeFormat(VideoGrabberState::Format format)
{
    if (!ui_)
        return;
    ui_->format_cb->setCurrentIndex(int(format));
}

void VideoGrabberForm::onChangeHdrColor(bool hdr)
{
    if (!ui_)
        return;
    ui_->bit_per_channel_l->setText(hdr ? tr("16 bit per channel") : tr("8 bit per channel"));
}

void VideoGrabberForm::onChangeAlphaMask(bool alpha)
{
    if (!ui_)
        return;
    ui_->alpha_mask_chb->setChecked(alpha);
}

void VideoGrabberForm::onChangeState(VideoGrabberState::State state)
{
    using S = VideoGrabberState;
    switch (state) {
    case S::Grabbing:
        // Only sequences get a progress window, and only one at a time; a single shot shows no
        // progress.
        if (!progress_ && state_->getMode() == S::Sequence)
            progress_ = new VideoGrabberProgress(state_, this);
        break;
    case S::Idle:
        if (progress_) {
            // Idle can arrive from the progress window's own abort slot, so the window is deleted
            // later and not while that slot is still running.
            progress_->deleteLater();
            progress_ = nullptr;
        }
        break;
    case S::Saved: {
        QString message;
        if (state_->getMode() == S::Single)
            message = tr("File saved: %1\n").arg(state_->getImagePath());
        else if (state_->getMode() == S::Sequence)
            message = tr("Sequence saved\n");
        // Any other mode shows and logs nothing.
        if (message.isEmpty())
            break;
        showStatus(message);
        // QBasicTimer::start restarts a running timer, so every new save gets its own full two
        // seconds.
        status_timer_.start(StatusMilliseconds, this);
        Korvane::Log::message("%s\n", message.toUtf8().constData());
        break;
    }
    case S::Failed: {
        auto *box = new QMessageBox(QMessageBox::Critical, tr("Error"), tr("Cannot save file: %1").arg(state_->getImagePath()));
        // The box frees itself when closed, since nothing keeps its pointer.
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Told, not asked: the editor goes on while the box is open.
        box->setWindowModality(Qt::NonModal);
        box->show();
        break;
    }
    default:
        break;
    }
}

void VideoGrabberForm::onGrabPressed()
{
    // Asked before the capture starts: once it runs, the editor renders frames of that size
    // while a question would wait for the answer.
    if (state_->exceedsPixelLimit()) {
        QMessageBox box(QMessageBox::Warning, tr("Warning"),
                        tr("Resolution settings are very high and driver can crash during capturing."),
                        QMessageBox::Yes | QMessageBox::No);
        box.setInformativeText(tr("Proceed anyway?"));
        box.setDefaultButton(QMessageBox::Yes);
        if (core::execModal(&box) == QMessageBox::No)
            return;
    }
    // Only a request: the state may refuse and fall back to Idle when the camera is missing.
    state_->setState(VideoGrabberState::StartRequested);
}

void VideoGrabberForm::onAntialiasingChanged(int index)
{
    state_->setAntialiasing(VideoGrabberState::AA(index));
}

void VideoGrabberForm::onFormatChanged(int index)
{
    // This is a no-op once the widgets exist, and they always do when the list sends the signal.
    ensureForm();
    // JPEG holds no alpha, so the checkbox is disabled; the state clears the mask on its own.
    ui_->alpha_mask_chb->setEnabled(index != VideoGrabberState::Jpg);
    state_->setFormat(VideoGrabberState::Format(index));
}

void VideoGrabberForm::onAlphaMaskChanged(int check_state)
{
    state_->setAlphaMask(check_state != Qt::Unchecked);
}

void VideoGrabberForm::onModeChanged()
{
    ensureForm();
    const bool sequence = ui_->sequence_rb->isChecked();
    for (QWidget *widget : {static_cast<QWidget *>(ui_->fps_le), static_cast<QWidget *>(ui_->track_b),
                            static_cast<QWidget *>(ui_->track_le), static_cast<QWidget *>(ui_->warmup_le)})
        widget->setEnabled(sequence);
    state_->setMode(sequence ? VideoGrabberState::Sequence : VideoGrabberState::Single);
}

void VideoGrabberForm::on_track_b_clicked()
{
    // The form shows the picked track through trackGUIDChanged and onChangeTrack().
    Dialogs::browseAssetTrack([this](const Korvane::KGUID &guid) { state_->setTrackGUID(guid); }, Korvane::KGUID(),
                              Dialogs::Modal);
}

void VideoGrabberForm::on_save_path_b_clicked()
{
    ensureForm();
    const QString shown = ui_->save_path_le->text();
    core::PathDialogs::openDirectory(
        [this, &shown](const QString &chosen) {
            // A choice is shown through onChangeSavePath(); the field's textChanged then writes it
            // into the state.
            if (!chosen.isEmpty() && chosen != shown)
                onChangeSavePath(chosen);
        },
        tr("Save path"), shownSavePath(shown));
}

void VideoGrabberForm::on_resolution_reset_b_clicked()
{
    ensureForm();
    int width = 0;
    int height = 0;
    // The current viewport scene's size is used first, then the main engine window's render size.
    // With neither, both fields get 0, which the state clamps to 1.
    if (ViewportWindowScene *scene = viewports_ ? viewports_->currentScene() : nullptr) {
        width = scene->getSceneWidth();
        height = scene->getSceneHeight();
    } else if (const Korvane::Ptr<Korvane::EngineWindow> window = Korvane::WindowManager::getMainWindow()) {
        width = window->getRenderSize().x;
        height = window->getRenderSize().y;
    }
    // The fields' textChanged passes the new size on to the state.
    ui_->width_le->setText(QString::number(width));
    ui_->height_le->setText(QString::number(height));
}

void VideoGrabberForm::updateAvailableCameras()
{
    // The current camera stays selected when it still exists. Otherwise the first name, the editor
    // camera, is selected, because cameraNames() always starts with it.
    const QStringList cameras = currentFirst(VideoGrabberState::cameraNames(), currentCamera());
    showCameras(cameras);
    state_->setCameraName(cameras.value(0));
}

QString VideoGrabberForm::currentCamera() const
{
    // Before the widgets exist, this is the first offered camera, or the state's camera when none
    // has been offered.
    if (!ui_)
        return offered_cameras_.value(0, state_->getCameraName());
    return ui_->camera_cb->count() > 0 ? ui_->camera_cb->currentText() : state_->getCameraName();
}

void VideoGrabberForm::showCameras(const QStringList &cameras)
{
    if (!ui_) {
        offered_cameras_ = cameras;
        return;
    }
    // Blocked so clearing and refilling the list send no interim names to the state; the caller
    // sets the state's camera itself.
    const QSignalBlocker blocker(ui_->camera_cb);
    ui_->camera_cb->clear();
    ui_->camera_cb->addItems(cameras);
    ui_->camera_cb->setCurrentIndex(0);
}

void VideoGrabberForm::showStatus(const QString &text)
{
    // The text is kept even without widgets so that ensureForm() can show it later.
    status_ = text;
    if (ui_)
        ui_->status_label->setText(text);
}

void VideoGrabberForm::timerEvent(QTimerEvent *event)
{
    // Only the status timer is handled here; other timers go to the base class.
    if (event->timerId() != status_timer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    status_timer_.stop();
    showStatus(QString());
}
