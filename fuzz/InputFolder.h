#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// A folder of this process's own for readers that take a path: each input goes through a file in
// it, so parallel fuzz jobs never share one. It is made in memory (/dev/shm) where the system has
// such a folder: a file rewritten on a disk for every input makes each run wait for the disk, and
// that wait, not the reader, would set the pace. Removed with its files when the process ends.
class InputFolder
{
public:
    InputFolder()
        : folder_(make())
    {
    }
    ~InputFolder()
    {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    InputFolder(const InputFolder &) = delete;
    InputFolder &operator=(const InputFolder &) = delete;

    // The path of the file `name` in the folder.
    std::string path(const std::string &name) const { return folder_ + "/" + name; }

    // Writes the input to the file `name`; false when it could not be written whole.
    bool write(const std::string &name, const uint8_t *data, size_t size) const
    {
        std::FILE *file = folder_.empty() ? nullptr : std::fopen(path(name).c_str(), "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(data, 1, size, file) == size;
        return std::fclose(file) == 0 && written;
    }

    // Copies the folder `source` with everything in it (dot files too) to the folder `name`;
    // false when it could not be copied whole.
    bool copyFolder(const std::string &source, const std::string &name) const
    {
        std::error_code error;
        std::filesystem::copy(source, path(name), std::filesystem::copy_options::recursive, error);
        return !folder_.empty() && !error;
    }

private:
    static std::string make()
    {
        for (const char *parent : {"/dev/shm", "/tmp"}) {
            std::string folder = std::string(parent) + "/korvane_fuzz_XXXXXX";
            if (access(parent, W_OK) == 0 && mkdtemp(folder.data()))
                return folder;
        }
        return {};
    }

    const std::string folder_;
};
