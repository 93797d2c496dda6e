#pragma once

#include <QString>

namespace as {

// One finding of the check that runs before an asset operation, shown to the user who is asked
// to confirm it.
struct MessageInfo
{
    enum class Level { Info, Warning, Error };

    Level level = Level::Info;
    QString text;
};

} // namespace as
