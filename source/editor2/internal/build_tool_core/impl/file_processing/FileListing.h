#pragma once

#include <build_tool_core/FilePair.h>

#include <QString>

#include <memory>

class QTemporaryFile;

// What the files sources share for listing folders and naming the files they write.

namespace build {

// Whether a listing takes hidden files and folders too.
enum class HiddenEntries { Skipped, Listed };

// Appends the regular files of `folder` (absolute, "/"-separated) to `out`, each with the
// destination `dest_prefix` + its path relative to the folder. Links are left out and linked
// folders are not entered, hidden ones too unless `hidden` lists them; with `recursive` the
// files of a folder come before those of its subfolders. A missing folder is logged and adds
// nothing. Not sorted.
void collectDirectory(const QString &folder, const QString &dest_prefix, bool recursive, FileList &out,
                      HiddenEntries hidden = HiddenEntries::Skipped);

// An absolute path in `folder` named prefix + a number + suffix that nothing there has yet. The
// name is only found, not reserved, and its number follows the clock: use it for folders the
// project owns, never in a folder that other users can write to.
QString makeUniquePath(const QString &folder, const QString &prefix, const QString &suffix);

// A new file in the system's temporary folder named prefix + a random part + suffix, created
// exclusively (a link planted under its name is never written through) and open for reading
// and writing; null (logged) when it cannot be created. It stays on disk when the object goes:
// whoever lists it removes it afterwards.
std::unique_ptr<QTemporaryFile> createTemporaryFile(const QString &prefix, const QString &suffix);

} // namespace build
