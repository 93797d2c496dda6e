#pragma once

#include <build_tool_core/FilePair.h>
#include <build_tool_core/ui/DiffFilesWidget.h>

namespace build {

// Asks the user, in the "Output File Collision" dialog on the GUI thread, which of two files
// with different content goes to their common destination, and waits for the answer. `first`
// holds the destination already, `second` arrived later. Meant for the build's worker; on the
// GUI thread it waits in a nested event loop.
//
// Answers that give no choice keep the first file: the dialog's parent window closing it, the
// application or the job queue shutting down (the cancelled build then stops at its next
// progress report), or a dialog responder answering without pressing a button.
DiffFilesWidget::Choice askUser(const FilePair &first, const FilePair &second);

} // namespace build
