/*
 * Checks the build tool's path and naming rules: how paths are normalised for each path style,
 * where the SDK's binary folders lie, how executable and library names are built from system,
 * binary kind and precision, and how checkSdkLibraries judges an SDK folder for an edition.
 * Parameterised suites hold the case tables. LogCapture collects log entries so tests can count
 * and match soft-assertion and missing-library messages. Death tests feed enum values outside the
 * declared range, which end the process with a hard assertion.
 */
#include <build_tool_core/PathRules.h>

#include "BuildModelTestSupport.h"

#include <korvane/testing/LogCapture.h>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using namespace build::core_enums;
using build::makeExecutableName;
using build::makeLibraryName;
using build::normalizePath;
using buildtest::engineLibrary;
using buildtest::makeSdk;
using Korvane::Log;
using Korvane::testing::LogCapture;
using os::PathStyle;

namespace {

// One row of the normalisation table: the raw input, the separator rules to apply, and the exact
// expected result, which ends in a single slash unless the input is empty.
struct NormalizeCase
{
    const char *path;
    PathStyle style;
    const char *expected;
};

class NormalizePathTest : public ::testing::TestWithParam<NormalizeCase>
{};

TEST_P(NormalizePathTest, NormalizePath_CleansAndEndsInOneSlash)
{
    const NormalizeCase &c = GetParam();
    EXPECT_EQ(normalizePath(QString::fromUtf8(c.path), c.style), QString::fromUtf8(c.expected));
}

// Traced: "C:/a/./b/../c" drops the "." segment and lets ".." remove "b", giving "C:/a/c" plus one
// trailing slash. "/a//b///" collapses each run of slashes. Windows backslashes turn into slashes.
// An empty input stays empty rather than becoming "/", and a bare root keeps its single slash.
INSTANTIATE_TEST_SUITE_P(
    PathRules, NormalizePathTest,
    ::testing::Values(NormalizeCase{"", PathStyle::Windows, ""}, NormalizeCase{"", PathStyle::Posix, ""},
                      NormalizeCase{"C:/a/./b/../c", PathStyle::Windows, "C:/a/c/"},
                      NormalizeCase{"/a/./b/../c", PathStyle::Posix, "/a/c/"},
                      NormalizeCase{"/a/b/", PathStyle::Posix, "/a/b/"},
                      NormalizeCase{"/a//b///", PathStyle::Posix, "/a/b/"},
                      NormalizeCase{"a/b", PathStyle::Posix, "a/b/"},
                      NormalizeCase{"C:\\proj\\bin", PathStyle::Windows, "C:/proj/bin/"},
                      NormalizeCase{"C:\\proj\\data\\..\\out\\", PathStyle::Windows, "C:/proj/out/"},
                      NormalizeCase{"C:/", PathStyle::Windows, "C:/"}, NormalizeCase{"C:\\", PathStyle::Windows, "C:/"},
                      NormalizeCase{"/", PathStyle::Posix, "/"},
                      // A backslash names part of a file on Linux, so it stays.
                      NormalizeCase{"/p/back\\slash", PathStyle::Posix, "/p/back\\slash/"}));

TEST(PathRules, SdkFolders_AreBelowTheNormalisedSdkPath)
{
    // Each folder is the normalised SDK path plus a fixed tail, so "/opt/./sdk/" loses its "."
    // before "bin/development/" is added. An empty SDK path gives an empty folder, not a bare
    // "bin/".
    EXPECT_EQ(build::sdkBinDir("/opt/sdk"), "/opt/sdk/bin/");
    EXPECT_EQ(build::sdkDevelopmentDir("/opt/./sdk/"), "/opt/sdk/bin/development/");
    EXPECT_EQ(build::sdkBinDir(""), "");
    EXPECT_EQ(build::sdkDevelopmentDir(""), "");
}

using NameCase = std::tuple<System, Binary, Precision, const char *, const char *>;

class BinaryNameTest : public ::testing::TestWithParam<NameCase>
{};

TEST_P(BinaryNameTest, Names_FollowTheSystemPrecisionAndBinary)
{
    // The table follows one rule: the base name, then "_double" only for double precision, then
    // "_x64", then "d" only for debug binaries, then the system's extension, with "lib" in front
    // of library names on Linux only. Release and Development give the same names; for example,
    // Linux, Debug and Double give "Forest_double_x64d" and "libForest_double_x64d.so".
    const auto [system, binary, precision, executable, library] = GetParam();
    EXPECT_EQ(makeExecutableName(system, binary, precision, "Forest"), QString::fromLatin1(executable));
    EXPECT_EQ(makeLibraryName(system, binary, precision, "Forest"), QString::fromLatin1(library));
}

INSTANTIATE_TEST_SUITE_P(
    PathRules, BinaryNameTest,
    ::testing::Values(
        NameCase{System::Windows, Binary::Release, Precision::Double, "Forest_double_x64.exe", "Forest_double_x64.dll"},
        NameCase{System::Windows, Binary::Development, Precision::Double, "Forest_double_x64.exe",
                 "Forest_double_x64.dll"},
        NameCase{System::Windows, Binary::Debug, Precision::Double, "Forest_double_x64d.exe", "Forest_double_x64d.dll"},
        NameCase{System::Windows, Binary::Release, Precision::Float, "Forest_x64.exe", "Forest_x64.dll"},
        NameCase{System::Windows, Binary::Development, Precision::Float, "Forest_x64.exe", "Forest_x64.dll"},
        NameCase{System::Windows, Binary::Debug, Precision::Float, "Forest_x64d.exe", "Forest_x64d.dll"},
        NameCase{System::Linux, Binary::Release, Precision::Double, "Forest_double_x64", "libForest_double_x64.so"},
        NameCase{System::Linux, Binary::Development, Precision::Double, "Forest_double_x64", "libForest_double_x64.so"},
        NameCase{System::Linux, Binary::Debug, Precision::Double, "Forest_double_x64d", "libForest_double_x64d.so"},
        NameCase{System::Linux, Binary::Release, Precision::Float, "Forest_x64", "libForest_x64.so"},
        NameCase{System::Linux, Binary::Development, Precision::Float, "Forest_x64", "libForest_x64.so"},
        NameCase{System::Linux, Binary::Debug, Precision::Float, "Forest_x64d", "libForest_x64d.so"}));

TEST(PathRules, EngineLibrary_IsNamedFromItsBaseName)
{
    // engineLibrary applies the same library rule to the engine's base name, so Windows, Debug and
    // Float give the "_x64d.dll" form without "_double".
    EXPECT_EQ(engineLibrary(System::Windows, Binary::Release, Precision::Double), "Korvane_double_x64.dll");
    EXPECT_EQ(engineLibrary(System::Windows, Binary::Debug, Precision::Float), "Korvane_x64d.dll");
    EXPECT_EQ(engineLibrary(System::Linux, Binary::Development, Precision::Double), "libKorvane_double_x64.so");
}

TEST(PathRules, EmptyName_GivesEmptyNameAndASoftAssertion)
{
    // The capture is opened before both calls so that each soft-assertion entry is recorded.
    const LogCapture capture;
    EXPECT_EQ(makeExecutableName(System::Windows, Binary::Release, Precision::Float, ""), "");
    EXPECT_EQ(makeLibraryName(System::Linux, Binary::Debug, Precision::Double, ""), "");
    const std::vector<std::string> errors = capture.texts(Log::Error);
    // Exactly two Error entries are expected: one soft assertion per empty name and no other
    // error.
    ASSERT_EQ(errors.size(), 2u);
    // rfind at position 0 can only match at the start, so this is a prefix test that leaves the
    // source line number after the colon unchecked.
    EXPECT_EQ(errors[0].rfind("SOFT ASSERT: !name.isEmpty() (editor2/internal/build_tool_core/PathRules.cpp:", 0), 0u)
        << errors[0];
}

TEST(PathRulesDeathTest, ValueOutsideTheEnumeration_IsAHardAssertion)
{
    // A cast value outside the enumeration reaches each function's fallback, which ends the
    // process. EXPECT_DEATH runs the call in a child process and matches the printed message as a
    // regular expression.
    EXPECT_DEATH(build::executableExtension(static_cast<System>(7)), "ASSERTION FAILED: Unknown system type");
    EXPECT_DEATH(build::libraryExtension(static_cast<System>(7)), "ASSERTION FAILED: Unknown system type");
    EXPECT_DEATH(build::libraryPrefix(static_cast<System>(7)), "ASSERTION FAILED: Unknown System type");
    EXPECT_DEATH(build::precisionSuffix(static_cast<Precision>(7)), "ASSERTION FAILED: Unknown precision type");
}

// Every engine library variant of one system, so a test can take some away.
QStringList allLibraries(System system)
{
    // Release is left out because its names equal the Development names, as the naming table
    // shows; the list ends up with four names.
    QStringList names;
    for (const Binary binary : {Binary::Development, Binary::Debug})
        for (const Precision precision : {Precision::Double, Precision::Float})
            names.append(engineLibrary(system, binary, precision));
    return names;
}

QStringList without(QStringList names, const QString &name)
{
    // names is taken by value, so the caller's list stays as it was. An empty name matches no
    // entry and removes nothing.
    names.removeAll(name);
    return names;
}

// One row: the system whose libraries are laid out, the edition whose rules are checked, at most
// one library left out of each folder, and whether both folder checks must pass.
struct SdkCase
{
    const char *name;
    System system;
    SDKEdition edition;
    // An engine library missing from the bin folder and from the development folder.
    std::optional<std::pair<Binary, Precision>> missing_bin;
    std::optional<std::pair<Binary, Precision>> missing_development;
    bool valid;
};

// Shorthand for "no library left out" in the case table below.
const std::nullopt_t None = std::nullopt;

class SdkCheckTest : public ::testing::TestWithParam<SdkCase>
{};

TEST_P(SdkCheckTest, CheckSdkLibraries_NeedTheLibrariesOfTheEditionAndSystem)
{
    const SdkCase &c = GetParam();
    const QTemporaryDir root;
    // Turns an absent variant into an empty name, which without() ignores, so that folder keeps
    // all four libraries.
    const auto missing = [&](const std::optional<std::pair<Binary, Precision>> &variant) {
        return variant ? engineLibrary(c.system, variant->first, variant->second) : QString();
    };
    const QString sdk = makeSdk(root, without(allLibraries(c.system), missing(c.missing_bin)),
                                without(allLibraries(c.system), missing(c.missing_development)));
    const LogCapture capture;
    // true is passed for the bin folder and false for the development folder. The Marrowen case
    // shows that with false, a missing debug library does not fail the check.
    const bool bin_ok = build::checkSdkLibraries(build::sdkBinDir(sdk), c.edition, true, c.system);
    const bool development_ok = build::checkSdkLibraries(build::sdkDevelopmentDir(sdk), c.edition, false, c.system);
    // A case is valid only when both folders pass. Corvath fails on its bin folder alone because
    // the double debug library is missing there, while Unknown passes with the same gap.
    EXPECT_EQ(bin_ok && development_ok, c.valid);
}

// The last argument names each instance after its case, so the names must stay unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PathRules, SdkCheckTest,
    ::testing::Values(SdkCase{"WindowsVellorComplete", System::Windows, SDKEdition::Vellor, None, None, true},
                      SdkCase{"LinuxTavishComplete", System::Linux, SDKEdition::Tavish, None, None, true},
                      SdkCase{"VellorWithoutDoubleLibraries", System::Windows, SDKEdition::Vellor,
                              std::make_pair(Binary::Development, Precision::Double),
                              std::make_pair(Binary::Development, Precision::Double), true},
                      SdkCase{"UnknownWithoutDoubleDebug", System::Linux, SDKEdition::Unknown,
                              std::make_pair(Binary::Debug, Precision::Double), None, true},
                      SdkCase{"CorvathWithoutDoubleDebug", System::Windows, SDKEdition::Corvath,
                              std::make_pair(Binary::Debug, Precision::Double), None, false},
                      SdkCase{"QuellinWithoutDoubleDevelopment", System::Linux, SDKEdition::Quellin, None,
                              std::make_pair(Binary::Development, Precision::Double), false},
                      SdkCase{"BrindleWithoutFloatDebug", System::Windows, SDKEdition::Brindle,
                              std::make_pair(Binary::Debug, Precision::Float), None, false},
                      // The development folder holds no debug libraries, and none are asked for there.
                      SdkCase{"MarrowenWithoutDevelopmentDebug", System::Linux, SDKEdition::Marrowen, None,
                              std::make_pair(Binary::Debug, Precision::Float), true}),
    [](const ::testing::TestParamInfo<SdkCase> &info) { return std::string(info.param.name); });

TEST(PathRules, CheckSdkLibraries_LogsTheFirstMissingLibrary)
{
    const QTemporaryDir root;
    // The bin folder lacks only the Windows debug double library, and the development folder is
    // empty; only the bin folder is checked.
    const QString sdk = makeSdk(
        root, without(allLibraries(System::Windows), engineLibrary(System::Windows, Binary::Debug, Precision::Double)),
        {});
    const LogCapture capture;
    EXPECT_FALSE(build::checkSdkLibraries(build::sdkBinDir(sdk), SDKEdition::Corvath, true, System::Windows));
    // The reported path is the SDK path plus "/bin" with no trailing slash, although sdkBinDir
    // passes a path that ends in one. The message is split over two Message entries.
    EXPECT_EQ(
        capture.texts(Log::Message),
        (std::vector<std::string>{"[Build Tool] The SDK path (" + (sdk + "/bin").toStdString() + ") is invalid,\n",
                                  "because the lib (Korvane_double_x64d.dll) doesn't exist.\n"}));
}

TEST(PathRules, CheckSdkLibraries_OtherSystemsLibrariesDoNotCount)
{
    const QTemporaryDir root;
    const QString sdk = makeSdk(root, allLibraries(System::Linux), allLibraries(System::Linux));
    const LogCapture capture;
    EXPECT_TRUE(build::checkSdkLibraries(build::sdkBinDir(sdk), SDKEdition::Ostrand, true, System::Linux));
    // The same folder fails for Windows because it holds only Linux file names, and the Windows
    // double library is the one named in the message.
    EXPECT_FALSE(build::checkSdkLibraries(build::sdkBinDir(sdk), SDKEdition::Ostrand, true, System::Windows));
    EXPECT_TRUE(capture.contains("because the lib (Korvane_double_x64.dll) doesn't exist."));
}

} // namespace
