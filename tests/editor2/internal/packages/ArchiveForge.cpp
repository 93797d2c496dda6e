/*
 * Builds package archive bytes by hand so tests can read fixtures and damaged files. For
 * PACKAGE_MAGIC_03, each entry's name and size come right before its record, all scrambled in one
 * running state. Other versions write the magic and compression, then the records, each starting
 * from a state chained from the one before, then a table scrambled from Seed and a plain 8-byte
 * trailer with the table offset. Entry overrides replace stated values, and layout_ keeps the
 * offsets of the parts for tests that patch bytes.
 */
#include "ArchiveForge.h"

#include <packages/archive/ArchiveScrambler.h>
#include <packages/archive/PackageImpl.h>

#include <lz4.h>
#include <zlib.h>

#include <fstream>

namespace testsupport {

namespace {

// crc32_z with an initial value of 0 gives the standard CRC-32 of the bytes.
uint32_t crcOf(const std::string &bytes)
{
    return uint32_t(crc32_z(0, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()));
}

// Low byte first and unscrambled: the value 0x0102 with 4 bytes gives 02 01 00 00.
void putPlain(std::string &out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(value >> (8 * i)));
}

} // namespace

// Version 03 is always zlib, whatever compression is passed.
ArchiveForge::ArchiveForge(uint32_t magic, int compression, std::string key)
    : magic_(magic)
    , compression_(magic == pkg::PACKAGE_MAGIC_03 ? pkg::PACKAGE_COMPRESSION_ZLIB : compression)
    , key_(std::move(key))
{
}

ArchiveForge::Entry &ArchiveForge::add(std::string name, std::string content)
{
    // The overrides are left empty, so the true values are written until a test sets them on the
    // returned entry.
    entries_.push_back(Entry{std::move(name), std::move(content), {}, {}, {}, {}});
    return entries_.back();
}

int ArchiveForge::sizeBytes() const
{
    // Only PACKAGE_MAGIC_05 has 8-byte size fields; the other versions use 4.
    return magic_ == pkg::PACKAGE_MAGIC_05 ? 8 : 4;
}

bool ArchiveForge::hasCrc() const
{
    // A record has a CRC only when its data is compressed or scrambled with a key.
    return compression_ != 0 || !key_.empty();
}

std::string ArchiveForge::compress(const std::string &content) const
{
    if (compression_ == 0)
        return content;
    std::string stored;
    if (compression_ == pkg::PACKAGE_COMPRESSION_ZLIB) {
        // Space is reserved at zlib's upper bound, and compress2 writes the real length back into
        // size for the shrink that follows.
        uLongf size = compressBound(uLong(content.size()));
        stored.resize(size);
        compress2(reinterpret_cast<Bytef *>(stored.data()), &size, reinterpret_cast<const Bytef *>(content.data()),
                  uLong(content.size()), Z_DEFAULT_COMPRESSION);
        stored.resize(size);
    } else {
        // Any nonzero compression other than zlib is treated as LZ4. The buffer is reserved at
        // LZ4's bound, then cut to the length LZ4_compress_default returns.
        stored.resize(size_t(LZ4_compressBound(int(content.size()))));
        stored.resize(size_t(LZ4_compress_default(content.data(), stored.data(), int(content.size()), int(stored.size()))));
    }
    return stored;
}

void ArchiveForge::putInteger(std::string &out, uint32_t &state, uint64_t value, int bytes) const
{
    unsigned char stored[8];
    // state is the caller's variable, passed by reference, so consecutive fields are scrambled in
    // one sequence.
    pkg::scrambler::scrambleInteger(state, {key_.data(), int(key_.size())}, value, stored, bytes);
    out.append(reinterpret_cast<const char *>(stored), size_t(bytes));
}

void ArchiveForge::putBytes(std::string &out, uint32_t &state, const std::string &bytes) const
{
    std::string scrambled = bytes;
    pkg::scrambler::ByteCursor(state).scramble(reinterpret_cast<unsigned char *>(scrambled.data()), scrambled.size());
    out += scrambled;
}

void ArchiveForge::putName(std::string &out, uint32_t &state, const std::string &name) const
{
    // The name is preceded by its CRC and written with its terminating zero byte.
    putInteger(out, state, crcOf(name), 4);
    putBytes(out, state, name + '\0');
}

// state is taken by value, so the caller's state is not changed by scrambling the record; in the
// 03 layout the inline entries continue from where they were.
std::string ArchiveForge::record(const Entry &entry, uint32_t state) const
{
    const std::string stored = compress(entry.content);
    const uint64_t stated = entry.record_size.value_or(stored.size());
    std::string out;
    // Both size fields state the same value, and record_size overrides both of them.
    putInteger(out, state, stated, sizeBytes());
    putInteger(out, state, stated, sizeBytes());
    // Without a CRC the stored bytes follow as they are, unscrambled.
    if (!hasCrc())
        return out + stored;
    putInteger(out, state, crcOf(stored), 4);
    putBytes(out, state, stored);
    return out;
}

std::string ArchiveForge::build()
{
    const pkg::ScramblerKey key{key_.data(), int(key_.size())};
    // Resetting the layout keeps a second build from adding to the offsets of the first.
    layout_ = Layout();
    std::string out;
    putPlain(out, magic_, 4);
    // The 03 layout has no compression field, no table and no trailer.
    if (magic_ == pkg::PACKAGE_MAGIC_03) {
        uint32_t state = pkg::scrambler::Seed;
        for (const Entry &entry : entries_) {
            layout_.table_entries.push_back(out.size());
            putName(out, state, entry.name);
            putInteger(out, state, entry.size.value_or(entry.content.size()), 4);
            layout_.records.push_back(out.size());
            out += record(entry, state);
        }
        return out;
    }
    putPlain(out, uint64_t(compression_), 4);
    std::vector<uint32_t> starts;
    // Each record starts from the chain value, which is advanced with the key once per entry.
    uint32_t chain = pkg::scrambler::Seed;
    for (const Entry &entry : entries_) {
        layout_.records.push_back(out.size());
        starts.push_back(chain);
        out += record(entry, chain);
        chain = pkg::scrambler::advance(chain, key);
    }
    layout_.table = out.size();
    // The table starts again from Seed, apart from the records' chain.
    uint32_t state = pkg::scrambler::Seed;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry &entry = entries_[i];
        layout_.table_entries.push_back(out.size());
        putName(out, state, entry.name);
        putInteger(out, state, entry.size.value_or(entry.content.size()), sizeBytes());
        // The stored size comes from compressing again rather than from a record_size override, so
        // the two can be made to disagree.
        putInteger(out, state, entry.stored_size.value_or(compress(entry.content).size()), sizeBytes());
        putInteger(out, state, entry.offset.value_or(layout_.records[i]), 8);
    }
    // The trailer is always the last 8 bytes, unscrambled.
    putPlain(out, trailer_.value_or(layout_.table), 8);
    return out;
}

bool ArchiveForge::writeTo(const std::string &path)
{
    const std::string bytes = build();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    // Only the stream state after writing is reported.
    return bool(file);
}

} // namespace testsupport
