#pragma once

#include <QString>
#include <QStringList>
#include <QStringRef>

#include <functional>

// Path texts as pure functions: no file is touched. "/" and "\\" both separate components;
// comparisons are case-sensitive unless an argument says otherwise.

namespace core {

// The last component: "a/b.png" -> "b.png"; "a/b/" -> "".
QString getBasename(const QString &path);
// After the last "." of the last component, case kept; "" for none or a leading dot.
QString getExtension(const QString &path);
QString getExtensionLowercase(const QString &path);
// The extension (given without its dot) equals `extension`, ignoring case.
bool hasExtension(const QString &path, const QString &extension);
// The extension replaced by `extension` (without its dot), or added; "" removes it with its dot.
QString setExtension(const QString &path, const QString &extension);

// The folder part, trailing "/" kept: "a/b.png" -> "a/"; "c.png" -> "".
QString pathname(const QString &path);
// The folder that holds the path, with a trailing "/": "configs/sub/a.boot" -> "configs/sub/",
// "configs/sub/" -> "configs/", "configs/" and "a.boot" -> "", "/p/data/" -> "/p/".
QString getDirectoryPath(const QString &path);
// The path up to and including its last "/" (a view into `path`); empty without a "/".
QStringRef getDirectoryPathRef(const QString &path);

// `base` and `path` joined with exactly one "/" between them; either may be empty.
QString appendPath(const QString &base, const QString &path);
// `path` relative to the folder `base` (base first), with "../" steps when outside it.
QString relname(const QString &base, const QString &path);
// "\\" -> "/", repeated "/" collapsed, "." and "x/.." folded; a trailing "/" is kept.
QString normalizePath(const QString &path);
// As normalizePath, ending in exactly one "/"; "" stays "".
QString normalizeDirPath(const QString &path);
// As QDir::cleanPath with "\\" read as "/": folded, and no trailing "/" but for the root.
QString cleanPath(const QString &path);

// `path` is the folder `dir` or lies below it, compared by whole components: "/p" holds "/p"
// and "/p/a" but not "/p2". Empty texts hold nothing and lie nowhere.
bool isNestedPath(const QString &dir, const QString &path);
// Both name the same place once normalised (a trailing "/" does not count).
bool areEqualPaths(const QString &first, const QString &second, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// The first of "name_1.ext", "name_2.ext", ... beside `path` for which `isFree` holds; `path`
// itself is not tried.
QString makeUniqueFilename(const QString &path, const std::function<bool(const QString &)> &isFree);
// One of <>:"/\|?* or a control character: what a file name cannot hold.
bool isForbiddenInFileName(QChar c);
// A usable file name: each of <>:"/\|?* and every control character becomes `replacement`
// (removed when it is empty); a result of "", "." or ".." becomes "_".
QString convertToValidFileName(const QString &name, const QString &replacement);
// `name` is what convertToValidFileName would leave as it is.
bool isValidFileName(const QString &name);

// A command line split into its arguments as QProcess::splitCommand splits it.
QStringList stringToArgumentList(const QString &command);

} // namespace core
