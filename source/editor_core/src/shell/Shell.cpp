/*
 * Routes requests to open files, reveal them in the file browser, open URLs or start programs
 * through one replaceable handler. When no handler is installed, Qt desktop services and
 * `QProcess` do the work. `setShellHandler` swaps the handler in and returns the previous one, so
 * a caller can put it back. The helpers in `core` and `fs` only build a `ShellRequest` and pass it
 * on.
 */
#include <editor_core/shell/Shell.h>

#include <QDesktopServices>
#include <QProcess>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace core {

namespace {

ShellHandler &installedHandler()
{
    // A default-constructed handler is empty, and an empty handler makes `runShellRequest` fall
    // back to the system.
    static ShellHandler handler;
    return handler;
}

bool openWithSystem(const ShellRequest &request)
{
    switch (request.action) {
    case ShellAction::OpenFile:
        return QDesktopServices::openUrl(QUrl::fromLocalFile(request.target));
    case ShellAction::ShowInFileBrowser: {
        const QFileInfo info(request.target);
        // A file reveals its folder and a directory opens itself: "/a/b/c.txt" opens "/a/b".
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
    }
    case ShellAction::OpenUrl:
        return QDesktopServices::openUrl(QUrl(request.target));
    case ShellAction::RunProgram:
        return QProcess::startDetached(request.target, request.arguments);
    }
    // Reached only for an action value that none of the cases above matches.
    return false;
}

} // namespace

ShellHandler setShellHandler(ShellHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

bool runShellRequest(const ShellRequest &request)
{
    const ShellHandler &handler = installedHandler();
    // The installed handler's result is returned as is; only an empty handler falls through to the
    // system.
    return handler ? handler(request) : openWithSystem(request);
}

bool openUrl(const QString &url)
{
    return runShellRequest({ShellAction::OpenUrl, url, {}});
}

bool runProgram(const QString &program, const QStringList &arguments)
{
    return runShellRequest({ShellAction::RunProgram, program, arguments});
}

} // namespace core

namespace fs {

bool openByGraphicalShell(const QString &path)
{
    return core::runShellRequest({core::ShellAction::OpenFile, path, {}});
}

bool showInGraphicalShell(const QString &path)
{
    return core::runShellRequest({core::ShellAction::ShowInFileBrowser, path, {}});
}

} // namespace fs
