#include <app/BuildInfo.h>

namespace KorvaneEditor {

// The build system passes the revision; a build outside a checkout has none.
#ifndef KORVANE_BUILD_REVISION
#define KORVANE_BUILD_REVISION "00000000"
#endif

const char BUILD_REVISION[] = KORVANE_BUILD_REVISION;

#if defined(__clang__)
const char COMPILER_IDENTIFICATION[] = "Clang " __clang_version__ " ";
#elif defined(__GNUC__)
const char COMPILER_IDENTIFICATION[] = "GCC " __VERSION__ " ";
#else
const char COMPILER_IDENTIFICATION[] = "unknown compiler ";
#endif

} // namespace KorvaneEditor
