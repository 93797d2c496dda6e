#include <packages/archive/PackageImpl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

// Every input is an archive file: it must load or be refused, and every entry of a loaded one
// must read or be refused, without a crash, a sanitizer report or an allocation beyond
// about 1032 times the input's size (the most a stored byte can inflate to).

namespace {

const std::string &archivePath()
{
    static const std::string path = "/tmp/packages_fuzz_" + std::to_string(getpid()) + ".zpackage";
    return path;
}

bool writeInput(const uint8_t *data, size_t size)
{
    std::FILE *file = std::fopen(archivePath().c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!writeInput(data, size))
        return 0;
    pkg::PackageImpl archive;
    if (!archive.load(archivePath().c_str()))
        return 0;
    std::vector<unsigned char> content;
    for (int i = 0; i < archive.getNumFiles(); ++i) {
        content.resize(size_t(archive.getFileSize(i)));
        archive.readFile(i, content.data(), content.size());
    }
    return 0;
}
