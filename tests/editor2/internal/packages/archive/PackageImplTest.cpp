/*
 * Tests the archive container PackageImpl through creating or loading a file, writing, reading,
 * finding and removing entries, and then closing or discarding it. The fixture supplies a
 * temporary path, raw file bytes, sample contents, helpers that write or read every entry, and a
 * captured log whose error text the tests compare word for word. ArchiveForge builds archive bytes
 * by hand, for damaged, duplicate-name or older-version files that the container never writes
 * itself. Failing writes are switched on with pkg::testing::failArchiveWrites, and each test sets
 * it back to 0 before the archive writes again.
 */
#include <packages/archive/PackageImpl.h>

#include "../ArchiveFixture.h"
#include "../ArchiveForge.h"

#include <testsupport/FileSizeLimit.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using pkg::PackageImpl;
using testsupport::ArchiveFixture;
using testsupport::ArchiveForge;

using PackageImplTest = ArchiveFixture;

// Reads eight bytes starting at at as a little-endian unsigned value; the loop starts at the
// highest byte and shifts earlier ones up, so bytes 08 00 00 00 00 00 00 00 give 8. The caller
// must keep at + 8 within bytes, because nothing checks it.
uint64_t plainLong(const std::string &bytes, size_t at)
{
    uint64_t value = 0;
    for (size_t i = 8; i-- > 0;)
        value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

TEST_F(PackageImplTest, CreateAndClose_WritesTheSixteenByteEmptyArchive)
{
    // The 100 bytes of filler prove that create truncates: any leftover byte would make the result
    // longer than 16.
    setFileBytes(path(), std::string(100, 'x'));
    PackageImpl archive;
    ASSERT_TRUE(archive.create(path().c_str()));
    EXPECT_EQ(archive.getMode(), PackageImpl::WRITE);
    archive.close();
    EXPECT_EQ(archive.getMode(), PackageImpl::CLOSED);

    const std::string bytes = fileBytes(path());
    // The trailing eight bytes hold where the table starts, as RemoveLast_CutsTheFileAtItsRecord
    // also checks, so the value 8 puts an empty table right after the eight header bytes.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 4), "ar05");
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(plainLong(bytes, 8), 8u);

    // Loading and then closing an unchanged archive must leave every byte as create wrote it.
    ASSERT_TRUE(archive.load(path().c_str()));
    EXPECT_EQ(archive.getMode(), PackageImpl::READ);
    EXPECT_EQ(archive.getNumFiles(), 0);
    archive.close();
    EXPECT_EQ(fileBytes(path()), bytes) << "closing a loaded archive writes nothing";
    EXPECT_TRUE(errors().empty());
}

TEST_F(PackageImplTest, CreateInMissingFolder_FailsAndStaysClosed)
{
    PackageImpl archive;
    // The folder does not exist, so create must fail, keep the mode CLOSED and log the full quoted
    // path.
    const std::string missing = path("missing/test.zpackage");
    EXPECT_FALSE(archive.create(missing.c_str()));
    EXPECT_EQ(archive.getMode(), PackageImpl::CLOSED);
    EXPECT_TRUE(log_.contains("PackageImpl::create() can't create \"" + missing + "\" file\n"));
}

// Every record form: plain (type 0 without a key), keyed without compression, LZ4, zlib.
struct Form
{
    // Compression type written with the records; the suite uses 0, 1 and 2.
    int compression;
    // Null means an unkeyed archive; a non-null key is needed again to load it.
    const char *key;
};

class PackageImplFormTest : public ArchiveFixture, public ::testing::WithParamInterface<Form>
{
};

// The inner block reads entries back while still in WRITE mode, and leaving it destroys the
// archive, which has to finish the file because the load below reads it.
TEST_P(PackageImplFormTest, WrittenEntries_ReadBackBeforeAndAfterReload)
{
    const Form form = GetParam();
    const Contents contents = sampleContents();
    {
        PackageImpl archive(form.key, form.compression);
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, contents);
        EXPECT_EQ(readAll(archive), contents) << "entries read back while the archive is written";
    }
    // Only the key is passed here, so the compression that getCompression reports must come from
    // the file itself.
    PackageImpl archive(form.key);
    ASSERT_TRUE(archive.load(path().c_str()));
    EXPECT_EQ(archive.getCompression(), form.compression);
    EXPECT_EQ(readAll(archive), contents);
    // findFile answers with the position in write order, and -1 for a name that is absent.
    for (int i = 0; i < int(contents.size()); ++i)
        EXPECT_EQ(archive.findFile(contents[size_t(i)].first.c_str()), i);
    EXPECT_EQ(archive.findFile("_/data/absent"), -1);
    EXPECT_TRUE(errors().empty());
}

TEST_P(PackageImplFormTest, RemoveFirstMiddleAndLast_LaterEntriesMoveAndReload)
{
    const Form form = GetParam();
    // The sample has three entries, so 0, 1 and 2 remove the first, the middle and the last one.
    for (int removed = 0; removed < 3; ++removed) {
        SCOPED_TRACE(removed);
        const Contents contents = sampleContents();
        Contents expected = contents;
        expected.erase(expected.begin() + removed);
        // Removal happens in WRITE mode, before any table is on disk, so the table held in memory
        // must follow the moved records.
        PackageImpl archive(form.key, form.compression);
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, contents);
        ASSERT_TRUE(archive.removeFile(removed));
        EXPECT_EQ(readAll(archive), expected);
        EXPECT_EQ(archive.findFile(contents[size_t(removed)].first.c_str()), -1);
        for (int i = 0; i < int(expected.size()); ++i)
            EXPECT_EQ(archive.findFile(expected[size_t(i)].first.c_str()), i);
        // What is appended next continues the chain of the moved records.
        writeAll(archive, {{"appended", "after removal"}});
        archive.close();
        expected.emplace_back("appended", "after removal");
        // A fresh load from disk must show the removal and the later append together.
        EXPECT_EQ(loadAll(path(), form.key), expected);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_P(PackageImplFormTest, AppendAfterLoad_KeepsTheChainAndReloadsWhole)
{
    const Form form = GetParam();
    const Contents contents = sampleContents();
    // kept runs from 0 to all three entries, so the archive loaded below may also be empty.
    for (size_t kept = 0; kept <= contents.size(); ++kept) {
        SCOPED_TRACE(kept);
        const Contents first(contents.begin(), contents.begin() + long(kept));
        {
            PackageImpl archive(form.key, form.compression);
            ASSERT_TRUE(archive.create(path().c_str()));
            writeAll(archive, first);
        }
        Contents expected = first;
        {
            PackageImpl archive(form.key, form.compression);
            ASSERT_TRUE(archive.load(path().c_str()));
            // The 5000-byte entry gives the appended chain a record far longer than the short
            // ones.
            writeAll(archive, {{"added one", "first addition"}, {"added two", std::string(5000, 'z')}});
            expected.emplace_back("added one", "first addition");
            expected.emplace_back("added two", std::string(5000, 'z'));
            EXPECT_EQ(readAll(archive), expected);
        }
        // Appending to a loaded ar05 file keeps its magic.
        EXPECT_EQ(fileBytes(path()).substr(0, 4), "ar05");
        EXPECT_EQ(loadAll(path(), form.key), expected);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_P(PackageImplFormTest, AppendThenRemoveEarlierEntry_ReloadsWhole)
{
    // The package layer drops its old manifest right after its first write into a loaded package.
    const Form form = GetParam();
    const Contents contents = sampleContents();
    {
        PackageImpl archive(form.key, form.compression);
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, contents);
    }
    PackageImpl archive(form.key, form.compression);
    ASSERT_TRUE(archive.load(path().c_str()));
    writeAll(archive, {{"_/readme.txt", "read me"}});
    // Index 2 is still the third sample entry, not the readme appended at index 3, as the expected
    // list shows.
    ASSERT_TRUE(archive.removeFile(2));
    writeAll(archive, {{"meta", "{}"}});
    archive.close();
    EXPECT_EQ(loadAll(path(), form.key),
              (Contents{contents[0], contents[1], {"_/readme.txt", "read me"}, {"meta", "{}"}}));
    EXPECT_TRUE(errors().empty());
}

// Five forms, named by the lambda from the compression and the key: Form{2, "a longer key"} gives
// "Type2Keyed".
INSTANTIATE_TEST_SUITE_P(Forms, PackageImplFormTest,
                         ::testing::Values(Form{0, nullptr}, Form{0, "key"}, Form{1, nullptr}, Form{2, nullptr},
                                           Form{2, "a longer key"}),
                         [](const ::testing::TestParamInfo<Form> &info) {
                             return "Type" + std::to_string(info.param.compression) + (info.param.key ? "Keyed" : "");
                         });

// A write that fails keeps the system's error, for the caller to say why: a record the disk
// refuses half-way, a file size limit met by a record, or by the table as the archive closes.
TEST_F(PackageImplTest, FailedWrite_KeepsTheSystemsError)
{
    // 3000 bytes, more than the 1000-byte size limit of the second case, so that record cannot
    // fit.
    const std::string noise = randomBytes(3000, 5);
    struct Case
    {
        const char *name;
        std::function<void(PackageImpl &)> fail;
        int error;
    };
    const std::vector<Case> cases = {
        {"record refused",
         [&](PackageImpl &archive) {
             // With 1, the first archive write fails; the 0 right after restores normal writes for
             // the cases that follow.
             pkg::testing::failArchiveWrites(1);
             EXPECT_FALSE(archive.writeFile("_/a.bin", noise.data(), noise.size()));
             pkg::testing::failArchiveWrites(0);
         },
         ENOSPC},
        {"size limit at a record",
         [&](PackageImpl &archive) {
             // The scoped limit lowers the process's file size limit, so a write past 1000 bytes
             // fails with EFBIG until the scope ends.
             testsupport::ScopedFileSizeLimit limit(1000);
             EXPECT_FALSE(archive.writeFile("_/a.bin", noise.data(), noise.size()));
         },
         EFBIG},
        {"size limit at the table",
         [&](PackageImpl &archive) {
             ASSERT_TRUE(archive.writeFile("_/a.bin", noise.data(), noise.size()));
             // The limit equals the current file size, so the record has been written but the
             // table that close appends can no longer fit.
             testsupport::ScopedFileSizeLimit limit(rlim_t(fileBytes(path()).size()));
             archive.close();
         },
         EFBIG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PackageImpl archive;
        ASSERT_TRUE(archive.create(path().c_str()));
        // A new archive starts with no stored error.
        EXPECT_EQ(archive.writeError(), 0);

        c.fail(archive);

        EXPECT_EQ(archive.writeError(), c.error);
        // discard ends the archive without writing a table, as the next test checks, so a broken
        // case does not reach close again.
        archive.discard();
    }
}

// An archive given up writes no table, even when its file is gone, and says nothing.
TEST_F(PackageImplTest, Discard_WritesNoTableAndSaysNothing)
{
    PackageImpl archive;
    ASSERT_TRUE(archive.create(path().c_str()));
    writeAll(archive, sampleContents());
    const std::string written = fileBytes(path());

    // No table is appended, the file keeps exactly what the records wrote, and the log gets no
    // line at all.
    archive.discard();

    EXPECT_EQ(archive.getMode(), PackageImpl::CLOSED);
    EXPECT_EQ(fileBytes(path()), written);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PackageImplTest, DuplicateName_IsRefusedAndChangesNothing)
{
    PackageImpl archive;
    ASSERT_TRUE(archive.create(path().c_str()));
    writeAll(archive, {{"a", "first"}});
    const std::string before = fileBytes(path());
    // errors() groups the log lines of one failure into a single string, with the inner reason
    // first and the outer call's line after.
    EXPECT_FALSE(archive.writeFile("a", "second", 6));
    EXPECT_EQ(archive.getNumFiles(), 1);
    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::writeFile(): file is already defined\n"
                                                  "PackageImpl::writeFile(): can't write \"a\" file\n"}));
}

TEST_F(PackageImplTest, BufferOfTheWrongSize_IsRefusedWithTheEntryName)
{
    PackageImpl archive;
    ASSERT_TRUE(archive.create(path().c_str()));
    writeAll(archive, {{"a", "content"}});
    char buffer[8];
    // The stored content "content" is 7 bytes, so an 8-byte buffer fails; readFile needs the exact
    // entry size.
    EXPECT_FALSE(archive.readFile(0, buffer, sizeof(buffer)));
    EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::read_file_05(): bad buffer size\n"
                                                  "PackageImpl::read_file_05(): can't read \"a\" file\n"}));
}

TEST_F(PackageImplTest, ReadBetweenWrites_DoesNotDisturbTheChain)
{
    {
        PackageImpl archive;
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, {{"a", "first"}});
        // A read between writes must not move the write position, or "b" would land over "a".
        EXPECT_EQ(read(archive, 0), "first");
        writeAll(archive, {{"b", "second"}});
    }
    EXPECT_EQ(loadAll(path()), (Contents{{"a", "first"}, {"b", "second"}}));
}

TEST_F(PackageImplTest, RemoveWithBadNumber_FailsWithItsText)
{
    PackageImpl archive;
    ASSERT_TRUE(archive.create(path().c_str()));
    writeAll(archive, {{"a", "first"}});
    // With one entry, both -1 and 1 are out of range; the log is cleared each round so errors()
    // holds that round only.
    for (const int num : {-1, 1}) {
        log_.clear();
        EXPECT_FALSE(archive.removeFile(num));
        EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::removeFile(): invalid file num\n"
                                                      "PackageImpl::removeFile(): can't remove file\n"}));
    }
    EXPECT_EQ(archive.getNumFiles(), 1);
}

// A removal that cannot read a later record puts back what it moved before it: the archive
// holds every record it held, the damaged one as damaged as before.
TEST_F(PackageImplTest, RemoveOverADamagedLaterRecord_FailsAndPutsTheRecordsBack)
{
    // The forged ar05 archive stores its records with compression 2.
    ArchiveForge forge(pkg::PACKAGE_MAGIC_05, 2);
    const Contents contents = {{"first", "x"}, {"second", randomBytes(300, 1)}, {"damaged", randomBytes(300, 2)}};
    for (const auto &[name, content] : contents)
        forge.add(name, content);
    std::string bytes = forge.build();
    // Flips one bit 60 bytes into the third record, so its check fails when it is read.
    bytes[forge.layout().records[2] + 60] ^= 1;
    setFileBytes(path(), bytes);
    PackageImpl archive;
    ASSERT_TRUE(archive.load(path().c_str()));
    // Removing entry 0 moves the records after it; moving the second one succeeds, reading the
    // damaged third one fails, and the removal must undo the move already made.
    EXPECT_FALSE(archive.removeFile(0));
    // Two failures are logged in order: first the read of "damaged", then the removal itself.
    EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::read_compressed_data_05(): CRC error\n"
                                                  "PackageImpl::read_file_05(): can't read \"damaged\" file\n",
                                                  "PackageImpl::removeFile(): can't read data\n"
                                                  "PackageImpl::removeFile(): can't remove file\n"}));
    EXPECT_EQ(archive.getNumFiles(), 3);
    // The file is byte for byte the forged one, so the moved record went back to its old place.
    EXPECT_EQ(fileBytes(path()), bytes);
    EXPECT_EQ(read(archive, 0), contents[0].second);
    EXPECT_EQ(read(archive, 1), contents[1].second);
}

// The n-th record write of a removal stops half-way, as a failing disk makes it: every record
// goes back where it was, the file is byte for byte the archive it was, and a removal that
// then succeeds works on it. When the disk keeps failing, the log says the file is damaged.
TEST_F(PackageImplTest, RemoveWithAFailingWrite_PutsEveryRecordBackOrSaysTheFileIsDamaged)
{
    // A small first entry: the larger records after it run into their own old places as they move.
    const Contents contents = {
        {"small", "x"}, {"noise", randomBytes(3000, 1)}, {"more noise", randomBytes(2000, 2)}, {"last", "tail"}};
    // Writes a fresh archive each round; it is closed when the lambda's archive goes out of scope.
    const auto writeArchive = [&] {
        PackageImpl archive;
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, contents);
    };
    // Removing entry 0 moves the three records after it: writes 1 to 3.
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        writeArchive();
        const std::string before = fileBytes(path());
        PackageImpl archive;
        ASSERT_TRUE(archive.load(path().c_str()));
        log_.clear();

        // failing picks which of the removal's record writes fails, from the first to the last
        // moved record.
        pkg::testing::failArchiveWrites(failing);
        EXPECT_FALSE(archive.removeFile(0));
        pkg::testing::failArchiveWrites(0);

        EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::write_data(): can't write data\n"
                                                      "PackageImpl::removeFile(): can't remove file\n"}));
        // Whichever write failed, the records were put back so exactly that the file equals its
        // earlier bytes.
        EXPECT_EQ(fileBytes(path()), before);
        EXPECT_EQ(readAll(archive), contents);
        // The same container can then remove entry 0 successfully, so its table in memory was
        // restored too.
        ASSERT_TRUE(archive.removeFile(0));
        archive.close();
        EXPECT_EQ(loadAll(path()), Contents(contents.begin() + 1, contents.end()));
    }

    writeArchive();
    PackageImpl archive;
    ASSERT_TRUE(archive.load(path().c_str()));
    log_.clear();
    // Here the writes keep failing, so the writes that would put the records back fail as well and
    // the log calls the file damaged.
    pkg::testing::failArchiveWrites(2, 100);
    EXPECT_FALSE(archive.removeFile(0));
    pkg::testing::failArchiveWrites(0);
    const std::string write_failed = "PackageImpl::write_data(): can't write data\n";
    // The put-back failure is logged before the removal's own failure, each behind the same
    // write_data line.
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            write_failed + "PackageImpl::removeFile(): can't put the records of \"" + path()
                                + "\" file back, it is damaged\n",
                            write_failed + "PackageImpl::removeFile(): can't remove file\n"}));
}

TEST_F(PackageImplTest, RemoveLast_CutsTheFileAtItsRecord)
{
    PackageImpl archive;
    ASSERT_TRUE(archive.create(path().c_str()));
    writeAll(archive, {{"a", "first"}});
    // In WRITE mode the file holds only the header and records, so its size is where the first
    // record ends.
    const uint64_t end_of_first = fileBytes(path()).size();
    writeAll(archive, {{"b", "second"}});
    ASSERT_TRUE(archive.removeFile(1));
    // Removing the last record cuts the file back to that size instead of moving anything.
    EXPECT_EQ(fileBytes(path()).size(), end_of_first);
    archive.close();
    const std::string bytes = fileBytes(path());
    EXPECT_EQ(plainLong(bytes, bytes.size() - 8), end_of_first) << "the table follows the last record";
}

TEST_F(PackageImplTest, KeyedContainer_ReadsUnkeyedArchiveAndDropsItsKey)
{
    {
        PackageImpl archive;
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, {{"a", "first"}});
    }
    {
        // A keyed container loads an unkeyed file and reads it; what it appends must also be
        // unkeyed, as the reload without a key shows.
        PackageImpl archive("key", 0);
        ASSERT_TRUE(archive.load(path().c_str()));
        EXPECT_EQ(read(archive, 0), "first");
        writeAll(archive, {{"b", "second"}});
    }
    EXPECT_EQ(loadAll(path()), (Contents{{"a", "first"}, {"b", "second"}})) << "written without the key";

    {
        PackageImpl archive("key");
        ASSERT_TRUE(archive.create(path().c_str()));
        writeAll(archive, {{"a", "first"}});
    }
    log_.clear();
    // Loading without the key fails while reading the table, logged as "can't read string".
    EXPECT_EQ(loadAll(path()), std::nullopt) << "a keyed archive needs its key";
    EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::load_05(): can't read string\n"
                                                  "PackageImpl::load_05(): can't load file\n"}));
    EXPECT_EQ(loadAll(path(), "key"), (Contents{{"a", "first"}}));
}

TEST_F(PackageImplTest, FlippedContentByte_IsCaughtByTheCrcUnlessStoredPlain)
{
    struct Case
    {
        Form form;
        const char *error; // null: the plain record has no check
    };
    // The compressed forms and the keyed plain form detect the flipped byte through a CRC; the
    // plain unkeyed form returns changed bytes without any error.
    const std::vector<Case> cases = {
        {{2, nullptr}, "PackageImpl::read_compressed_data_05(): CRC error\n"},
        {{1, nullptr}, "PackageImpl::read_compressed_data_05(): CRC error\n"},
        {{0, "key"}, "PackageImpl::read_data_05(): CRC error\n"},
        {{0, nullptr}, nullptr},
    };
    const std::string content = randomBytes(64, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form.compression);
        {
            PackageImpl archive(c.form.key, c.form.compression);
            ASSERT_TRUE(archive.create(path().c_str()));
            writeAll(archive, {{"a", content}});
        }
        std::string bytes = fileBytes(path());
        bytes[8 + 16 + 4 + 5] ^= 0x10; // inside the stored bytes of the only record
        setFileBytes(path(), bytes);
        log_.clear();
        // Reloaded with the same key, so only the flipped byte can make the read differ.
        PackageImpl archive(c.form.key);
        ASSERT_TRUE(archive.load(path().c_str()));
        const std::optional<std::string> got = read(archive, 0);
        if (!c.error) {
            ASSERT_TRUE(got);
            EXPECT_NE(*got, content);
            continue;
        }
        EXPECT_FALSE(got);
        EXPECT_EQ(errors(), (std::vector<std::string>{std::string(c.error) + "PackageImpl::read_file_05(): can't read \"a\" file\n"}));
    }
}

TEST_F(PackageImplTest, NamesUpToTheLimit_LoadAndLongerOnesAreRefused)
{
    const std::string longest(pkg::PACKAGE_MAX_NAME_LENGTH, 'n');
    {
        PackageImpl archive;
        ASSERT_TRUE(archive.create(path().c_str()));
        // Names of exactly the limit, of length zero and of one character are all accepted.
        writeAll(archive, {{longest, "x"}, {"", "empty name"}, {"_", "short name"}});
        // One character past PACKAGE_MAX_NAME_LENGTH is refused, and the three entries before it
        // remain.
        EXPECT_FALSE(archive.writeFile((longest + "n").c_str(), "y", 1));
        EXPECT_EQ(archive.getNumFiles(), 3);
    }
    EXPECT_EQ(loadAll(path()), (Contents{{longest, "x"}, {"", "empty name"}, {"_", "short name"}}));

    // The forge writes a name the container would refuse, and load must reject it while reading
    // the table.
    ArchiveForge forge(pkg::PACKAGE_MAGIC_05);
    forge.add(longest + "n", "y");
    ASSERT_TRUE(forge.writeTo(path()));
    log_.clear();
    EXPECT_EQ(loadAll(path()), std::nullopt);
    EXPECT_TRUE(log_.contains("PackageImpl::load_05(): can't read string\n"));
}

TEST_F(PackageImplTest, NameTail_NeverPassesTheEndOfAShortName)
{
    PackageImpl archive;
    ASSERT_TRUE(archive.create(path().c_str()));
    writeAll(archive, {{"", ""}, {"_", ""}, {"_/", ""}, {"_/a/b.txt", ""}});
    // getFileNameTail skips the given number of characters but stops at the end of the name, so
    // "", "_" and "_/" give "" for 2, "_/a/b.txt" gives "a/b.txt", and 0 gives the whole name.
    EXPECT_STREQ(archive.getFileNameTail(0, 2), "");
    EXPECT_STREQ(archive.getFileNameTail(1, 2), "");
    EXPECT_STREQ(archive.getFileNameTail(2, 2), "");
    EXPECT_STREQ(archive.getFileNameTail(3, 2), "a/b.txt");
    EXPECT_STREQ(archive.getFileNameTail(3, 0), "_/a/b.txt");
}

TEST_F(PackageImplTest, DuplicateNamesInATable_BothListedAndTheLaterFound)
{
    // The container itself refuses a duplicate name, so only the forge can write a table that
    // holds "same" twice.
    ArchiveForge forge(pkg::PACKAGE_MAGIC_05);
    forge.add("same", "first");
    forge.add("other", "middle");
    forge.add("same", "second");
    ASSERT_TRUE(forge.writeTo(path()));
    PackageImpl archive;
    ASSERT_TRUE(archive.load(path().c_str()));
    EXPECT_EQ(readAll(archive), (Contents{{"same", "first"}, {"other", "middle"}, {"same", "second"}}));
    // findFile answers with the later of the two duplicates, and once that entry is removed the
    // earlier one is found again.
    EXPECT_EQ(archive.findFile("same"), 2);
    ASSERT_TRUE(archive.removeFile(2));
    EXPECT_EQ(archive.findFile("same"), 0) << "the earlier entry is found again";
}

// Fixtures of the versions the editor reads but never creates, from the byte layout.
TEST_F(PackageImplTest, OlderVersions_LoadAndReadFromForgedFixtures)
{
    const Contents contents = sampleContents();
    for (const uint32_t magic : {pkg::PACKAGE_MAGIC_03, pkg::PACKAGE_MAGIC_04}) {
        for (const int compression : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(magic) + "/" + std::to_string(compression));
            ArchiveForge forge(magic, compression);
            for (const auto &[name, content] : contents)
                forge.add(name, content);
            ASSERT_TRUE(forge.writeTo(path()));
            // Compression 1 is passed only to the constructor; a load takes the compression from
            // the file.
            PackageImpl archive(nullptr, 1);
            ASSERT_TRUE(archive.load(path().c_str()));
            EXPECT_EQ(archive.getMagic(), magic);
            // An ar03 file always reports compression 2, whatever the forge wrote; ar04 reports
            // its own, for example 0 for a forged type 0.
            EXPECT_EQ(archive.getCompression(), magic == pkg::PACKAGE_MAGIC_03 ? 2 : compression);
            EXPECT_EQ(readAll(archive), contents);
        }
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(PackageImplTest, Version04_IsAppendedToAndShortenedInItsOwnForm)
{
    ArchiveForge forge(pkg::PACKAGE_MAGIC_04, 2);
    for (const auto &[name, content] : sampleContents())
        forge.add(name, content);
    ASSERT_TRUE(forge.writeTo(path()));
    {
        PackageImpl archive;
        ASSERT_TRUE(archive.load(path().c_str()));
        // Appending and removing on a loaded ar04 file keeps the ar04 form, as the magic and the
        // reload below show.
        writeAll(archive, {{"added", "to ar04"}});
        ASSERT_TRUE(archive.removeFile(0));
    }
    EXPECT_EQ(fileBytes(path()).substr(0, 4), "ar04");
    const Contents contents = sampleContents();
    EXPECT_EQ(loadAll(path()), (Contents{contents[1], contents[2], {"added", "to ar04"}}));
}

TEST_F(PackageImplTest, FailedLoad_LeavesTheContainerClosedAndEmpty)
{
    ArchiveForge forge(pkg::PACKAGE_MAGIC_05);
    forge.add("good", "one");
    // An offset of 1 << 30 points far past the end of this small file, so load rejects the table
    // as a wrong header.
    forge.add("bad", "two").offset = 1u << 30;
    ASSERT_TRUE(forge.writeTo(path()));
    PackageImpl archive;
    EXPECT_FALSE(archive.load(path().c_str()));
    // After a failed load the container is CLOSED, empty and finds nothing, even the entry that
    // was good.
    EXPECT_EQ(archive.getMode(), PackageImpl::CLOSED);
    EXPECT_EQ(archive.getNumFiles(), 0);
    EXPECT_EQ(archive.findFile("good"), -1);
    EXPECT_EQ(errors(), (std::vector<std::string>{"PackageImpl::load_05(): wrong header\n"
                                                  "PackageImpl::load_05(): can't load file\n"}));
}

using PackageImplDeathTest = ArchiveFixture;

// Puts a backslash before each regex metacharacter so that the assertion text is matched
// literally: "create()" becomes "create\(\)".
std::string escaped(const std::string &text)
{
    std::string pattern;
    for (const char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

TEST_F(PackageImplDeathTest, BrokenPreconditions_Assert)
{
    const std::string file = path();
    {
        // Leaves a valid empty ar05 archive at file for the cases that load it.
        PackageImpl archive;
        ASSERT_TRUE(archive.create(file.c_str()));
    }
    // The ar03 file gives the cases that need a version the container does not write into.
    ArchiveForge forge(pkg::PACKAGE_MAGIC_03);
    forge.add("a", "b");
    ASSERT_TRUE(forge.writeTo(path("old.zpackage")));
    const std::string old = path("old.zpackage");

    struct Case
    {
        const char *message;
        std::function<void()> operation;
    };
    const std::vector<Case> cases = {
        {"PackageImpl::create(): package is not closed",
         [&] {
             PackageImpl a;
             a.create(file.c_str());
             a.create(file.c_str());
         }},
        {"PackageImpl::load(): package is not closed",
         [&] {
             PackageImpl a;
             a.load(file.c_str());
             a.load(file.c_str());
         }},
        {"PackageImpl::readFile(): package is not opened", [] { PackageImpl().readFile(0, nullptr, 0); }},
        {"PackageImpl::readFile(): bad file number",
         [&] {
             PackageImpl a;
             a.load(file.c_str());
             // The archive loaded from file has no entries, so entry 0 is a bad number.
             a.readFile(0, nullptr, 0);
         }},
        {"PackageImpl::writeFile(): package is not opened", [] { PackageImpl().writeFile("a", "", 0); }},
        {"PackageImpl::writeFile(): wrong version specified",
         [&] {
             PackageImpl a;
             a.load(old.c_str());
             a.writeFile("c", "", 0);
         }},
        {"PackageImpl::removeFile(): package is not opened", [] { PackageImpl().removeFile(0); }},
        {"PackageImpl::removeFile(): wrong version specified",
         [&] {
             PackageImpl a;
             a.load(old.c_str());
             a.removeFile(0);
         }},
        {"PackageImpl::getFileName(): bad file number", [] { PackageImpl().getFileName(0); }},
        {"PackageImpl::getFileSize(): bad file number", [] { PackageImpl().getFileSize(-1); }},
    };
    // Each operation runs in its own death-test process and must end with "ASSERTION FAILED: "
    // followed by its message.
    for (const Case &c : cases)
        EXPECT_DEATH(c.operation(), "ASSERTION FAILED: " + escaped(c.message)) << c.message;
}

} // namespace
