#pragma once

#include <QObject>

// Loads engine files off the GUI thread for the tools that preview them. The engine stand-in
// loads its documents synchronously, so the loader has nothing queued of its own yet; it exists
// for the whole editor session.
class AsyncEngineFileLoader : public QObject
{
    Q_OBJECT

public:
    explicit AsyncEngineFileLoader(QObject *parent = nullptr);
    ~AsyncEngineFileLoader() override;
};
