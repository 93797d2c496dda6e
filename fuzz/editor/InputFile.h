#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// Readers that take a path get the fuzz input through a file of this process's own, so parallel
// fuzz jobs never share one.
inline std::string inputFilePath(const char *suffix)
{
    return "/tmp/korvane_fuzz_" + std::to_string(getpid()) + suffix;
}

// Writes the input to `path`; false when the file could not be written whole.
inline bool writeInputFile(const std::string &path, const uint8_t *data, size_t size)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
