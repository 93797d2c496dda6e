#pragma once

#include <QCursor>

namespace core {

// Shows a cursor over the whole application for the life of the object (the wait cursor by
// default), then puts the previous one back.
class OverrideCursor
{
public:
    explicit OverrideCursor(const QCursor &cursor = QCursor(Qt::WaitCursor));
    ~OverrideCursor();
    OverrideCursor(const OverrideCursor &) = delete;
    OverrideCursor &operator=(const OverrideCursor &) = delete;
};

} // namespace core
