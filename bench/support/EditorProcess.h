#pragma once

// The release editor run as a user runs it, for the benchmarks that measure a whole editor
// process: a virtual X server to show it on, the editor started on a project with its log and
// settings beside the project, and the figures the system keeps of the process.

#include <QProcess>
#include <QString>

#include <optional>

namespace bench {

// A virtual X server on a free display; stops with the object.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // -1 when no server could be started.
    int number() const { return number_; }

private:
    QProcess server_;
    int number_ = -1;
};

// The editor at `editor_path` on the project at `project` (its data under "data/"), shown on
// `display`; its log goes to "editor.log" in the project, its settings into "home/" there.
// Ended (terminated, then killed) with the object.
class EditorProcess
{
public:
    // `address_space_limit_mib` above 0 limits the editor's address space, as `ulimit -v` does.
    EditorProcess(const QString &editor_path, const QString &project, int display, int address_space_limit_mib = 0);
    ~EditorProcess();
    EditorProcess(const EditorProcess &) = delete;
    EditorProcess &operator=(const EditorProcess &) = delete;

    bool start();
    bool isRunning() const { return process_.state() == QProcess::Running; }
    qint64 pid() const { return process_.processId(); }
    QString logPath() const;
    // The editor's own start time, once its ready line is in the log.
    std::optional<int> reportedMs() const;

private:
    class LimitedProcess : public QProcess
    {
    public:
        int limit_mib = 0;

    protected:
        void setupChildProcess() override;
    };

    QString editor_path_;
    QString project_;
    int display_;
    LimitedProcess process_;
};

// Turns transparent huge pages off for this process and the editors it starts after, as a
// machine whose system gives none would have them, whatever the machine's own setting; false
// when the system refuses.
bool turnHugePagesOff();

// A figure of /proc/<pid>/status in KiB ("VmRSS", "VmHWM", "VmSize", "VmPeak"); -1 when the
// process or the figure is gone.
long long statusKiB(qint64 pid, const char *field);

// User plus system CPU ticks of a process so far.
std::optional<long long> cpuTicks(qint64 pid);

// The page faults of a process so far, minor and major.
std::optional<long long> pageFaults(qint64 pid);

} // namespace bench
