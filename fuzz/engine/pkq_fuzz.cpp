#include "InputFolder.h"

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvanePackagePkq.h>

#include <QDir>
#include <QString>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

// Every input is an engine package (".pkq"). It must load or be refused, and every entry of a
// loaded one must read or be refused; all its entries together hold at most what its bytes can
// give (1032 plain bytes for each byte, the most zlib inflates to), so reading or mounting it
// costs no more than its size allows. The entries that read, written into a new package, load
// back as the same entries. Placed in a data folder, the package is mounted as the file system
// mounts packages: every file it adds lies below the package's folder and is known as packed in
// it; with the package gone, its files are gone too.

namespace {

using Korvane::FileSystem;
using Korvane::PackagePkq;
using Korvane::Ptr;

// The most plain bytes one stored byte gives.
constexpr uint64_t MaxRatio = 1032;

struct Entry
{
    std::string name;
    bool read = false;
    std::vector<unsigned char> bytes;
};

// The entries of the package file of `file_size` bytes at `path`.
std::vector<Entry> readEntries(const std::string &path, uint64_t file_size, bool &loaded)
{
    std::vector<Entry> entries;
    const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
    loaded = package->load(path.c_str());
    uint64_t plain = 0;
    for (int i = 0; loaded && i < package->getNumFiles(); ++i)
        plain += package->getFileSize(i);
    if (plain > MaxRatio * file_size)
        __builtin_trap();
    for (int i = 0; loaded && i < package->getNumFiles(); ++i) {
        Entry entry;
        entry.name = package->getFileName(i);
        entry.bytes.resize(size_t(package->getFileSize(i)));
        entry.read = package->readFile(i, entry.bytes.data(), entry.bytes.size());
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The entries that read, each name once, written into a new package and read back.
void checkRewrite(const InputFolder &folder, const std::vector<Entry> &entries)
{
    const std::string path = folder.path("rewritten.pkq");
    std::vector<const Entry *> written;
    {
        const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
        if (!package->createPackage(path.c_str()))
            return;
        for (const Entry &entry : entries) {
            const bool repeated = std::any_of(written.begin(), written.end(),
                                              [&entry](const Entry *other) { return other->name == entry.name; });
            if (!entry.read || repeated)
                continue;
            if (!package->writeFile(entry.name.c_str(), entry.bytes.data(), entry.bytes.size()))
                __builtin_trap();
            written.push_back(&entry);
        }
        if (!package->close())
            __builtin_trap();
    }
    bool loaded = false;
    const std::vector<Entry> again = readEntries(path, uint64_t(std::filesystem::file_size(path)), loaded);
    if (!loaded || again.size() != written.size())
        __builtin_trap();
    for (size_t i = 0; i < again.size(); ++i) {
        if (!again[i].read || again[i].name != written[i]->name || again[i].bytes != written[i]->bytes)
            __builtin_trap();
    }
}

// Mounted in the folder "packs" of the data folder, then taken away.
void checkMount(const InputFolder &folder, const std::vector<Entry> &entries, const uint8_t *data, size_t size)
{
    const std::string package = "packs/input.pkq";
    if (!folder.write("data/" + package, data, size))
        return;
    FileSystem::notifyAdded(package.c_str());
    for (const Entry &entry : entries) {
        const std::string path = "packs/" + entry.name;
        if (!QDir::cleanPath(QString::fromStdString(path)).startsWith(QStringLiteral("packs/")))
            __builtin_trap();
        if (path != package && FileSystem::isFileExist(path.c_str())
            && package != FileSystem::getPackageVirtualPath(path.c_str()).get())
            __builtin_trap();
    }
    std::remove(folder.path("data/" + package).c_str());
    FileSystem::notifyRemoved(package.c_str());
    for (const Entry &entry : entries) {
        if (FileSystem::isFileExist(("packs/" + entry.name).c_str()))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The log keeps the lines written before it is opened: opened, they go nowhere.
    static const bool opened = Korvane::Log::open("/dev/null");
    (void)opened;
    static const InputFolder folder;
    static const bool mounted = QDir().mkpath(QString::fromStdString(folder.path("data/packs")))
        && FileSystem::init(folder.path("data/").c_str());
    if (!mounted || !folder.write("input.pkq", data, size))
        return 0;
    bool loaded = false;
    const std::vector<Entry> entries = readEntries(folder.path("input.pkq"), size, loaded);
    if (!loaded)
        return 0;
    checkRewrite(folder, entries);
    checkMount(folder, entries, data, size);
    return 0;
}
