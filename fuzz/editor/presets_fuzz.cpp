#include "InputFolder.h"

#include <packages/preset/PresetReader.h>
#include <packages/preset/PresetWriter.h>

#include <korvane/KorvaneLog.h>

#include <cstring>

// Every input is a package selection preset: it must read or fail with a code, and no path it
// gives may lead out of the base folder. A preset that reads writes a file that reads back to the
// same records (paths the same once normalised: a stored "data/../x" reads as the base folder
// joined with it, ".." kept, and is written as "x"; the base folder itself is written as "").

namespace {

const Korvane::String Base("/tmp/presets_fuzz_base/");

template <typename Entries>
void checkInsideBase(const Entries &entries)
{
    for (const auto &entry : entries) {
        // As a folder, so the base folder itself counts as inside.
        const Korvane::StringStack<256> path = Korvane::String::normalizeDirPath(entry.path.get());
        if (std::strncmp(path.get(), Base.get(), size_t(Base.size())) != 0)
            __builtin_trap();
    }
}

// In folder form, as the base folder itself is written as "" and reads back ending in "/".
template <typename Entries>
void normalize(Entries &entries)
{
    for (auto &entry : entries)
        entry.path = Korvane::String::normalizeDirPath(entry.path.get());
}

void normalize(pkg::preset::Data &preset)
{
    normalize(preset.assets);
    normalize(preset.files);
    normalize(preset.dirs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    static const InputFolder folder;
    static const std::string path = folder.path("input.zpackagepreset");
    static const std::string written = folder.path("written.zpackagepreset");
    if (!folder.write("input.zpackagepreset", data, size))
        return 0;
    pkg::preset::Reader reader(Base);
    pkg::preset::Data preset;
    if (!reader.read(Korvane::String(path.c_str()), preset))
        return 0;
    checkInsideBase(preset.assets);
    checkInsideBase(preset.files);
    checkInsideBase(preset.dirs);
    pkg::preset::Writer writer(Base);
    pkg::preset::Data again;
    if (!writer.write(Korvane::String(written.c_str()), preset) || !reader.read(Korvane::String(written.c_str()), again))
        __builtin_trap();
    normalize(preset);
    normalize(again);
    if (!(again == preset))
        __builtin_trap();
    return 0;
}
