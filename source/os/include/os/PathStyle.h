#pragma once

#include <QString>

namespace os {

// The rules a path text follows. The editor names files for the system a build targets, which
// need not be the one it runs on, so code that builds or reads path texts takes the style as an
// argument and both forms can be produced and tested anywhere.
enum class PathStyle {
    // "\\" and "/" both separate components.
    Windows,
    // Only "/" separates; "\\" is an ordinary character of a name.
    Posix,
};

// The style of the system the program runs on.
constexpr PathStyle hostPathStyle()
{
#if defined(_WIN32)
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

// `path` with every separator of `style` written as "/".
QString toSlashSeparators(const QString &path, PathStyle style);

} // namespace os
