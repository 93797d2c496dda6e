/*
 * Drives pkg::preset::Reader over preset text written to a file beside the project folder.
 * Successful reads check that every stored path is joined to the project folder, that unknown keys
 * are skipped, and that a list present in the file replaces the caller's list while an absent one
 * leaves it alone. A table of broken presets checks the error code, the message and how much of
 * the caller's Data a failed read has already changed. The last case checks that paths leading out
 * of the project folder are dropped one record at a time, with a warning each.
 */
#include <packages/preset/PresetReader.h>

#include "PresetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pkg::preset::Data;
using pkg::preset::Reader;

class PresetReaderTest : public testsupport::PresetFixture
{
protected:
    // Reads `text` as a preset file into `data`.
    bool read(const std::string &text, Data &data)
    {
        // Overwrites the same file on every call, so each read sees only this text.
        setFileText(file(), text);
        return reader_.read(file(), data);
    }

    // The message left by the latest read.
    std::string message() const { return reader_.error.message.get(); }
    std::string withPath(const std::string &before, const std::string &after) const
    {
        return before + file().get() + after;
    }

    // A new Data with one record in each list, so a test sees which lists a read replaced.
    Data callersData() const
    {
        Data data;
        data.assets.append(asset("5c00000000000000000000000000000000000fff", inBase("callers/asset"), true, false));
        data.files.append(fileInfo(inBase("callers/file"), true));
        data.dirs.append(dir(inBase("callers/dir"), true, true));
        return data;
    }

    // Base class members, root_ among them, are built before this member, so base() already has
    // its folder here.
    Reader reader_{base()};
};

const char *const Asset1 = R"({"guid": "5c0000000000000000000000000000000000a001", "path": "data/a.png", )"
                           R"("used": true, "is_dependency": false})";
// Upper-case GUID text; the full-preset case expects it to read equal to the lower-case form.
const char *const Asset2 = R"({"guid": "5C0000000000000000000000000000000000A002", "path": "data/b.png", )"
                           R"("used": false, "is_dependency": true})";

TEST_F(PresetReaderTest, FullPreset_JoinsEveryPathToTheBase)
{
    Data data = callersData();
    // Keys come in any order, and unknown ones such as "extra" inside a dir and the top-level
    // "unknown" are skipped.
    ASSERT_TRUE(read(std::string(R"({"dirs": [{"path": "data", "used": false, "expanded": false, "extra": 1}],
        "assets": [)") + Asset1 + ", " + Asset2 + R"(],
        "unknown": {"x": 1},
        "files": [{"path": "source/Main.cpp", "used": false}],
        "include_dependencies": false, "version": 1})",
                     data));
    EXPECT_EQ(data.version, 1);
    EXPECT_FALSE(data.include_dependencies);
    ASSERT_EQ(data.assets.size(), 2);
    // Relative paths from the file come back joined to base().
    EXPECT_TRUE(data.assets[0] == asset("5c0000000000000000000000000000000000a001", inBase("data/a.png"), true, false));
    EXPECT_TRUE(data.assets[1] == asset("5c0000000000000000000000000000000000a002", inBase("data/b.png"), false, true));
    ASSERT_EQ(data.files.size(), 1);
    EXPECT_TRUE(data.files[0] == fileInfo(inBase("source/Main.cpp"), false));
    ASSERT_EQ(data.dirs.size(), 1);
    EXPECT_TRUE(data.dirs[0] == dir(inBase("data"), false, false));
    EXPECT_EQ(reader_.error.code, 0);
    EXPECT_TRUE(message().empty());
}

TEST_F(PresetReaderTest, MissingAndEmptyArrays_KeepOrClearTheCallersLists)
{
    Data data = callersData();
    // Only assets is present; files and dirs are absent from the text.
    ASSERT_TRUE(read(R"({"version": 1, "include_dependencies": true, "assets": []})", data));
    EXPECT_EQ(data.version, 1);
    EXPECT_TRUE(data.assets.empty()) << "a present empty array clears the list";
    // The absent files and dirs lists still hold the caller's records.
    EXPECT_TRUE(data == [&] {
        Data expected = callersData();
        expected.version = 1;
        expected.assets.clear();
        return expected;
    }());
}

struct FailureCase
{
    const char *name;
    std::string text;
    // One of Reader's error codes, or 0 after a successful read.
    int code;
    // The message; "%path%" stands for the preset's path.
    std::string message;
    // The data's version afterwards: 1 once the version check has passed.
    int version;
    // The records left in the three lists, which hold one record of the caller's each.
    int assets;
    int files;
    int dirs;
};

class PresetReaderFailureTest : public PresetReaderTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(PresetReaderFailureTest, Read_FailsWithCodeMessageAndWhatWasReadBefore)
{
    const FailureCase &c = GetParam();
    Data data = callersData();
    EXPECT_FALSE(read(c.text, data));
    std::string expected = c.message;
    const size_t at = expected.find("%path%");
    // Only the first "%path%" is replaced; each message holds at most one.
    if (at != std::string::npos)
        expected.replace(at, 6, file().get());
    EXPECT_EQ(reader_.error.code, c.code);
    EXPECT_EQ(message(), expected);
    // Data starts at version 0, so the version stays 0 until the version check passes.
    EXPECT_EQ(data.version, c.version);
    EXPECT_EQ(data.assets.size(), c.assets);
    EXPECT_EQ(data.files.size(), c.files);
    ASSERT_EQ(data.dirs.size(), c.dirs);
    if (c.dirs == 1) {
        EXPECT_STREQ(data.dirs[0].path.get(), inBase("callers/dir").get()) << "a list after the failure is not read";
    }
}

// The two header fields that every case past the version check needs.
const std::string Version1 = R"("version": 1, "include_dependencies": true)";

// The counts show the reading order: version, then include_dependencies, then assets before files
// and dirs. A list is emptied before its first record and keeps the records read before the
// failing one, e.g. 2 assets when the third lacks its guid. The path of an asset is checked before
// used. The last lambda names each case by its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetReaderFailureTest,
    ::testing::Values(
        FailureCase{"notJson", "{\"version\": 1,", Reader::CannotOpen, "can't open %path% file.", 0, 1, 1, 1},
        FailureCase{"missingVersion", std::string(R"({"include_dependencies": true, "assets": [)") + Asset1 + "]}",
                    Reader::MissingVersion, "can't read preset version in %path% file.", 0, 1, 1, 1},
        FailureCase{"version2", R"({"version": 2, "include_dependencies": true})", Reader::WrongVersion,
                    "wrong preset version 2 in %path% file.", 0, 1, 1, 1},
        FailureCase{"missingIncludeDependencies", R"({"version": 1, "assets": []})", Reader::MissingField,
                    "can't read field `include_dependencies`.", 1, 1, 1, 1},
        FailureCase{"thirdAssetWithoutGuid",
                    "{" + Version1 + R"(, "assets": [)" + Asset1 + ", " + Asset2
                        + R"(, {"path": "c", "used": true, "is_dependency": false}])"
                        + R"(, "files": [], "dirs": []})",
                    Reader::MissingField, "can't read asset field `guid`.", 1, 2, 1, 1},
        FailureCase{"assetWithoutPathAndUsed",
                    "{" + Version1 + R"(, "assets": [{"guid": "5c0000000000000000000000000000000000a001", "is_dependency": true}]})",
                    Reader::MissingField, "can't read asset field `path`.", 1, 0, 1, 1},
        FailureCase{"fileWithoutUsed", "{" + Version1 + R"(, "files": [{"path": "a"}]})", Reader::MissingField,
                    "can't read file field `used`.", 1, 1, 0, 1},
        FailureCase{"dirWithoutExpanded", "{" + Version1 + R"(, "dirs": [{"path": "a", "used": true}]})",
                    Reader::MissingField, "can't read dir field `expanded`.", 1, 1, 1, 0}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(PresetReaderTest, MissingFile_FailsLikeAFileThatIsNoJson)
{
    Data data;
    const Korvane::String missing = file("missing.zpackagepreset");
    // A path never written, so no setFileText call comes first.
    EXPECT_FALSE(reader_.read(missing, data));
    EXPECT_EQ(reader_.error.code, Reader::CannotOpen);
    EXPECT_EQ(message(), "can't open " + std::string(missing.get()) + " file.");
    // A fresh Data keeps its default version 0.
    EXPECT_EQ(data.version, 0);
}

// A preset comes from anywhere: a stored path must never lead out of the project folder.
TEST_F(PresetReaderTest, PathsLeavingTheBase_AreSkippedOneByOneWithAWarning)
{
    Data data;
    // Rejected forms: a leading "..", an absolute path, a ".." that climbs past base after a
    // folder, a backslash "..", a drive letter, a bare "..", and a leading "/" before an otherwise
    // valid folder.
    ASSERT_TRUE(read("{" + Version1 + R"(, "files": [
        {"path": "../evil.txt", "used": true},
        {"path": "data/ok.txt", "used": true},
        {"path": "/etc/passwd", "used": true},
        {"path": "data/../../evil.txt", "used": true},
        {"path": "..\\evil.txt", "used": true},
        {"path": "C:/evil.txt", "used": true},
        {"path": "..", "used": true},
        {"path": "data/../inside.txt", "used": false}],
        "dirs": [{"path": "/data", "used": true, "expanded": true}],
        "assets": [{"guid": "5c0000000000000000000000000000000000a001", "path": "../../x.png", "used": true, "is_dependency": false}]})",
                     data));
    ASSERT_EQ(data.files.size(), 2);
    EXPECT_STREQ(data.files[0].path.get(), inBase("data/ok.txt").get());
    // Kept paths are joined as written: "data/../inside.txt" is not normalised, since it stays
    // inside.
    EXPECT_STREQ(data.files[1].path.get(), inBase("data/../inside.txt").get());
    // The only dir and the only asset were outside, so those lists end empty.
    EXPECT_TRUE(data.dirs.empty());
    EXPECT_TRUE(data.assets.empty());

    std::vector<std::string> expected;
    // Warnings come in reading order, whatever the key order in the text: the asset first, then
    // the files in file order, then the dir.
    for (const char *path : {"../../x.png", "../evil.txt", "/etc/passwd", "data/../../evil.txt", "..\\evil.txt",
                             "C:/evil.txt", "..", "/data"})
        expected.push_back(std::string("Package preset: path \"") + path
                           + "\" lies outside the project folder and is skipped.\n");
    EXPECT_EQ(log_.texts(Korvane::Log::Warning), expected);
}

} // namespace
