#pragma once

#include <packages/archive/PackageImpl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A package archive made around a fuzzed manifest: the entries `names` in order (each holding
// its own name, so none is empty), then the manifest as the entry "meta", so a manifest's
// counts can match the archive. False when the archive could not be written (a name given
// twice, say).
inline bool writeManifestArchive(const std::string &path, const std::vector<std::string> &names,
                                 const uint8_t *manifest, size_t size)
{
    pkg::PackageImpl archive(nullptr, pkg::PACKAGE_COMPRESSION_NONE);
    if (!archive.create(path.c_str()))
        return false;
    bool written = true;
    for (const std::string &name : names)
        written = written && archive.writeFile(name.c_str(), name.data(), name.size());
    written = written && archive.writeFile("meta", manifest, size);
    archive.close();
    return written;
}
