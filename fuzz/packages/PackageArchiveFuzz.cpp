#include <packages/archive/PackageImpl.h>

#include "InputFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Every input is an archive file: it must load or be refused, and every entry of a loaded one
// must read or be refused, without a crash, a sanitizer report or an allocation beyond
// about 1032 times the input's size (the most a stored byte can inflate to).

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const InputFolder folder;
    static const std::string path = folder.path("input.zpackage");
    if (!folder.write("input.zpackage", data, size))
        return 0;
    pkg::PackageImpl archive;
    if (!archive.load(path.c_str()))
        return 0;
    std::vector<unsigned char> content;
    for (int i = 0; i < archive.getNumFiles(); ++i) {
        content.resize(size_t(archive.getFileSize(i)));
        archive.readFile(i, content.data(), content.size());
    }
    return 0;
}
