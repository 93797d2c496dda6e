#pragma once

#include <QObject>

// Puts node parameters that the editor changes only for display back to their saved values
// while a world is being saved, and restores the display afterwards.
class NodeParametersResetter : public QObject
{
    Q_OBJECT

public:
    explicit NodeParametersResetter(QObject *parent = nullptr);
    ~NodeParametersResetter() override;

    bool isWorldSaving() const { return world_saving_; }

public slots:
    void startBeforeWorldSaving();
    // After every save that started, written or not.
    void worldSaveFinished();

private:
    bool world_saving_ = false;
};
