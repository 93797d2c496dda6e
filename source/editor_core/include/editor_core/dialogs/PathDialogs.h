#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// The editor's file and folder choosers. Each asks the dialog responder first, runs its dialog
// to completion within the call and hands the choice to the callback, which is not called when
// the user cancels.
class PathDialogs
{
public:
    using PathCallback = std::function<void(const QString &)>;
    using PathsCallback = std::function<void(const QStringList &)>;

    PathDialogs() = delete;

    static void openFile(const PathCallback &callback, const QString &caption, const QString &dir,
                         const QString &filter);
    static void openFiles(const PathsCallback &callback, const QString &caption, const QString &dir,
                          const QString &filter);
    // Existing files, offering the `roots` folders in the side bar.
    static void openPaths(const PathsCallback &callback, const QString &caption, const QString &dir,
                          const QString &filter, const QStringList &roots);
    // `defaultSuffix` (without the dot) is added to a name typed without one.
    static void saveFile(const PathCallback &callback, const QString &caption, const QString &dir,
                         const QString &filter, QFileDialog::Options options = {},
                         const QString &defaultSuffix = QString());
    static void openDirectory(const PathCallback &callback, const QString &caption, const QString &dir);

    // The names item delegates use for the same choosers.
    static void browseFile(const PathCallback &callback, const QString &caption, const QString &dir,
                           const QString &filter)
    {
        openFile(callback, caption, dir, filter);
    }
    static void browseDirectory(const PathCallback &callback, const QString &caption, const QString &dir)
    {
        openDirectory(callback, caption, dir);
    }
};

} // namespace core
