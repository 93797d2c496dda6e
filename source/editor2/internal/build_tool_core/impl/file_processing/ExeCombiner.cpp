/*
 * Builds the build's executables and their launchers as one files source. collect first turns the
 * icon image, if any, into a temporary ICO file whose removal is queued. It then runs each
 * provider that was set, in debug, development, release order, with that icon, and records where
 * each executable lands. Finally it hands those paths to either the single binary launcher or the
 * matching script launchers. Every part reports through one ProgressWrapper, so the outer listener
 * sees a single count up to ten, and collect ends by reporting ten of ten.
 */
#include "ExeCombiner.h"

#include <build_tool_core/impl/file_processing/BinaryLauncherFilesSource.h>
#include <build_tool_core/impl/file_processing/FileListing.h>
#include <build_tool_core/impl/file_processing/IcoFile.h>
#include <build_tool_core/impl/file_processing/ScriptLauncherFilesSource.h>
#include <launcher_utils/BuildLog.h>

#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneImage.h>

#include <QFile>
#include <QImage>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>

namespace build {

namespace {

// The combiner's progress scale. If one provider reports once and its launcher once, the count
// reaches 2, and collect's final report then sets it to 10.
constexpr int kSteps = 10;
// The sizes written into the ICO, largest first. Each is square, so a non-square image is
// stretched to fit, not padded.
const int kIconSizes[] = {256, 128, 96, 64, 48, 32, 24, 16};

// The icon's picture through the engine's image readers, which refuse a size the file's bytes
// cannot justify; Qt's reader would allocate whatever a picture (or an icon inside it) claims.
QImage readIconImage(const QString &path)
{
    // Both loading and conversion to 8-bit RGBA must succeed. Either failure gives a null QImage,
    // which createIcoFile logs.
    const Korvane::Ptr<Korvane::Image> picture = Korvane::Image::create();
    if (!picture->load(path.toUtf8().constData()) || !picture->convertToFormat(Korvane::Image::FORMAT_RGBA8))
        return QImage();
    // Wraps the engine's pixels with a stride of width × 4 bytes. copy() gives the result its own
    // pixel data, so it no longer refers to the buffer held by picture.
    return QImage(picture->getPixels(), picture->getWidth(), picture->getHeight(), picture->getWidth() * 4,
                  QImage::Format_RGBA8888)
        .copy();
}

} // namespace

// Every report of a provider or launcher, whatever its values, moves the combiner one tenth on,
// never past ten.
class ExeCombiner::ProgressWrapper : public core::ProgressListener
{
public:
    explicit ProgressWrapper(core::ProgressListener *listener)
        : listener_(listener)
    {
    }

    // The reported values are ignored: each call counts as one step, capped at kSteps, so a chatty
    // part can fill the bar early but never past full. The outer listener's result is returned
    // unchanged to the reporting part.
    bool setValue(int, int) override
    {
        step_ = std::min(step_ + 1, kSteps);
        return listener_->setValue(kSteps, step_);
    }
    // Interruption checks and descriptions pass straight through; only the values are rewritten.
    bool isInterrupted() const override { return listener_->isInterrupted(); }
    void setDescription(const QString &description) override { listener_->setDescription(description); }

private:
    core::ProgressListener *listener_;
    int step_ = 0;
};

QString createIcoFile(const QString &image_path, PostOperationQueue &queue)
{
    QImage image = readIconImage(image_path);
    if (image.isNull()) {
        logLine(Korvane::Log::Error, "[Build Tool] Cannot load the image - ", image_path, ".");
        return QString();
    }
    // Converted once before scaling, so all eight scaled copies share the 32-bit ARGB format that
    // the bitmap writer uses.
    image = image.convertToFormat(QImage::Format_ARGB32);
    QVector<QImage> images;
    for (const int size : kIconSizes)
        images.append(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    const std::unique_ptr<QTemporaryFile> file = createTemporaryFile(QStringLiteral("ico_file"), QStringLiteral(".ico"));
    if (!file) {
        logLine(Korvane::Log::Error, "[Build Tool] Cannot create a temporary file (gui config).");
        return QString();
    }
    const QString path = file->fileName();
    // Removed after the build however the build ends, so no stop leaves it behind.
    queue.add([path] { QFile::remove(path); });
    // Write and flush must both succeed. On failure the partly written file is still removed by
    // the action queued above.
    if (!writeIcoFile(*file, images) || !file->flush()) {
        logLine(Korvane::Log::Error, "[Build Tool] Cannot create an ICO file.");
        return QString();
    }
    // Closed before its path is handed out. The object is destroyed on return, but the file stays
    // on disk until the queued removal runs.
    file->close();
    return path;
}

// The binary launcher receives all three executable paths at once; it must not be null.
ExeCombiner::ExeCombiner(std::unique_ptr<BinaryLauncherFilesSource> receiver_all, QString icon_image_path)
    : receiver_all_(std::move(receiver_all))
    , icon_image_path_(std::move(icon_image_path))
{
    KORVANE_ASSERT(receiver_all_);
}

// At least one script launcher must be given. runLaunchers skips a null one, so that
// configuration's executable gets no launcher.
ExeCombiner::ExeCombiner(std::unique_ptr<ScriptLauncherFilesSource> receiver_release,
                         std::unique_ptr<ScriptLauncherFilesSource> receiver_dev,
                         std::unique_ptr<ScriptLauncherFilesSource> receiver_debug, QString icon_image_path)
    : receiver_release_(std::move(receiver_release))
    , receiver_dev_(std::move(receiver_dev))
    , receiver_debug_(std::move(receiver_debug))
    , icon_image_path_(std::move(icon_image_path))
{
    KORVANE_ASSERT(receiver_debug_ || receiver_dev_ || receiver_release_);
}

ExeCombiner::~ExeCombiner() = default;

// Setting a provider replaces and drops any earlier one. A provider left null is skipped by
// collect.
void ExeCombiner::setReleaseExe(std::unique_ptr<ExeProviderSource> provider)
{
    release_exe_ = std::move(provider);
}

void ExeCombiner::setDevExe(std::unique_ptr<ExeProviderSource> provider)
{
    dev_exe_ = std::move(provider);
}

void ExeCombiner::setDebugExe(std::unique_ptr<ExeProviderSource> provider)
{
    debug_exe_ = std::move(provider);
}

bool ExeCombiner::collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out)
{
    // With no provider there is nothing to launch. This is a setup error: it is logged and
    // asserted, and the build fails.
    if (!debug_exe_ && !dev_exe_ && !release_exe_) {
        logLine(Korvane::Log::Error, "[Build Tool] [Internal error] ExeCombiner");
        KORVANE_ASSERT(debug_exe_ || dev_exe_ || release_exe_);
        return false;
    }
    QString ico_path;
    // An empty icon path means no icon, and the providers get an empty path. A failed conversion
    // fails the whole build rather than going on without an icon.
    if (!icon_image_path_.isEmpty()) {
        ico_path = createIcoFile(icon_image_path_, queue);
        if (ico_path.isEmpty())
            return false;
    }

    ProgressWrapper wrapper(listener);
    // Debug, development, release.
    ExeProviderSource *providers[3] = {debug_exe_.get(), dev_exe_.get(), release_exe_.get()};
    QString paths[3];
    for (int i = 0; i < 3; ++i) {
        if (!providers[i])
            continue;
        // The icon is set before collect, as ExeProviderSource requires.
        providers[i]->setIconFile(ico_path);
        if (!providers[i]->collect(&wrapper, queue, out))
            return false;
        // The slot of an absent provider stays empty, so a launcher may receive an empty path for
        // that configuration.
        paths[i] = providers[i]->exeRelativePath();
        KORVANE_ASSERT_MSG(!paths[i].isEmpty(), "!res_path.isEmpty()");
    }
    if (!runLaunchers(wrapper, queue, out, ico_path, paths))
        return false;
    // Forces the bar to full, however many steps were counted.
    return listener->setValue(kSteps, kSteps);
}

bool ExeCombiner::runLaunchers(ProgressWrapper &wrapper, PostOperationQueue &queue, FileList &out,
                               const QString &ico_path, const QString paths[3])
{
    // The two constructors fill disjoint members, so when the binary launcher is present no script
    // launcher exists.
    if (receiver_all_) {
        KORVANE_ASSERT(!receiver_debug_ && !receiver_dev_ && !receiver_release_);
        receiver_all_->setDebugExe(paths[0]);
        receiver_all_->setDevExe(paths[1]);
        receiver_all_->setReleaseExe(paths[2]);
        receiver_all_->setIcoPath(ico_path);
        return receiver_all_->collect(&wrapper, queue, out);
    }
    // Script launcher i gets the path of provider i (0 debug, 1 development, 2 release). A
    // launcher whose provider is absent receives an empty path.
    ScriptLauncherFilesSource *receivers[3] = {receiver_debug_.get(), receiver_dev_.get(), receiver_release_.get()};
    for (int i = 0; i < 3; ++i) {
        if (!receivers[i])
            continue;
        receivers[i]->setExeFilePath(paths[i]);
        if (!receivers[i]->collect(&wrapper, queue, out))
            return false;
    }
    return true;
}

} // namespace build
