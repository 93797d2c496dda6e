#include "ImageFileTypes.h"

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneLog.h>

#include <cstdio>
#include <string>
#include <unistd.h>

// Every input is one picture file of the type its first byte picks: it must load or be refused,
// without a crash, a sanitizer report or an allocation the file's size can't justify.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The log keeps the lines written before it is opened: opened, they go nowhere.
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    const std::string path = "/tmp/images_fuzz_" + std::to_string(getpid()) + "." +
                             imageFileTypes[data[0] % imageFileTypeCount];
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data + 1, 1, size - 1, file) == size - 1;
    if (std::fclose(file) != 0 || !written)
        return 0;
    Korvane::Image::create(path.c_str());
    return 0;
}
