/*
 * Tests CopyingHandler, which takes pairs of source file and build-relative destination. It copies
 * them into the build folder, or, with packing on, writes those under the data folder into
 * data.pkq while excluded extensions, folders and files stay plain copies. The fixture writes
 * sources whose content is their destination and runs copy on a worker with its own
 * post-processing queue, run before returning. It then reads the build folder and the package
 * back. Tests cover exclusion rules, entry order, progress, per-file failures and an unfinished
 * package, plus ReadBuffer's growth.
 */
#include <build_tool_core/impl/file_processing/CopyingHandler.h>
#include <build_tool_core/impl/file_processing/ReadBuffer.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <korvane/KorvanePackagePkq.h>
#include <korvane/testing/FailingWrites.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using build::CopyingHandler;
using build::FileList;
using build::FilePair;
using Korvane::Log;
using Korvane::testing::LogCapture;
using pipelinetest::RecordingListener;

// Builds the handler's string lists from literals, keeping their order.
CopyingHandler::Strings strings(std::initializer_list<const char *> items)
{
    CopyingHandler::Strings result;
    for (const char *item : items)
        result.append(Korvane::String(item));
    return result;
}

// The default pack exclusions of new build options.
const std::initializer_list<const char *> DefaultExtensions = {"cache", "gpu_cache", "exe", "bat",
                                                               "sh",    "pkq",       "db",  "render"};

// Repeatable bytes from a fixed seed; different seeds give the two large files distinct content,
// so swapped entries show.
QByteArray noise(int size, unsigned seed)
{
    std::mt19937 generator(seed);
    QByteArray bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(generator());
    return bytes;
}

struct PackageEntry
{
    QString name;
    QByteArray bytes;
};

// Source files in one temporary folder, the build folder in another.
class CopyingHandlerTest : public ::testing::Test
{
public:
    // A source file whose content is its own name, unless given.
    FilePair pair(const QString &destination, const QByteArray &content)
    {
        // Sources live under files/ at their destination path, so two pairs with one destination
        // share one source file.
        const QString source = sources_.filePath(QStringLiteral("files/") + destination);
        buildtest::writeFile(source, content);
        return {source, destination};
    }
    // The default content is the destination itself, which lets a packed entry be checked against
    // "data/" plus its name.
    FilePair pair(const QString &destination) { return pair(destination, destination.toUtf8()); }

    QString output() const { return build_.path() + QStringLiteral("/"); }

    // Defaults: the extension exclusions above, the configs/ folder, no excluded files, and data/
    // as the data folder. The queue runs on the worker before the result returns, so the checks
    // see the finished build folder.
    bool copy(const FileList &list, bool pack, CopyingHandler::Strings dirs = strings({"configs/"}),
              CopyingHandler::Strings files = {}, const QString &data_dir = QStringLiteral("data/"))
    {
        CopyingHandler copier(output(), data_dir, pack, strings(DefaultExtensions), std::move(dirs), std::move(files));
        return pipelinetest::runOnWorker([&] {
            build::PostProcessingHandler queue;
            const bool result = copier.copy(list, &listener_, queue);
            queue.run();
            return result;
        });
    }

    // The build folder's files but the package, relative to it.
    QStringList copied() const
    {
        QStringList files;
        QDirIterator it(build_.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = QDir(build_.path()).relativeFilePath(it.next());
            // The package is read through packed(), so it is left out of the plain copies.
            if (!file.endsWith(QLatin1String("data.pkq")))
                files << file;
        }
        files.sort();
        return files;
    }

    std::vector<PackageEntry> packed(const QString &package = QStringLiteral("data/data.pkq")) const
    {
        std::vector<PackageEntry> entries;
        const Korvane::Ptr<Korvane::PackagePkq> reader = Korvane::PackagePkq::create(nullptr, 0);
        // Expectations rather than assertions, so a broken package still reports each failure and
        // returns what could be read.
        EXPECT_TRUE(reader->load(QDir(build_.path()).filePath(package).toUtf8().constData()));
        for (int i = 0; i < reader->getNumFiles(); ++i) {
            QByteArray bytes(int(reader->getFileSize(i)), '\0');
            EXPECT_TRUE(reader->readFile(i, bytes.data(), size_t(bytes.size())));
            entries.push_back({QString::fromUtf8(reader->getFileName(i)), bytes});
        }
        return entries;
    }

    static QStringList names(const std::vector<PackageEntry> &entries)
    {
        QStringList result;
        for (const PackageEntry &entry : entries)
            result << entry.name;
        return result;
    }

    QTemporaryDir sources_;
    QTemporaryDir build_;
    RecordingListener listener_;
};

TEST_F(CopyingHandlerTest, PackingOn_ExclusionsAreExactAndEveryEntryReadsBackByteForByte)
{
    FileList list;
    const struct
    {
        const char *destination;
        bool packed;
    } cases[] = {
        {"data/textures/stone.dds", true},
        {"data/shader_d3d11.cache", false},    // excluded extension
        {"data/a.CACHE", true},                // extensions compare with their case
        {"data/configs/default.boot", false},  // excluded folder
        {"data/configs/sub/x.boot", false},    // below an excluded folder
        {"data/levels/configs/y.boot", true},  // "configs/" counts from the data folder only
        {"data/levels/z.txt", true},           // "levels" without its "/" excludes nothing
        {"data/world.txt", false},             // excluded file
        {"data/maps/world.txt", true},         // a file of that name elsewhere
        {"bin/libKorvane_double_x64.so", false}, // outside the data folder
    };
    QStringList expected_copies;
    QStringList expected_entries;
    for (const auto &c : cases) {
        list.append(pair(QLatin1String(c.destination)));
        if (c.packed)
            expected_entries << QString::fromLatin1(c.destination).mid(5);
        else
            expected_copies << QLatin1String(c.destination);
    }

    // Passing dirs replaces the default, so configs/ is given again, along with "levels" without
    // its slash and world.txt as an excluded name.
    ASSERT_TRUE(copy(list, true, strings({"configs/", "levels"}), strings({"world.txt"})));

    expected_copies.sort();
    EXPECT_EQ(copied(), expected_copies);
    const std::vector<PackageEntry> entries = packed();
    QStringList entry_names = names(entries);
    entry_names.sort();
    expected_entries.sort();
    EXPECT_EQ(entry_names, expected_entries);
    for (const PackageEntry &entry : entries)
        EXPECT_EQ(entry.bytes, ("data/" + entry.name).toUtf8()) << entry.name.toStdString();
}

TEST_F(CopyingHandlerTest, PackOrder_MetasFirstThenTypesInOrderEachGroupBySizeAndAnEmptyFileKept)
{
    // Multi-megabyte noise files check that whole contents survive packing, not only names and
    // sizes.
    const QByteArray big = noise(3000000, 1);
    const QByteArray small = noise(2000000, 2);
    const FileList list = {pair("data/b.xyz"),           pair("data/big.dds", big), pair("data/m.mesh"),
                           pair("data/empty.node", ""), pair("data/small.png", small), pair("data/small.png.meta")};

    ASSERT_TRUE(copy(list, true));

    const std::vector<PackageEntry> entries = packed();
    // The .meta entry comes first and the .xyz file last, and the empty file still gets an entry.
    EXPECT_EQ(names(entries),
              QStringList({"small.png.meta", "small.png", "big.dds", "m.mesh", "empty.node", "b.xyz"}));
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].bytes, small);
    EXPECT_EQ(entries[2].bytes, big);
    EXPECT_TRUE(entries[4].bytes.isEmpty());
    // All six lie under data/ with no excluded extension or folder, so nothing is copied.
    EXPECT_TRUE(copied().isEmpty());
}

TEST(ReadBufferTest, GrowsToExactlyTheLargestSizeAskedAndNeverShrinks)
{
    build::ReadBuffer buffer(1048576);
    EXPECT_EQ(buffer.capacity(), 1048576u);
    const struct
    {
        size_t asked;
        size_t capacity;
    } steps[] = {{1000, 1048576}, {2000000, 2000000}, {3000000, 3000000}, {2500000, 3000000}, {0, 3000000}};
    for (const auto &step : steps) {
        EXPECT_NE(buffer.reserve(step.asked), nullptr);
        EXPECT_EQ(buffer.capacity(), step.capacity) << step.asked;
    }
}

TEST_F(CopyingHandlerTest, Progress_CopiedPairsFirstThenPackedOnesOnOneCounter)
{
    FileList list;
    // Four pairs are copied: two under bin/, the excluded .cache extension and the excluded
    // configs/ folder. The other six are packed.
    for (const char *destination : {"data/0.dds", "bin/1.so", "data/2.txt", "data/x.cache", "data/4.mesh", "bin/5.so",
                                    "data/6.node", "data/configs/7.boot", "data/8.mat", "data/9.prop"})
        list.append(pair(QLatin1String(destination)));

    ASSERT_TRUE(copy(list, true));

    QStringList reports;
    for (int i = 1; i <= 10; ++i)
        reports << QStringLiteral("%1/10").arg(i);
    // One counter over both phases, from 1/10 to 10/10 without restarting.
    EXPECT_EQ(listener_.reports, reports);
    ASSERT_EQ(listener_.descriptions.size(), 10);
    for (int i = 0; i < 10; ++i) {
        const char *kind = i < 4 ? "Copying - (" : "Packing - (";
        EXPECT_TRUE(listener_.descriptions[i].startsWith(QLatin1String(kind) + output()))
            << listener_.descriptions[i].toStdString();
    }
}

TEST_F(CopyingHandlerTest, PackingOff_EveryPairCopiedWithItsFolders)
{
    const FileList list = {pair("data/textures/stone.dds"), pair("bin/libKorvane_x64.so"), pair("launcher.sh")};

    ASSERT_TRUE(copy(list, false));

    EXPECT_EQ(copied(), QStringList({"bin/libKorvane_x64.so", "data/textures/stone.dds", "launcher.sh"}));
    // Descriptions name the full destination path inside the build folder.
    EXPECT_EQ(listener_.descriptions.first(), "Copying - (" + output() + "data/textures/stone.dds)");
    EXPECT_FALSE(QFile::exists(output() + "data/data.pkq"));
}

TEST_F(CopyingHandlerTest, AnotherDataFolderName_ItsFilesArePacked)
{
    const FileList list = {pair("content/a.txt"), pair("data/b.txt")};

    // With content/ as the data folder and nothing excluded, data/ is an ordinary folder and gets
    // copied.
    ASSERT_TRUE(copy(list, true, {}, {}, QStringLiteral("content/")));

    EXPECT_EQ(names(packed(QStringLiteral("content/data.pkq"))), QStringList{"a.txt"});
    EXPECT_EQ(copied(), QStringList{"data/b.txt"});
}

TEST_F(CopyingHandlerTest, EmptyListOrEverythingExcluded_WholeShareAndNoPackage)
{
    ASSERT_TRUE(copy({}, true));
    // An empty list still ends with one whole report.
    EXPECT_EQ(listener_.reports, QStringList{"1/1"});

    // The only file is excluded through configs/, so no package is written.
    ASSERT_TRUE(copy({pair("data/configs/a.boot")}, true));
    EXPECT_FALSE(QFile::exists(output() + "data/data.pkq"));
}

TEST_F(CopyingHandlerTest, FilesThatCannotBeWritten_WarnedOthersWrittenAndTheStageFails)
{
    struct Case
    {
        const char *name;
        bool pack;
        std::function<FileList(CopyingHandlerTest &)> list;
        const char *warning;
    };
    // Each case supplies pairs that fail, and the loop appends data/fine.txt. The handler must
    // warn, still write the good file, finish its progress and fail with a count of one.
    const Case cases[] = {
        {"DestinationExists", false,
         [](CopyingHandlerTest &t) {
             buildtest::writeFile(t.output() + "bin/a.so", "older");
             return FileList{t.pair("bin/a.so")};
         },
         "[Build Tool] Can't copy file from ("},
        {"SourceGoneWhenCopying", false,
         [](CopyingHandlerTest &t) {
             FilePair gone = t.pair("bin/gone.so");
             QFile::remove(gone.source);
             return FileList{gone};
         },
         "[Build Tool] Can't copy file from ("},
        {"SourceGoneWhenPacking", true,
         [](CopyingHandlerTest &t) {
             FilePair gone = t.pair("data/gone.txt");
             QFile::remove(gone.source);
             return FileList{gone};
         },
         "[Build Tool] Can't open "},
        {"WriterRefusesARepeatedName", true,
         [](CopyingHandlerTest &t) { return FileList{t.pair("data/twice.txt"), t.pair("data/twice.txt")}; },
         "[Build Tool] Can't pack file (data/twice.txt) to package ("},
        {"DestinationOutsideTheBuildFolder", false,
         [](CopyingHandlerTest &t) { return FileList{t.pair("../outside.txt")}; },
         "[Build Tool] Can't copy file from ("},
    };
    // The build folder is emptied so a file from an earlier case, such as bin/a.so, can't affect
    // the next.
    for (const Case &c : cases) {
        QDir(build_.path()).removeRecursively();
        QDir().mkpath(build_.path());
        FileList list = c.list(*this);
        list.append(pair("data/fine.txt"));
        LogCapture log;

        EXPECT_FALSE(copy(list, c.pack)) << c.name;

        const std::vector<std::string> warnings = log.texts(Log::Warning);
        EXPECT_FALSE(warnings.empty()) << c.name;
        EXPECT_TRUE(log.contains(c.warning)) << c.name;
        const std::vector<std::string> errors = log.texts(Log::Error);
        ASSERT_FALSE(errors.empty()) << c.name;
        // The repeated-name case has three pairs yet counts one failure, since one twice.txt and
        // fine.txt are packed.
        EXPECT_EQ(errors.back(), "[Build Tool] 1 file(s) could not be copied or packed.\n") << c.name;
        // Progress reaches the full count even when a pair fails.
        EXPECT_EQ(listener_.reports.last(), QStringLiteral("%1/%1").arg(list.size())) << c.name;
        const bool fine = c.pack ? names(packed()).contains("fine.txt") : copied().contains("data/fine.txt");
        EXPECT_TRUE(fine) << c.name;
        EXPECT_FALSE(QFile::exists(QDir(build_.path()).filePath("../outside.txt"))) << c.name;
        QFile existing(output() + "bin/a.so");
        // Only the DestinationExists case leaves this file, and its older content must remain.
        if (existing.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(existing.readAll(), "older") << "an existing destination is never overwritten";
        }
    }
}

// A build into the folder of an earlier one whose package can't be finished (the disk full at
// the last flush) fails the stage with a line and keeps the older package byte for byte.
TEST_F(CopyingHandlerTest, PackageThatCannotBeFinished_StageFailsAndTheOlderPackageIsKept)
{
    const QString package = output() + "data/data.pkq";
    buildtest::writeFile(package, "older package");
    LogCapture log;
    {
        // Makes the sync step of writes fail within this scope only, so the package can't be
        // finished.
        Korvane::testing::ScopedFailingWrites failing(Korvane::testing::WriteStep::Sync);

        EXPECT_FALSE(copy({pair("data/a.txt"), pair("data/b.txt")}, true));
    }

    QFile older(package);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older package");
    // No temporary or half-written file is left beside the older package.
    EXPECT_EQ(QDir(output() + "data").entryList(QDir::Files | QDir::Hidden), QStringList{"data.pkq"});
    const std::vector<std::string> errors = log.texts(Log::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), ("[Build Tool] Can't finish package (" + package + ").\n").toStdString());
}

} // namespace
