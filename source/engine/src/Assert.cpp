/*
 * Reports failed assertions with the source path cut after its last "source/": a soft one logs an
 * error and returns; a hard one logs a fatal line, repeats it on stderr, flushes and aborts.
 */
#include <korvane/Assert.h>

#include <korvane/KorvaneLog.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Korvane::detail {

const char *shortSourcePath(const char *file)
{
    if (!file)
        return "";
    const char *marker = "source/";
    const char *last = nullptr;
    // The last match wins: "/a/source/b/source/x.cpp" gives "x.cpp"; a path without the marker
    // comes back whole.
    for (const char *found = std::strstr(file, marker); found; found = std::strstr(found + 1, marker))
        last = found;
    return last ? last + std::strlen(marker) : file;
}

void reportSoftAssert(const char *expression, const char *file, int line)
{
    Log::error("SOFT ASSERT: %s (%s:%d)\n", expression, shortSourcePath(file), line);
}

void reportHardAssert(const char *message, const char *file, int line)
{
    const char *path = shortSourcePath(file);
    Log::fatal("ASSERTION FAILED: %s (%s:%d)\n", message, path, line);
    std::fprintf(stderr, "ASSERTION FAILED: %s (%s:%d)\n", message, path, line);
    std::fflush(stderr);
    std::abort();
}

} // namespace Korvane::detail
