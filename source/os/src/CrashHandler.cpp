/*
 * Catches the fatal signals and writes a text crash dump. install prepares every piece the handler
 * needs in a heap object published through an atomic pointer, sets an alternate stack and installs
 * the handler. On a crash the first thread to arrive rotates the files, writes the dump with plain
 * write(2) calls, may start the program again for the report, then raises the signal again with
 * its default action. A later install only swaps the setup and keeps the signal actions and stack
 * found by the first, which uninstall puts back.
 */
#include <os/CrashHandler.h>

#include <os/Process.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace os {

namespace {

// The order of this list indexes previous_actions.
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int FATAL_SIGNAL_COUNT = int(sizeof(FATAL_SIGNALS) / sizeof(FATAL_SIGNALS[0]));
// Frames taken per backtrace; deeper stacks are cut off.
constexpr int MAX_BACKTRACE_FRAMES = 128;

// What a crash needs, prepared by install: the setup, the argument vector over its strings, and
// what uninstall puts back.
struct InstalledState
{
    CrashHandler::Setup setup;
    // Points into the strings of setup.report_arguments and ends with a null entry; built at
    // install so the handler allocates nothing.
    std::vector<char *> report_argv;
    // One entry per signal, in the order of FATAL_SIGNALS.
    struct sigaction previous_actions[FATAL_SIGNAL_COUNT];
    stack_t previous_stack;
};

// Null when no handler is installed; the handler reads it without a lock.
std::atomic<InstalledState *> installed{nullptr};
// The thread that handles the first crash; a second one finds it set.
std::atomic<long> handling_thread{0};

// Large enough for the handler under the sanitizers, which enlarge every frame.
alignas(16) char alternate_stack[256 * 1024];

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "?";
    }
}

// Signals the processor raises for an instruction, with the address it touched.
bool isFault(int signal)
{
    // SIGABRT is left out: it is sent, so its information names a sender, not an address.
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
}

// The writers below use no stdio and no allocation: only write(2) on caller buffers.

void writeBytes(int fd, const char *bytes, size_t size)
{
    // Retries on EINTR and goes on after partial writes; on an error or a zero write it gives up
    // silently, since a crashing process has nowhere to report it.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= size_t(written);
    }
}

void writeText(int fd, const char *text)
{
    writeBytes(fd, text, std::strlen(text));
}

// base must be 2 to 16, and 64 digits fit any 64-bit value. Example: value 255, base 16 and
// min_digits 4 collect "ff00" in reverse, written as "00ff".
void writeNumber(int fd, unsigned long long value, unsigned base, int min_digits = 1)
{
    char reversed[64];
    int count = 0;
    do {
        reversed[count++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0 || count < min_digits);
    char text[64];
    for (int i = 0; i < count; ++i)
        text[i] = reversed[count - 1 - i];
    writeBytes(fd, text, size_t(count));
}

void copyFile(int fd, const char *path)
{
    // A file that cannot be opened leaves its section of the dump empty.
    const int source = ::open(path, O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(source, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        writeBytes(fd, buffer, size_t(count));
    }
    ::close(source);
}

void writeDump(int fd, int signal, const siginfo_t *info, const CrashHandler::Setup &setup, long thread)
{
    writeText(fd, "Signal: ");
    writeNumber(fd, unsigned(signal), 10);
    writeText(fd, " (");
    writeText(fd, signalName(signal));
    writeText(fd, ")\nCode: ");
    // Without signal information the code counts as 0 and no sender is written; a fault then shows
    // address 0.
    const int code = info ? info->si_code : 0;
    // writeNumber takes only unsigned values, so a negative code is written as a minus sign and
    // its magnitude; example: -6 is written "-6".
    if (code < 0)
        writeText(fd, "-");
    // The negation is done in long long, so even the smallest int does not overflow.
    writeNumber(fd, static_cast<unsigned long long>(code < 0 ? -static_cast<long long>(code) : code), 10);
    if (code <= 0 && info) {
        // Sent with kill, raise or abort: the sender is known, and no address was touched.
        writeText(fd, "\nSent by: process ");
        writeNumber(fd, static_cast<unsigned long long>(info->si_pid), 10);
        writeText(fd, ", user ");
        writeNumber(fd, static_cast<unsigned long long>(info->si_uid), 10);
    } else if (isFault(signal)) {
        writeText(fd, "\nAddress: 0x");
        // Padded to the pointer's width: 16 hex digits with 8-byte pointers.
        writeNumber(fd, reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr), 16, 2 * int(sizeof(void *)));
    }
    writeText(fd, "\nProcess: ");
    writeNumber(fd, unsigned(getpid()), 10);
    writeText(fd, "\nThread: ");
    writeNumber(fd, static_cast<unsigned long long>(thread), 10);

    writeText(fd, "\n\nBacktrace:\n");
    void *frames[MAX_BACKTRACE_FRAMES];
    // backtrace_symbols_fd writes the symbols straight to the descriptor without allocating; the
    // handler's own frames are at the top.
    backtrace_symbols_fd(frames, backtrace(frames, MAX_BACKTRACE_FRAMES), fd);

    writeText(fd, "\nMemory map:\n");
    copyFile(fd, "/proc/self/maps");
    if (setup.full_memory) {
        writeText(fd, "\nMemory details:\n");
        copyFile(fd, "/proc/self/smaps");
    }
    if (!setup.report_command_line.empty()) {
        writeText(fd, "\nCrash report: ");
        writeText(fd, setup.report_command_line.c_str());
        writeText(fd, "\n");
    }
}

// Ends the process the way the signal would have without a handler: the signal is raised again
// with the default action and arrives once the handler returns.
void endWithDefaultAction(int signal)
{
    struct sigaction action = {};
    // The default action must be in place before the raise, or the raised signal would reach this
    // handler again.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

void onFatalSignal(int signal, siginfo_t *info, void *)
{
    // The kernel's id of the crashing thread, written in the dump.
    const long thread = syscall(SYS_gettid);
    long nobody = 0;
    // Only the first crashing thread gets through; any later fatal signal, on this thread or
    // another, ends the process with its default action.
    if (!handling_thread.compare_exchange_strong(nobody, thread)) {
        writeText(STDERR_FILENO, "Unsupported behaviour\n");
        endWithDefaultAction(signal);
        return;
    }
    const InstalledState *state = installed.load();
    // After uninstall no state is published, and the signal only takes its default action.
    if (state) {
        // The rotation runs before the open, so the previous dump can be moved away before O_TRUNC
        // empties the path.
        applyFileMoves(state->setup.rotation);
        const int fd = ::open(state->setup.dump_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            writeDump(fd, signal, info, state->setup, thread);
            ::close(fd);
            // The vector always ends with its null entry, so a size of 1 means no arguments were
            // given; nothing is started when the dump could not be opened.
            if (state->report_argv.size() > 1)
                relaunch(state->report_argv.data());
        }
    }
    endWithDefaultAction(signal);
}

} // namespace

void applyFileMoves(const std::vector<FileMove> &moves)
{
    for (const FileMove &move : moves) {
        // Errors are ignored, so a missing file simply does nothing.
        if (move.to.empty())
            ::unlink(move.from.c_str());
        else
            ::rename(move.from.c_str(), move.to.c_str());
    }
}

void CrashHandler::install(Setup setup)
{
    auto state = std::make_unique<InstalledState>();
    state->setup = std::move(setup);
    // The pointers are taken after setup moved into the heap object, which does not move
    // afterwards, so they stay valid.
    for (std::string &argument : state->setup.report_arguments)
        state->report_argv.push_back(argument.data());
    state->report_argv.push_back(nullptr);

    // Replacing a setup keeps the actions and stack the first install found, so uninstall still
    // restores those; the handler itself stays in place.
    if (InstalledState *previous = installed.load()) {
        std::memcpy(state->previous_actions, previous->previous_actions, sizeof(state->previous_actions));
        state->previous_stack = previous->previous_stack;
        installed.store(state.release());
        delete previous;
        return;
    }

    // The first backtrace() loads the unwinder library, which the signal handler must not do.
    void *frame = nullptr;
    backtrace(&frame, 1);

    stack_t stack = {};
    stack.ss_sp = alternate_stack;
    stack.ss_size = sizeof(alternate_stack);
    // The stack in place before is kept for uninstall.
    sigaltstack(&stack, &state->previous_stack);

    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    // SA_ONSTACK runs the handler on the alternate stack; SA_SIGINFO passes the siginfo_t that the
    // dump reads.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i)
        sigaction(FATAL_SIGNALS[i], &action, &state->previous_actions[i]);
    // The state is published only after every action is set.
    installed.store(state.release());
}

void CrashHandler::uninstall()
{
    // Clearing the pointer first means a crash during uninstall finds no state and only takes the
    // default action; the state is deleted on return.
    std::unique_ptr<InstalledState> state(installed.exchange(nullptr));
    if (!state)
        return;
    for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i)
        sigaction(FATAL_SIGNALS[i], &state->previous_actions[i], nullptr);
    sigaltstack(&state->previous_stack, nullptr);
}

bool CrashHandler::isInstalled()
{
    return installed.load() != nullptr;
}

} // namespace os
