#pragma once

#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

namespace Korvane {

// A folder listing, and the static folder and file operations. Absolute paths are used as they
// stand; virtual paths mean the root mount (through the file system's guard).
class Dir : public APIInterface
{
public:
    static Ptr<Dir> create();
    // A listing opened at once; test isOpened().
    static Ptr<Dir> create(const char *path);

    // Lists the folder: files (and links to files) and folders, dot entries included but not
    // "." and ".."; links to folders are left out. Names come in byte order as full paths
    // that can be opened as they stand.
    bool open(const char *path);
    void close();
    bool isOpened() const { return opened_; }
    // The folder's disk path, without a trailing "/".
    const char *getName() const { return name_.get(); }

    int getNumFiles() const { return files_.size(); }
    const char *getFileName(int index) const;
    int getNumDirs() const { return dirs_.size(); }
    const char *getDirName(int index) const;

    // True when the folder exists afterwards; `recursive` makes the missing parents too.
    static bool mkdir(const char *path, bool recursive = false);
    // Deletes one file (never a folder); a link goes itself. Neither removal reaches through a
    // folder above it that links out of the project (mayRemoveFile), nor takes a name that is no
    // text in the file system's encoding (pathOfBytes), which the boundary can't judge.
    static bool remove(const char *path);
    // Deletes a folder; without `recursive` only an empty one. A recursive removal follows no
    // link (a link, in the folder's place too, goes itself) and changes no permission; each
    // entry it can't remove is named in a warning while the rest goes. This is the one
    // recursive removal of project folders.
    static bool rmdir(const char *path, bool recursive = false);
    // Gives the entry at `from` (a link itself, never what it points at) the name `to`, which no
    // entry may hold: a file, folder, link or link that leads nowhere there refuses it, so that
    // nothing is replaced and nothing is written where a link points. Both names are taken
    // themselves, so only the folders holding them must stay in the project (mayRemoveFile). Done
    // by the kernel's rename that never replaces (renameat2 with RENAME_NOREPLACE); where the
    // file system lacks it, a file or link is linked to its new name and then unlinked from the
    // old (link(2) fails on any entry), and a folder's new name is claimed by an empty folder
    // made there (mkdir(2) fails on any entry) that rename(2) then replaces. Where hard links are
    // lacking too, a file's or link's new name is claimed by an empty file made there (open(2)
    // with O_EXCL fails on any entry) that rename(2) then replaces; a claim whose rename fails is
    // removed while it is still that empty file. So two writers never both take one name. On a
    // file system that folds case, a name differing from the entry's own only by case finds the
    // entry itself, which is then given that spelling (through a short free name beside it where
    // the kernel's rename keeps the old one); such a name held by another entry is refused.
    // Never a copy: across file systems it fails. Each refusal or failure is one warning naming
    // the entry and why. This is the one rename of project entries.
    static bool rename(const char *from, const char *to);
    // Whether `to` finds the entry at `from` itself under a spelling of its name that differs only
    // by case, on a file system that folds case: `rename` gives the entry that spelling rather
    // than refusing the name as held. A hard link where case isn't folded is another entry.
    static bool isOwnNameButForCase(const char *from, const char *to);
    static bool isFile(const char *path);
    static bool isDir(const char *path);

private:
    Dir() = default;

    bool opened_ = false;
    StringStack<256> name_;
    Vector<String> files_;
    Vector<String> dirs_;
};

} // namespace Korvane
