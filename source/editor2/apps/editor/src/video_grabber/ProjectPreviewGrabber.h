#pragma once

#include <QObject>
#include <QString>

// Keeps a small preview picture of every world of the project: on each world save it renders
// the current scene viewport's camera and writes a 270 x 152 PNG named after the world into
// ".thumbnails/world_preview" in the project folder. Once per run it also fills a missing
// preview, the first time the game time reaches five seconds. GUI thread only; the file is
// written when the engine delivers the read-back.
class ProjectPreviewGrabber : public QObject
{
public:
    // Follows the editor logic of the editor globals from here on; without one, nothing.
    explicit ProjectPreviewGrabber(QObject *parent);
    ~ProjectPreviewGrabber() override;

    // Renders and saves the preview of the open world; without `force` an existing preview
    // stays. Nothing without a scene viewport with a player, an open world or its name, or a
    // folder for it, and nothing but a warning when memory runs out.
    void grab(bool force);

    // The folder of the previews in the project folder `project_path`, as named (a data folder
    // kept elsewhere through a link changes nothing); empty, logged, for an empty project path,
    // which would put the folder under the working folder.
    static QString previewFolder(const QString &project_path);

private:
    // grab, which throws std::bad_alloc when memory runs out.
    static void render(bool force);
};
