/*
 * Converts backslash separators to forward slashes, while a Posix-style path comes back untouched,
 * backslashes included.
 */
#include <os/PathStyle.h>

namespace os {

QString toSlashSeparators(const QString &path, PathStyle style)
{
    if (style == PathStyle::Posix)
        return path;
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

} // namespace os
