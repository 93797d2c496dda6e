#pragma once

#include <QObject>

// The start and stop of an editor service whose work has not arrived yet: it keeps whether it
// runs, so that the order the editor starts and stops its services in can be checked.
class ServiceLifecycle : public QObject
{
    Q_OBJECT

public:
    explicit ServiceLifecycle(QObject *parent = nullptr);
    ~ServiceLifecycle() override;

    virtual void init();
    virtual void shutdown();
    bool isInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};
