#pragma once

namespace KorvaneEditor {

// The program: the editor, or the crash report when the command line names a crash dump. Does
// only what must happen before the Qt application exists or outlive it (arguments, platform,
// high-DPI attributes, crash options and handler, numeric locale), then runs the event loop and
// returns its result.
int runProgram(int argc, char **argv);

} // namespace KorvaneEditor
