/*
 * Rejects stored preset paths that would leave the project folder, logging each rejected path.
 */
#include <packages/preset/PresetFormat.h>

#include <korvane/KorvaneLog.h>

#include <cctype>

namespace pkg::preset::format {

bool acceptRelativePath(const char *relative_path)
{
    const Korvane::StringStack<256> path = Korvane::String::normalizePath(relative_path);
    // A leading slash, or a letter followed by a colon such as "C:", marks the path as absolute.
    const bool absolute = path[0] == '/'
                          || (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
    if (!absolute && path != ".." && !Korvane::String::startsWith(path, "../"))
        return true;
    Korvane::Log::warning("Package preset: path \"%s\" lies outside the project folder and is skipped.\n",
                          relative_path);
    return false;
}

} // namespace pkg::preset::format
