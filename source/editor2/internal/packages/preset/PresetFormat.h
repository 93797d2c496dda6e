#pragma once

#include <korvane/KorvaneString.h>

// The keys of a preset file, shared by the reader and the writer, and the rule that keeps its
// paths inside the project folder.
namespace pkg::preset::format {

constexpr const char *Version = "version";
constexpr const char *IncludeDependencies = "include_dependencies";
constexpr const char *Assets = "assets";
constexpr const char *Files = "files";
constexpr const char *Dirs = "dirs";
constexpr const char *Guid = "guid";
constexpr const char *Path = "path";
constexpr const char *Used = "used";
constexpr const char *IsDependency = "is_dependency";
constexpr const char *Expanded = "expanded";

// True when a path in the form a preset file stores it stays inside the folder it is relative
// to: not absolute, and no ".." step out of it once folded. Otherwise logs a warning and gives
// false: the caller skips that path, so a preset never leads outside the project.
bool acceptRelativePath(const char *relative_path);

} // namespace pkg::preset::format
