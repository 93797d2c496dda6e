/*
 * Writes and reads a package format laid out as: an 8-byte head, the stored bytes of each entry
 * back to back, a table of entries, and a 16-byte trailer holding the table offset, the entry
 * count and a tail magic. Writing follows createPackage, then writeFile per entry, then close.
 * close appends the table and commits the FileReplacement, so the target appears only when
 * finished. Reading follows load and open, then readTable, which checks every offset and size
 * against the file before entries are listed; readFile checks each entry's CRC. An object is
 * either writing (replacement_) or reading (file_), and both creating and loading are refused
 * while either is open.
 */
#include <korvane/KorvanePackagePkq.h>

#include "EngineAllocator.h"

#include <korvane/KorvaneCompress.h>
#include <korvane/KorvaneFileReplacement.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

const char HeadMagic[4] = {'K', 'P', 'Q', '1'};
const char TailMagic[4] = {'K', 'P', 'Q', 'E'};
constexpr uint64_t HeadSize = 8;
// The trailer is an 8-byte table offset, a 4-byte entry count and the 4-byte tail magic at bytes
// 12 to 15.
constexpr uint64_t TrailerSize = 16;
// u16 name length, u8 compression, three u64 and a u32: an entry of the table without its name.
constexpr uint64_t EntryFixedSize = 2 + 1 + 8 + 8 + 8 + 4;

// The compression codes as stored in the table. writeFile only ever picks None or Zlib; Lz4
// entries are only read.
enum Compression : uint8_t { None = 0, Zlib = 1, Lz4 = 2 };

// The most plain bytes one stored byte can give: zlib's deflate reaches about 1032:1, an LZ4
// block about 255:1.
constexpr uint64_t ZlibMaxRatio = 1032;
constexpr uint64_t Lz4MaxRatio = 255;

// Little-endian, low byte first. Example: 0x0102 written with 2 bytes gives 02 01.
void putLe(std::vector<unsigned char> &out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

uint64_t getLe(const unsigned char *in, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= uint64_t(in[i]) << (8 * i);
    return value;
}

// zlib's CRC-32, starting from the initial value that crc32_z returns for no data.
uint32_t crcOf(const void *data, size_t size)
{
    return uint32_t(crc32_z(crc32_z(0, nullptr, 0), static_cast<const Bytef *>(data), size));
}

// Relative, "/"-separated, with no empty, "." or ".." part and no NUL: a name that stays below
// the package's folder wherever it is unpacked or mounted, and that every reader of a C string
// sees whole (the file system's index would take "\0x" for the package's own folder).
bool isValidName(const char *name, size_t length)
{
    // Limited to what the table's 2-byte length field can hold.
    if (length == 0 || length > std::numeric_limits<uint16_t>::max())
        return false;
    size_t start = 0;
    // The loop runs one step past the end, so the last part is checked as if a '/' ended it.
    // Examples: "a//b", "/a", "a/" and "a/../b" are all refused.
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && (name[i] == '\\' || name[i] == '\0'))
            return false;
        if (i < length && name[i] != '/')
            continue;
        const size_t part = i - start;
        if (part == 0 || (part == 1 && name[start] == '.')
            || (part == 2 && name[start] == '.' && name[start + 1] == '.'))
            return false;
        start = i + 1;
    }
    return true;
}

bool sizeFitsStored(uint8_t compression, uint64_t stored, uint64_t size)
{
    switch (compression) {
    case None:
        // Uncompressed bytes must be stored as they are. Zlib example: 10 stored bytes allow at
        // most 10320 plain bytes; the division guard keeps the product from wrapping.
        return size == stored;
    case Zlib:
        return stored <= std::numeric_limits<uint64_t>::max() / ZlibMaxRatio && size <= stored * ZlibMaxRatio;
    case Lz4:
        return size <= stored * Lz4MaxRatio;
    default:
        return false;
    }
}

// No stored byte belongs to two entries, as the writer stores them: otherwise a small file could
// name one compressed run many times over and claim far more plain bytes than it can hold.
template <typename Entries>
bool storedBytesApart(const Entries &entries)
{
    // Pairs of (offset, stored length), sorted by offset so that only neighbours need comparing.
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    ranges.reserve(entries.size());
    for (const auto &entry : entries)
        ranges.emplace_back(entry.offset, entry.stored);
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i) {
        // Each range's length must fit within the gap to the next range's start. Example: (8,10)
        // followed by (15,4) is refused because 10 > 7.
        if (ranges[i - 1].second > ranges[i].first - ranges[i - 1].first)
            return false;
    }
    return true;
}

bool seekTo(std::FILE *file, uint64_t offset)
{
    // Offsets too large for off_t are refused before the seek.
    return offset <= uint64_t(std::numeric_limits<off_t>::max()) && ::fseeko(file, off_t(offset), SEEK_SET) == 0;
}

bool readExactly(std::FILE *file, void *data, size_t size)
{
    // A short read counts as failure.
    return std::fread(data, 1, size, file) == size;
}

} // namespace

Ptr<PackagePkq> PackagePkq::create(const char *, int)
{
    // Both arguments are ignored; the package gets its path from createPackage or load.
    return Ptr<PackagePkq>(new PackagePkq);
}

// A package never closed has no table and no reader could use it: its replacement removes it.
PackagePkq::~PackagePkq()
{
    closeFile();
}

void PackagePkq::closeFile()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

bool PackagePkq::createPackage(const char *path)
{
    // A package that is already loaded or being written cannot start another.
    if (file_ || replacement_) {
        Log::error("PackagePkq: %s is in use, can't create %s\n", path_.get(), path);
        return false;
    }
    path_ = path;
    // The boundary judges the bytes opened. A replacement leaves another name of the file (a
    // hard link) its older bytes.
    const QString target = pathOfBytes(path, "PackagePkq:");
    if (target.isNull() || !mayWriteFile(target, "PackagePkq:"))
        return false;
    // What a write of this package that was killed left beside it; one writes it at a time.
    FileReplacement::removeLeftovers(target);
    replacement_ = std::make_unique<FileReplacement>(target);
    if (!replacement_->open()) {
        Log::error("PackagePkq: can't create %s: %s\n", path, qUtf8Printable(replacement_->errorString()));
        replacement_.reset();
        return false;
    }
    // State is reset for the new package. position_ counts every byte written, so entry offsets
    // are file offsets.
    write_failed_ = false;
    position_ = 0;
    entries_.clear();
    names_.clear();
    // The head is the magic followed by four zero bytes.
    const unsigned char head[HeadSize] = {'K', 'P', 'Q', '1', 0, 0, 0, 0};
    return writeBytes(head, sizeof(head));
}

bool PackagePkq::writeBytes(const void *data, size_t size)
{
    // Failure is sticky: after one failed write every later write fails, and close does not
    // commit.
    if (write_failed_)
        return false;
    if (size != 0 && !replacement_->write(static_cast<const char *>(data), qint64(size))) {
        write_failed_ = true;
        Log::error("PackagePkq: can't write to %s: %s\n", path_.get(), qUtf8Printable(replacement_->errorString()));
        return false;
    }
    // The position advances only for bytes actually written.
    position_ += size;
    return true;
}

bool PackagePkq::writeFile(const char *name, const void *data, size_t size)
{
    if (!replacement_ || write_failed_)
        return false;
    const size_t name_length = name ? std::strlen(name) : 0;
    String key(name ? name : "");
    // Names must pass isValidName and be unique within the package.
    if (!isValidName(name, name_length) || names_.contains(key)) {
        Log::error("PackagePkq: refused the entry name \"%s\" in %s\n", name ? name : "", path_.get());
        return false;
    }

    Entry entry;
    entry.name = key;
    entry.offset = position_;
    entry.size = size;
    // The CRC covers the plain bytes, and readFile checks it after decompressing.
    entry.crc = crcOf(data, size);
    const void *stored = data;
    entry.stored = size;
    if (size != 0) {
        // The buffer is reused across entries and grows to zlib's worst-case size for the largest
        // entry so far.
        const size_t capacity = Compress::zlibSize(size);
        if (compressed_.size() < capacity)
            compressed_.resize(capacity);
        size_t compressed_size = capacity;
        // Bytes that do not shrink are stored as they are.
        if (Compress::zlibCompress(compressed_.data(), compressed_size, data, size) && compressed_size < size) {
            entry.compression = Zlib;
            entry.stored = compressed_size;
            stored = compressed_.data();
        }
    }
    if (!writeBytes(stored, size_t(entry.stored)))
        return false;
    // The name and entry are recorded only after the stored bytes are written.
    names_.insert(std::move(key));
    entries_.push_back(std::move(entry));
    return true;
}

bool PackagePkq::close()
{
    // An object that is not writing only releases its open file, if any.
    if (!replacement_) {
        closeFile();
        return true;
    }
    std::vector<unsigned char> table;
    // Each entry is written as a 2-byte name length, the name bytes, a 1-byte compression code,
    // then offset, stored and size as 8 bytes each and the CRC as 4 bytes. readTable expects
    // exactly this.
    for (const Entry &entry : entries_) {
        putLe(table, uint64_t(entry.name.size()), 2);
        table.insert(table.end(), entry.name.get(), entry.name.get() + entry.name.size());
        putLe(table, entry.compression, 1);
        putLe(table, entry.offset, 8);
        putLe(table, entry.stored, 8);
        putLe(table, entry.size, 8);
        putLe(table, entry.crc, 4);
    }
    // The table offset is position_ taken before the table is written, which is where the table
    // begins.
    putLe(table, position_, 8);
    putLe(table, uint64_t(entries_.size()), 4);
    table.insert(table.end(), TailMagic, TailMagic + 4);
    // The count must fit the trailer's 4-byte field. Commit runs only after every write has
    // succeeded.
    const bool finished = entries_.size() <= std::numeric_limits<uint32_t>::max()
                          && writeBytes(table.data(), table.size()) && replacement_->commit();
    // The compression buffer is freed whether or not the package was finished.
    compressed_ = std::vector<unsigned char>();
    if (!finished)
        Log::error("PackagePkq: can't finish %s: %s\n", path_.get(), qUtf8Printable(replacement_->errorString()));
    replacement_.reset();
    return finished;
}

bool PackagePkq::load(const char *path)
{
    if (file_ || replacement_) {
        Log::error("PackagePkq: %s is in use, can't load %s\n", path_.get(), path);
        return false;
    }
    // The table is as large as the file says: memory that has no room for it refuses the
    // package as a broken one is refused.
    try {
        // A failed allocation for the table or the entries is caught here, and the object is left
        // closed and empty.
        return open(path);
    } catch (const std::bad_alloc &) {
        Log::error("PackagePkq: can't load %s: out of memory\n", path);
        entries_ = std::vector<Entry>();
        closeFile();
        return false;
    }
}

bool PackagePkq::open(const char *path)
{
    path_ = path;
    entries_.clear();
    file_ = std::fopen(path, "rb");
    if (!file_) {
        Log::error("PackagePkq: can't open %s\n", path);
        return false;
    }
    uint64_t file_size = 0;
    // If the seek fails the size stays 0, which readTable refuses as shorter than head plus
    // trailer.
    if (::fseeko(file_, 0, SEEK_END) == 0) {
        const off_t end = ::ftello(file_);
        file_size = end > 0 ? uint64_t(end) : 0;
    }
    if (!readTable(file_size)) {
        Log::error("PackagePkq: %s is no valid package\n", path);
        entries_.clear();
        closeFile();
        return false;
    }
    return true;
}

bool PackagePkq::readTable(uint64_t file_size)
{
    unsigned char head[HeadSize];
    unsigned char trailer[TrailerSize];
    if (file_size < HeadSize + TrailerSize || !seekTo(file_, 0) || !readExactly(file_, head, sizeof(head))
        || std::memcmp(head, HeadMagic, 4) != 0 || !seekTo(file_, file_size - TrailerSize)
        || !readExactly(file_, trailer, sizeof(trailer)) || std::memcmp(trailer + 12, TailMagic, 4) != 0)
        return false;
    const uint64_t table_offset = getLe(trailer, 8);
    const uint64_t count = getLe(trailer + 8, 4);
    // The table lies between the entries and the trailer; every entry takes its fixed part.
    if (table_offset < HeadSize || table_offset > file_size - TrailerSize)
        return false;
    const uint64_t table_size = file_size - TrailerSize - table_offset;
    // The count is bounded by the table's size before any memory is reserved for it.
    if (count > table_size / EntryFixedSize)
        return false;
    std::vector<unsigned char, detail::EngineAllocator<unsigned char>> table(static_cast<size_t>(table_size));
    if (!seekTo(file_, table_offset) || !readExactly(file_, table.data(), table.size()))
        return false;

    entries_.reserve(size_t(count));
    uint64_t at = 0;
    for (uint64_t i = 0; i < count; ++i) {
        // `at` never exceeds table_size, so these subtractions cannot wrap the way an addition
        // could overflow.
        if (table_size - at < EntryFixedSize)
            return false;
        const uint64_t name_length = getLe(&table[at], 2);
        if (table_size - at < EntryFixedSize + name_length)
            return false;
        const char *name = reinterpret_cast<const char *>(&table[at + 2]);
        if (!isValidName(name, size_t(name_length)))
            return false;
        Entry entry;
        entry.name = String(name, int(name_length));
        const unsigned char *fields = &table[at + 2 + name_length];
        entry.compression = uint8_t(fields[0]);
        entry.offset = getLe(fields + 1, 8);
        entry.stored = getLe(fields + 9, 8);
        entry.size = getLe(fields + 17, 8);
        entry.crc = uint32_t(getLe(fields + 25, 4));
        // Stored bytes must lie between the head and the table. The check is written as
        // subtraction so that offset plus stored cannot overflow.
        if (entry.offset < HeadSize || entry.offset > table_offset || entry.stored > table_offset - entry.offset
            || !sizeFitsStored(entry.compression, entry.stored, entry.size))
            return false;
        entries_.push_back(std::move(entry));
        at += EntryFixedSize + name_length;
    }
    // The entries must use up the table exactly, and no stored byte may belong to two of them.
    return at == table_size && storedBytesApart(entries_);
}

const char *PackagePkq::getFileName(int num) const
{
    // An out-of-range index gives an empty name.
    return num >= 0 && size_t(num) < entries_.size() ? entries_[size_t(num)].name.get() : "";
}

uint64_t PackagePkq::getFileSize(int num) const
{
    return num >= 0 && size_t(num) < entries_.size() ? entries_[size_t(num)].size : 0;
}

bool PackagePkq::readFile(int num, void *data, size_t size)
{
    // Only a loaded package can be read. The caller's buffer size must equal the entry's plain
    // size.
    if (!file_ || replacement_ || num < 0 || size_t(num) >= entries_.size() || entries_[size_t(num)].size != size) {
        Log::error("PackagePkq: no entry %d of %zu bytes in %s\n", num, size, path_.get());
        return false;
    }
    const Entry &entry = entries_[size_t(num)];
    bool read = seekTo(file_, entry.offset);
    if (read && entry.compression == None) {
        read = readExactly(file_, data, size);
    } else if (read) {
        std::vector<unsigned char, detail::EngineAllocator<unsigned char>> stored;
        try {
            // The stored size was bounded by the table offset in readTable, but the allocation can
            // still fail, so it is caught here.
            stored.resize(static_cast<size_t>(entry.stored));
        } catch (const std::bad_alloc &) {
            Log::error("PackagePkq: can't read the entry %s of %s: out of memory\n", entry.name.get(), path_.get());
            return false;
        }
        read = readExactly(file_, stored.data(), stored.size())
               && (entry.compression == Zlib ? Compress::zlibDecompress(data, size, stored.data(), stored.size())
                                             : Compress::lz4Decompress(data, size, stored.data(), stored.size()));
    }
    // The CRC is checked for every compression type, including stored-as-is entries.
    if (!read || crcOf(data, size) != entry.crc) {
        Log::error("PackagePkq: the entry %s of %s is damaged\n", entry.name.get(), path_.get());
        return false;
    }
    return true;
}

} // namespace Korvane
