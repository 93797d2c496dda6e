// The program that the crash test starts in place of the editor, from a copy in a scratch
// folder so the dumps land there. Started without a dump path it installs the editor's crash
// handler and crashes; the handler starts it again with the dump path, and then it is the
// editor's crash report (the editor's own entry), except that the report dialog is answered by
// the environment variable KORVANE_CRASH_PROBE_ANSWER ("ok" presses OK, anything else Cancel)
// and the file browser is not opened. What the report did is printed to the standard output:
//
//     report: <pid>
//     dialog: <title>|<text>
//     shell: <folder or file shown>
//     exit: <the entry's result>

#include <app/CrashDumpHandler.h>
#include <app/CrashOptions.h>
#include <app/Entry.h>

#include <editor_core/dialogs/DialogResponder.h>
#include <editor_core/shell/Shell.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

class EnvironmentResponder : public core::DialogResponder
{
public:
    std::optional<core::DialogAnswer> respond(const core::DialogRequest &request) override
    {
        std::printf("dialog: %s|%s\n", request.title.toUtf8().constData(), request.text.toUtf8().constData());
        const bool ok = qgetenv("KORVANE_CRASH_PROBE_ANSWER") == "ok";
        return core::DialogAnswer::button(ok ? QMessageBox::Ok : QMessageBox::Cancel);
    }
};

bool printShellRequest(const core::ShellRequest &request)
{
    std::printf("shell: %s\n", request.target.toUtf8().constData());
    return true;
}

} // namespace

// Out of line and outside the anonymous namespace: an exported symbol, which the backtrace of
// the dump names.
__attribute__((noinline)) void crashTheProbe()
{
    std::raise(SIGSEGV);
}

int main(int argc, char **argv)
{
    const KorvaneEditor::CrashOptions options = KorvaneEditor::scanCrashOptions(argc, argv);
    if (!options.isCrashReport()) {
        KorvaneEditor::CrashDumpHandler handler(options.full_memory);
        crashTheProbe();
        return 1;
    }

    std::printf("report: %d\n", int(getpid()));
    EnvironmentResponder responder;
    core::setDialogResponder(&responder);
    core::setShellHandler(printShellRequest);
    const int result = KorvaneEditor::runProgram(argc, argv);
    core::setDialogResponder(nullptr);
    std::printf("exit: %d\n", result);
    std::fflush(stdout);
    return result;
}
