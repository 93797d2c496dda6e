#pragma once

#include <QObject>
#include <QString>

// Follows every world save, for the world's preview image.
class ProjectPreviewGrabber : public QObject
{
    Q_OBJECT

public:
    // Follows the editor logic of the editor globals from here on; without one, nothing.
    explicit ProjectPreviewGrabber(QObject *parent);
    ~ProjectPreviewGrabber() override;

    // The world of the last save seen; empty before the first.
    const QString &lastSavedWorld() const { return last_saved_world_; }

private:
    void onWorldSave();

    QString last_saved_world_;
};
