#include "ImageFileTypes.h"
#include "InputFolder.h"

#include <korvane/KorvaneImage.h>
#include <korvane/KorvaneLog.h>
#include <korvane/testing/FileImageLimit.h>

#include <string>

// Every input is one picture file of the type its first byte picks: it must load or be refused,
// without a crash, a sanitizer report or an allocation that neither the file's size nor, for an
// arithmetic-coded JPEG (which packs any flat picture in a hundred bytes or so), its picture can
// justify. Pictures are held to 2048 x 2048 pixels: such a JPEG of the largest picture takes
// seconds to fill, and the hostile-image benchmark measures that.

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The log keeps the lines written before it is opened: opened, they go nowhere.
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    static const Korvane::testing::ScopedFileImagePixels limit(int64_t(2048) * 2048);
    static const InputFolder folder;
    const std::string name = std::string("input.") + imageFileTypes[data[0] % imageFileTypeCount];
    if (folder.write(name, data + 1, size - 1))
        Korvane::Image::create(folder.path(name).c_str());
    return 0;
}
