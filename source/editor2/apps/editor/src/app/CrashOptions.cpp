/*
 * Reads the two crash options from the command line: an argument that starts with a dash loses its
 * whole run of leading dashes, and a matching name takes the next argument as its value, which the
 * scan then steps over.
 */
#include <app/CrashOptions.h>

#include <cstring>

namespace KorvaneEditor {

namespace {

// The option's name without its leading dashes; null when the argument is no option.
const char *optionName(const char *argument)
{
    if (!argument || argument[0] != '-')
        return nullptr;
    while (*argument == '-')
        ++argument;
    return argument;
}

bool isFullMemoryValue(const char *value)
{
    return value && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0 || std::strcmp(value, "TRUE") == 0);
}

} // namespace

CrashOptions scanCrashOptions(int count, const char *const *arguments)
{
    CrashOptions options;
    for (int i = 0; i < count; ++i) {
        const char *name = optionName(arguments[i]);
        if (!name)
            continue;
        const bool fullMemory = std::strcmp(name, FULL_MEMORY_OPTION) == 0;
        if (!fullMemory && std::strcmp(name, CRASH_DUMP_PATH_OPTION) != 0)
            continue;
        // Null when the option is the last argument: full memory then reads as false and the dump
        // path as empty, so the process is no crash report.
        const char *value = i + 1 < count ? arguments[i + 1] : nullptr;
        if (fullMemory)
            options.full_memory = isFullMemoryValue(value);
        else
            options.dump_path = QString::fromUtf8(value);
        if (value)
            ++i;
    }
    return options;
}

} // namespace KorvaneEditor
