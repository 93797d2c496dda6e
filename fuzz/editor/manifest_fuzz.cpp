#include "InputFolder.h"
#include "ManifestArchive.h"

#include <packages/Package.h>

#include <korvane/KorvaneLog.h>

// Every input is a package manifest: the first byte gives how many plain entries precede it in
// the archive (so the manifest's counts can match), the rest is the manifest's text. The
// package must load or be refused, and every record of a loaded one must read.

namespace {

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
    if (size == 0)
        return 0;
    std::vector<std::string> names;
    for (int i = 0; i < data[0] % 8; ++i)
        names.push_back("_/file" + std::to_string(i));
    if (!writeManifestArchive(path, names, data + 1, size - 1))
        return 0;
    pkg::Package package;
    if (package.load(QString::fromStdString(path))) {
        readRecords(package);
        package.close();
    }
    return 0;
}
