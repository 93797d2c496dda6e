#include <video_grabber/ProjectPreviewGrabber.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/render/ImageFromRender.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/viewports/ViewportWindowScene.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneTextures.h>
#include <korvane/KorvaneWorld.h>

#include <QDir>
#include <QFile>

#include <memory>
#include <new>

namespace {

constexpr int PreviewWidth = 270;
constexpr int PreviewHeight = 152;
// Game seconds after which a missing preview of the open world is filled in.
constexpr float FillInTime = 5.0f;

// A preview is no part of what it follows, a save or a frame: one that memory has no room for
// is left out with a line, and the old file (or none) stays.
template <typename Make>
void leaveOutWithoutMemory(Make &&make)
{
    try {
        make();
    } catch (const std::bad_alloc &) {
        Korvane::Log::warning("VideoGrabber: out of memory making the world preview, the old one stays\n");
    }
}

// The read-back's end: the picture reduced to the preview and written. Nothing reports a
// failure; the old file (or none) stays.
void savePreview(Korvane::Ptr<Korvane::Image> image, QString path)
{
    leaveOutWithoutMemory([&] {
        image->convertToFormat(Korvane::Image::FORMAT_RGB8);
        image->resize(PreviewWidth, PreviewHeight, Korvane::Image::FILTER_LINEAR);
        convertImageFromRender(image);
        image->save(path.toUtf8().constData());
    });
}

} // namespace

ProjectPreviewGrabber::ProjectPreviewGrabber(QObject *parent)
    : QObject(parent)
{
    EditorLogic *logic = depr::g.editor;
    if (!logic)
        return;
    connect(logic, &EditorLogic::onWorldSave, this, [this] { grab(true); });
    // Fires once: the slot holds its own connection and drops it the first time it is due.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(logic, &EditorLogic::onUpdate, this, [this, once] {
        if (Korvane::Game::getTime() < FillInTime)
            return;
        grab(false);
        QObject::disconnect(*once);
        *once = {};
    });
}

ProjectPreviewGrabber::~ProjectPreviewGrabber() = default;

QString ProjectPreviewGrabber::previewFolder(const QString &project_path)
{
    if (project_path.isEmpty()) {
        Korvane::Log::warning("VideoGrabber: the engine names no project folder, so no world preview is written\n");
        return {};
    }
    return core::appendPath(project_path, QStringLiteral(".thumbnails/world_preview"));
}

void ProjectPreviewGrabber::grab(bool force)
{
    leaveOutWithoutMemory([force] { render(force); });
}

void ProjectPreviewGrabber::render(bool force)
{
    ViewportWindowScene *scene = depr::gui.viewports ? depr::gui.viewports->currentScene() : nullptr;
    if (!scene)
        return;
    const Korvane::Ptr<Korvane::Player> player = scene->getPlayer();
    if (!player || !Korvane::World::isLoaded())
        return;
    const QString world_name = WorldControls::getWorldName();
    if (world_name.isEmpty() || !Korvane::Engine::get())
        return;

    // From the project folder as named: "<data>/.." would lead wherever a linked data folder lies.
    const QString folder_path = previewFolder(fs::getProjectPath());
    // Checked before the folder is made, which a linked folder would take out of the project.
    if (folder_path.isEmpty() || !Korvane::mayWriteFile(folder_path, "VideoGrabber:"))
        return;
    const QDir folder(folder_path);
    folder.mkpath(QStringLiteral("."));
    QString file_name = world_name;
    file_name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString path = folder.filePath(file_name + QStringLiteral(".png"));
    if (!force && QFile::exists(path))
        return;

    // Rendered at twice the preview's size and reduced, for a smoother picture.
    const Korvane::Ptr<Korvane::Texture> texture = Korvane::Texture::create();
    Korvane::Render::renderTexture2D(player->getCamera(), texture, 2 * PreviewWidth, 2 * PreviewHeight, 0, 0);
    Korvane::Render::asyncTransferTextureToImage(nullptr, Korvane::MakeCallback(&savePreview, path), texture);
}
