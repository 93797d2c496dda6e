#include "InputFolder.h"

#include <shortcuts/PresetFile.h>

#include <korvane/KorvaneLog.h>

// Every input is a shortcut preset file: it must read or be refused, and every binding it
// keeps is named.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    static const InputFolder folder;
    static const QString path = QString::fromStdString(folder.path("input.preset"));
    if (!folder.write("input.preset", data, size))
        return 0;
    sh::Preset preset;
    if (sh::readPreset(path, preset)) {
        for (const sh::Shortcut &shortcut : preset.shortcuts) {
            if (shortcut.name.isEmpty())
                __builtin_trap();
        }
    }
    return 0;
}
