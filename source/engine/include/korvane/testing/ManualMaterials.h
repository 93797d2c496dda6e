#pragma once

namespace Korvane::testing {

// Materials::findManualMaterial finds nothing of that name while it is set missing, as on an
// engine that lacks the material.
void setManualMaterialMissing(const char *name, bool missing);

} // namespace Korvane::testing
