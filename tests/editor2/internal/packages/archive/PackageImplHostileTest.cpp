/*
 * Feeds PackageImpl archives with forged or damaged fields and checks that loading or reading
 * fails with the exact logged error lines, or, when it succeeds, yields only true content. Raw
 * files are written through the fixture's setFileBytes, or built entry by entry with ArchiveForge,
 * whose layout() reports where records and table entries landed so that cuts and offsets can aim
 * at them. Each case clears log_ before loading so errors() holds only that case's lines. Formats
 * 03, 04 and 05 are covered, as well as entry reads that fail after a successful load.
 */
#include <packages/archive/PackageImpl.h>

#include "../ArchiveFixture.h"
#include "../ArchiveForge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// Archives come from outside: every field of these is a lie of some kind, and the container
// must refuse them with its texts, never read or allocate beyond the file, never crash.

namespace {

using pkg::PackageImpl;
using testsupport::ArchiveFixture;
using testsupport::ArchiveForge;

using PackageImplHostileTest = ArchiveFixture;

// Writes the low bytes of value, least significant first; for example, plain(2, 4) gives 02 00 00
// 00.
std::string plain(uint64_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(value >> (8 * i)));
    return out;
}

TEST_F(PackageImplHostileTest, ShortFilesAndWrongMagic_NeverLoad)
{
    // 16 bytes: an 8-byte header (magic and compression) and an 8-byte trailer. Every prefix tried
    // here is shorter than the header.
    const std::string whole = "ar05" + plain(2, 4) + plain(8, 8);
    for (size_t size = 0; size < 8; ++size) {
        SCOPED_TRACE(size);
        setFileBytes(path(), whole.substr(0, size));
        PackageImpl archive;
        EXPECT_FALSE(archive.load(path().c_str()));
        EXPECT_EQ(archive.getMode(), PackageImpl::CLOSED);
    }
    // The magic appears in the error as the little-endian 32-bit word of the first four bytes.
    setFileBytes(path(), "zz05" + plain(2, 4) + plain(8, 8));
    log_.clear();
    EXPECT_FALSE(PackageImpl().load(path().c_str()));
    EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::load(): wrong magic 0x35307a7a in \"" + path() + "\" file\n"}));
}

TEST_F(PackageImplHostileTest, Trailer_ZeroIsEmptyAndOutsideTheTableRoomIsWrongHeader)
{
    struct Case
    {
        std::string bytes;
        bool loads;
    };
    // The cases vary only what follows the 8-byte header. In the 16-byte files, the header covers
    // bytes 0 to 7 and the trailer bytes 8 to 15, so a nonzero trailer is accepted only as 8.
    const std::string header = "ar05" + plain(2, 4);
    const std::vector<Case> cases = {
        {header + plain(0, 8), true},
        {header + std::string(40, '\x7f') + plain(0, 8), true},
        {header + plain(8, 8), true},
        {header + plain(16, 8), false},  // equal to the size
        {header + plain(12, 8), false},  // inside the trailer
        {header + plain(4, 8), false},   // inside the header
        {header + plain(~uint64_t(0), 8), false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(i);
        setFileBytes(path(), c.bytes);
        log_.clear();
        PackageImpl archive;
        EXPECT_EQ(archive.load(path().c_str()), c.loads);
        // No case yields an entry, whether it loads or not.
        EXPECT_EQ(archive.getNumFiles(), 0);
        if (!c.loads) {
            EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::load_05(): wrong header\n"
                                                          "PackageImpl::load_05(): can't load file\n"}));
        }
    }
}

TEST_F(PackageImplHostileTest, AppendToEmptyLoadedArchive_NeverOverwritesTheHeader)
{
    // A loaded archive with no entries: anything appended must go after the header, as the byte
    // check below shows.
    setFileBytes(path(), "ar05" + plain(2, 4) + plain(0, 8));
    {
        PackageImpl archive;
        ASSERT_TRUE(archive.load(path().c_str()));
        writeAll(archive, {{"a", "first"}});
    }
    EXPECT_EQ(fileBytes(path()).substr(0, 8), "ar05" + plain(2, 4));
    EXPECT_EQ(loadAll(path()), (Contents{{"a", "first"}}));
}

// Tables whose sizes and offsets pass the end, wrap, overlap or claim more content than the
// stored bytes can hold.
TEST_F(PackageImplHostileTest, LyingTableFields_AreWrongHeader)
{
    // Each case forges one valid 200-byte entry and then changes a single field of its table
    // entry.
    const uint64_t huge = std::numeric_limits<uint64_t>::max();
    struct Case
    {
        const char *what;
        uint32_t magic;
        int compression;
        std::function<void(ArchiveForge::Entry &)> lie;
    };
    const std::vector<Case> cases = {
        {"offset plus stored size wraps", pkg::PACKAGE_MAGIC_05, 2, [&](auto &e) { e.offset = huge - 4; }},
        {"stored size wraps", pkg::PACKAGE_MAGIC_05, 2, [&](auto &e) { e.stored_size = huge - 10; }},
        {"record passes the end", pkg::PACKAGE_MAGIC_05, 2, [](auto &e) { e.stored_size = 1u << 20; }},
        {"record in the header", pkg::PACKAGE_MAGIC_05, 2, [](auto &e) { e.offset = 2; }},
        {"record overlaps the table", pkg::PACKAGE_MAGIC_05, 0, [](auto &e) { e.offset = 20; }},
        {"zlib content beyond inflation", pkg::PACKAGE_MAGIC_05, 2, [](auto &e) { e.size = uint64_t(1) << 40; }},
        {"LZ4 content beyond inflation", pkg::PACKAGE_MAGIC_05, 1, [](auto &e) { e.size = 255 * 300; }},
        // One byte past the documented ratios, not one block.
        {"zlib content one byte past 1032 times", pkg::PACKAGE_MAGIC_05, 2,
         [](auto &e) {
             // 16 × 1032 = 16512, so 16513 is one byte past the zlib ratio; for LZ4, 16 × 255 =
             // 4080, so 4081 is over.
             e.stored_size = 16;
             e.size = 16 * 1032 + 1;
         }},
        {"LZ4 content one byte past 255 times", pkg::PACKAGE_MAGIC_05, 1,
         [](auto &e) {
             e.stored_size = 16;
             e.size = 16 * 255 + 1;
         }},
        {"plain content not its stored size", pkg::PACKAGE_MAGIC_05, 0, [](auto &e) { e.size = 3; }},
        {"negative content size", pkg::PACKAGE_MAGIC_04, 2, [](auto &e) { e.size = 0x80000000u; }},
        {"negative stored size", pkg::PACKAGE_MAGIC_04, 2, [](auto &e) { e.stored_size = 0xFFFFFFF0u; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveForge forge(c.magic, c.compression);
        c.lie(forge.add("a", std::string(200, 'a')));
        ASSERT_TRUE(forge.writeTo(path()));
        log_.clear();
        PackageImpl archive;
        EXPECT_FALSE(archive.load(path().c_str()));
        // The logged function names follow the format version, so the expected lines are built
        // from the magic.
        const std::string loader = c.magic == pkg::PACKAGE_MAGIC_04 ? "load_04" : "load_05";
        EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::" + loader + "(): wrong header\nPackageImpl::" + loader
                                                      + "(): can't load file\n"}));
    }
}

TEST_F(PackageImplHostileTest, RecordsOutOfOrder_AreWrongHeader)
{
    ArchiveForge forge(pkg::PACKAGE_MAGIC_05, 2);
    forge.add("a", "first");
    forge.add("b", "second");
    forge.build();
    // A first build is needed only to learn where the first record lands. The forge is then
    // rebuilt so that entry b points at that same offset.
    const uint64_t first_record = forge.layout().records[0];
    forge = ArchiveForge(pkg::PACKAGE_MAGIC_05, 2);
    forge.add("a", "first");
    forge.add("b", "second").offset = first_record;
    ASSERT_TRUE(forge.writeTo(path()));
    EXPECT_FALSE(PackageImpl().load(path().c_str()));
    EXPECT_TRUE(log_.contains("PackageImpl::load_05(): wrong header\n"));
}

// A record is read by its own fields first: sizes that disagree with each other, bytes that
// run past the end of the file or fail their CRC are the reader's errors. Only a record that
// passes them is held against the table.
TEST_F(PackageImplHostileTest, RecordSizeFields_RecordChecksFirstThenTheTable)
{
    struct Case
    {
        const char *what;
        int compression;
        std::function<void(const ArchiveForge &, ArchiveForge::Entry &)> lie;
        std::string error;
    };
    // In every case the table still passes at load time, and the failure shows only when the entry
    // is read: the specific error first, then the "can't read" line.
    const std::vector<Case> cases = {
        {"record shorter than its table", 2, [](const auto &, auto &e) { e.record_size = 5; },
         "PackageImpl::read_compressed_data_05(): CRC error\n"},
        {"record past the end of the file", 2, [](const auto &, auto &e) { e.record_size = uint64_t(1) << 40; },
         "PackageImpl::read_compressed_data_05(): end of file\n"},
        {"sound record, table one byte short", 2,
         [](const auto &forge, auto &e) { e.stored_size = forge.compress(e.content).size() - 1; },
         "PackageImpl::read_file_05(): bad data size\n"},
        {"plain record of another size", 0, [](const auto &, auto &e) { e.record_size = 5; },
         "PackageImpl::read_data_no_xor_05(): bad data size\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveForge forge(pkg::PACKAGE_MAGIC_05, c.compression);
        c.lie(forge, forge.add("a", std::string(100, 'q')));
        ASSERT_TRUE(forge.writeTo(path()));
        log_.clear();
        PackageImpl archive;
        // Loading must succeed here, because these lies are caught only by the per-record checks.
        ASSERT_TRUE(archive.load(path().c_str()));
        EXPECT_EQ(read(archive, 0), std::nullopt);
        EXPECT_EQ(errors(), (std::vector<std::string>{c.error + "PackageImpl::read_file_05(): can't read \"a\" file\n"}));
    }
}

TEST_F(PackageImplHostileTest, Version03_LyingSizesAreBadFileSize)
{
    struct Case
    {
        const char *what;
        std::function<void(ArchiveForge::Entry &)> lie;
    };
    // For version 03, all three lies end in the same "bad file size" pair of lines, and the whole
    // load fails.
    const std::vector<Case> cases = {
        {"record passes the end", [](auto &e) { e.record_size = 1u << 20; }},
        {"negative record size", [](auto &e) { e.record_size = 0xFFFFFFF0u; }},
        {"content beyond inflation", [](auto &e) { e.size = 0x7FFFFFF0u; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveForge forge(pkg::PACKAGE_MAGIC_03);
        forge.add("a", "content");
        c.lie(forge.add("b", "more content"));
        ASSERT_TRUE(forge.writeTo(path()));
        log_.clear();
        EXPECT_FALSE(PackageImpl().load(path().c_str()));
        EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::load_03(): bad file size\n"
                                                      "PackageImpl::load_03(): can't load file\n"}));
    }
}

TEST_F(PackageImplHostileTest, WrongCompressionType_IsRefusedWithOneLine)
{
    for (const int type : {3, 0x7FFFFFFF}) {
        setFileBytes(path(), "ar04" + plain(uint64_t(type), 4) + plain(0, 8));
        log_.clear();
        PackageImpl archive;
        EXPECT_FALSE(archive.load(path().c_str()));
        EXPECT_EQ(archive.getMode(), PackageImpl::CLOSED);
        // Refusal leaves the compression at 2 rather than the refused type, and the mode stays
        // CLOSED.
        EXPECT_EQ(archive.getCompression(), 2);
        EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::load_04(): wrong compression type " + std::to_string(type) + "\n"}));
    }
}

// A cut anywhere leaves no trailer at the end: the archive never loads.
TEST_F(PackageImplHostileTest, TruncatedAtEveryBoundary_NeverLoads)
{
    for (const uint32_t magic : {pkg::PACKAGE_MAGIC_04, pkg::PACKAGE_MAGIC_05}) {
        ArchiveForge forge(magic, 2);
        for (const auto &[name, content] : sampleContents())
            forge.add(name, content);
        const std::string whole = forge.build();
        // The cuts are each record start, each table entry start, the trailer start (which drops
        // the whole trailer) and one byte short of the end.
        std::vector<uint64_t> cuts = forge.layout().records;
        cuts.insert(cuts.end(), forge.layout().table_entries.begin(), forge.layout().table_entries.end());
        cuts.push_back(whole.size() - 8);
        cuts.push_back(whole.size() - 1);
        for (const uint64_t cut : cuts) {
            SCOPED_TRACE(cut);
            setFileBytes(path(), whole.substr(0, cut));
            EXPECT_FALSE(PackageImpl().load(path().c_str()));
        }
    }
}

TEST_F(PackageImplHostileTest, Version03TruncatedAtEveryRecord_NeverLoadsWhole)
{
    ArchiveForge forge(pkg::PACKAGE_MAGIC_03);
    for (const auto &[name, content] : sampleContents())
        forge.add(name, content);
    const std::string whole = forge.build();
    const ArchiveForge::Layout layout = forge.layout();
    for (size_t i = 0; i < layout.records.size(); ++i) {
        // For entry i, the archive is cut at its table entry, at its record, and one byte into its
        // record.
        for (const uint64_t cut : {layout.table_entries[i], layout.records[i], layout.records[i] + 1}) {
            SCOPED_TRACE(cut);
            setFileBytes(path(), whole.substr(0, cut));
            PackageImpl archive;
            // A version 03 archive may still load when cut, but then it must hold exactly the i
            // entries that lie wholly before the cut.
            if (archive.load(path().c_str())) {
                EXPECT_EQ(size_t(archive.getNumFiles()), i) << "only the whole entries before the cut";
            }
        }
    }
}

// Every single-byte change of a compressed archive is either refused or harmless: no entry
// ever reads back other bytes than were written.
TEST_F(PackageImplHostileTest, AnyChangedByte_NeverYieldsOtherContent)
{
    for (const uint32_t magic : {pkg::PACKAGE_MAGIC_03, pkg::PACKAGE_MAGIC_04, pkg::PACKAGE_MAGIC_05}) {
        for (const int compression : {1, 2}) {
            ArchiveForge forge(magic, compression);
            forge.add("a", "alpha alpha alpha");
            forge.add("b", randomBytes(40, 5));
            forge.add("c", "");
            const std::string whole = forge.build();
            // The expected bytes are rebuilt with the same randomBytes(40, 5) call, so the test
            // relies on that call repeating its output for the same arguments.
            const Contents truth = {{"a", "alpha alpha alpha"}, {"b", randomBytes(40, 5)}, {"c", ""}};
            for (size_t at = 0; at < whole.size(); ++at) {
                std::string bytes = whole;
                // XOR with 0x5A changes four bits of exactly one byte per pass, at every position
                // in the file.
                bytes[at] = char(bytes[at] ^ 0x5A);
                setFileBytes(path(), bytes);
                PackageImpl archive;
                if (!archive.load(path().c_str()))
                    continue;
                for (int i = 0; i < archive.getNumFiles(); ++i) {
                    const std::optional<std::string> content = read(archive, i);
                    // Entries are matched by name, so an entry whose name was altered, or that was
                    // refused (nullopt), is not compared.
                    for (const auto &[name, original] : truth)
                        if (content && name == archive.getFileName(i)) {
                            EXPECT_EQ(*content, original) << magic << "/" << compression << " at " << at;
                        }
                }
            }
        }
    }
}

} // namespace
