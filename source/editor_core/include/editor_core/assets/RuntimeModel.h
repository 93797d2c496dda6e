#pragma once

#include <QObject>

namespace as {

// The editor's model of the runtimes that assets are loaded from. The stand-in keeps no rows:
// the engine reads runtimes through its file system, so the model only has a lifetime between
// init() and shutdown().
class RuntimeModel : public QObject
{
    Q_OBJECT

public:
    explicit RuntimeModel(QObject *parent = nullptr);
    ~RuntimeModel() override;

    void init();
    void shutdown();
    bool isInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

} // namespace as
