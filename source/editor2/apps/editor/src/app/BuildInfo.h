#pragma once

// Facts about this build of the editor, fixed when the program is built.
namespace KorvaneEditor {

// The source revision the program was built from: eight lower-case hexadecimal digits. It names
// the crash dumps and stands in the version line of the log and in the window title.
extern const char BUILD_REVISION[];
// The editor's version, as the application reports it.
inline constexpr char APPLICATION_VERSION[] = "2.19.0.3";
// The SDK release, its version tag and its build date, as the splash and the log show them.
inline constexpr char SDK_VERSION[] = "2.19.1";
inline constexpr char VERSION_TAG[] = "ver-2.19.1";
inline constexpr char BUILD_DATE[] = "Jan 30 2025";
// The compiler that built the program: its name and version, followed by one blank.
extern const char COMPILER_IDENTIFICATION[];

} // namespace KorvaneEditor
