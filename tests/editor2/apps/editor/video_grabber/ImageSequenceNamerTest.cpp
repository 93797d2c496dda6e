/*
 * Tests how ImageSequenceNamer picks frame numbers in a folder. The fixture makes empty files with
 * rising modification times, points a namer at the folder with setDirectory, and reads the next
 * PNG name relative to that folder. probeCount measures how many single numbers the namer checked
 * on disk. The cases show probing upward from zero, a rescan of the listing after five taken
 * numbers in a row, and wrapping after the newest file when all numbers up to the limit are taken.
 * The last tests cover folders that cannot be used and the static parsing helpers.
 */
#include <video_grabber/ImageSequenceNamer.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/testing/LogCapture.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Extensions under which a file takes a number: a file under any of them, in any letter case,
// makes its number used, as the first test's cases show.
const Korvane::Vector<QString> Extensions = {"tga", "png", "jpg", "psd", "exr", "dds", "dds", "dds"};

class ImageSequenceNamerTest : public ::testing::Test
{
protected:
    // Empty files, the later ones newer.
    void touch(const QStringList &names)
    {
        // Times start 1000 seconds in the past, and stamp_ adds one second per file across all
        // calls within a test, so each file is newer than the one touched before it; the wrap test
        // relies on this to find the newest.
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1000);
        for (const QString &name : names) {
            QFile file(dir_ + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.setFileTime(start.addSecs(++stamp_), QFileDevice::FileModificationTime));
        }
    }
    static QStringList frames(int from, int to, const QString &extension = QStringLiteral("png"))
    {
        QStringList names;
        for (int i = from; i <= to; ++i)
            names.append(QStringLiteral("frame_%1.%2").arg(i).arg(extension));
        return names;
    }
    // The name of the next PNG without its folder.
    QString next(ImageSequenceNamer &namer) const
    {
        // fileName gives an absolute path, or an empty string when the folder cannot be used; the
        // empty string is passed through unchanged so the tests can compare it.
        const QString path = namer.fileName(QStringLiteral("png"));
        return path.isEmpty() ? path : QDir(dir_).relativeFilePath(path);
    }
    // Writes the next PNG and moves on, as the grabber does.
    void writeNext(ImageSequenceNamer &namer)
    {
        // The file is written before nextNumber, which probes from the current number; since the
        // new file now holds that number, a free following number costs two probes.
        touch({next(namer)});
        namer.nextNumber();
    }

    // Declared before dir_, so the temporary folder exists when dir_ is initialised from its path.
    QTemporaryDir folder_;
    // Where files are made and names are read.
    QString dir_ = folder_.path();
    // The third argument caps the numbers: with 3 the names run 0 to 2 and then wrap, as the
    // full-range test shows.
    ImageSequenceNamer namer_{QStringLiteral("frame_"), Extensions, 2147483646};
    int stamp_ = 0;
};

} // namespace

// Each case gets its own subfolder and a fresh namer. Numbers are probed from 0 until one is free;
// after five taken in a row, the listing is rescanned and its first free number is used without a
// further probe. For example, files 0 to 4 cost probes 0 to 4 and the rescan gives 5, so 5 probes.
// Files tga 0 to 2 cost probes 0 to 3, the fourth finding 3 free.
TEST_F(ImageSequenceNamerTest, SetDirectory_FilesPresent_FirstFreeNumber)
{
    struct Case
    {
        const char *name;
        QStringList files;
        const char *expected;
        int probes;
    };
    const Case cases[] = {
        {"empty", {}, "frame_0.png", 1},
        {"0 to 4: rescan", frames(0, 4), "frame_5.png", 5},
        {"a gap before the first", frames(1, 2), "frame_0.png", 1},
        {"a number counts once over extensions", frames(0, 0, "jpg") + frames(0, 4), "frame_5.png", 5},
        {"any extension uses the number", frames(0, 2, "tga"), "frame_3.png", 4},
        {"names without a number are ignored",
         frames(0, 4) + QStringList{"frame_final.png", "frame_.png", "frame_3.1.png"}, "frame_5.png", 5},
        // The listing matches the prefix in any case; its number follows the prefix's length.
        {"prefix in capitals", frames(0, 4) + QStringList{"FRAME_5.png"}, "frame_6.png", 5},
        // So does the probe, though the file system tells the names apart.
        {"only a capital FRAME_0", {"FRAME_0.png"}, "frame_1.png", 2},
        {"extension in capitals", {"frame_0.PNG", "Frame_1.Tga"}, "frame_2.png", 3},
    };
    for (const Case &c : cases) {
        // dir_ is redirected so that touch and next work in this case's subfolder.
        dir_ = folder_.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(QDir().mkpath(dir_));
        touch(c.files);
        ImageSequenceNamer namer(QStringLiteral("frame_"), Extensions, 2147483646);
        EXPECT_TRUE(namer.setDirectory(dir_)) << c.name;
        EXPECT_EQ(next(namer), c.expected) << c.name;
        EXPECT_EQ(namer.probeCount(), c.probes) << c.name;
    }
}

// Files 0, 1 and 5 to 9: setDirectory probes 0 and 1 and finds 2 free, 3 probes. Writing 2 and
// then 3 each costs a probe of the number just written and one of the free next. After 4 is
// written, probes 4 to 8 are all taken, five in a row, so the rescan jumps past 9 to 10.
TEST_F(ImageSequenceNamerTest, NextNumber_Gaps_TwoProbesPerFileUntilFiveInARowAreTaken)
{
    touch(frames(0, 1) + frames(5, 9));
    ASSERT_TRUE(namer_.setDirectory(folder_.path()));
    EXPECT_EQ(next(namer_), "frame_2.png");
    EXPECT_EQ(namer_.probeCount(), 3);
    for (const char *expected : {"frame_3.png", "frame_4.png"}) {
        const int before = namer_.probeCount();
        writeNext(namer_);
        EXPECT_EQ(next(namer_), expected);
        EXPECT_EQ(namer_.probeCount() - before, 2) << expected;
    }
    const int before = namer_.probeCount();
    writeNext(namer_);
    EXPECT_EQ(next(namer_), "frame_10.png");
    EXPECT_EQ(namer_.probeCount() - before, 5) << "4 to 8, then a rescan";
}

TEST_F(ImageSequenceNamerTest, FullRange_WrapsAfterTheNewestFileWithoutProbing)
{
    // This touch order makes frame_1 the newest file although frame_2 has the higher number.
    touch(QStringList{"frame_0.png", "frame_2.png", "frame_1.png"});
    // With a limit of 3, the numbers 0, 1 and 2 are all taken, so the namer continues after the
    // newest file instead of finding a free number.
    ImageSequenceNamer namer(QStringLiteral("frame_"), Extensions, 3);
    ASSERT_TRUE(namer.setDirectory(folder_.path()));
    EXPECT_EQ(next(namer), "frame_2.png") << "after frame_1, the newest";
    const int probes = namer.probeCount();
    QStringList names;
    // Four advances go 0, 1, 2, 0. probeCount keeps its value from setDirectory, so none of them
    // probes, even though every name already exists.
    for (int i = 0; i < 4; ++i) {
        namer.nextNumber();
        names.append(next(namer));
    }
    EXPECT_EQ(names, (QStringList{"frame_0.png", "frame_1.png", "frame_2.png", "frame_0.png"}));
    EXPECT_EQ(namer.probeCount(), probes);
}

TEST_F(ImageSequenceNamerTest, SetDirectory_SameFolderOtherSpelling_KeepsTheNumber)
{
    ASSERT_TRUE(namer_.setDirectory(folder_.path()));
    writeNext(namer_);
    writeNext(namer_);
    const int probes = namer_.probeCount();
    // A doubled slash and a trailing "./" name the same folder: setDirectory keeps number 2 and
    // probes nothing.
    EXPECT_TRUE(namer_.setDirectory(folder_.path() + "//./"));
    EXPECT_EQ(namer_.probeCount(), probes);
    EXPECT_EQ(next(namer_), "frame_2.png");
}

TEST_F(ImageSequenceNamerTest, UnusableFolder_LoggedAndNoName)
{
    const QString missing = folder_.filePath(QStringLiteral("missing"));
    Korvane::testing::LogCapture log;
    // The missing folder is not created. The log line appears twice because setDirectory and the
    // later fileName each check the folder.
    EXPECT_FALSE(namer_.setDirectory(missing));
    EXPECT_EQ(namer_.fileName(QStringLiteral("png")), QString());
    const std::string line =
        "VideoGrabber:: cannot create a file to save an image in this directory - " + missing.toStdString() + "\n";
    EXPECT_EQ(log.texts(Korvane::Log::Message), (std::vector<std::string>{line, line}))
        << "each request checks the folder again";
}

TEST_F(ImageSequenceNamerTest, ReadOnlyMountInTheDataFolder_NoName)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    const QString locked = project.dataPath() + "locked/";
    ASSERT_TRUE(QDir().mkpath(locked));
    // The folder exists on disk, but the engine file system mounts it read only, and that makes
    // setDirectory refuse it.
    ASSERT_TRUE(Korvane::FileSystem::addMount(locked.toUtf8().constData(), Korvane::FileSystemMount::ReadOnly));
    Korvane::testing::LogCapture log;
    EXPECT_FALSE(namer_.setDirectory(locked));
    EXPECT_EQ(namer_.fileName(QStringLiteral("png")), QString());
    ASSERT_FALSE(log.texts(Korvane::Log::Message).empty());

    // A writable folder of the data folder names its files as they are.
    EXPECT_TRUE(namer_.setDirectory(project.dataPath() + "screenshots"));
    // A folder with no frame files starts at 0, and the returned path keeps the data folder's
    // spelling.
    EXPECT_EQ(namer_.fileName(QStringLiteral("png")), project.dataPath() + "screenshots/frame_0.png");
}

TEST(ImageSequenceNamerStaticTest, ParseAndFirstFree)
{
    // parseNumber matches the prefix in any letter case. It returns -1 when the part before the
    // extension is not all digits, is empty, or contains a further dot.
    EXPECT_EQ(ImageSequenceNamer::parseNumber("frame_12.png", "frame_"), 12);
    EXPECT_EQ(ImageSequenceNamer::parseNumber("FRAME_7.png", "frame_"), 7);
    EXPECT_EQ(ImageSequenceNamer::parseNumber("frame_x.png", "frame_"), -1);
    EXPECT_EQ(ImageSequenceNamer::parseNumber("frame_.png", "frame_"), -1);
    EXPECT_EQ(ImageSequenceNamer::parseNumber("frame_3.1.png", "frame_"), -1);
    // A name without the prefix fails the function's assertion, so the process dies with that
    // condition in its message.
    EXPECT_DEATH(ImageSequenceNamer::parseNumber("shot_1.png", "frame_"), "file_name.startsWith\\(prefix\\)");

    using V = std::vector<int>;
    // firstFreeNumber gives the smallest non-negative number missing from an ascending list: {0,
    // 1, 2, 3, 7} gives 4, {1, 2} gives 0, and the empty list gives 0.
    const std::pair<V, int> cases[] = {
        {{}, 0}, {{1, 2}, 0}, {{0, 1, 2}, 3}, {{0, 2}, 1}, {{0, 1, 2, 3, 7}, 4}, {{0, 1, 5, 6, 7, 8, 9}, 2},
        {{0, 1, 2, 3, 4, 5, 6, 8}, 7},
    };
    for (const auto &[numbers, free_number] : cases)
        EXPECT_EQ(ImageSequenceNamer::firstFreeNumber(numbers), free_number) << numbers.size();
}
