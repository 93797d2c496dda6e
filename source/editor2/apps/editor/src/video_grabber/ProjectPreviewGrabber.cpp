#include <video_grabber/ProjectPreviewGrabber.h>

#include <editor_core/engine/EditorLogic.h>
#include <editor_core/globals/EditorGlobals.h>

#include <korvane/KorvaneWorld.h>

ProjectPreviewGrabber::ProjectPreviewGrabber(QObject *parent)
    : QObject(parent)
{
    if (depr::g.editor)
        connect(depr::g.editor, &EditorLogic::onWorldSave, this, &ProjectPreviewGrabber::onWorldSave);
}

ProjectPreviewGrabber::~ProjectPreviewGrabber() = default;

void ProjectPreviewGrabber::onWorldSave()
{
    last_saved_world_ = QString::fromUtf8(Korvane::World::getPath());
}
