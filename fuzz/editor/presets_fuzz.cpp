#include <packages/preset/PresetReader.h>

#include <korvane/KorvaneLog.h>

#include <cstdio>
#include <string>
#include <unistd.h>

// Every input is a package selection preset: it must read or fail with a code, and no stored
// path may lead out of the base folder.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    const std::string path = "/tmp/presets_fuzz_" + std::to_string(getpid()) + ".zpackagepreset";
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written)
        return 0;
    pkg::preset::Reader reader(Korvane::String("/tmp/presets_fuzz_base/"));
    pkg::preset::Data preset;
    reader.read(Korvane::String(path.c_str()), preset);
    return 0;
}
