/*
 * Runs file and folder choosers: each public call builds a QFileDialog through choose(), offers it
 * to the dialog responder, and hands the chosen paths to a callback. choose() runs the dialog
 * itself when the responder gives no answer. A Paths answer supplies the list directly, an
 * on-dialog answer acts on the dialog before its result is read, and any other answer counts as
 * cancelled. The callback is not called when nothing usable was chosen, and single-path calls pass
 * only the first path.
 */
#include <editor_core/dialogs/PathDialogs.h>

#include <editor_core/dialogs/DialogResponder.h>

#include <QApplication>
#include <QUrl>

#include <optional>

namespace core {

namespace {

// Settings that differ between the public calls. Empty members leave the dialog's defaults, and
// roots become sidebar entries.
struct ChooserOptions
{
    QString filter;
    QFileDialog::Options options;
    QString defaultSuffix;
    QStringList roots;
};

// Sets the modes for each kind; any kind not named, such as OpenFiles or OpenPaths, picks several
// existing files.
void configure(QFileDialog &dialog, DialogKind kind)
{
    switch (kind) {
    case DialogKind::OpenFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case DialogKind::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case DialogKind::OpenDirectory:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    default:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    }
}

// The paths the user (or the responder) chose; empty when the dialog was cancelled.
QStringList choose(DialogKind kind, const QString &caption, const QString &dir, const ChooserOptions &chooser)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, dir, chooser.filter);
    // setOptions replaces the whole set, so it must come before configure, or it would drop the
    // ShowDirsOnly added for folders.
    dialog.setOptions(chooser.options);
    configure(dialog, kind);
    if (!chooser.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(chooser.defaultSuffix);
    // Each root becomes a local-file URL in the sidebar; with no roots, Qt's default sidebar
    // stays.
    if (!chooser.roots.isEmpty()) {
        QList<QUrl> urls;
        for (const QString &root : chooser.roots)
            urls << QUrl::fromLocalFile(root);
        dialog.setSidebarUrls(urls);
    }

    DialogRequest request;
    request.kind = kind;
    request.title = caption;
    request.filter = chooser.filter;
    request.startDir = dir;
    request.objectName = dialog.objectName();
    request.dialog = &dialog;
    const std::optional<DialogAnswer> answer = askResponder(request);
    if (!answer)
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    switch (answer->type()) {
    case DialogAnswer::Type::Paths:
        // The paths are returned as given, unchecked against the kind or the filter.
        return answer->pathList();
    case DialogAnswer::Type::OnDialog:
        answer->applyTo(&dialog);
        // After the answer has acted on the dialog, its result decides; a dialog that was not
        // accepted yields an empty list.
        return dialog.result() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    default:
        return {};
    }
}

// Passes only the first path, and nothing when that path is empty or the callback is unset.
void handOne(const PathDialogs::PathCallback &callback, const QStringList &paths)
{
    if (callback && !paths.isEmpty() && !paths.first().isEmpty())
        callback(paths.first());
}

// An empty list or an unset callback means no call.
void handAll(const PathDialogs::PathsCallback &callback, const QStringList &paths)
{
    if (callback && !paths.isEmpty())
        callback(paths);
}

} // namespace

void PathDialogs::openFile(const PathCallback &callback, const QString &caption, const QString &dir,
                           const QString &filter)
{
    // The brace list fills ChooserOptions in member order: filter, options, defaultSuffix, roots.
    handOne(callback, choose(DialogKind::OpenFile, caption, dir, {filter, {}, {}, {}}));
}

void PathDialogs::openFiles(const PathsCallback &callback, const QString &caption, const QString &dir,
                            const QString &filter)
{
    handAll(callback, choose(DialogKind::OpenFiles, caption, dir, {filter, {}, {}, {}}));
}

void PathDialogs::openPaths(const PathsCallback &callback, const QString &caption, const QString &dir,
                            const QString &filter, const QStringList &roots)
{
    handAll(callback, choose(DialogKind::OpenPaths, caption, dir, {filter, {}, {}, roots}));
}

void PathDialogs::saveFile(const PathCallback &callback, const QString &caption, const QString &dir,
                           const QString &filter, QFileDialog::Options options, const QString &defaultSuffix)
{
    handOne(callback, choose(DialogKind::SaveFile, caption, dir, {filter, options, defaultSuffix, {}}));
}

void PathDialogs::openDirectory(const PathCallback &callback, const QString &caption, const QString &dir)
{
    handOne(callback, choose(DialogKind::OpenDirectory, caption, dir, {{}, {}, {}, {}}));
}

} // namespace core
