#pragma once

#include <packages/archive/ArchiveScrambler.h>

#include <korvane/KorvaneHashMap.h>
#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

namespace Korvane {
class File;
}

namespace pkg {

// Versions of the archive: the little-endian value of a file's first four bytes.
constexpr uint32_t PACKAGE_MAGIC_03 = 0x33307261u; // "ar03": read only
constexpr uint32_t PACKAGE_MAGIC_04 = 0x34307261u; // "ar04": read, appended to, shortened
constexpr uint32_t PACKAGE_MAGIC_05 = 0x35307261u; // "ar05": what create writes

// Compression types of an archive's header; a reader refuses 3 and above, and every other
// non-zero type reads and writes as LZ4.
constexpr int PACKAGE_COMPRESSION_NONE = 0;
constexpr int PACKAGE_COMPRESSION_LZ4 = 1;
constexpr int PACKAGE_COMPRESSION_ZLIB = 2;

// The longest entry name a reader accepts (its buffer holds the terminating zero too).
constexpr int PACKAGE_MAX_NAME_LENGTH = 1023;

// The archive container of a package file: creates, loads, reads, appends to, shortens and
// closes one ".zpackage" archive (docs/package-format.md). No file stays open between calls;
// each failing step throws its text, which the operation logs with a line of its own before
// it returns false. Files are not trusted: sizes and offsets are checked before anything is
// allocated or read, so a hostile file costs at most its own size in memory.
class PackageImpl
{
public:
    enum Mode : uint32_t { CLOSED = 0, READ = 1, WRITE = 2 };

    struct Entry
    {
        Korvane::String name;
        // Scrambler state from which the entry's data record is read and written.
        uint32_t start_state = 0;
        uint64_t offset = 0;
        uint64_t size = 0;
        // 0 for "ar03" entries, whose archives keep no table.
        uint64_t stored_size = 0;
    };

    // `key`: the scrambler's key string (null for an empty key); `compression`: the type of
    // every record written.
    explicit PackageImpl(const char *key = nullptr, int compression = PACKAGE_COMPRESSION_ZLIB);
    ~PackageImpl();
    PackageImpl(const PackageImpl &) = delete;
    PackageImpl &operator=(const PackageImpl &) = delete;

    // Starts a new "ar05" archive at `path`, emptying an existing file.
    bool create(const char *path);
    // Opens an existing archive of any version for reading.
    bool load(const char *path);
    // Writes the entry table when the archive was changed, then forgets the archive. Never
    // throws: a table that memory has no room for is logged, and the archive does not load.
    void close();
    // Forgets the archive without writing anything more to its file: for one that is given up.
    void discard();

    int getNumFiles() const { return int(files_.size()); }
    const char *getFileName(int num) const;
    // The entry's name without its first `skip` bytes, or the empty text when the name is not
    // longer than that: callers that drop a known prefix never read past a short name.
    const char *getFileNameTail(int num, int skip) const;
    unsigned long long getFileSize(int num) const;
    // The entry number of `name` (the later entry when a table repeats it), or -1.
    int findFile(const char *name) const;

    // Fills `buffer`, whose size must be the entry's content size.
    bool readFile(int num, void *buffer, unsigned long long size);
    // Appends one entry; a name the archive already holds is refused.
    bool writeFile(const char *name, const void *data, unsigned long long size);
    // Removes one entry and moves the later records down, each scrambled anew for its place. A
    // removal that fails part-way puts every record back where it was, so the archive holds
    // what it held; when even that fails, the log says that the file is damaged.
    bool removeFile(int num);

    Mode getMode() const { return Mode(mode_); }
    // The system's error (errno) of the last write to the file that failed since create, 0
    // when none did: what the caller tells as the reason.
    int writeError() const { return write_error_; }
    uint32_t getMagic() const { return magic_number_; }
    int getCompression() const { return compression_; }

private:
    struct Format;
    struct RecordHeader;
    // Where a record lay before removeFile moved it.
    struct Place
    {
        uint64_t offset;
        uint32_t start_state;
    };
    using Bytes = Korvane::Vector<unsigned char, unsigned long long>;

    const Format &format() const;
    ScramblerKey key() const { return {key_.get(), key_.size()}; }
    bool isCompressed() const;
    bool hasCrc() const;
    uint64_t recordHeaderSize(const Format &format) const;

    void load_03(Korvane::File &file, uint64_t file_size);
    void load_table(Korvane::File &file, uint64_t file_size, const Format &format);
    void readFirstName(Korvane::File &file, int64_t start, Korvane::String &name, const Format &format);
    void addEntry(Entry &&entry);
    void rebuildNames();

    bool read_file(Korvane::File &file, const Entry &entry, unsigned char *buffer, uint64_t size);
    RecordHeader readRecordHeader(Korvane::File &file, const Entry &entry, const Format &format);
    void readRecordBytes(Korvane::File &file, const RecordHeader &header, unsigned char *bytes);
    // The entry's stored bytes, checked and unscrambled, behind `room` free bytes of `bytes`.
    void readStoredBytes(Korvane::File &file, const Entry &entry, const Format &format, Bytes &bytes, uint64_t room);

    uint64_t write_file_data(Korvane::File &file, uint64_t position, const unsigned char *content, uint64_t size);
    uint64_t writeRecord(Korvane::File &file, uint64_t position, Bytes &record, const unsigned char *bytes,
                         uint64_t stored_size);
    uint64_t appendPosition() const;
    // Moves every record after entry `num` down over it; returns where the last one ends.
    uint64_t moveLaterRecords(Korvane::File &file, int num);
    // Undoes the moves of a removal that failed at entry `failed`: `places` holds where the
    // records moved so far lay, `removed_record` the bytes of the record they overwrote, and
    // `failed_stored` (when that entry's write failed) its plain stored bytes.
    void restoreRecords(Korvane::File &file, int num, int failed, const Korvane::Vector<Place> &places,
                        const Bytes &removed_record, const Bytes *failed_stored);
    // Writes a record from `stored` (room for the header, then the plain stored bytes), leaving
    // `stored` as it was.
    void writeRecordCopy(Korvane::File &file, uint64_t position, const Bytes &stored);
    void write_header(const Format &format);
    void keepWriteError(int error);

    uint64_t read_int(Korvane::File &file);
    uint64_t read_ullong(Korvane::File &file);
    uint64_t readSize(Korvane::File &file, const Format &format);
    bool read_string(Korvane::File &file, Korvane::String &name);
    void write_int(Korvane::File &file, uint64_t value, int bytes);
    bool write_string(Korvane::File &file, const Korvane::String &name);

    uint32_t magic_number_ = PACKAGE_MAGIC_05;
    uint32_t mode_ = CLOSED;
    int compression_;
    uint32_t xor_state_ = scrambler::Seed;
    int write_error_ = 0;
    Korvane::String path_;
    Korvane::String key_;
    Korvane::Vector<Entry> files_;
    Korvane::HashMap<Korvane::String, int> names_;
};

namespace testing {

// Makes record writes `first` to `first + count - 1`, counted from 1 from now, stop half-way as
// a failing disk does; 0 switches it off. Tests only.
void failArchiveWrites(int first, int count = 1);

} // namespace testing

} // namespace pkg
