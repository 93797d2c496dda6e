#include "InputFolder.h"

#include <packages/Package.h>
#include <packages/archive/PackageImpl.h>

#include <korvane/KorvaneLog.h>

// Every input is a package manifest: the first byte gives how many plain entries precede it in
// the archive (so the manifest's counts can match), the rest is the manifest's text. The
// package must load or be refused, and every record of a loaded one must read.

namespace {

bool writeArchive(const std::string &path, const uint8_t *data, size_t size)
{
    pkg::PackageImpl archive(nullptr, pkg::PACKAGE_COMPRESSION_NONE);
    if (!archive.create(path.c_str()))
        return false;
    const int entries = size > 0 ? data[0] % 8 : 0;
    bool written = true;
    for (int i = 0; i < entries && written; ++i) {
        const std::string name = "_/file" + std::to_string(i);
        written = archive.writeFile(name.c_str(), name.data(), name.size());
    }
    const uint8_t *manifest = size > 0 ? data + 1 : data;
    written = written && archive.writeFile("meta", manifest, size > 0 ? size - 1 : 0);
    archive.close();
    return written;
}

void readRecords(pkg::Package &package)
{
    for (int i = 0; i < package.getNumAssets(); ++i) {
        package.getAssetPath(i);
        package.getDescendants(i);
        package.getUsedGUIDs(i);
        package.getAssetSize(i);
    }
    for (int i = 0; i < package.getNumFiles(); ++i) {
        package.getFilePath(i);
        package.getFileSize(i);
    }
    package.getAssetVersion();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    static const InputFolder folder;
    static const std::string path = folder.path("input.zpackage");
    if (!writeArchive(path, data, size))
        return 0;
    pkg::Package package;
    if (package.load(QString::fromStdString(path))) {
        readRecords(package);
        package.close();
    }
    return 0;
}
