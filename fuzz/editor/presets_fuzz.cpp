#include "InputFolder.h"

#include <packages/preset/PresetReader.h>

#include <korvane/KorvaneLog.h>

// Every input is a package selection preset: it must read or fail with a code, and no stored
// path may lead out of the base folder.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    static const InputFolder folder;
    static const std::string path = folder.path("input.zpackagepreset");
    if (!folder.write("input.zpackagepreset", data, size))
        return 0;
    pkg::preset::Reader reader(Korvane::String("/tmp/presets_fuzz_base/"));
    pkg::preset::Data preset;
    reader.read(Korvane::String(path.c_str()), preset);
    return 0;
}
