/*
 * Supplies the single preset format version that both reader and writer compare against.
 */
#include <packages/preset/PresetData.h>

namespace pkg::preset {

int32_t latestVersion()
{
    return 1;
}

} // namespace pkg::preset
