#pragma once

#include <QObject>

class EditorSettings;

// Follows the engine's precompiling of every shader: it keeps the engine's switch in step with
// the editor setting, and while precompiling runs it keeps the engine updating in the
// background, so that the work goes on while the editor is not the active application.
class PrecompileAllShadersWatcher : public QObject
{
    Q_OBJECT

public:
    PrecompileAllShadersWatcher(EditorSettings *settings, QObject *parent);
    ~PrecompileAllShadersWatcher() override;

    bool isActive() const { return active_; }

public slots:
    // Gives the engine the editor setting (default on) when they differ.
    void applySetting();
    // Nothing happens when the state stays the same.
    void setActive(bool active);

signals:
    void started();
    void finished();

private:
    EditorSettings *settings_;
    bool active_ = false;
};
