/*
 * Holds the video grabber's settings and capture status as one shared object. The form, progress
 * window and controller each read it and hear about changes through its change signals. Setters
 * emit only on a changed value and keep some rules themselves: lower clamps, a high dynamic range
 * flag that follows the format, and no alpha for JPEG. The name tables map each enum to and from
 * text, and the camera name is resolved to a player whenever it is set and again when a start is
 * requested.
 */
#include <video_grabber/VideoGrabberState.h>

#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/nodes/EditorNodes.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEditor.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneVector.h>
#include <korvane/KorvaneWorld.h>

#include <QApplication>

#include <algorithm>
#include <cstring>

namespace {

// Each table's order is its enum's order, since names are looked up by enum value and enum values
// are made from indexes.
const char *const ModeNames[] = {"single", "sequence"};
const char *const AANames[] = {"none", "2x", "4x"};
const char *const FormatNames[] = {"tga", "png", "jpg", "psd", "exr", "dds", "dds", "dds"};

// The first value from 0 up whose name is `name`; `fallback` for none or a null name.
template <typename Enum, size_t Count>
Enum fromName(const char *const (&names)[Count], const char *name, Enum fallback)
{
    if (!name)
        return fallback;
    // The first match wins, so a name listed more than once always maps back to its first index.
    for (size_t i = 0; i < Count; ++i) {
        if (std::strcmp(names[i], name) == 0)
            return Enum(i);
    }
    return fallback;
}

} // namespace

VideoGrabberState::VideoGrabberState(QObject *parent)
    : QObject(parent)
{
}

VideoGrabberState::~VideoGrabberState() = default;

const char *VideoGrabberState::modeName(Mode mode)
{
    KORVANE_ASSERT_MSG(mode >= Single && mode <= Sequence, "false && \"ModeName. Unexpected value!\"");
    return ModeNames[mode];
}

const char *VideoGrabberState::aaName(AA aa)
{
    KORVANE_ASSERT_MSG(aa >= None && aa <= X4, "false && \"AAName. Unexpected value!\"");
    return AANames[aa];
}

const char *VideoGrabberState::formatName(Format format)
{
    KORVANE_ASSERT_MSG(format >= Tga && format <= Dds16, "false && \"What a new format is?\"");
    return FormatNames[format];
}

VideoGrabberState::Mode VideoGrabberState::modeFromName(const char *name, Mode fallback)
{
    return fromName(ModeNames, name, fallback);
}

VideoGrabberState::AA VideoGrabberState::aaFromName(const char *name, AA fallback)
{
    return fromName(AANames, name, fallback);
}

VideoGrabberState::Format VideoGrabberState::formatFromName(const char *name, Format fallback)
{
    return fromName(FormatNames, name, fallback);
}

QStringList VideoGrabberState::cameraNames()
{
    // The editor and game cameras always come first, followed by every player node of the editor
    // in the order getEditorNodes() returns them.
    QStringList names{QString::fromLatin1(EDITOR_CAMERA), QString::fromLatin1(GAME_CAMERA)};
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> nodes;
    Common::getEditorNodes(nodes);
    for (const Korvane::Ptr<Korvane::Node> &node : nodes) {
        if (node->isPlayer())
            names.append(QString::fromUtf8(node->getName()));
    }
    return names;
}

void VideoGrabberState::updateCamera()
{
    // Cleared first, so a name that matches nothing leaves no camera.
    camera_ = {};
    if (camera_name_ == QLatin1String(EDITOR_CAMERA)) {
        camera_ = Korvane::Editor::getPlayer();
    } else if (camera_name_ == QLatin1String(GAME_CAMERA)) {
        camera_ = Korvane::Game::getPlayer();
    } else {
        // The handle's conversion leaves it empty for a node that is no player.
        camera_ = Korvane::Ptr<Korvane::Player>(Korvane::World::getNodeByName(camera_name_.toUtf8().constData()));
    }
}

bool VideoGrabberState::exceedsPixelLimit() const
{
    // In 64 bits: two sides of sixty thousand already pass the range of an int.
    const qint64 supersampled = qint64(width_) * height_ << (2 * int(antialiasing_));
    return supersampled > PIXEL_LIMIT;
}

template <typename T, typename Signal>
void VideoGrabberState::assign(T &member, const T &value, Signal changed)
{
    // Equal values send no signal, which ends the loops between the form's fields and these
    // setters.
    if (member == value)
        return;
    member = value;
    emit(this->*changed)(member);
}

void VideoGrabberState::setMode(Mode value)
{
    assign(mode_, value, &VideoGrabberState::modeChanged);
}

void VideoGrabberState::setState(State value)
{
    if (value == state_)
        return;
    if (value == StartRequested) {
        // Resolved again at start, so a camera that was added or removed since it was chosen
        // counts.
        updateCamera();
        if (!camera_) {
            core::MessageBox::warning(QApplication::activeWindow(), tr("Warning"),
                                      tr("Can't find \"%1\" player").arg(camera_name_), QMessageBox::Ok,
                                      QMessageBox::NoButton);
            // Refused: the window hears Idle even when the state was Idle already.
            value = Idle;
        }
    }
    state_ = value;
    // Sent even when the state stays Idle after a refusal, so the form still hears about it.
    emit stateChanged(state_);
}

void VideoGrabberState::setEnabled(bool value)
{
    assign(enabled_, value, &VideoGrabberState::enabledChanged);
}

void VideoGrabberState::setTrackGUID(const Korvane::KGUID &value)
{
    assign(track_guid_, value, &VideoGrabberState::trackGUIDChanged);
}

// The clamped setters compare the request itself: asking for 0.05 fps twice signals 0.1 twice.
void VideoGrabberState::setFps(float value)
{
    if (value == fps_)
        return;
    // A value below 0.1 is stored and signalled as 0.1.
    fps_ = std::max(value, 0.1f);
    emit fpsChanged(fps_);
}

void VideoGrabberState::setWarmupFrames(int value)
{
    if (value == warmup_frames_)
        return;
    warmup_frames_ = std::max(value, 0);
    emit warmupFramesChanged(warmup_frames_);
}

void VideoGrabberState::setWidth(int value)
{
    if (value == width_)
        return;
    // Width and height are never below 1, so 0 or an empty field becomes 1.
    width_ = std::max(value, 1);
    emit widthChanged(width_);
}

void VideoGrabberState::setHeight(int value)
{
    if (value == height_)
        return;
    height_ = std::max(value, 1);
    emit heightChanged(height_);
}

void VideoGrabberState::setAntialiasing(AA value)
{
    assign(antialiasing_, value, &VideoGrabberState::antialiasingChanged);
}

void VideoGrabberState::setSavePath(const QString &value)
{
    assign(save_path_, value, &VideoGrabberState::savePathChanged);
}

void VideoGrabberState::setImageName(const QString &value)
{
    assign(image_path_, value, &VideoGrabberState::imagePathChanged);
}

void VideoGrabberState::setFormat(Format value)
{
    if (value == format_)
        return;
    format_ = value;
    // formatChanged is sent before the high dynamic range and alpha updates, so its listeners
    // still see the old values of those two.
    emit formatChanged(format_);
    // High dynamic range is a property of the format, never chosen apart from it.
    assign(hdr_color_, format_ == Exr || format_ == Dds10 || format_ == Dds16, &VideoGrabberState::hdrColorChanged);
    // JPEG files hold no alpha channel.
    if (format_ == Jpg)
        assign(alpha_mask_, false, &VideoGrabberState::alphaMaskChanged);
}

void VideoGrabberState::setAlphaMask(bool value)
{
    // Turning the mask on is ignored for JPEG, and no signal is sent.
    if (value && format_ == Jpg)
        return;
    assign(alpha_mask_, value, &VideoGrabberState::alphaMaskChanged);
}

void VideoGrabberState::setCurrentFrame(int value)
{
    assign(current_frame_, value, &VideoGrabberState::currentFrameChanged);
}

void VideoGrabberState::setNumFrames(int value)
{
    assign(num_frames_, value, &VideoGrabberState::numFramesChanged);
}

void VideoGrabberState::setCameraName(const QString &value)
{
    if (value == camera_name_)
        return;
    camera_name_ = value;
    // Resolved before the signal, so listeners already find the matching camera.
    updateCamera();
    emit cameraNameChanged(camera_name_);
}
