#pragma once

#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEvent.h>
#include <korvane/KorvaneVector.h>

#include <QString>

class QWidget;
class UserProjectSettings;

// Watches how long the engine's file system took to start: on Windows a slow start is mostly
// Defender scanning the project, and the user is offered to exclude the project's folders.
// Created before the engine prints that time, checked once after start-up, then deleted.
class WindowsDefenderDisabler
{
public:
    // Start-up times above this many seconds are worth an exclusion.
    static constexpr double SLOW_START_SECONDS = 30.0;

    // Subscribes to the engine's console output when the project's prompt setting allows it.
    explicit WindowsDefenderDisabler(UserProjectSettings *settings);
    ~WindowsDefenderDisabler();
    WindowsDefenderDisabler(const WindowsDefenderDisabler &) = delete;
    WindowsDefenderDisabler &operator=(const WindowsDefenderDisabler &) = delete;

    // The folders get native separators without a trailing backslash. Linux has no Defender,
    // so a slow start is logged with the folders instead of being offered as an exclusion.
    void checkStartupTime(QWidget *notify_parent, Korvane::Vector<QString> folders);

    // The file system's start-up time in seconds; 0 until the engine's line was read.
    double getInitFilesystemTime() const { return init_filesystem_time_; }
    bool isSubscribed() const { return connection_.event != nullptr; }

private:
    bool isPromptEnabled() const;
    void unsubscribe();
    // Reads the first "Filesystem initialization (Time: ..." line, then stops listening.
    void get_init_filesystem_time_from_log(const char *line, Korvane::Console::LEVEL level);

    double init_filesystem_time_ = 0.0;
    Korvane::EventConnection connection_;
    UserProjectSettings *settings_;
};
