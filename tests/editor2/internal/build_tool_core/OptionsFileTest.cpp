/*
 * Tests the options file from both sides: how UserOptions serializes to and deserializes from
 * JSON, and how OptionsFile places, reads and writes that JSON on disk. Serialized options are
 * compared byte for byte with golden files in the test data. A fully set options object is
 * round-tripped, and missing, legacy, damaged and mixed-form values are checked to fall back to
 * defaults without log output. The on-disk tests cover replacing the file whole, warning once on
 * failure, and refusing to read or write devices, links to pipes and files over the size limit.
 */
#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/UserOptions.h>

#include <korvane/KorvaneWholeFile.h>
#include <korvane/testing/LogCapture.h>
#include <testsupport/Paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>

using build::LauncherParameter;
using build::Resolution;
using build::UserOptions;
using namespace build::core_enums;
using Korvane::Log;
using Korvane::testing::LogCapture;

namespace {

// Fixed GUID strings for the start world, banner and icon. The damaged-values test also parses
// WorldGuid in upper case and expects the same GUID.
const char *const WorldGuid = "5c0000000000000000000000000000000000a001";
const char *const BannerGuid = "5c0000000000000000000000000000000000a002";
const char *const IconGuid = "5c0000000000000000000000000000000000a003";

// If the data file can't be opened, the failure names the file and the bytes come back empty, so
// the comparison that follows fails as well.
QByteArray golden(const char *name)
{
    QFile file(testsupport::dataPath(QStringLiteral("build/%1").arg(QLatin1String(name))));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A syntax error fails the test. Valid JSON that is not an object gives an empty object.
QJsonObject parse(const char *json)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return object;
}

QByteArray toFileBytes(const QJsonObject &object)
{
    // Indented output is the byte layout the golden files hold: four-space indents and a final
    // newline, as Write_ReplacesTheOldFileCompletely spells out.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Builds the engine string vectors that the pack exclude setters take and their getters return.
Korvane::Vector<Korvane::String> engineStrings(std::initializer_list<const char *> texts)
{
    Korvane::Vector<Korvane::String> result;
    for (const char *text : texts)
        result.append(Korvane::String(text));
    return result;
}

// Sets every setter this file uses, so the full golden file holds a value for each key. The
// selected index 1 points at the second resolution. The system is set to Linux, which the round
// trip cannot read back.
UserOptions fullOptions()
{
    UserOptions options;
    options.setProjectName("Forest");
    options.setOutputPath("/home/user/builds/");
    options.setStartWorld(Korvane::KGUID::fromString(WorldGuid));
    options.setBanner(Korvane::KGUID::fromString(BannerGuid));
    options.setAppIcon(Korvane::KGUID::fromString(IconGuid));
    options.setCopyRules({{"/home/user/extra/readme.txt", "docs/readme.txt"}});
    options.setResolutions({Resolution(QSize(1280, 720), QSize(16, 9)), Resolution(QSize(2560, 1080), QSize(21, 9))});
    options.setSelectedResolution(1);
    options.setReleaseMainPath("/sdk/bin/Forest_x64.exe");
    options.setDevMainPath("/sdk/bin/Forest_x64d.exe");
    options.setDebugMainPath("/sdk/bin/Forest_x64dd.exe");
    options.setArguments("-console_command \"show_fps 1\"");
    LauncherParameter sound;
    sound.type = build::launcher_enums::LauncherParameterType::Check;
    sound.check = {"Sound", QStringList{"-sound_app", "null"}, {}, 1};
    options.setLauncherParameters({sound});
    options.setVRModes({VRMode::OpenVR, VRMode::OpenXR});
    options.setAssetWildcards({{"*.world", true, false}, {"levels/*", true, true}});
    options.setPackExcludeExtensions(engineStrings({"cache", "ogg"}));
    options.setPackExcludeDirs(engineStrings({"configs/", "sounds/"}));
    options.setPackExcludeFiles(engineStrings({"readme.txt"}));
    options.setSystem(System::Linux);
    options.setLauncher(Launcher::ScriptFile);
    options.setConfiguration(BuildConfiguration::Development);
    options.setPrecision(Precision::Float);
    options.setVideoAPI(VideoAPI::Vulkan);
    options.setVideoDebug(VideoDebug::Messages);
    options.setBinary(Binary::Development);
    options.setFullscreenMode(FullscreenMode::BorderlessWindow);
    options.setPrecompileShaders(false);
    options.setDeleteUnused(false);
    options.setPackEnabled(true);
    return options;
}

// Fails the test if deserialize refuses the JSON, but returns the options either way, so the
// checks that follow still run.
UserOptions read(const char *json)
{
    UserOptions options;
    EXPECT_TRUE(options.deserialize(parse(json))) << json;
    return options;
}

// Display strings make a mismatch readable in the failure output.
QStringList shown(const QVector<Resolution> &resolutions)
{
    QStringList result;
    for (const Resolution &resolution : resolutions)
        result.append(resolution.toDisplayString());
    return result;
}

} // namespace

TEST(OptionsFile, DefaultOptions_SerializeToTheGoldenFile)
{
    // Default options must give the golden defaults file byte for byte.
    EXPECT_EQ(toFileBytes(UserOptions().serialize()), golden("options_defaults.assemblytool"));
}

TEST(OptionsFile, FullOptions_SerializeToTheGoldenFile)
{
    EXPECT_EQ(toFileBytes(fullOptions().serialize()), golden("options_full.assemblytool"));
}

// Only the system is never read back: it always comes from the running engine.
TEST(OptionsFile, RoundTrip_GivesTheSameOptionsButTheSystem)
{
    const UserOptions written = fullOptions();
    UserOptions read;
    ASSERT_TRUE(read.deserialize(parse(golden("options_full.assemblytool").constData())));
    // The "os" value in the file is ignored, so the system stays at Windows.
    EXPECT_EQ(read.getSystem(), System::Windows);
    // Deserializing leaves the options clean, so loading alone triggers no save.
    EXPECT_FALSE(read.isDirty());
    // Matching the system is the only change needed before the two serializations are equal.
    read.setSystem(System::Linux);
    EXPECT_EQ(read.serialize(), written.serialize());
    // These compare the parsed values themselves, not only their serialized form.
    EXPECT_EQ(read.getStartWorld(), written.getStartWorld());
    EXPECT_EQ(read.getVRModes(), written.getVRModes());
    EXPECT_EQ(read.getPackExcludeDirs(), written.getPackExcludeDirs());
}

TEST(OptionsFile, EmptyTextsAndGuids_AreLeftOutAndListsAlwaysWritten)
{
    UserOptions options;
    // These lists are not empty by default; emptying them shows the arrays below are written even
    // with no entries.
    options.setResolutions({});
    options.setAssetWildcards({});
    options.setPackExcludeExtensions({});
    options.setPackExcludeDirs({});
    const QJsonObject object = options.serialize();
    // Empty texts, invalid GUIDs and empty launcher parameters are left out. The legacy
    // "fullscreen" key is never written.
    for (const char *absent : {"name", "path", "world", "banner", "icon", "main_release", "main_dev", "main_debug",
                               "args", "extra_params", "fullscreen"})
        EXPECT_FALSE(object.contains(QLatin1String(absent))) << absent;
    // Lists are always written, as empty arrays when they hold nothing.
    for (const char *present : {"rules", "resolutions", "vrmodes", "wildcards", "exclude_extensions", "exclude_dirs",
                                "exclude_files"})
        EXPECT_EQ(object.value(QLatin1String(present)), QJsonArray()) << present;
}

TEST(OptionsFile, OnlyName_GivesDefaultsAndEmptyPackExcludes)
{
    LogCapture capture;
    // Every key but the name is missing, so every other option must take its default.
    const UserOptions options = read(R"({"name": "Forest"})");
    EXPECT_EQ(options.getProjectName(), QStringLiteral("Forest"));
    EXPECT_EQ(options.getResolutions(), build::defaultResolutions());
    EXPECT_EQ(options.getAssetWildcards(), build::defaultAssetWildcards());
    EXPECT_EQ(options.getVideoAPI(), VideoAPI::Auto);
    EXPECT_EQ(options.getLauncher(), Launcher::BinaryFile);
    EXPECT_EQ(options.getFullscreenMode(), FullscreenMode::Disabled);
    EXPECT_TRUE(options.getPrecompileShaders());
    EXPECT_TRUE(options.getDeleteUnused());
    EXPECT_FALSE(options.getPackEnabled());
    // The pack excludes read back empty rather than taking defaults, yet the excluded content
    // below still lists the editor boot config.
    EXPECT_TRUE(options.getPackExcludeExtensions().empty());
    EXPECT_TRUE(options.getPackExcludeDirs().empty());
    EXPECT_TRUE(options.getPackExcludeFiles().empty());
    EXPECT_EQ(options.getExcludedContent(), engineStrings({"configs/editor.boot"}));
    // Missing keys are not worth a warning.
    EXPECT_TRUE(capture.texts(Log::Warning).empty());
}

TEST(OptionsFile, EmptyObject_IsRefusedWithAWarning)
{
    UserOptions options = fullOptions();
    options.clearDirty();
    LogCapture capture;
    // An empty object is refused with the one warning shown below.
    EXPECT_FALSE(options.deserialize(QJsonObject()));
    EXPECT_EQ(capture.texts(Log::Warning),
              std::vector<std::string>{"[Build Tool] Options::deserialize(): data is invalid.\n"});
    // A refused read leaves every option as it was.
    EXPECT_EQ(options.serialize(), fullOptions().serialize());
}

TEST(OptionsFile, LegacyFullscreen_WinsAndIsNotWrittenAgain)
{
    // When both keys are present, the legacy boolean decides: true gives Enabled, and false gives
    // Disabled, as the last check shows.
    UserOptions options = read(R"({"fullscreen": true, "full_screen": "Disabled"})");
    EXPECT_EQ(options.getFullscreenMode(), FullscreenMode::Enabled);
    const QJsonObject written = options.serialize();
    // The mode is written back only under "full_screen".
    EXPECT_EQ(written.value(QLatin1String("full_screen")).toString(), QStringLiteral("Enabled"));
    EXPECT_FALSE(written.contains(QLatin1String("fullscreen")));
    EXPECT_EQ(read(R"({"fullscreen": false, "full_screen": "Enabled"})").getFullscreenMode(), FullscreenMode::Disabled);
}

TEST(OptionsFile, Resolutions_ReadInBothFormsSkippingInvalidEntries)
{
    struct Case
    {
        const char *json;
        QStringList expected;
    };
    // In object form the height comes from the width and the ratio. For example, 1366 at 16:9
    // gives 768 (1366*9/16 = 768.375), and 800 at 4:3 gives 600. A zero width, a zero or missing
    // numerator, and a width of 1 are all skipped. When the first entry is an object, only objects
    // count, and 2560x1080 and 3440x1440 at 21:9 are appended even if every entry was skipped.
    // When it is a string, only "w;h;n;d" strings with four non-zero fields count. An empty array
    // stays empty.
    const Case cases[] = {
        {R"({"resolutions": [{"n": 16, "d": 9, "w": 1366}, {"n": 4, "d": 3, "w": 0}]})",
         {"1366x768 [16:9]", "2560x1080 [21:9]", "3440x1440 [21:9]"}},
        {R"({"resolutions": [{"n": 0, "d": 9, "w": 1366}, {"d": 3, "w": 800}, {"n": 16, "d": 9, "w": 1}]})",
         {"2560x1080 [21:9]", "3440x1440 [21:9]"}},
        {R"({"resolutions": [{"n": 4, "d": 3, "w": 800}, "1920;1080;16;9"]})",
         {"800x600 [4:3]", "2560x1080 [21:9]", "3440x1440 [21:9]"}},
        {R"({"resolutions": ["1920;1080;16;9", "800;600;4", "0;600;4;3"]})", {"1920x1080 [16:9]"}},
        {R"({"resolutions": ["1920;1080;16;9", {"w": 800}, 7]})", {"1920x1080 [16:9]"}},
        {R"({"resolutions": []})", {}},
    };
    for (const Case &c : cases) {
        LogCapture capture;
        EXPECT_EQ(shown(read(c.json).getResolutions()), c.expected) << c.json;
        // Skipped entries produce no log line at all, not just no warning.
        EXPECT_TRUE(capture.lines().empty()) << c.json;
    }
}

TEST(OptionsFile, Enumerations_ExactKeysOnlyAndTheSystemIsNeverRead)
{
    // Enumeration values must match their keys exactly. "scriptfile" and "DEFAULT" fall back to
    // the defaults BinaryFile and Release.
    EXPECT_EQ(read(R"({"launcher": "binaryfile"})").getLauncher(), Launcher::BinaryFile);
    EXPECT_EQ(read(R"({"launcher": "scriptfile"})").getLauncher(), Launcher::BinaryFile);
    EXPECT_EQ(read(R"({"launcher": "ScriptFile"})").getLauncher(), Launcher::ScriptFile);
    EXPECT_EQ(read(R"({"vrmodes": ["OpenVR", "OpenXR"]})").getVRModes(),
              (QList<VRMode>{VRMode::OpenVR, VRMode::OpenXR}));
    EXPECT_EQ(read(R"({"config": "DEFAULT"})").getConfiguration(), BuildConfiguration::Release);

    const UserOptions fromFile = read(R"({"os": "Linux"})");
    // The system is never read from "os", yet it is always written, with the current value.
    EXPECT_EQ(fromFile.getSystem(), System::Windows);
    EXPECT_EQ(fromFile.serialize().value(QLatin1String("os")).toString(), QStringLiteral("Windows"));
}

// A hand-edited or damaged file: each bad value gives its default and each array element one
// entry, all without a word; nothing left can trip the invariants the option fix-ups assert.
TEST(OptionsFile, DamagedValues_GiveDefaultsSilently)
{
    using Check = std::function<bool(const UserOptions &)>;
    struct Case
    {
        const char *json;
        Check check;
    };
    // Expected result for the upper-case form of WorldGuid below.
    const Korvane::KGUID world = Korvane::KGUID::fromString(WorldGuid);
    // A value of the wrong type gives that option's default, and a non-array where a list is
    // expected gives an empty list. In rules, wildcards and exclude lists, each array element
    // gives one entry, with defaults for whatever is missing or mistyped. VR modes instead drop
    // unknown names, non-strings, "SIZE", "Disabled" and "DEFAULT". A selected index must be an
    // integral number that fits, or it becomes 0; 23 and -1 are kept as read.
    const Case cases[] = {
        {R"({"name": 5, "path": ["x"]})",
         [](auto &o) { return o.getProjectName().isEmpty() && o.getOutputPath().isEmpty(); }},
        {R"({"world": "not a guid", "banner": ""})",
         [](auto &o) { return !o.getStartWorld().isValid() && !o.getBanner().isValid(); }},
        {R"({"world": "5C0000000000000000000000000000000000A001"})",
         [=](auto &o) { return o.getStartWorld() == world; }},
        {R"({"rules": {"from": "a"}})", [](auto &o) { return o.getCopyRules().isEmpty(); }},
        {R"({"rules": [{"from": "a", "to": 3}, "junk", {}]})",
         [](auto &o) { return o.getCopyRules() == build::CopyRuleList{{"a", ""}, {"", ""}, {"", ""}}; }},
        {R"({"resolutions": "1920;1080;16;9"})", [](auto &o) { return o.getResolutions().isEmpty(); }},
        {R"({"resolutions": {"n": 16, "d": 9, "w": 1366}})", [](auto &o) { return o.getResolutions().isEmpty(); }},
        {R"({"resolutions": null})", [](auto &o) { return o.getResolutions().isEmpty(); }},
        {R"({"selected_res": 2.5})", [](auto &o) { return o.getSelectedResolution() == 0; }},
        {R"({"selected_res": "3"})", [](auto &o) { return o.getSelectedResolution() == 0; }},
        {R"({"selected_res": 1e12})", [](auto &o) { return o.getSelectedResolution() == 0; }},
        // Whether the index fits the list is for the fix-ups to say.
        {R"({"selected_res": 23})", [](auto &o) { return o.getSelectedResolution() == 23; }},
        {R"({"selected_res": -1, "resolutions": []})", [](auto &o) { return o.getSelectedResolution() == -1; }},
        {R"({"vapi": "Metal", "config": 1, "precision": null})",
         [](auto &o) {
             // An unknown name, a number or a null each give the default.
             return o.getVideoAPI() == VideoAPI::Auto && o.getConfiguration() == BuildConfiguration::Release
                 && o.getPrecision() == Precision::Double;
         }},
        {R"({"vrmodes": ["OpenVR", "Oculus", 3, "SIZE", "Disabled", "Varjo", "DEFAULT"]})",
         [](auto &o) { return o.getVRModes() == QList<VRMode>{VRMode::OpenVR, VRMode::Varjo}; }},
        {R"({"vrmodes": "OpenVR"})", [](auto &o) { return o.getVRModes().isEmpty(); }},
        {R"({"full_screen": "SIZE", "vdebug": "SIZE", "binary": "SIZE"})",
         [](auto &o) {
             // "SIZE" is refused as a value for each of these enumerations.
             return o.getFullscreenMode() == FullscreenMode::Disabled && o.getVideoDebug() == VideoDebug::Disabled
                 && o.getBinary() == Binary::Release;
         }},
        {R"({"fullscreen": "yes", "full_screen": "Enabled"})",
         [](auto &o) { return o.getFullscreenMode() == FullscreenMode::Disabled; }},
        {R"({"fullscreen": null, "full_screen": "BorderlessWindow"})",
         [](auto &o) { return o.getFullscreenMode() == FullscreenMode::Disabled; }},
        {R"({"precompile": "false", "delete_unused": 0, "pack_enabled": "true"})",
         [](auto &o) { return o.getPrecompileShaders() && o.getDeleteUnused() && !o.getPackEnabled(); }},
        {R"({"wildcards": [{"pattern": "*.x", "source": "yes"}, 4, {"primary": true}]})",
         [](auto &o) {
             // The number 4 gives an entry with an empty pattern and both flags false. A string
             // "yes" counts as false, and a lone "primary" sets only the third field.
             return o.getAssetWildcards() == build::AssetWildcardList{{"*.x", false, false}, {"", false, false},
                                                                      {"", false, true}};
         }},
        {R"({"wildcards": {}})", [](auto &o) { return o.getAssetWildcards().isEmpty(); }},
        {R"({"wildcards": []})", [](auto &o) { return o.getAssetWildcards().isEmpty(); }},
        {R"({"exclude_extensions": ["ogg", null], "exclude_files": "a.txt"})",
         [](auto &o) {
             // A null element gives an empty string, and a string instead of an array gives an
             // empty list.
             return o.getPackExcludeExtensions() == engineStrings({"ogg", ""}) && o.getPackExcludeFiles().empty();
         }},
        {R"({"extra_params": {"type": "Choice"}})", [](auto &o) { return o.getLauncherParameters().isEmpty(); }},
    };
    for (const Case &c : cases) {
        LogCapture capture;
        const UserOptions options = read(c.json);
        EXPECT_TRUE(c.check(options)) << c.json;
        // Google Test evaluates the streamed message only when the check fails, so front() runs
        // only when a line exists.
        EXPECT_TRUE(capture.lines().empty()) << c.json << ": " << capture.lines().front().text;
        // Whatever the input, Disabled never ends up among the VR modes.
        EXPECT_FALSE(options.getVRModes().contains(VRMode::Disabled)) << c.json;
        // Serialization always writes some keys; the lists, at least, are always present.
        EXPECT_FALSE(options.serialize().isEmpty()) << c.json;
    }
}

class OptionsFileOnDisk : public ::testing::Test
{
protected:
    QString path() const { return build::OptionsFile::path(dir_.path()); }

    // The file lies inside ".editor2", so that folder is created first. An ASSERT failure here
    // returns only from this helper.
    void writeRaw(const QByteArray &bytes) const
    {
        QDir(dir_.path()).mkpath(QStringLiteral(".editor2"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives empty bytes when the file can't be opened, for example when a folder stands in its
    // place.
    QByteArray readRaw() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(OptionsFileOnDisk, Path_LiesInTheDataFolder)
{
    // The result is the same with or without a trailing slash.
    EXPECT_EQ(build::OptionsFile::path(QStringLiteral("/p/data/")), QStringLiteral("/p/data/.editor2/.assemblytool"));
    EXPECT_EQ(build::OptionsFile::path(QStringLiteral("/p/data")), QStringLiteral("/p/data/.editor2/.assemblytool"));
}

TEST_F(OptionsFileOnDisk, Write_CreatesTheFolderAndReadGivesTheObjectBack)
{
    const QJsonObject object = fullOptions().serialize();
    ASSERT_TRUE(build::OptionsFile::write(path(), object));
    // The written bytes are the indented form matched by the full golden file.
    EXPECT_EQ(readRaw(), golden("options_full.assemblytool"));
    EXPECT_EQ(build::OptionsFile::read(path()), object);
}

// The old file is replaced whole, and nothing but the file is left behind.
TEST_F(OptionsFileOnDisk, Write_ReplacesTheOldFileCompletely)
{
    // The old content is far longer than the new, so any leftover bytes would show in the
    // comparison.
    writeRaw(QByteArray(100000, ' ') + "{}");
    ASSERT_TRUE(build::OptionsFile::write(path(), QJsonObject{{"name", "A"}}));
    EXPECT_EQ(readRaw(), QByteArray("{\n    \"name\": \"A\"\n}\n"));
    // Only the options file remains in the folder; no temporary file is left beside it.
    EXPECT_EQ(QDir(dir_.filePath(".editor2")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{".assemblytool"});
}

// A folder in the file's place can't be replaced: one warning names the file and says why.
TEST_F(OptionsFileOnDisk, WriteFailure_WarnsOnceWithTheFileAndTheReason)
{
    // A folder at the file path blocks the write.
    ASSERT_TRUE(QDir(dir_.path()).mkpath(path()));
    LogCapture capture;
    EXPECT_FALSE(build::OptionsFile::write(path(), QJsonObject{{"name", "A"}}));
    // The failure is reported as a warning, not an error.
    EXPECT_TRUE(capture.texts(Log::Error).empty());
    const std::vector<std::string> warnings = capture.texts(Log::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("[Build Tool] Can't write the options file"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(path().toStdString()), std::string::npos) << warnings[0];
    // The reason given is the system text for "is a directory".
    EXPECT_NE(warnings[0].find(qt_error_string(EISDIR).toStdString()), std::string::npos) << warnings[0];
}

TEST_F(OptionsFileOnDisk, Read_UnusableFilesGiveAnEmptyObject)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int warnings;
    };
    // A missing file and "{}" pass silently, while empty, broken and non-object content each warn
    // once. Every case ends with an empty object.
    const Case cases[] = {
        {"missing", QByteArray(), 0},
        {"empty file", "", 1},
        {"not JSON", "{\"name\": \"A\",", 1},
        {"array", "[1, 2]", 1},
        {"empty object", "{}", 0},
    };
    for (const Case &c : cases) {
        // Removing the file first keeps the cases independent of each other.
        QFile::remove(path());
        if (qstrcmp(c.name, "missing") != 0)
            writeRaw(c.bytes);
        LogCapture capture;
        EXPECT_TRUE(build::OptionsFile::read(path()).isEmpty()) << c.name;
        EXPECT_EQ(int(capture.texts(Log::Warning).size()), c.warnings) << c.name;
    }

    ASSERT_TRUE(QFile::remove(path()));
    // A folder at the file path also gives one warning and an empty object.
    ASSERT_TRUE(QDir(dir_.path()).mkpath(path()));
    LogCapture capture;
    EXPECT_TRUE(build::OptionsFile::read(path()).isEmpty());
    EXPECT_EQ(capture.texts(Log::Warning).size(), 1u);
}

// What a project can ship in the file's place is never read whole: an endless device, a file
// larger than any options file.
TEST_F(OptionsFileOnDisk, Read_DevicesAndGiantFilesAreRefusedWithOneWarning)
{
    QDir(dir_.path()).mkpath(QStringLiteral(".editor2"));
    // A link to /dev/zero, a device that never ends, must be refused before any read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path()));
    {
        LogCapture capture;
        EXPECT_TRUE(build::OptionsFile::read(path()).isEmpty());
        EXPECT_EQ(capture.texts(Log::Warning), std::vector<std::string>{"[Build Tool] Can't read the options file ( \"" +
                                                                          path().toStdString() +
                                                                          "\" ): \"not a regular file\"\n"});
    }
    ASSERT_TRUE(QFile::remove(path()));
    // Nor written through: the safe writer follows links and would replace what they point at
    // (here a pipe, not a device, in case it did).
    const QString pipe = dir_.filePath("pipe");
    // A named pipe behind a link: reading it could block, and writing would go through the link.
    ASSERT_EQ(::mkfifo(pipe.toUtf8().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, path()));
    {
        LogCapture capture;
        EXPECT_TRUE(build::OptionsFile::read(path()).isEmpty());
        EXPECT_FALSE(build::OptionsFile::write(path(), QJsonObject{{"name", "A"}}));
        // One warning each for the refused read and the refused write.
        EXPECT_EQ(capture.texts(Log::Warning).size(), 2u);
        // The pipe is still there and has not been replaced by a regular file, and the link itself
        // is kept.
        EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        EXPECT_TRUE(QFileInfo(path()).isSymLink());
    }
    ASSERT_TRUE(QFile::remove(path()));
    writeRaw("{}");
    // Sparse: no disk space is taken.
    ASSERT_TRUE(QFile::resize(path(), Korvane::MaxSettingsFileSize + 1));
    LogCapture capture;
    EXPECT_TRUE(build::OptionsFile::read(path()).isEmpty());
    ASSERT_EQ(capture.texts(Log::Warning).size(), 1u);
    // The warning gives both the file size and the limit.
    EXPECT_NE(capture.texts(Log::Warning)[0].find("16777217 bytes, more than the 16777216 read"), std::string::npos);
}
