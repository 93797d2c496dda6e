#pragma once

#include <korvane/KorvaneGUID.h>

#include <QList>

// The runtimes (the engine-side files of assets) the user copied, for pasting into a field
// that takes one.
class RuntimeClipboard
{
public:
    RuntimeClipboard() = default;
    RuntimeClipboard(const RuntimeClipboard &) = delete;
    RuntimeClipboard &operator=(const RuntimeClipboard &) = delete;

    void setRuntimes(const QList<Korvane::KGUID> &runtimes) { runtimes_ = runtimes; }
    const QList<Korvane::KGUID> &runtimes() const { return runtimes_; }

private:
    QList<Korvane::KGUID> runtimes_;
};
