#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Writes package archives straight from the byte layout (docs/package-format.md), without the
// container: fixtures of the versions the editor never writes ("ar03", "ar04") and hostile
// archives whose fields say what a test wants them to say.
class ArchiveForge
{
public:
    struct Entry
    {
        std::string name;
        std::string content;
        // What the table (or, for "ar03", the inline entry) states instead of the truth.
        std::optional<uint64_t> size;
        std::optional<uint64_t> stored_size;
        std::optional<uint64_t> offset;
        // What the record's two size fields state instead of the stored size.
        std::optional<uint64_t> record_size;
    };

    // Where the parts of the last built archive lie.
    struct Layout
    {
        std::vector<uint64_t> records;
        std::vector<uint64_t> table_entries;
        uint64_t table = 0;
    };

    // `magic`: one of the three versions; `compression`: 0, 1 (LZ4) or 2 (zlib), ignored for
    // "ar03", which is always zlib.
    explicit ArchiveForge(uint32_t magic, int compression = 2, std::string key = std::string());

    Entry &add(std::string name, std::string content);
    // The trailer's table offset instead of the true one.
    void setTrailer(uint64_t table_offset) { trailer_ = table_offset; }

    std::string build();
    const Layout &layout() const { return layout_; }
    // Builds and writes to `path`; false when the file cannot be written.
    bool writeTo(const std::string &path);

    // The stored bytes of `content` as this archive's compression makes them.
    std::string compress(const std::string &content) const;

private:
    void putInteger(std::string &out, uint32_t &state, uint64_t value, int bytes) const;
    void putBytes(std::string &out, uint32_t &state, const std::string &bytes) const;
    void putName(std::string &out, uint32_t &state, const std::string &name) const;
    std::string record(const Entry &entry, uint32_t state) const;
    int sizeBytes() const;
    bool hasCrc() const;

    uint32_t magic_;
    int compression_;
    std::string key_;
    std::vector<Entry> entries_;
    std::optional<uint64_t> trailer_;
    Layout layout_;
};

} // namespace testsupport
