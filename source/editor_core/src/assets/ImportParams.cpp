#include <editor_core/assets/ImportParams.h>

namespace as {

void WorldImportParams::fromParams(const Collection &params)
{
    viewport_settings = params.getString(VIEWPORT_SETTINGS);
}

void WorldImportParams::toParams(Collection &params) const
{
    params.setString(VIEWPORT_SETTINGS, viewport_settings);
}

} // namespace as
