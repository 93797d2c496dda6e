/*
 * Drives pkg::preset::Writer and compares its output byte for byte with golden files from the test
 * data folder. The cases cover the fixture's full selection, a selection with empty lists, a write
 * that is read back through Reader, refusal of every version but the latest, a path that cannot be
 * written, and records outside the project folder, which are dropped with a warning each.
 */
#include <packages/preset/PresetWriter.h>

#include "PresetFixture.h"

#include <packages/preset/PresetReader.h>

#include <testsupport/Paths.h>

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pkg::preset::Data;
using pkg::preset::Writer;

using PresetWriterTest = testsupport::PresetFixture;

std::string golden(const char *name)
{
    QFile file(testsupport::dataPath(QStringLiteral("presets/")) + QString::fromUtf8(name));
    // EXPECT rather than ASSERT: a missing golden file reports its name and yields an empty
    // string, so the comparison that follows fails too.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

TEST_F(PresetWriterTest, Write_StoresRelativePathsInTheGoldenLayout)
{
    // The writer stores each path relative to this base.
    Writer writer(base());
    ASSERT_TRUE(writer.write(file(), selection()));
    EXPECT_EQ(fileText(file()), golden("selection.zpackagepreset"));
    EXPECT_EQ(writer.error.code, 0);
    EXPECT_TRUE(writer.error.message.empty());
}

TEST_F(PresetWriterTest, EmptyLists_AreLeftOut)
{
    Data data;
    // Only the version is set; every list stays empty.
    data.version = pkg::preset::latestVersion();
    Writer writer(base());
    ASSERT_TRUE(writer.write(file(), data));
    EXPECT_EQ(fileText(file()), golden("empty_selection.zpackagepreset"));
}

TEST_F(PresetWriterTest, WrittenPreset_ReadsBackToTheSameRecords)
{
    const Data written = selection();
    ASSERT_TRUE(Writer(base()).write(file(), written));
    Data read;
    pkg::preset::Reader reader(base());
    ASSERT_TRUE(reader.read(file(), read));
    // Paths read back are absolute again, so the whole Data compares equal to what was written.
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.version, 1);
    EXPECT_STREQ(read.assets[1].path.get(), inBase("data/meshes/tree.mesh").get());
}

TEST_F(PresetWriterTest, DataOfAnotherVersion_IsRefusedWithoutTouchingAFile)
{
    // 0 and 2 lie on either side of the latest version 1, which the message names.
    for (const int version : {0, 2}) {
        Data data = selection();
        data.version = version;
        Writer writer(base());
        EXPECT_FALSE(writer.write(file(), data));
        EXPECT_EQ(writer.error.code, Writer::InvalidVersion);
        EXPECT_EQ(std::string(writer.error.message.get()),
                  "invalid data version " + std::to_string(version) + ". Version must be latest 1.");
        // The version is refused before any file appears.
        EXPECT_FALSE(QFile::exists(QString::fromUtf8(file().get())));
    }
}

TEST_F(PresetWriterTest, UnwritablePath_FailsWithThePath)
{
    // No folder "missing" exists under the temporary folder.
    const Korvane::String path = file("missing/selection.zpackagepreset");
    Writer writer(base());
    EXPECT_FALSE(writer.write(path, selection()));
    EXPECT_EQ(writer.error.code, Writer::CannotWrite);
    EXPECT_EQ(std::string(writer.error.message.get()), "can't write " + std::string(path.get()) + " file.");
}

// A record outside the project folder would make a preset that points out of the project.
TEST_F(PresetWriterTest, PathsOutsideTheBase_AreSkippedOneByOneWithAWarning)
{
    Data data = selection();
    // Three outside paths: an absolute one, a file beside the project folder, and a relative climb
    // out of it.
    data.assets.append(asset("5c0000000000000000000000000000000000a003", Korvane::String("/etc/passwd"), true, false));
    data.files.append(fileInfo(file("outside.txt"), true));
    data.dirs.append(dir(inBase("../sibling"), true, true));

    Writer writer(base());
    ASSERT_TRUE(writer.write(file(), data));
    EXPECT_EQ(fileText(file()), golden("selection.zpackagepreset")) << "only the records inside were written";
    const std::vector<std::string> warnings = log_.texts(Korvane::Log::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    const std::string tail = "\" lies outside the project folder and is skipped.\n";
    // The relative form of /etc/passwd climbs a number of ".." that depends on how deep the
    // temporary folder is, so only its start and end are checked.
    EXPECT_EQ(warnings[0].rfind("Package preset: path \"../", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("/etc/passwd" + tail), std::string::npos) << warnings[0];
    // file("outside.txt") sits next to project/, one level up.
    EXPECT_EQ(warnings[1], "Package preset: path \"../outside.txt" + tail);
    EXPECT_EQ(warnings[2], "Package preset: path \"../sibling" + tail);
}

} // namespace
