#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The project's boundary: whether a path, as the kernel opens it, stays in the project's
// folders. Every writer, remover and renamer of project files asks here, so that nothing a
// project ships (a link to a file or folder beside it, a hard link, a ".." after a link) makes
// the editor create, change, remove or re-permission anything outside it.

namespace Korvane {

// Whether the last step of a path is followed when it is a link: opening a file follows it,
// removing or renaming an entry takes the link itself.
enum class LastStep { Followed, Kept };

// Where a path leads on disk, walked one name at a time as the kernel does: each link is
// replaced by its target (a missing target too, by its text), and ".." goes to the folder
// above the place reached so far, so "L/.." is the folder above where the link L points.
struct DiskLocation
{
    // Absolute, without ".", ".." or links; the part that does not exist yet is kept as named.
    QString path;
    // The length of the part of `path` that exists: the file itself, or the nearest folder
    // above it that exists (what a writer would make lies below it).
    int existing = 0;
    // False when where it leads can't be told: a link loop, a link that can't be read, or a
    // link whose target is missing before the last step.
    bool known = true;
};

// Relative paths start at the working folder.
DiskLocation locateOnDisk(const QString &path, LastStep last = LastStep::Followed);

// Whether the file system holding `path` (its nearest existing folder) tells names apart by
// letter case. Asked of the disk by looking the folder up under its name in the other case; a
// path without letters to try gets the host system's usual answer.
Qt::CaseSensitivity fileNameCaseSensitivity(const QString &path);

// `inner` is the folder `outer` or lies below it, compared by whole names; both are clean.
bool isSameOrInside(const QString &inner, const QString &outer, Qt::CaseSensitivity sensitivity);

// Folders a path may not leave, each as named and where it really lies, with the letter-case
// rule of the file system holding it. Folders that do not exist are left out.
class ProjectBoundary
{
public:
    explicit ProjectBoundary(const QStringList &folders);

    // Whether `path`, opened as the kernel opens it, lands in the folders.
    bool keeps(const QString &path, LastStep last) const;
    // The link on the way to `path` (the path itself, or a folder above it) that takes it out
    // of the folders, as the path names it; "" when it stays in them or is not named in them.
    // A path holding ".." is judged as the kernel opens it and as its text reads once cleaned,
    // since folders are often made by the cleaned text.
    QString linkOut(const QString &path, LastStep last) const;

private:
    struct Folder
    {
        QString named;
        QString real;
        Qt::CaseSensitivity sensitivity;
    };

    void add(const QString &folder);
    // Whether `path`, its ".." taken by name, lies in the folders as named or as resolved:
    // only such paths are the project's to guard; the user chooses any other place.
    bool namesInside(const QString &path) const;
    // The deepest folder whose name (as named or as it lies) the first of `names`, at most
    // `most` of them, spell: word for word when `exact`, else by the folder's letter-case rule.
    // `count` is how many names that takes.
    const Folder *folderNamedAtStart(const QStringList &names, bool exact, int most, int &count) const;
    bool holds(const DiskLocation &location) const;
    DiskLocation locate(const QString &absolute, LastStep last) const;
    QString linkOutOf(const QString &absolute, LastStep last) const;

    QVector<Folder> folders_;
};

// The path the kernel opens for `bytes` as the boundary reads paths: the bytes in the file
// system's own encoding (QFile::decodeName). A caller that opens bytes asks the boundary about
// this path. Null, with a warning naming the file after `log_prefix`, when it does not encode
// back to the same bytes (a name that is no text in that encoding): the path judged would then
// lead elsewhere than the bytes opened.
QString pathOfBytes(const QByteArray &bytes, const char *log_prefix);

// Whether the editor may write a file at `path` (through Qt's safe writer or by opening it for
// writing, both of which follow links). Refused, each with a warning naming the file after
// `log_prefix` (the writer's own, "Settings:"):
// - what is no file of the project: a device, pipe or socket in place, or a dangling link
//   (the writer would create a file wherever it points): "not a regular file";
// - a path in the project's folders that a link on its way (the file itself or a folder above
//   it) leads out of them, so that nothing saved for a project lands outside it. Such a file is
//   read as any other; each writer (by its prefix) is warned once for each link.
// The project's folders are those given, else those of the running file system: its mounts and
// the folder holding the data folder (none while it is down). A path outside them (one the user
// chose) is only refused for the first reason; missing files, regular files and folders are not.
bool mayWriteFile(const QString &path, const char *log_prefix);
bool mayWriteFile(const QString &path, const char *log_prefix, const QStringList &project_folders);

// Whether the editor may remove the entry at `path`, or rename it or another entry to it: the
// entry itself is taken (a link, never what it points at), so only the folder holding it has to
// stay in the project's folders. Refused with a warning, once per prefix and link: "<prefix>
// cannot remove <path>: its folder <link> links out of the project".
bool mayRemoveFile(const QString &path, const char *log_prefix);
bool mayRemoveFile(const QString &path, const char *log_prefix, const QStringList &project_folders);

// Whether the editor may remove `folder`, one it names by a fixed path below `top` (the project
// folder, a mount's data folder or a folder the user chose, as named: the user may keep it
// anywhere, through links too). Only when no link lies on the way from `top` down to it: a
// project that ships such a folder, or one above it, as a link to another of its folders (or to
// one beside it) would have that folder emptied. A link in the folder's own place is no such
// way: a removal takes the link itself (`Dir::rmdir`). A folder whose names below `top` hold
// ".." is refused too, as is one not named below it. Refused with a warning, once per prefix
// and link: "<prefix> cannot remove <folder>: <link> on the way to it is a link".
bool mayRemoveFixedFolder(const QString &top, const QString &folder, const char *log_prefix);

// A writer about to change the file at `path` in place (append to it, or truncate it and write
// it anew) first gives it a file of its own when it shares its data with another name (a hard
// link, as a project copied with `cp -al` has): a new file beside it, holding its bytes when
// `keep_contents`, with its permissions, is renamed over it, so the other name keeps its bytes.
// A link at `path` is followed. False, with a warning naming the file after `log_prefix`, when
// that can't be done; the file must then not be written.
bool ownFileData(const QString &path, bool keep_contents, const char *log_prefix);

} // namespace Korvane
