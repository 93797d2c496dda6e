/*
 * Writes PKQ packages through PackagePkq and reads them back. The tests check that entries return
 * byte for byte in write order and that unsafe or repeated names are refused. They also check that
 * a failed or abandoned write leaves an older package untouched with no temporary behind, that
 * damaged packages are refused, and that running out of memory refuses a load or a single read
 * with one log line. The fixture owns a temporary folder. write and readAll each use a fresh
 * PackagePkq on a file in that folder, and fileBytes and setFileBytes let tests inspect or damage
 * the raw bytes in between.
 */
#include <korvane/KorvanePackagePkq.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/FailingWrites.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/FileSizeLimit.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using Korvane::PackagePkq;
using Korvane::Ptr;
using Korvane::testing::LogCapture;

namespace {

QByteArray randomBytes(int size)
{
    // The fixed seed makes each call return the same bytes for the same size. Those bytes do not
    // shrink, which several tests rely on.
    std::mt19937 generator(77);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(generator());
    return bytes;
}

struct Entry
{
    std::string name;
    QByteArray bytes;
};

class PackagePkqTest : public ::testing::Test
{
protected:
    std::string path(const char *name = "data.pkq") const { return folder_.filePath(name).toStdString(); }

    // Stops at the first failing step, so true needs createPackage, every writeFile and close to
    // succeed. Without close the package on disk does not change.
    bool write(const std::vector<Entry> &entries, const char *name = "data.pkq")
    {
        const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
        if (!package->createPackage(path(name).c_str()))
            return false;
        for (const Entry &entry : entries)
            if (!package->writeFile(entry.name.c_str(), entry.bytes.constData(), size_t(entry.bytes.size())))
                return false;
        return package->close();
    }

    // Every entry read back, in table order; false when the package does not load.
    bool readAll(std::vector<Entry> &entries, const char *name = "data.pkq")
    {
        const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
        if (!package->load(path(name).c_str()))
            return false;
        for (int i = 0; i < package->getNumFiles(); ++i) {
            // Each buffer takes the size the table records for its entry.
            QByteArray bytes(int(package->getFileSize(i)), '\0');
            if (!package->readFile(i, bytes.data(), size_t(bytes.size())))
                return false;
            entries.push_back({package->getFileName(i), bytes});
        }
        return true;
    }

    QByteArray fileBytes() const
    {
        QFile file(QString::fromStdString(path()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void setFileBytes(const QByteArray &bytes) const
    {
        QFile file(QString::fromStdString(path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A short write fails the test. WriteOnly truncates, so afterwards the file holds exactly
        // these bytes.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir folder_;
};

TEST_F(PackagePkqTest, WrittenEntries_ReadBackByteForByteInWriteOrder)
{
    const std::vector<Entry> written = {
        {"textures/stone.dds", QByteArray(100000, 's')}, // shrinks: stored compressed
        {"noise.bin", randomBytes(70000)},                // does not shrink: stored as it is
        {"empty.txt", QByteArray()},
        {"levels/a/world.world", QByteArray("<world/>")},
    };
    ASSERT_TRUE(write(written));
    // Storing both entries plainly would need at least 100000 + 70000 bytes, so a smaller file
    // shows the run of 's' was compressed.
    EXPECT_LT(fileBytes().size(), 100000 + 70000) << "the repetitive entry is compressed";

    std::vector<Entry> read;
    ASSERT_TRUE(readAll(read));
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].bytes, written[i].bytes) << written[i].name;
    }
}

TEST_F(PackagePkqTest, NamesThatLeaveTheFolderOrRepeat_AreRefused)
{
    LogCapture log;
    const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
    ASSERT_TRUE(package->createPackage(path().c_str()));
    ASSERT_TRUE(package->writeFile("a.txt", "a", 1));
    // Each of these names is refused: the empty name, a repeat of a.txt, names climbing out with
    // .., an absolute path, names with an empty or "." part, and one with a backslash. The package
    // stays usable and closes holding only a.txt.
    for (const char *name : {"", "a.txt", "../a.txt", "x/../../a.txt", "/etc/a", "x//a", "./a", "x\\a"})
        EXPECT_FALSE(package->writeFile(name, "b", 1)) << name;
    EXPECT_TRUE(package->close());

    std::vector<Entry> read;
    ASSERT_TRUE(readAll(read));
    ASSERT_EQ(read.size(), 1u);
}

TEST_F(PackagePkqTest, PackageThatCannotBeCreated_FailsAndWritesNothing)
{
    LogCapture log;
    const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
    EXPECT_FALSE(package->createPackage(path("missing/folder/data.pkq").c_str()));
    // After a failed create there is no package to add to, so writes fail too.
    EXPECT_FALSE(package->writeFile("a.txt", "a", 1));
}

// A build over the package of an earlier one: whatever step fails (the disk full, a file size
// limit), the older package keeps its bytes, one line says why, no temporary is left, and the
// next try writes the package once there is room.
TEST_F(PackagePkqTest, FailureOverAnOlderPackage_KeepsItSaysWhyAndTheNextTryWrites)
{
    using Korvane::testing::WriteStep;
    const std::vector<Entry> older_entries = {{"older.txt", QByteArray("older")}};
    const std::vector<Entry> newer_entries = {{"a.txt", randomBytes(20000)}, {"b.txt", QByteArray(3000, 'b')}};
    struct Case
    {
        const char *name;
        std::optional<WriteStep> step;
        rlim_t size_limit;
        std::string line;
    };
    const std::string no_space = qUtf8Printable(qt_error_string(ENOSPC));
    const std::vector<Case> cases = {
        {"the temporary can't be made", WriteStep::Open, RLIM_INFINITY,
         "PackagePkq: can't create " + path() + ": " + no_space + "\n"},
        {"a write", WriteStep::Write, RLIM_INFINITY, "PackagePkq: can't write to " + path() + ": " + no_space + "\n"},
        {"the last flush", WriteStep::Sync, RLIM_INFINITY,
         "PackagePkq: can't finish " + path() + ": " + no_space + "\n"},
        {"the rename", WriteStep::Rename, RLIM_INFINITY,
         "PackagePkq: can't finish " + path() + ": " + no_space + "\n"},
        {"file size limit", std::nullopt, 10000,
         "PackagePkq: can't write to " + path() + ": " + qUtf8Printable(qt_error_string(EFBIG)) + "\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh older package, written with no failure in force.
        ASSERT_TRUE(write(older_entries));
        const QByteArray older = fileBytes();
        LogCapture log;
        {
            // The injected failure and the size limit both live in this block, so they are lifted
            // before the checks and the retry below.
            std::optional<Korvane::testing::ScopedFailingWrites> failing;
            if (c.step)
                failing.emplace(*c.step);
            // RLIM_INFINITY leaves the size unlimited. A 10000-byte limit cannot hold a.txt's
            // 20000 random bytes, which do not shrink, so that write fails with EFBIG.
            testsupport::ScopedFileSizeLimit limit(c.size_limit);
            EXPECT_FALSE(write(newer_entries));
        }

        EXPECT_EQ(fileBytes(), older);
        // Hidden files are listed too, so a leftover temporary would show up next to data.pkq.
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.pkq"});
        const std::vector<std::string> errors = log.texts(Korvane::Log::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.line);

        // The retry runs with no failure in force and must replace the older package.
        ASSERT_TRUE(write(newer_entries));
        std::vector<Entry> read;
        ASSERT_TRUE(readAll(read));
        ASSERT_EQ(read.size(), newer_entries.size());
        EXPECT_EQ(read[0].bytes, newer_entries[0].bytes);
    }
}

// A package never closed (the build stopped) leaves the older one as it was, and a build that
// was killed while it wrote leaves a temporary that the next package of that path clears, and
// only that: another file's temporary beside it stays.
TEST_F(PackagePkqTest, UnfinishedOrKilledWrite_KeepsTheOlderPackageAndTheNextClearsTheTemporary)
{
    ASSERT_TRUE(write({{"older.txt", QByteArray("older")}}));
    const QByteArray older = fileBytes();
    {
        const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
        ASSERT_TRUE(package->createPackage(path().c_str()));
        ASSERT_TRUE(package->writeFile("a.txt", "a", 1));
    }
    EXPECT_EQ(fileBytes(), older);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.pkq"});

    const QString killed = folder_.filePath(".data.pkq.Xy12Zw.partial");
    const QString another = folder_.filePath(".other.pkq.Xy12Zw.partial");
    for (const QString &temporary : {killed, another}) {
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("KPQ1"), 4);
    }
    ASSERT_TRUE(write({{"a.txt", QByteArray("a")}}));
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_TRUE(QFile::exists(another));
}

// The package's own bytes changed after writing: offsets, sizes and checksums are checked
// before anything is allocated for them.
TEST_F(PackagePkqTest, HostilePackages_AreRefused)
{
    ASSERT_TRUE(write({{"a.txt", QByteArray(5000, 'a')}, {"b.bin", randomBytes(300)}}));
    const QByteArray good = fileBytes();
    // Trailer: u64 table offset, u32 count, "KPQE". Table entry: u16 length, name, u8
    // compression, u64 offset, u64 stored, u64 size, u32 CRC.
    const int trailer = good.size() - 16;
    // Reads the little-endian u64 at the start of the trailer. Byte trailer + 7 is shifted in
    // first, so it ends up most significant.
    const auto tableOffset = [&good, trailer] {
        uint64_t offset = 0;
        for (int i = 7; i >= 0; --i)
            offset = (offset << 8) | uint8_t(good[trailer + i]);
        return int(offset);
    };
    // The 2-byte name length and the 5 bytes of "a.txt" lead to the compression byte. The offset,
    // stored size, size and CRC follow at +1, +9, +17 and +25.
    const int first_fields = tableOffset() + 2 + 5; // after "a.txt"
    // The first entry's fields take 1 + 8 + 8 + 8 + 4 = 29 bytes, and the second name's length and
    // "b.bin" take 2 + 5 more.
    const int second_fields = first_fields + 29 + 2 + 5; // after "b.bin"
    const auto putU64 = [](QByteArray &bytes, int at, uint64_t value) {
        for (int i = 0; i < 8; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };

    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> damage;
        bool loads;
    };
    // HugeCount sets the lowest byte of the count (2) to 0xff and its highest byte to 0x7f, making
    // it 0x7f0000ff.
    const Case cases[] = {
        {"TablePastTheEnd", [&](QByteArray &b) { putU64(b, trailer, uint64_t(good.size()) + 100); }, false},
        {"HugeCount", [&](QByteArray &b) { b[trailer + 8] = char(0xff); b[trailer + 11] = char(0x7f); }, false},
        {"EntryPastTheTable", [&](QByteArray &b) { putU64(b, first_fields + 1, uint64_t(tableOffset() - 4)); },
         false},
        {"SizeBeyondWhatTheBytesGive", [&](QByteArray &b) { putU64(b, first_fields + 17, uint64_t(1) << 60); },
         false},
        {"UnknownCompression", [&](QByteArray &b) { b[first_fields] = char(7); }, false},
        // The file system's index would read "\0.txt" as "" and take the package's own folder
        // for a packed file.
        {"NulInAName", [&](QByteArray &b) { b[tableOffset() + 2] = '\0'; }, false},
        // Entries naming the same stored bytes would let a small file claim any number of
        // plain bytes.
        {"OverlappingEntries", [&](QByteArray &b) { putU64(b, second_fields + 1, 8); }, false},
        {"Truncated", [&](QByteArray &b) { b.chop(1); }, false},
        {"BadChecksum", [&](QByteArray &b) { b[first_fields + 25] = char(b[first_fields + 25] ^ 1); }, true},
        {"DamagedBytes", [&](QByteArray &b) { b[9] = char(b[9] ^ 0x55); }, true},
    };
    // Every case must make readAll fail. Only BadChecksum and DamagedBytes still pass load, so
    // their damage shows only once entries are read.
    for (const Case &c : cases) {
        LogCapture log;
        QByteArray bytes = good;
        c.damage(bytes);
        setFileBytes(bytes);
        std::vector<Entry> read;
        EXPECT_FALSE(readAll(read)) << c.name;

        const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
        EXPECT_EQ(package->load(path().c_str()), c.loads) << c.name;
    }
}

} // namespace

TEST_F(PackagePkqTest, OutOfMemory_TableOrEntryRefusedWithOneLine_NothingHalfRead)
{
    std::vector<Entry> entries;
    // Entry i holds (300 + i) × (1 + i % 3) bytes, and entries with i % 3 of 1 or 2 repeat their
    // random bytes and so can shrink. For example, entry 38 holds 338 × 3 = 1014 bytes.
    for (int i = 0; i < 40; ++i)
        entries.push_back({"levels/part_" + std::to_string(i) + ".node", randomBytes(300 + i).repeated(1 + i % 3)});
    ASSERT_TRUE(write(entries));

    // The table: the package is refused whole, as a broken one is, and can be loaded once
    // memory has room again.
    const Ptr<PackagePkq> package = PackagePkq::create(nullptr, 0);
    bool loaded = false;
    LogCapture log;
    // Each refused load must leave no files and exactly one error line. Afterwards, loaded and 40
    // files show that the final run succeeded.
    const int64_t failures = Korvane::testing::failEachAllocation(
        [&] {
            // Clearing first makes the error check see only this run's lines.
            log.clear();
            loaded = package->load(path().c_str());
        },
        [&](int64_t succeeding) {
            SCOPED_TRACE(succeeding);
            EXPECT_FALSE(loaded);
            EXPECT_EQ(log.texts(Korvane::Log::Error),
                      std::vector<std::string>{"PackagePkq: can't load " + path() + ": out of memory\n"});
            EXPECT_EQ(package->getNumFiles(), 0);
        });
    // Loading the table involves more than 40 points where an allocation can fail.
    EXPECT_GT(failures, 40);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(package->getNumFiles(), 40);

    // A compressed entry: refused alone, the package still open.
    const int entry = 38;
    QByteArray bytes(int(package->getFileSize(entry)), '\0');
    bool read = false;
    const int64_t entry_failures = Korvane::testing::failEachAllocation(
        [&] {
            log.clear();
            read = package->readFile(entry, bytes.data(), size_t(bytes.size()));
        },
        [&](int64_t) {
            EXPECT_FALSE(read);
            EXPECT_EQ(log.texts(Korvane::Log::Error),
                      std::vector<std::string>{"PackagePkq: can't read the entry levels/part_38.node of " + path() +
                                               ": out of memory\n"});
        });
    // Reading this compressed entry has exactly one allocation that can fail, and once it succeeds
    // the bytes match what was written.
    EXPECT_EQ(entry_failures, 1);
    EXPECT_TRUE(read);
    EXPECT_EQ(bytes, entries[size_t(entry)].bytes);
}

