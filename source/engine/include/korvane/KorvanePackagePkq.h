#pragma once

#include <korvane/KorvaneHash.h>
#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneString.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace Korvane {

class FileReplacement;

// An engine package (".pkq"): named files stored one after another, each compressed with zlib
// unless that does not make it smaller, followed by a table of the entries and a trailer.
// Written in one pass (createPackage, writeFile for each file, close) or read (load, then the
// entries); one object does one of the two. Not thread-safe.
//
// Layout, little-endian: "KPQ1", u32 flags (0); the entries' stored bytes; the table, per
// entry: u16 name length, UTF-8 name, u8 compression (0 none, 1 zlib, 2 LZ4 block), u64
// offset, u64 stored size, u64 size, u32 CRC-32 of the plain bytes; the trailer: u64 table
// offset, u32 entry count, "KPQE".
class PackagePkq : public APIInterface
{
public:
    // `name` and `flags` are kept for the engine's own packages; pass null and 0.
    static Ptr<PackagePkq> create(const char *name, int flags);

    // Starts a new package file at `path` (UTF-8), to replace one that is there only once it is
    // whole (FileReplacement): until then it is written beside it. Clears what a write of `path`
    // that was killed left there. False (logged) when it cannot be created.
    bool createPackage(const char *path);
    // Stores `size` bytes under `name`: relative, "/"-separated, no "." or ".." parts, at most
    // 65,535 bytes, not given before. False (logged) when the name is refused or the bytes
    // cannot be written; a write error fails every later call too.
    bool writeFile(const char *name, const void *data, size_t size);
    // Writes the table and the trailer, syncs the file and puts it in its place. False (logged,
    // with the system's reason) when the package could not be finished: a file that was there
    // keeps its bytes then, and the unfinished one is gone. A package never closed goes too.
    bool close();

    // Opens a package for reading and checks its table: every entry must lie before the table,
    // apart from every other entry, and its size must be one its stored bytes can give. False
    // (logged) otherwise, and when memory has no room for the table ("out of memory").
    bool load(const char *path);
    int getNumFiles() const { return int(entries_.size()); }
    // The entry's name; "" for a number outside the table.
    const char *getFileName(int num) const;
    // The entry's plain size; 0 for a number outside the table.
    uint64_t getFileSize(int num) const;
    // Reads the entry's plain bytes into `data`, which holds `size` = getFileSize bytes. False
    // (logged) when the bytes cannot be read, do not decode or fail their checksum, or when
    // memory has no room for the stored bytes of a compressed entry.
    bool readFile(int num, void *data, size_t size);

private:
    struct Entry
    {
        String name;
        uint8_t compression = 0;
        uint64_t offset = 0;
        uint64_t stored = 0;
        uint64_t size = 0;
        uint32_t crc = 0;
    };

    PackagePkq() = default;
    ~PackagePkq() override;

    bool writeBytes(const void *data, size_t size);
    // load() of a package not in use; throws std::bad_alloc when memory has no room for its table.
    bool open(const char *path);
    bool readTable(uint64_t file_size);
    void closeFile();

    // The package being read.
    std::FILE *file_ = nullptr;
    // The package being written, in its place only once closed.
    std::unique_ptr<FileReplacement> replacement_;
    String path_;
    bool write_failed_ = false;
    uint64_t position_ = 0;
    std::vector<Entry> entries_;
    // The names written so far, so none is stored twice.
    Hash<String> names_;
    std::vector<unsigned char> compressed_;
};

} // namespace Korvane
