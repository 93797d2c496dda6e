/*
 * isAcceptable answers with isFiltered, which here accepts every path.
 */
#include <editor_core/assets/Filter.h>

namespace as {

bool Filter::isFiltered(const QString &) const
{
    return true;
}

bool Filter::isAcceptable(const QString &path) const
{
    return isFiltered(path);
}

} // namespace as
