/*
 * Reads and writes package archives. Each archive has an 8-byte header of magic and compression,
 * data records from offset 8, and, in versions 04 and 05, an entry table with its own 8-byte
 * offset at the file's end; version 03 has no table and puts each name and size right before its
 * record. Sizes, CRCs and names are scrambled. Each entry keeps the scrambler state its record
 * starts from, and xor_state_ carries the state for the table or the next appended record. Every
 * failing step throws a Failure, which the public call that started it catches, logs and turns
 * into false. create or load comes first, and close writes the table.
 */
#include "PackageImpl.h"

#include <korvane/Assert.h>
#include <korvane/KorvaneCompress.h>
#include <korvane/KorvaneFile.h>
#include <korvane/KorvaneLog.h>

#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace pkg {

// The names of the steps of one archive version, which every text of a failure carries, and
// the width of its size fields.
struct PackageImpl::Format
{
    // 4 for ar03 and ar04, 8 for ar05: the width of the two size fields in the table and in every
    // record header.
    int size_bytes;
    const char *load;
    const char *read_file;
    const char *compressed_reader;
    const char *data_reader;
    const char *plain_reader;
    const char *data_writer;
    const char *plain_writer;
    const char *write_header;
    const char *header_not_opened;
};

// The two size fields (equal) and the CRC of a data record, read from its start state.
struct PackageImpl::RecordHeader
{
    uint64_t stored_size;
    uint32_t crc;
    bool has_crc;
    // The text of the reader step, chosen by whether the record is compressed, plain with a CRC,
    // or plain without one.
    const char *reader;
};

namespace {

// A failing step's text; the operation that catches it logs it before a line of its own. A
// write to the file that failed carries the system's error too.
struct Failure
{
    std::string text;
    // errno from the failed write, or 0 for failures that are not writes; writeFile and
    // write_header keep a nonzero value in write_error_.
    int error = 0;
};

[[noreturn]] void throwFailure(int error, const char *format, va_list arguments)
{
    char text[512];
    // vsnprintf cuts a text longer than 511 characters, so a long message is truncated rather than
    // overflowing.
    std::vsnprintf(text, sizeof(text), format, arguments);
    throw Failure{text, error};
}

[[noreturn]] KORVANE_PRINTF_FORMAT(1, 2) void fail(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    throwFailure(0, format, arguments);
}

// A write to the file failed: the system's error goes with the text.
[[noreturn]] KORVANE_PRINTF_FORMAT(1, 2) void failWriting(const char *format, ...)
{
    // errno is taken before formatting starts, since vsnprintf may change it.
    const int error = errno;
    va_list arguments;
    va_start(arguments, format);
    throwFailure(error, format, arguments);
}

// Puts the scrambler state back however the step that changed it ends.
class StateKeeper
{
public:
    explicit StateKeeper(uint32_t &state)
        : state_(state)
        , saved_(state)
    {
    }
    // The state is restored when the scope ends, including when a Failure passes through, so a
    // read or write of one record never moves the chain it borrowed the state from.
    ~StateKeeper() { state_ = saved_; }
    StateKeeper(const StateKeeper &) = delete;
    StateKeeper &operator=(const StateKeeper &) = delete;

private:
    uint32_t &state_;
    uint32_t saved_;
};

// How far a stored size can inflate: deflate codes at most 258 bytes in two bits, an LZ4
// sequence fewer than 255 bytes per byte it takes.
constexpr uint64_t ZlibMaxRatio = 1032;
constexpr uint64_t Lz4MaxRatio = 255;

Korvane::Ptr<Korvane::File> openFile(const Korvane::String &path, const char *mode)
{
    Korvane::Ptr<Korvane::File> file = Korvane::File::create();
    // An empty pointer means the file could not be opened in this mode; every caller tests for it
    // before use.
    if (!file->open(path.get(), mode, true))
        return Korvane::Ptr<Korvane::File>();
    return file;
}

uint32_t crcOf(const unsigned char *bytes, uint64_t count)
{
    // zlib's CRC-32 starting from 0; the same function checks names and the plain stored bytes of
    // records.
    return uint32_t(crc32_z(0, bytes, size_t(count)));
}

// True when `first + second` does not pass `limit`, without wrapping.
bool fitsWithin(uint64_t first, uint64_t second, uint64_t limit)
{
    // For example, first 10 and second 5 with limit 14 give 5 <= 4, which is false, and no sum is
    // formed that could wrap.
    return first <= limit && second <= limit - first;
}

bool isZlib(int compression)
{
    return compression == PACKAGE_COMPRESSION_ZLIB;
}

// The failing record writes a test asked for: the next one to fail, counted down, and how many
// fail from there.
std::atomic<int> g_writes_until_failure{0};
std::atomic<int> g_failing_writes{0};

// Counts one record write; true when a test chose it to fail.
bool isInjectedFailure()
{
    // After failArchiveWrites(3, 2), writes 1 and 2 count down to 1, write 3 fails and sets the
    // countdown to 0, write 4 fails too, and write 5 goes through, as no failing writes remain.
    if (g_failing_writes.load() <= 0)
        return false;
    if (g_writes_until_failure.load() > 1) {
        --g_writes_until_failure;
        return false;
    }
    g_writes_until_failure = 0;
    --g_failing_writes;
    return true;
}

// Writes `count` bytes, or, for a write a test chose to fail, half of them, as a full disk does.
bool writeBytes(Korvane::File &file, const unsigned char *bytes, uint64_t count)
{
    if (isInjectedFailure()) {
        // The partial write leaves a torn record on disk and ENOSPC in errno, which failWriting
        // then reports.
        file.write(bytes, size_t(count / 2));
        errno = ENOSPC;
        return false;
    }
    // A zero-byte write succeeds without touching the file.
    return count == 0 || file.write(bytes, size_t(count)) == count;
}

} // namespace

// A null key is the same as an empty one: no key mixing, and records get a CRC only when
// compressed.
PackageImpl::PackageImpl(const char *key, int compression)
    : compression_(compression)
    , key_(key ? key : "")
{
}

PackageImpl::~PackageImpl()
{
    close();
}

const PackageImpl::Format &PackageImpl::format() const
{
    static const Format ar03{4,
                             "load_03",
                             "read_file_03",
                             "read_compressed_data",
                             "read_data",
                             "read_data_no_xor",
                             "write_data_04",
                             "write_data_no_xor_04",
                             "write_header_04",
                             "PackageImpl::write_header_04(): package is not opened"};
    static const Format ar04{4,
                             "load_04",
                             "read_file_04",
                             "read_compressed_data",
                             "read_data",
                             "read_data_no_xor",
                             "write_data_04",
                             "write_data_no_xor_04",
                             "write_header_04",
                             "PackageImpl::write_header_04(): package is not opened"};
    static const Format ar05{8,
                             "load_05",
                             "read_file_05",
                             "read_compressed_data_05",
                             "read_data_05",
                             "read_data_no_xor_05",
                             "write_data",
                             "write_data_no_xor",
                             "write_header_05",
                             "PackageImpl::write_header_05(): package is not opened"};
    // Any magic other than 03 and 04, including the value before any create or load, gets ar05's
    // names and 8-byte sizes.
    switch (magic_number_) {
    case PACKAGE_MAGIC_03:
        return ar03;
    case PACKAGE_MAGIC_04:
        return ar04;
    default:
        return ar05;
    }
}

bool PackageImpl::isCompressed() const
{
    return compression_ != PACKAGE_COMPRESSION_NONE;
}

bool PackageImpl::hasCrc() const
{
    // Compressed or keyed records carry a CRC and have their bytes scrambled; plain records of an
    // unkeyed archive carry neither.
    return isCompressed() || !key_.empty();
}

uint64_t PackageImpl::recordHeaderSize(const Format &format) const
{
    // ar05 with a CRC takes 8 + 8 + 4 = 20 bytes, ar04 without one 4 + 4 = 8.
    return uint64_t(2 * format.size_bytes) + (hasCrc() ? 4 : 0);
}

bool PackageImpl::create(const char *path)
{
    KORVANE_ASSERT_MSG(mode_ == CLOSED, "PackageImpl::create(): package is not closed");
    const Korvane::String target(path);
    Korvane::Ptr<Korvane::File> file = openFile(target, "wb");
    if (!file) {
        Korvane::Log::error("PackageImpl::create() can't create \"%s\" file\n", path);
        return false;
    }
    // New archives are always version 05, with the compression given to the constructor.
    magic_number_ = PACKAGE_MAGIC_05;
    path_ = target;
    write_error_ = 0;
    file->writeUInt(magic_number_);
    file->writeInt(compression_);
    // The header reaches the disk only as the file closes.
    if (!file->close()) {
        write_error_ = errno;
        Korvane::Log::error("PackageImpl::create() can't write \"%s\" file\n", path);
        return false;
    }
    // The mode turns to WRITE only once the header is on disk, so a failed create leaves the
    // package closed.
    mode_ = WRITE;
    return true;
}

bool PackageImpl::load(const char *path)
{
    KORVANE_ASSERT_MSG(mode_ == CLOSED, "PackageImpl::load(): package is not closed");
    path_ = path;
    Korvane::Ptr<Korvane::File> file = openFile(path_, "rb");
    if (!file) {
        Korvane::Log::error("PackageImpl::load() can't open \"%s\" file\n", path);
        return false;
    }
    const uint32_t magic = file->readUInt();
    if (magic != PACKAGE_MAGIC_03 && magic != PACKAGE_MAGIC_04 && magic != PACKAGE_MAGIC_05) {
        Korvane::Log::error("PackageImpl::load(): wrong magic 0x%x in \"%s\" file\n", magic, path);
        return false;
    }
    magic_number_ = magic;
    const Format &version = format();
    // A failed load puts the container's own compression back, since loading overwrites it from
    // the file.
    const int own_compression = compression_;
    const uint64_t file_size = file->getSize();
    try {
        if (magic == PACKAGE_MAGIC_03) {
            // ar03 needs at least its 8-byte header before any record.
            if (file_size < 8)
                fail("PackageImpl::load_03(): wrong header\n");
            load_03(*file.get(), file_size);
        } else {
            const int compression = file->readInt();
            // Only values 0 to 2 are accepted as compression types.
            if (compression >= 3) {
                Korvane::Log::error("PackageImpl::%s(): wrong compression type %d\n", version.load, compression);
                file->close();
                return false;
            }
            compression_ = compression;
            load_table(*file.get(), file_size, version);
        }
    } catch (const Failure &failure) {
        // The mode is still CLOSED here, so close writes no table and only drops the entries read
        // so far.
        Korvane::Log::error("%sPackageImpl::%s(): can't load file\n", failure.text.c_str(), version.load);
        close();
        compression_ = own_compression;
        return false;
    }
    mode_ = READ;
    return true;
}

void PackageImpl::load_03(Korvane::File &file, uint64_t file_size)
{
    // ar03 archives are always zlib-compressed, so every record has a CRC and a 12-byte header.
    compression_ = PACKAGE_COMPRESSION_ZLIB;
    const Format &version = format();
    xor_state_ = scrambler::Seed;
    while (uint64_t(file.tell()) < file_size) {
        Entry entry;
        if (files_.empty())
            readFirstName(file, file.tell(), entry.name, version);
        else if (!read_string(file, entry.name))
            fail("PackageImpl::load_03(): can't read string\n");
        entry.size = read_int(file);
        entry.offset = uint64_t(file.tell());
        // The record starts at the state left after its name and size, which is where the writer
        // scrambled it from.
        entry.start_state = xor_state_;
        uint64_t stored_size = 0;
        {
            // The record's fields do not advance the names' sequence.
            StateKeeper keep(xor_state_);
            stored_size = read_int(file);
            if (read_int(file) != stored_size)
                fail("PackageImpl::load_03(): bad file size\n");
        }
        // 12 bytes are the two 4-byte size fields and the 4-byte CRC before the stored bytes.
        const uint64_t record_size = 12 + stored_size;
        // Zlib's ratio bounds the unpacked size. For example, 100 stored bytes allow a size of up
        // to 103200.
        if (entry.size > INT_MAX || stored_size > INT_MAX || !fitsWithin(entry.offset, record_size, file_size)
            || entry.size > stored_size * ZlibMaxRatio)
            fail("PackageImpl::load_03(): bad file size\n");
        addEntry(std::move(entry));
        // The next name starts right after this record.
        file.seekSet(int64_t(files_.last().offset + record_size));
    }
    // The names' chain ended above; Seed is left for whatever uses the state next.
    xor_state_ = scrambler::Seed;
}

void PackageImpl::load_table(Korvane::File &file, uint64_t file_size, const Format &version)
{
    if (file_size < 8)
        fail("PackageImpl::%s(): wrong header\n", version.load);
    // The last 8 bytes hold the table's offset, written unscrambled by write_header.
    file.seekSet(int64_t(file_size - 8));
    const uint64_t table_offset = file.readULong();
    // An offset of 0 loads the archive with no entries.
    if (table_offset == 0)
        return;
    if (table_offset < 8 || table_offset > file_size - 8)
        fail("PackageImpl::%s(): wrong header\n", version.load);
    file.seekSet(int64_t(table_offset));
    xor_state_ = scrambler::Seed;
    // Two chains run from Seed: xor_state_ through the table's names and fields, and chain through
    // the records, each record taking one step past the one before.
    uint32_t chain = scrambler::Seed;
    uint64_t records_end = 8;
    const uint64_t ratio = isZlib(compression_) ? ZlibMaxRatio : Lz4MaxRatio;
    while (uint64_t(file.tell()) < file_size - 8) {
        Entry entry;
        if (files_.empty())
            readFirstName(file, int64_t(table_offset), entry.name, version);
        else if (!read_string(file, entry.name))
            fail("PackageImpl::%s(): can't read string\n", version.load);
        entry.size = readSize(file, version);
        entry.stored_size = readSize(file, version);
        entry.offset = read_ullong(file);
        // A 4-byte format could only have written sizes up to INT_MAX, so a larger one means a
        // damaged table.
        const bool fits_fields = version.size_bytes == 8 || (entry.size <= INT_MAX && entry.stored_size <= INT_MAX);
        // Records lie in entry order below the table, and a size must be one the stored bytes
        // can hold: nothing a hostile table says can make a reader allocate or seek past them.
        // (The stored size is checked against the file first, so the product cannot overflow.)
        const bool fits_content = entry.stored_size <= file_size &&
                                  (isCompressed() ? entry.size <= entry.stored_size * ratio
                                                  : entry.size == entry.stored_size);
        const uint64_t record_size = recordHeaderSize(version) + entry.stored_size;
        // Each record must start at or after the end of the one before and end at or before the
        // table. For example, with 20-byte headers, a record at 8 with 100 stored bytes ends at
        // 128, where the next may start.
        if (!fits_fields || !fits_content || entry.stored_size > file_size || entry.offset < records_end
            || !fitsWithin(entry.offset, record_size, table_offset) || files_.size() == INT_MAX)
            fail("PackageImpl::%s(): wrong header\n", version.load);
        // records_end moves to the end of the accepted record, which the next entry's offset must
        // not fall below.
        records_end = entry.offset + record_size;
        entry.start_state = chain;
        // Every record's chain step uses the key, so a wrong key gives wrong start states for the
        // record fields.
        chain = scrambler::advance(chain, key());
        addEntry(std::move(entry));
    }
    // An entry appended next continues the chain of record states.
    xor_state_ = chain;
}

void PackageImpl::readFirstName(Korvane::File &file, int64_t start, Korvane::String &name, const Format &version)
{
    // The first name is read with the key when there is one; a CRC mismatch is what triggers the
    // keyless retry below.
    if (read_string(file, name))
        return;
    // An archive written without a key stays readable by a container that has one, which
    // then goes on without its key.
    if (!key_.empty()) {
        // The key is dropped for good, so later names, records and writes of this container run
        // without it.
        key_.clear();
        xor_state_ = scrambler::Seed;
        file.seekSet(start);
        if (read_string(file, name))
            return;
    }
    fail("PackageImpl::%s(): can't read string\n", version.load);
}

void PackageImpl::addEntry(Entry &&entry)
{
    // A repeated name points at its last entry; writeFile refuses duplicates before they reach
    // here.
    names_[entry.name] = int(files_.size());
    files_.append(std::move(entry));
}

void PackageImpl::rebuildNames()
{
    names_.clear();
    // A removal shifts the indexes of all later entries, so the whole map is built again.
    for (int i = 0; i < int(files_.size()); ++i)
        names_[files_[size_t(i)].name] = i;
}

void PackageImpl::close()
{
    // The table is always written from Seed, which is where load_table starts reading it.
    xor_state_ = scrambler::Seed;
    if (mode_ == WRITE)
        write_header(format());
    discard();
}

void PackageImpl::discard()
{
    mode_ = CLOSED;
    xor_state_ = scrambler::Seed;
    files_.clear();
    names_.clear();
}

void PackageImpl::keepWriteError(int error)
{
    // A zero error leaves the recorded one; a nonzero one replaces it.
    if (error != 0)
        write_error_ = error;
}

const char *PackageImpl::getFileName(int num) const
{
    KORVANE_ASSERT_MSG(num >= 0 && num < int(files_.size()), "PackageImpl::getFileName(): bad file number");
    return files_[size_t(num)].name.get();
}

const char *PackageImpl::getFileNameTail(int num, int skip) const
{
    KORVANE_ASSERT_MSG(num >= 0 && num < int(files_.size()), "PackageImpl::getFileName(): bad file number");
    const Korvane::String &name = files_[size_t(num)].name;
    // For example, "textures/a.png" with skip 9 gives "a.png"; a skip equal to the name's length
    // or out of range gives "".
    return skip >= 0 && skip < name.size() ? name.get() + skip : "";
}

unsigned long long PackageImpl::getFileSize(int num) const
{
    KORVANE_ASSERT_MSG(num >= 0 && num < int(files_.size()), "PackageImpl::getFileSize(): bad file number");
    return files_[size_t(num)].size;
}

int PackageImpl::findFile(const char *name) const
{
    // -1 when no entry has this name.
    return names_.value(Korvane::String(name), -1);
}

bool PackageImpl::readFile(int num, void *buffer, unsigned long long size)
{
    KORVANE_ASSERT_MSG(mode_ != CLOSED, "PackageImpl::readFile(): package is not opened");
    KORVANE_ASSERT_MSG(num >= 0 && num < int(files_.size()), "PackageImpl::readFile(): bad file number");
    // The file is opened for each read, so no file stays open between calls.
    Korvane::Ptr<Korvane::File> file = openFile(path_, "rb");
    if (!file) {
        Korvane::Log::error("PackageImpl::readFile() can't open \"%s\" file\n", path_.get());
        return false;
    }
    return read_file(*file.get(), files_[size_t(num)], static_cast<unsigned char *>(buffer), size);
}

bool PackageImpl::read_file(Korvane::File &file, const Entry &entry, unsigned char *buffer, uint64_t size)
{
    const Format &version = format();
    // readRecordHeader points xor_state_ at the entry's start; the keeper puts back the next
    // append state that it held.
    StateKeeper keep(xor_state_);
    try {
        // The buffer must be exactly the entry's size; a larger buffer is refused too.
        if (size != entry.size)
            fail("PackageImpl::%s(): bad buffer size\n", version.read_file);
        if (!isCompressed()) {
            // Uncompressed records have stored bytes equal to the size, so they are read straight
            // into the caller's buffer.
            readRecordBytes(file, readRecordHeader(file, entry, version), buffer);
            return true;
        }
        Bytes stored;
        readStoredBytes(file, entry, version, stored, 0);
        const bool decompressed =
            isZlib(compression_)
                ? Korvane::Compress::zlibDecompress(buffer, size_t(size), stored.begin(), size_t(stored.size()))
                : Korvane::Compress::lz4Decompress(buffer, size_t(size), stored.begin(), size_t(stored.size()));
        if (!decompressed)
            fail("PackageImpl::%s(): can't decompress file\n", version.read_file);
        return true;
    } catch (const Failure &failure) {
        Korvane::Log::error("%sPackageImpl::%s(): can't read \"%s\" file\n", failure.text.c_str(), version.read_file,
                            entry.name.get());
        return false;
    }
}

// The record's own checks come first, each with its reader's text: its two size fields, the
// end of the file, the CRC. Only a record that passes them is compared with the table.
PackageImpl::RecordHeader PackageImpl::readRecordHeader(Korvane::File &file, const Entry &entry, const Format &version)
{
    RecordHeader header{};
    header.has_crc = hasCrc();
    header.reader = isCompressed() ? version.compressed_reader : header.has_crc ? version.data_reader : version.plain_reader;
    file.seekSet(int64_t(entry.offset));
    // The record's fields and bytes are scrambled from the entry's own start state, not the
    // current chain.
    xor_state_ = entry.start_state;
    header.stored_size = readSize(file, version);
    const uint64_t again = readSize(file, version);
    // Both size fields must agree, and an uncompressed record must store exactly the entry's size.
    if (again != header.stored_size || (!isCompressed() && header.stored_size != entry.size))
        fail("PackageImpl::%s(): bad data size\n", header.reader);
    if (header.has_crc)
        header.crc = uint32_t(read_int(file));
    // Nothing is allocated for more bytes than the file still holds.
    const uint64_t position = uint64_t(file.tell());
    const uint64_t file_size = file.getSize();
    // For example, 100 stored bytes at position 990 of a 1050-byte file fail here, before any
    // buffer is sized.
    if (position > file_size || header.stored_size > file_size - position)
        fail("PackageImpl::%s(): end of file\n", header.reader);
    return header;
}

void PackageImpl::readRecordBytes(Korvane::File &file, const RecordHeader &header, unsigned char *bytes)
{
    if (file.read(bytes, size_t(header.stored_size)) != header.stored_size)
        fail("PackageImpl::%s(): end of file\n", header.reader);
    if (!header.has_crc)
        return;
    // The bytes go on from the state the three header fields left, the order writeRecord scrambled
    // them in; the CRC is checked over the unscrambled bytes.
    scrambler::ByteCursor(xor_state_).unscramble(bytes, size_t(header.stored_size));
    if (crcOf(bytes, header.stored_size) != header.crc)
        fail("PackageImpl::%s(): CRC error\n", header.reader);
}

void PackageImpl::readStoredBytes(Korvane::File &file, const Entry &entry, const Format &version, Bytes &bytes,
                                  uint64_t room)
{
    const RecordHeader header = readRecordHeader(file, entry, version);
    // The first `room` bytes are left for a record header, so writeRecordCopy can reuse the buffer
    // as it stands.
    bytes.resize(room + header.stored_size);
    readRecordBytes(file, header, bytes.begin() + room);
    // "ar03" keeps no stored size of its own; the others must agree with their table.
    if (magic_number_ != PACKAGE_MAGIC_03 && header.stored_size != entry.stored_size)
        fail("PackageImpl::%s(): bad data size\n", version.read_file);
}

bool PackageImpl::writeFile(const char *name, const void *data, unsigned long long size)
{
    KORVANE_ASSERT_MSG(mode_ != CLOSED, "PackageImpl::writeFile(): package is not opened");
    KORVANE_ASSERT_MSG(magic_number_ == PACKAGE_MAGIC_04 || magic_number_ == PACKAGE_MAGIC_05,
                       "PackageImpl::writeFile(): wrong version specified");
    Korvane::Ptr<Korvane::File> file = openFile(path_, "rb+");
    if (!file) {
        Korvane::Log::error("PackageImpl::writeFile() can't open \"%s\" file\n", path_.get());
        return false;
    }
    try {
        Entry entry;
        entry.name = name;
        if (names_.contains(entry.name))
            fail("PackageImpl::writeFile(): file is already defined\n");
        // Refused here, as no reader could load the archive back with such an entry.
        if (entry.name.size() > PACKAGE_MAX_NAME_LENGTH)
            fail("PackageImpl::writeFile(): file name is too long\n");
        // A 4-byte format could not hold a size above INT_MAX, so such data is refused before
        // anything is written.
        if (format().size_bytes == 4 && size > INT_MAX)
            fail("PackageImpl::writeFile(): file is too large\n");
        // After a load, the new record goes right after the last record. In WRITE mode the table
        // is not yet on disk, so the file's end is where the next record goes.
        entry.offset = mode_ == READ ? appendPosition() : file->getSize();
        // The mode is set before the record is written, so close writes a table even when this
        // write fails.
        mode_ = WRITE;
        entry.start_state = xor_state_;
        entry.size = size;
        entry.stored_size = write_file_data(*file.get(), entry.offset, static_cast<const unsigned char *>(data), size);
        // The record's last bytes reach the disk only as the file closes.
        if (!file->close())
            failWriting("PackageImpl::writeFile(): can't write data\n");
        addEntry(std::move(entry));
        // The chain moves on only after a successful write; after a failure, the next record
        // reuses the same start state.
        xor_state_ = scrambler::advance(xor_state_, key());
        return true;
    } catch (const Failure &failure) {
        keepWriteError(failure.error);
        Korvane::Log::error("%sPackageImpl::writeFile(): can't write \"%s\" file\n", failure.text.c_str(), name);
        return false;
    }
}

uint64_t PackageImpl::appendPosition() const
{
    // Right after the last record: the old table beyond it goes, and close writes it anew.
    if (files_.empty())
        return 8;
    const Entry &last = files_.last();
    return last.offset + recordHeaderSize(format()) + last.stored_size;
}

uint64_t PackageImpl::write_file_data(Korvane::File &file, uint64_t position, const unsigned char *content,
                                      uint64_t size)
{
    const uint64_t header_size = recordHeaderSize(format());
    Bytes record;
    if (!isCompressed()) {
        // Without CRC nothing is scrambled, so the caller's bytes are written from where they are,
        // with an empty record buffer.
        if (!hasCrc())
            return writeRecord(file, position, record, content, size);
        // A keyed record is scrambled, which needs a copy of the caller's bytes.
        record.resize(header_size + size);
        std::memcpy(record.begin() + header_size, content, size_t(size));
        return writeRecord(file, position, record, nullptr, size);
    }
    const bool zlib = isZlib(compression_);
    // The bound of the compressed size sizes the buffer; a bound of 0 is taken as failure.
    size_t stored_size = zlib ? Korvane::Compress::zlibSize(size_t(size)) : Korvane::Compress::lz4Size(size_t(size));
    if (stored_size == 0)
        fail("PackageImpl::writeFile(): can't compress file\n");
    record.resize(header_size + stored_size);
    unsigned char *stored = record.begin() + header_size;
    const bool compressed = zlib ? Korvane::Compress::zlibCompress(stored, stored_size, content, size_t(size), true)
                                 : Korvane::Compress::lz4Compress(stored, stored_size, content, size_t(size), true);
    if (!compressed)
        fail("PackageImpl::writeFile(): can't compress file\n");
    // The compressed size may exceed what a 4-byte field holds even when the plain size did not.
    if (format().size_bytes == 4 && stored_size > INT_MAX)
        fail("PackageImpl::writeFile(): file is too large\n");
    return writeRecord(file, position, record, nullptr, stored_size);
}

// A CRC record arrives in `record`: room for its header, then the stored bytes, which are
// scrambled in place so the record goes out in one write. A plain record's bytes are
// written as they are from `bytes`.
uint64_t PackageImpl::writeRecord(Korvane::File &file, uint64_t position, Bytes &record, const unsigned char *bytes,
                                  uint64_t stored_size)
{
    const Format &version = format();
    // The record is scrambled from the entry's start state; the keeper leaves the chain where it
    // was, and the caller advances it.
    StateKeeper keep(xor_state_);
    file.seekSet(int64_t(position));
    if (!hasCrc()) {
        // Without CRC the size fields are still written with write_int, each scrambled and moving
        // the state the keeper puts back.
        write_int(file, stored_size, version.size_bytes);
        write_int(file, stored_size, version.size_bytes);
        if (!writeBytes(file, bytes, stored_size))
            failWriting("PackageImpl::%s(): can't write data\n", version.plain_writer);
        return stored_size;
    }
    const uint64_t header_size = recordHeaderSize(version);
    unsigned char *header = record.begin();
    unsigned char *stored = header + header_size;
    // The CRC covers the stored bytes before they are scrambled, matching readRecordBytes, which
    // checks after unscrambling.
    const uint32_t crc = crcOf(stored, stored_size);
    scrambler::scrambleInteger(xor_state_, key(), stored_size, header, version.size_bytes);
    scrambler::scrambleInteger(xor_state_, key(), stored_size, header + version.size_bytes, version.size_bytes);
    scrambler::scrambleInteger(xor_state_, key(), crc, header + 2 * version.size_bytes, 4);
    // The bytes continue the state left by the three header integers, in the same order the reader
    // uses.
    scrambler::ByteCursor(xor_state_).scramble(stored, size_t(stored_size));
    if (!writeBytes(file, header, header_size + stored_size))
        failWriting("PackageImpl::%s(): can't write data\n", version.data_writer);
    return stored_size;
}

void PackageImpl::writeRecordCopy(Korvane::File &file, uint64_t position, const Bytes &stored)
{
    const uint64_t header_size = recordHeaderSize(format());
    // writeRecord scrambles in place, so a copy keeps the caller's buffer plain for a later retry
    // or restore.
    Bytes record(stored);
    writeRecord(file, position, record, record.begin() + header_size, record.size() - header_size);
}

bool PackageImpl::removeFile(int num)
{
    KORVANE_ASSERT_MSG(mode_ != CLOSED, "PackageImpl::removeFile(): package is not opened");
    KORVANE_ASSERT_MSG(magic_number_ == PACKAGE_MAGIC_04 || magic_number_ == PACKAGE_MAGIC_05,
                       "PackageImpl::removeFile(): wrong version specified");
    Korvane::Ptr<Korvane::File> file = openFile(path_, "rb+");
    if (!file) {
        Korvane::Log::error("PackageImpl::removeFile() can't open \"%s\" file\n", path_.get());
        return false;
    }
    // Any failure puts back the chain state, so a later append starts where it did before.
    const uint32_t state_before = xor_state_;
    try {
        if (num < 0 || num >= int(files_.size()))
            fail("PackageImpl::removeFile(): invalid file num\n");
        // The removed entry stays in files_ until the move succeeds, as restoreRecords may need to
        // put it back.
        const uint64_t end = moveLaterRecords(*file.get(), num);
        files_.remove(size_t(num));
        rebuildNames();
        mode_ = WRITE;
        file->seekSet(int64_t(end));
        // Truncation drops the old table and the tail left by the moved records; the WRITE mode
        // makes close write a new table.
        file->truncate();
        return true;
    } catch (const Failure &failure) {
        xor_state_ = state_before;
        Korvane::Log::error("%sPackageImpl::removeFile(): can't remove file\n", failure.text.c_str());
        return false;
    }
}

uint64_t PackageImpl::moveLaterRecords(Korvane::File &file, int num)
{
    const Format &version = format();
    const uint64_t header_size = recordHeaderSize(version);
    const Entry &removed = files_[size_t(num)];
    // Records move down into the removed one's chain slots: the first moved record takes its start
    // state, each following one the next step.
    xor_state_ = removed.start_state;
    uint64_t position = removed.offset;
    // The last entry is removed by truncating at its offset, and its start state becomes the next
    // append state.
    if (num + 1 == int(files_.size()))
        return position;

    // The first record moved overwrites the removed one, whose bytes are kept to put it back.
    Bytes removed_record;
    removed_record.resize(header_size + removed.stored_size);
    file.seekSet(int64_t(removed.offset));
    // The removed record's bytes are kept still scrambled, so they can be written back unchanged.
    if (file.read(removed_record.begin(), size_t(removed_record.size())) != removed_record.size())
        fail("PackageImpl::removeFile(): can't read data\n");

    // Each later record keeps its stored bytes; only its scrambling changes with its new start
    // state, so it never grows and cannot overwrite a record not yet moved.
    Korvane::Vector<Place> places;
    Bytes stored;
    int later = num + 1;
    bool writing = false;
    try {
        for (; later < int(files_.size()); ++later) {
            Entry &entry = files_[size_t(later)];
            {
                // The record is read with its old start state, and the keeper puts back the chain
                // position being written.
                StateKeeper keep(xor_state_);
                try {
                    readStoredBytes(file, entry, version, stored, header_size);
                } catch (const Failure &failure) {
                    Korvane::Log::error("%sPackageImpl::%s(): can't read \"%s\" file\n", failure.text.c_str(),
                                        version.read_file, entry.name.get());
                    fail("PackageImpl::removeFile(): can't read data\n");
                }
            }
            writing = true;
            // For example, removing a 120-byte record at offset 8 moves the next record from 128
            // to 8, scrambled with the removed record's state.
            writeRecordCopy(file, position, stored);
            writing = false;
            // The old offset and state are kept so restoreRecords can move the record back.
            places.append({entry.offset, entry.start_state});
            entry.start_state = xor_state_;
            entry.offset = position;
            position += stored.size();
            xor_state_ = scrambler::advance(xor_state_, key());
        }
    } catch (const Failure &) {
        // The failed record's stored bytes are passed on only when its write had begun, since only
        // then could its old place be damaged.
        restoreRecords(file, num, later, places, removed_record, writing ? &stored : nullptr);
        throw;
    }
    return position;
}

void PackageImpl::restoreRecords(Korvane::File &file, int num, int failed, const Korvane::Vector<Place> &places,
                                 const Bytes &removed_record, const Bytes *failed_stored)
{
    const Format &version = format();
    const uint64_t header_size = recordHeaderSize(version);
    try {
        // A half-written record may have run into its own old place.
        if (failed_stored) {
            // This entry's offset and state were not yet changed, so they still describe its old
            // place.
            const Entry &entry = files_[size_t(failed)];
            xor_state_ = entry.start_state;
            writeRecordCopy(file, entry.offset, *failed_stored);
        }
        // The last moved first: each old place then holds nothing still needed.
        Bytes stored;
        for (int moved = int(places.size()); moved-- > 0;) {
            Entry &entry = files_[size_t(num + 1 + moved)];
            const Place &place = places[size_t(moved)];
            // Each moved record is read from its new place with the state it was moved with, then
            // written back to its old place.
            readStoredBytes(file, entry, version, stored, header_size);
            xor_state_ = place.start_state;
            writeRecordCopy(file, place.offset, stored);
            entry.offset = place.offset;
            entry.start_state = place.start_state;
        }
        // The removed record goes back last, over space the moved records no longer need.
        file.seekSet(int64_t(files_[size_t(num)].offset));
        if (!writeBytes(file, removed_record.begin(), removed_record.size()))
            fail("PackageImpl::removeFile(): can't write data\n");
    } catch (const Failure &failure) {
        Korvane::Log::error("%sPackageImpl::removeFile(): can't put the records of \"%s\" file back, it is damaged\n",
                            failure.text.c_str(), path_.get());
    }
}

void PackageImpl::write_header(const Format &version)
{
    KORVANE_ASSERT_MSG(mode_ != CLOSED, version.header_not_opened);
    // Written by close, also from the destructor, where nothing may leave: an archive whose
    // table memory had no room for stays without it, and does not load.
    try {
        Korvane::Ptr<Korvane::File> file = openFile(path_, "rb+");
        if (!file) {
            Korvane::Log::error("PackageImpl::%s() can't create \"%s\" file\n", version.write_header, path_.get());
            return;
        }
        // The table goes at the current end of the file, right after the last record, and its
        // offset is then written at the very end.
        const uint64_t table_offset = file->getSize();
        file->seekSet(int64_t(table_offset));
        // Each entry's name, size and stored size are written, then an 8-byte offset, all
        // continuing one scrambled chain from Seed.
        for (const Entry &entry : files_) {
            if (!write_string(*file.get(), entry.name))
                failWriting("PackageImpl::close(): can't write string\n");
            write_int(*file.get(), entry.size, version.size_bytes);
            write_int(*file.get(), entry.stored_size, version.size_bytes);
            write_int(*file.get(), entry.offset, 8);
        }
        // The close flushes the file, so a write failure at close is reported here like a failed
        // write.
        if (!file->writeULong(table_offset) || !file->close())
            failWriting("PackageImpl::close(): can't write the table\n");
    } catch (const Failure &failure) {
        keepWriteError(failure.error);
        Korvane::Log::error("%sPackageImpl::%s(): can't write header\n", failure.text.c_str(), version.write_header);
    } catch (const std::bad_alloc &) {
        Korvane::Log::error("PackageImpl::%s(): can't write header: out of memory\n", version.write_header);
    }
}

uint64_t PackageImpl::read_int(Korvane::File &file)
{
    unsigned char bytes[4];
    if (file.read(bytes, 4) != 4)
        fail("PackageImpl::read_int(): end of file\n");
    // Each of the 4 bytes takes two keyed steps, so one integer moves the state 8 steps.
    return scrambler::unscrambleInteger(xor_state_, key(), bytes, 4);
}

uint64_t PackageImpl::read_ullong(Korvane::File &file)
{
    unsigned char bytes[8];
    if (file.read(bytes, 8) != 8)
        fail("PackageImpl::read_ullong(): end of file\n");
    return scrambler::unscrambleInteger(xor_state_, key(), bytes, 8);
}

// A 4-byte field of all ones reads as -1 and becomes the largest value, which every size check
// rejects.
uint64_t PackageImpl::readSize(Korvane::File &file, const Format &version)
{
    // A 32-bit size is signed in the file: a negative one reads as a huge value here.
    return version.size_bytes == 4 ? uint64_t(int64_t(int32_t(read_int(file)))) : read_ullong(file);
}

bool PackageImpl::read_string(Korvane::File &file, Korvane::String &name)
{
    // The name's CRC comes first, then the name itself up to its zero, both on the same state.
    const auto check = uint32_t(read_int(file));
    scrambler::ByteCursor cursor(xor_state_);
    unsigned char bytes[PACKAGE_MAX_NAME_LENGTH + 1];
    int length = 0;
    for (;;) {
        unsigned char byte;
        if (file.read(&byte, 1) != 1)
            return false;
        byte = cursor.unscramble(byte);
        if (byte == 0)
            break;
        // A name that fills PACKAGE_MAX_NAME_LENGTH bytes without its zero is refused, so bytes
        // never overflows.
        if (length == PACKAGE_MAX_NAME_LENGTH)
            return false;
        bytes[length++] = byte;
    }
    // A mismatch returns false rather than throwing, so readFirstName can retry without the key.
    if (crcOf(bytes, uint64_t(length)) != check)
        return false;
    name.assign(reinterpret_cast<const char *>(bytes), length);
    return true;
}

void PackageImpl::write_int(Korvane::File &file, uint64_t value, int bytes)
{
    unsigned char stored[8];
    scrambler::scrambleInteger(xor_state_, key(), value, stored, bytes);
    if (file.write(stored, size_t(bytes)) != size_t(bytes))
        failWriting("PackageImpl::write_int(): can't write int\n");
}

bool PackageImpl::write_string(Korvane::File &file, const Korvane::String &name)
{
    unsigned char stored[4 + PACKAGE_MAX_NAME_LENGTH + 1];
    const auto length = size_t(name.size());
    if (length > PACKAGE_MAX_NAME_LENGTH)
        return false;
    const auto *plain = reinterpret_cast<const unsigned char *>(name.get());
    // The CRC is taken over the plain name without its zero, which read_string checks after
    // unscrambling.
    scrambler::scrambleInteger(xor_state_, key(), crcOf(plain, length), stored, 4);
    std::memcpy(stored + 4, plain, length + 1);
    // The terminating zero is scrambled with the name, so the reader can find the end, and the
    // whole string goes out in one write.
    scrambler::ByteCursor(xor_state_).scramble(stored + 4, length + 1);
    return file.write(stored, 4 + length + 1) == 4 + length + 1;
}

namespace testing {

void failArchiveWrites(int first, int count)
{
    // first counts record writes starting at 1. A first of 0 or less turns injection off, whatever
    // count is.
    g_writes_until_failure = first;
    g_failing_writes = first > 0 ? count : 0;
}

} // namespace testing

} // namespace pkg
