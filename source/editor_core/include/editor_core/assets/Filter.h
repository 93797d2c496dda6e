#pragma once

#include <QString>

namespace as {

// Decides which paths an asset chooser shows and which of them may be chosen. The base shows
// and accepts everything.
class Filter
{
public:
    Filter() = default;
    virtual ~Filter() = default;
    Filter(const Filter &) = delete;
    Filter &operator=(const Filter &) = delete;

    // True when the path is shown.
    virtual bool isFiltered(const QString &path) const;
    // True when the path may be chosen.
    virtual bool isAcceptable(const QString &path) const;
};

} // namespace as
