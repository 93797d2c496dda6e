/*
 * Builds the fuzzer's seed archives. addSamples gives every forged archive the same four entries,
 * one of them with an empty name and empty content. main forges one archive for each version and
 * compression type, but version 03 stops after type 0. writeHistory then makes one more archive
 * through PackageImpl itself by creating it, reloading it and editing it.
 */
#include <packages/archive/PackageImpl.h>

#include "ArchiveForge.h"

#include <cstdio>
#include <string>

// Writes the fuzzer's seed corpus into the folder given: archives of the three versions in
// every compression type, and one shaped by an append after a load and a removal.

namespace {

void addSamples(testsupport::ArchiveForge &forge)
{
    // The content is 303 bytes: a run of 300 identical bytes followed by "png".
    forge.add("_/data/textures/a.png", std::string(300, 'a') + "png");
    forge.add("_/data/textures/a.png.meta", "<asset version=\"2.19.0.3\"/>");
    // An entry whose name and content are both empty.
    forge.add("", "");
    forge.add("meta", "{\"assets\": [], \"files\": 0}");
}

bool writeHistory(const std::string &path)
{
    {
        // This object is destroyed at the end of its block, before the second object loads the
        // same path.
        pkg::PackageImpl archive;
        if (!archive.create(path.c_str()) || !archive.writeFile("first", "one", 3) || !archive.writeFile("meta", "{}", 2))
            return false;
    }
    pkg::PackageImpl archive;
    // removeFile takes an index here, not a name; "meta" is then written again with content of a
    // different length.
    return archive.load(path.c_str()) && archive.writeFile("added", "three", 5) && archive.removeFile(1)
        && archive.writeFile("meta", "{ }", 3);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        // Exit code 2 means wrong usage; 1 means some archive was not written.
        return 2;
    }
    const std::string folder = argv[1];
    struct Version
    {
        uint32_t magic;
        const char *name;
    };
    int written = 0;
    for (const Version version : {Version{pkg::PACKAGE_MAGIC_03, "ar03"}, Version{pkg::PACKAGE_MAGIC_04, "ar04"},
                                  Version{pkg::PACKAGE_MAGIC_05, "ar05"}}) {
        for (int compression = 0; compression <= 2; ++compression) {
            testsupport::ArchiveForge forge(version.magic, compression);
            addSamples(forge);
            const std::string path = folder + "/" + version.name + "_type" + std::to_string(compression) + ".zpackage";
            written += forge.writeTo(path) ? 1 : 0;
            if (version.magic == pkg::PACKAGE_MAGIC_03)
                break;
        }
    }
    written += writeHistory(folder + "/ar05_history.zpackage") ? 1 : 0;
    std::printf("%d seed archives in %s\n", written, folder.c_str());
    // The count comes to 8 only when every write succeeds: 1 for ar03 (it breaks after type 0), 3
    // each for ar04 and ar05, and 1 for the history archive.
    return written == 8 ? 0 : 1;
}
