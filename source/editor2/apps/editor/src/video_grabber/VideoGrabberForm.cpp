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

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneWindowManager.h>

#include <QIntValidator>
#include <QMessageBox>
#include <QTimerEvent>

namespace {

constexpr int StatusMilliseconds = 2000;

QString engineDataPath()
{
    const Korvane::Engine *engine = Korvane::Engine::get();
    return engine ? QString::fromUtf8(engine->getDataPath()) : QString();
}

} // namespace

VideoGrabberForm::VideoGrabberForm(VideoGrabberState *state, as::AssetManager *asset_manager,
                                   ViewportManager *viewports, QWidget *parent)
    : QWidget(parent)
    , state_(state)
    , asset_manager_(asset_manager)
    , viewports_(viewports)
    , ui_(std::make_unique<Ui::VideoGrabberForm>())
{
    // The Designer form names the window "VideoGrabberForm", the name the window manager
    // knows it by.
    ui_->setupUi(this);
    ui_->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_->scrollArea->setMinimumSize(200, 100);
    setFocusPolicy(Qt::ClickFocus);
    setWindowFlags(Qt::Tool);
    hide();
}

VideoGrabberForm::~VideoGrabberForm() = default;

void VideoGrabberForm::init()
{
    using S = VideoGrabberState;
    progress_ = nullptr;
    widgets::factory::createHelpButton(QStringLiteral("editor2/tools/video_grabber/"), ui_->grab_b, false);
    ui_->fps_le->setValidator(new DoubleValidator(double(0.1f), double(S::MAX_FPS), 2, this));
    ui_->warmup_le->setValidator(new QIntValidator(0, 10000, this));
    ui_->height_le->setValidator(new QIntValidator(0, S::MAX_SIDE, this));
    ui_->width_le->setValidator(new QIntValidator(0, S::MAX_SIDE, this));

    connect(state_, &S::enabledChanged, ui_->grab_b, &QWidget::setEnabled);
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
    connect(ui_->single_shot_rb, &QRadioButton::toggled, this, &VideoGrabberForm::onModeChanged);
    connect(ui_->sequence_rb, &QRadioButton::toggled, this, &VideoGrabberForm::onModeChanged);
    connect(ui_->fps_le, &QLineEdit::editingFinished, state_,
            [this] { state_->setFps(ui_->fps_le->text().toFloat()); });
    connect(ui_->warmup_le, &QLineEdit::textChanged, state_,
            [this](const QString &text) { state_->setWarmupFrames(text.toInt(nullptr, 10)); });
    connect(ui_->height_le, &QLineEdit::textChanged, state_,
            [this](const QString &text) { state_->setHeight(text.toInt(nullptr, 10)); });
    connect(ui_->width_le, &QLineEdit::textChanged, state_,
            [this](const QString &text) { state_->setWidth(text.toInt(nullptr, 10)); });
    connect(ui_->aa_cb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoGrabberForm::onAntialiasingChanged);
    // A folder of the data folder is kept in its absolute form.
    connect(ui_->save_path_le, &QLineEdit::textChanged, state_, [this](const QString &text) {
        const QString data = fs::getDataPath();
        state_->setSavePath(!data.isEmpty() && text.startsWith(data) ? fs::virtualPathAsAbsolute(text) : text);
    });
    connect(ui_->format_cb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VideoGrabberForm::onFormatChanged);
    connect(ui_->alpha_mask_chb, &QCheckBox::stateChanged, this, &VideoGrabberForm::onAlphaMaskChanged);
    connect(ui_->grab_b, &QPushButton::clicked, this, &VideoGrabberForm::onGrabPressed);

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

    connect(ui_->update_cameras_tb, &QToolButton::clicked, this, &VideoGrabberForm::updateAvailableCameras);
    connect(ui_->camera_cb, &QComboBox::currentTextChanged, state_, &VideoGrabberState::setCameraName);
    updateAvailableCameras();
}

void VideoGrabberForm::onChangeMode(VideoGrabberState::Mode mode)
{
    if (mode == VideoGrabberState::Single)
        ui_->single_shot_rb->setChecked(true);
    else if (mode == VideoGrabberState::Sequence)
        ui_->sequence_rb->setChecked(true);
}

void VideoGrabberForm::onChangeFps(float fps)
{
    ui_->fps_le->setText(QString::number(double(fps), 'f', 2));
}

void VideoGrabberForm::onChangeTrack(const Korvane::KGUID &guid)
{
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
    ui_->warmup_le->setText(QString::number(frames));
}

void VideoGrabberForm::onChangeWidth(int width)
{
    ui_->width_le->setText(QString::number(width));
}

void VideoGrabberForm::onChangeHeight(int height)
{
    ui_->height_le->setText(QString::number(height));
}

void VideoGrabberForm::onChangeAntialiasing(VideoGrabberState::AA aa)
{
    ui_->aa_cb->setCurrentIndex(int(aa));
}

void VideoGrabberForm::onChangeSavePath(const QString &path)
{
    ui_->save_path_le->setText(path.isEmpty() ? engineDataPath() : path);
}

void VideoGrabberForm::onChangeFormat(VideoGrabberState::Format format)
{
    ui_->format_cb->setCurrentIndex(int(format));
}

void VideoGrabberForm::onChangeHdrColor(bool hdr)
{
    ui_->bit_per_channel_l->setText(hdr ? tr("16 bit per channel") : tr("8 bit per channel"));
}

void VideoGrabberForm::onChangeAlphaMask(bool alpha)
{
    ui_->alpha_mask_chb->setChecked(alpha);
}

void VideoGrabberForm::onChangeState(VideoGrabberState::State state)
{
    using S = VideoGrabberState;
    switch (state) {
    case S::Grabbing:
        if (!progress_ && state_->getMode() == S::Sequence)
            progress_ = new VideoGrabberProgress(state_, this);
        break;
    case S::Idle:
        if (progress_) {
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
        if (message.isEmpty())
            break;
        ui_->status_label->setText(message);
        status_timer_.start(StatusMilliseconds, this);
        Korvane::Log::message("%s\n", message.toUtf8().constData());
        break;
    }
    case S::Failed: {
        auto *box = new QMessageBox(QMessageBox::Critical, tr("Error"), tr("Cannot save file: %1").arg(state_->getImagePath()));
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
    state_->setState(VideoGrabberState::StartRequested);
}

void VideoGrabberForm::onAntialiasingChanged(int index)
{
    state_->setAntialiasing(VideoGrabberState::AA(index));
}

void VideoGrabberForm::onFormatChanged(int index)
{
    ui_->alpha_mask_chb->setEnabled(index != VideoGrabberState::Jpg);
    state_->setFormat(VideoGrabberState::Format(index));
}

void VideoGrabberForm::onAlphaMaskChanged(int check_state)
{
    state_->setAlphaMask(check_state != Qt::Unchecked);
}

void VideoGrabberForm::onModeChanged()
{
    const bool sequence = ui_->sequence_rb->isChecked();
    for (QWidget *widget : {static_cast<QWidget *>(ui_->fps_le), static_cast<QWidget *>(ui_->track_b),
                            static_cast<QWidget *>(ui_->track_le), static_cast<QWidget *>(ui_->warmup_le)})
        widget->setEnabled(sequence);
    state_->setMode(sequence ? VideoGrabberState::Sequence : VideoGrabberState::Single);
}

void VideoGrabberForm::on_track_b_clicked()
{
    Dialogs::browseAssetTrack([this](const Korvane::KGUID &guid) { state_->setTrackGUID(guid); }, Korvane::KGUID(),
                              Dialogs::Modal);
}

void VideoGrabberForm::on_save_path_b_clicked()
{
    const QString shown = ui_->save_path_le->text();
    core::PathDialogs::openDirectory(
        [this, &shown](const QString &chosen) {
            if (!chosen.isEmpty() && chosen != shown)
                onChangeSavePath(chosen);
        },
        tr("Save path"), shown.isEmpty() ? engineDataPath() : shown);
}

void VideoGrabberForm::on_resolution_reset_b_clicked()
{
    int width = 0;
    int height = 0;
    if (ViewportWindowScene *scene = viewports_ ? viewports_->currentScene() : nullptr) {
        width = scene->getSceneWidth();
        height = scene->getSceneHeight();
    } else if (const Korvane::Ptr<Korvane::EngineWindow> window = Korvane::WindowManager::getMainWindow()) {
        width = window->getRenderSize().x;
        height = window->getRenderSize().y;
    }
    ui_->width_le->setText(QString::number(width));
    ui_->height_le->setText(QString::number(height));
}

void VideoGrabberForm::updateAvailableCameras()
{
    const bool blocked = ui_->camera_cb->blockSignals(true);
    const QStringList names = VideoGrabberState::cameraNames();
    QString current = state_->getCameraName();
    if (ui_->camera_cb->count() > 0) {
        current = ui_->camera_cb->currentText();
        ui_->camera_cb->clear();
    }
    bool found = false;
    for (const QString &name : names) {
        if (name == current)
            found = true;
        else
            ui_->camera_cb->addItem(name);
    }
    if (found)
        ui_->camera_cb->insertItem(0, current);
    ui_->camera_cb->setCurrentIndex(0);
    state_->setCameraName(ui_->camera_cb->currentText());
    ui_->camera_cb->blockSignals(blocked);
}

void VideoGrabberForm::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != status_timer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    status_timer_.stop();
    ui_->status_label->clear();
}
