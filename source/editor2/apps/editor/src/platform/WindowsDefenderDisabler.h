#pragma once

#include <korvane/KorvaneConsole.h>
#include <korvane/KorvaneEvent.h>
#include <korvane/KorvaneVector.h>

#include <os/PathStyle.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class NotifyWidget;
class QWidget;
class UserProjectSettings;

// Watches how long the engine's file system took to start: on Windows a slow start is mostly
// Defender scanning the project, and the user is offered to exclude the project's folders.
// Created before the engine prints that time, checked once after start-up, then deleted.
class WindowsDefenderDisabler
{
    Q_DECLARE_TR_FUNCTIONS(WindowsDefenderDisabler)

public:
    // Start-up times above this many seconds are worth an exclusion.
    static constexpr double SLOW_START_SECONDS = 30.0;

    // Subscribes to the engine's console output when the project's prompt setting allows it.
    explicit WindowsDefenderDisabler(UserProjectSettings *settings);
    ~WindowsDefenderDisabler();
    WindowsDefenderDisabler(const WindowsDefenderDisabler &) = delete;
    WindowsDefenderDisabler &operator=(const WindowsDefenderDisabler &) = delete;

    // After a slow start, offers to exclude `folders` from the system's malware scan. Where the
    // system has no such scan (Linux), the folders are logged instead. A folder that cannot be
    // handed to the scanner's command safely is left out with a log line.
    void checkStartupTime(QWidget *notify_parent, Korvane::Vector<QString> folders);

    // The notification with the folders and the "Don't ask again", "Yes" and "No" controls,
    // shown over `notify_parent`. It outlives this object: its buttons only use the settings.
    NotifyWidget *showPrompt(QWidget *notify_parent, const QStringList &paths);
    // Hands the exclusion of `paths` to the elevated runner; its outcome is not known.
    static void runExclusionCommand(const QStringList &paths);

    // `folder` with the separators of `style`, without one trailing separator.
    static QString toNativeFolder(const QString &folder, os::PathStyle style);
    // The parameter text of the exclusion command: each folder single-quoted for the target
    // shell, every quote character inside doubled, the quoted folders joined by ",".
    static QString exclusionParameters(const QStringList &paths);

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
