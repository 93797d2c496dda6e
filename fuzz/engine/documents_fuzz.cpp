#include <korvane/KorvaneJson.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneXml.h>

// Every input is an engine document: as XML (worlds, node files, materials, the boot
// configuration) and as JSON (options, presets, manifests); each must parse or be refused.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The log keeps the lines written before it is opened: opened, they go nowhere.
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    const char *text = reinterpret_cast<const char *>(data);
    Korvane::Xml::create()->parse(text, (long long)size);
    Korvane::Json::create()->parse(text, (long long)size);
    return 0;
}
