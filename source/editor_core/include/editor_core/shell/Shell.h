#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Handing files, folders and addresses to the system: the default application, the file browser,
// the web browser. Everything passes one replaceable handler, so tests record instead of opening.

namespace core {

enum class ShellAction {
    OpenFile,           // the application the system associates with the file
    ShowInFileBrowser,  // the folder, or the folder holding the file
    OpenUrl,
    RunProgram,         // the program `target` with `arguments`, never through a shell line
};

struct ShellRequest
{
    ShellAction action = ShellAction::OpenFile;
    // A path for the file actions, an address for OpenUrl, the program for RunProgram.
    QString target;
    QStringList arguments;
};

// Carries a request out; true when the system took it.
using ShellHandler = std::function<bool(const ShellRequest &)>;

// Installs `handler` (an empty one brings back the default, which uses QDesktopServices) and
// returns the handler it replaces (empty for the default).
ShellHandler setShellHandler(ShellHandler handler);
bool runShellRequest(const ShellRequest &request);
bool openUrl(const QString &url);
// Starts `program` on its own with the arguments as they are; true when it started.
bool runProgram(const QString &program, const QStringList &arguments);

} // namespace core

namespace fs {

bool openByGraphicalShell(const QString &path);
bool showInGraphicalShell(const QString &path);

} // namespace fs
