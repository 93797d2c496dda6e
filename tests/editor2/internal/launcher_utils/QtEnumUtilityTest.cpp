/*
 * Pins the meta-enum vocabulary the build settings are written with and the conversions
 * QtEnumUtility offers over it. keysOf and enumeratorNames read the Qt meta-objects directly, so
 * the fixed names, values and orders are checked without the utility. The remaining tests go
 * through toString, fromString, fromJson, the list conversions and isRealValue, where aliases such
 * as DEFAULT and the trailing SIZE entry decide the results.
 */
#include <launcher_utils/BuildEnums.h>
#include <launcher_utils/QtEnumUtility.h>

#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace build::core_enums;
using build::launcher_enums::LauncherParameterType;

namespace {

using Keys = std::vector<std::pair<std::string, int>>;

// Lists the key and value pairs in the meta-enum's order, aliases included.
template <typename E>
Keys keysOf()
{
    const QMetaEnum me = QtEnumUtility::metaEnum<E>();
    Keys keys;
    for (int i = 0; i < me.keyCount(); ++i)
        keys.emplace_back(me.key(i), me.value(i));
    return keys;
}

// Names every enumerator a meta-object registers, in registration order.
std::vector<std::string> enumeratorNames(const QMetaObject &object)
{
    std::vector<std::string> names;
    for (int i = 0; i < object.enumeratorCount(); ++i)
        names.emplace_back(object.enumerator(i).name());
    return names;
}

} // namespace

// The keys are the files' vocabulary: every name, value and their order is fixed.
TEST(QtEnumUtility, Enumerations_HaveTheFixedKeysInDeclarationOrder)
{
    EXPECT_EQ(enumeratorNames(build::core_enums::staticMetaObject),
              (std::vector<std::string>{"System", "BuildConfiguration", "Precision", "VideoAPI", "VRMode",
                                        "VideoDebug", "FullscreenMode", "Binary", "SDKEdition", "Launcher"}));
    EXPECT_EQ(enumeratorNames(build::launcher_enums::staticMetaObject),
              std::vector<std::string>{"LauncherParameterType"});

    EXPECT_EQ(keysOf<System>(), (Keys{{"Windows", 0}, {"Linux", 1}}));
    // DEFAULT is an alias that repeats an earlier value rather than adding one.
    EXPECT_EQ(keysOf<BuildConfiguration>(), (Keys{{"Release", 0}, {"Development", 1}, {"DEFAULT", 0}}));
    EXPECT_EQ(keysOf<Precision>(), (Keys{{"Double", 0}, {"Float", 1}, {"DEFAULT", 0}}));
    EXPECT_EQ(keysOf<VideoAPI>(), (Keys{{"Auto", 0}, {"DX11", 1}, {"DX12", 2}, {"Vulkan", 3}, {"DEFAULT", 0}}));
    EXPECT_EQ(keysOf<VRMode>(),
              (Keys{{"Disabled", 0}, {"OpenVR", 1}, {"Varjo", 2}, {"OpenXR", 3}, {"SIZE", 4}, {"DEFAULT", 0}}));
    EXPECT_EQ(keysOf<VideoDebug>(),
              (Keys{{"Disabled", 0}, {"Messages", 1}, {"Asserts", 2}, {"SIZE", 3}, {"DEFAULT", 0}}));
    EXPECT_EQ(keysOf<FullscreenMode>(),
              (Keys{{"Disabled", 0}, {"Enabled", 1}, {"BorderlessWindow", 2}, {"SIZE", 3}, {"DEFAULT", 0}}));
    EXPECT_EQ(keysOf<Binary>(), (Keys{{"Debug", 0}, {"Development", 1}, {"Release", 2}, {"DEFAULT", 2}}));
    EXPECT_EQ(keysOf<SDKEdition>(), (Keys{{"Unknown", 0},
                                          {"Brindle", 1},
                                          {"Marrowen", 2},
                                          {"Vellor", 3},
                                          {"Tavish", 4},
                                          {"Corvath", 5},
                                          {"Ostrand", 6},
                                          {"Quellin", 7}}));
    EXPECT_EQ(keysOf<Launcher>(), (Keys{{"ScriptFile", 0}, {"BinaryFile", 1}, {"DEFAULT", 1}}));
    EXPECT_EQ(keysOf<LauncherParameterType>(), (Keys{{"None", 0}, {"Choice", 1}, {"Check", 2}}));
    // The enum occupies one byte and is registered as a plain enum, not as flags.
    EXPECT_EQ(sizeof(VRMode), 1u);
    EXPECT_FALSE(QtEnumUtility::metaEnum<VRMode>().isFlag());
}

TEST(QtEnumUtility, ToString_GivesTheFirstKeyOfTheValue)
{
    EXPECT_STREQ(QtEnumUtility::toString(Binary::Release), "Release");
    // Binary's DEFAULT equals Release's value 2, and the first key for 2 is Release.
    EXPECT_STREQ(QtEnumUtility::toString(Binary::DEFAULT), "Release");
    EXPECT_STREQ(QtEnumUtility::toString(Launcher::BinaryFile), "BinaryFile");
    EXPECT_STREQ(QtEnumUtility::toString(BuildConfiguration::DEFAULT), "Release");
    // SIZE has a key of its own, so it converts like any other value.
    EXPECT_STREQ(QtEnumUtility::toString(VRMode::SIZE), "SIZE");
    EXPECT_STREQ(QtEnumUtility::toString(static_cast<SDKEdition>(3)), "Vellor");
    EXPECT_EQ(QtEnumUtility::fromString("Vellor", SDKEdition::Unknown), SDKEdition::Vellor);
}

TEST(QtEnumUtility, FromString_MatchesKeysExactlyElseGivesTheDefault)
{
    // Aliases parse too: DEFAULT gives its value 0, which is Release, not the supplied default.
    EXPECT_EQ(QtEnumUtility::fromString("DEFAULT", BuildConfiguration::Development), BuildConfiguration::Release);
    // SIZE is accepted as a key and gives 4.
    EXPECT_EQ(QtEnumUtility::fromString("SIZE", VRMode::Disabled), static_cast<VRMode>(4));
    EXPECT_EQ(QtEnumUtility::fromString("DX12", VideoAPI::Vulkan), VideoAPI::DX12);
    // Matching is case-sensitive, so dx12 falls back to the default.
    EXPECT_EQ(QtEnumUtility::fromString("dx12", VideoAPI::Vulkan), VideoAPI::Vulkan);
    // Empty and null strings give the default rather than failing.
    EXPECT_EQ(QtEnumUtility::fromString("", Launcher::BinaryFile), Launcher::BinaryFile);
    EXPECT_EQ(QtEnumUtility::fromString(static_cast<const char *>(nullptr), Launcher::ScriptFile),
              Launcher::ScriptFile);
    // A qualified name is not a key.
    EXPECT_EQ(QtEnumUtility::fromString("VideoAPI::DX12", VideoAPI::Auto), VideoAPI::Auto);
    EXPECT_EQ(QtEnumUtility::fromString(QStringLiteral("OpenXR"), VRMode::Disabled), VRMode::OpenXR);
}

TEST(QtEnumUtility, FromJson_ReadsTheMemberAsAKey)
{
    const QJsonObject object{{"api", "Vulkan"}, {"number", 3}};
    EXPECT_EQ(QtEnumUtility::fromJson(object, QLatin1String("api"), VideoAPI::Auto), VideoAPI::Vulkan);
    // A numeric member is not read as a value, even though 3 is a valid one, because only string
    // keys count.
    EXPECT_EQ(QtEnumUtility::fromJson(object, QLatin1String("number"), VideoAPI::DX11), VideoAPI::DX11);
    EXPECT_EQ(QtEnumUtility::fromJson(object, QLatin1String("missing"), VideoAPI::DX11), VideoAPI::DX11);
}

TEST(QtEnumUtility, StringLists_KeepEveryElementInOrder)
{
    const QList<VRMode> modes = QtEnumUtility::fromStringList<VRMode>(
        {QStringLiteral("OpenVR"), QStringLiteral("Oculus"), QStringLiteral("OpenXR")});
    // An unknown name becomes Disabled in its place rather than being dropped, so positions line
    // up with the input.
    EXPECT_EQ(modes, (QList<VRMode>{VRMode::OpenVR, VRMode::Disabled, VRMode::OpenXR}));
    EXPECT_EQ(QtEnumUtility::toStringList(modes),
              (QStringList{QStringLiteral("OpenVR"), QStringLiteral("Disabled"), QStringLiteral("OpenXR")}));
}

TEST(QtEnumUtility, IsRealValue_RefusesSizeAndBeyondOnly)
{
    EXPECT_TRUE(QtEnumUtility::isRealValue(VRMode::OpenXR));
    EXPECT_FALSE(QtEnumUtility::isRealValue(VRMode::SIZE));
    // 7 lies past FullscreenMode's SIZE of 3.
    EXPECT_FALSE(QtEnumUtility::isRealValue(static_cast<FullscreenMode>(7)));
    // An enum without SIZE accepts its last key.
    EXPECT_TRUE(QtEnumUtility::isRealValue(SDKEdition::Quellin));
}

TEST(QtEnumUtilityDeathTest, ValueWithoutKey_Asserts)
{
    // A value with no key trips the assertion inside toString, and the regex escapes the
    // parenthesis of the expected message.
    EXPECT_DEATH(QtEnumUtility::toString(static_cast<VRMode>(9)), "ASSERTION FAILED: result \\(");
}
