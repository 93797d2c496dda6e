/*
 * Tests that launcher parameters written to a JSON array and read back keep what matters. The
 * writer leaves out empty strings and empty argument lists. The reader turns every array element
 * into exactly one parameter, using the None type with a warning or default members when the
 * element can't be used. The helpers build one Choice and one Check parameter, and parse turns a
 * literal into the array the results are compared with.
 */
#include <launcher_utils/SerializationUtility.h>

#include <korvane/testing/LogCapture.h>

#include <QJsonDocument>

#include <gtest/gtest.h>

using build::LauncherParameter;
using build::launcher_enums::LauncherParameterType;
using Korvane::Log;
using Korvane::testing::LogCapture;
namespace su = build::SerializationUtility;

namespace {

// QJsonDocument gives a null document for invalid text, and array() then gives an empty array, so
// a typo in a test literal shows up as a mismatch against an empty array.
QJsonArray parse(const char *json)
{
    return QJsonDocument::fromJson(json).array();
}

// Index 1 selects "Fast". The "Auto" item has no arguments, which lets the write test show that
// its "arguments" key is omitted.
LauncherParameter videoChoice()
{
    LauncherParameter parameter;
    parameter.type = LauncherParameterType::Choice;
    parameter.choice.label = QStringLiteral("Video");
    parameter.choice.index = 1;
    parameter.choice.items = {{QStringLiteral("Auto"), {}},
                              {QStringLiteral("Fast"), {QStringLiteral("-x"), QStringLiteral("y")}}};
    return parameter;
}

// on_args stays empty, so the written object has no "on_args" key and reading must restore it as
// an empty list.
LauncherParameter soundCheck()
{
    LauncherParameter parameter;
    parameter.type = LauncherParameterType::Check;
    parameter.check.label = QStringLiteral("Sound");
    parameter.check.state = 1;
    parameter.check.off_args = QStringList{QStringLiteral("-sound_app"), QStringLiteral("null")};
    return parameter;
}

// The reading warning; the writer's warning at the None test says "Serialization" instead.
const char *const UnknownTypeWarning = "[Build Tool] Deserialization, parameter has unknown type.\n";

} // namespace

TEST(SerializationUtility, WriteChoice_ListsItemsAndOmitsEmptyArguments)
{
    const QJsonArray written = su::writeLauncherParameters({videoChoice()});
    EXPECT_EQ(written, parse(R"([{"type": "Choice", "label": "Video", "value": 1,
                                  "items": [{"text": "Auto"}, {"text": "Fast", "arguments": ["-x", "y"]}]}])"));
}

TEST(SerializationUtility, WriteCheck_OmitsEmptyArgumentLists)
{
    const QJsonArray written = su::writeLauncherParameters({soundCheck()});
    EXPECT_EQ(written,
              parse(R"([{"type": "Check", "label": "Sound", "value": 1, "off_args": ["-sound_app", "null"]}])"));

    // Reading the written array back shows that the absent "on_args" key becomes an empty list,
    // not a failure.
    const QVector<LauncherParameter> read = su::readLauncherParameters(written);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].check.off_args, soundCheck().check.off_args);
    EXPECT_TRUE(read[0].check.on_args.isEmpty());
    EXPECT_EQ(read[0].check.state, 1);
}

TEST(SerializationUtility, WriteNone_KeepsTheTypeAloneWithAWarning)
{
    LogCapture capture;
    // A default parameter has the None type, and it is written with its type alone.
    EXPECT_EQ(su::writeLauncherParameters({LauncherParameter()}), parse(R"([{"type": "None"}])"));
    EXPECT_EQ(capture.texts(Log::Warning),
              std::vector<std::string>{"[Build Tool] Serialization, parameter has unknown type.\n"});
}

TEST(SerializationUtility, RoundTrip_GivesTheSameParameters)
{
    LauncherParameter unchosen = videoChoice();
    // An index of -1 means nothing is chosen; it must survive the round trip unchanged.
    unchosen.choice.index = -1;
    const QVector<LauncherParameter> parameters{videoChoice(), soundCheck(), unchosen};

    const QJsonArray written = su::writeLauncherParameters(parameters);
    const QVector<LauncherParameter> read = su::readLauncherParameters(written);
    // Writing what was read and comparing it with the first output covers every field of all three
    // parameters at once.
    EXPECT_EQ(su::writeLauncherParameters(read), written);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].choice.items, videoChoice().choice.items);
    EXPECT_EQ(read[2].choice.index, -1);
}

// Every element takes its place, so the list length never changes on reading.
TEST(SerializationUtility, ReadUnusableElements_GiveNoneParametersWithWarnings)
{
    LogCapture capture;
    const QVector<LauncherParameter> read =
        su::readLauncherParameters(parse(R"([{"type": "None"}, {}, 7, {"type": "choice"}, {"type": "Check"}])"));
    ASSERT_EQ(read.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read[i].type, LauncherParameterType::None) << i;
    EXPECT_EQ(read[4].type, LauncherParameterType::Check);
    EXPECT_EQ(capture.texts(Log::Warning), std::vector<std::string>(4, UnknownTypeWarning));
}

TEST(SerializationUtility, ReadMissingOrWrongMembers_GiveDefaults)
{
    // label 5 reads as empty, a missing value as 0, the non-text argument 3 as an empty string in
    // its place, the non-object "junk" item as a default Item, "value": "on" as 0, and an on_args
    // string that isn't an array as an empty list.
    const QVector<LauncherParameter> read = su::readLauncherParameters(parse(
        R"([{"type": "Choice", "label": 5, "items": [{"arguments": ["-a", 3]}, "junk"]},
            {"type": "Check", "value": "on", "on_args": "-v"}])"));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].choice.label, QString());
    EXPECT_EQ(read[0].choice.index, 0);
    ASSERT_EQ(read[0].choice.items.size(), 2);
    EXPECT_EQ(read[0].choice.items[0], (LauncherParameter::Item{QString(), {QStringLiteral("-a"), QString()}}));
    EXPECT_EQ(read[0].choice.items[1], LauncherParameter::Item());
    EXPECT_EQ(read[1].check.state, 0);
    EXPECT_TRUE(read[1].check.on_args.isEmpty());
}

TEST(SerializationUtility, Strings_EmptyIsNotWrittenAndNonStringsReadEmpty)
{
    QJsonObject object;
    // An empty string adds no key, so the object stays empty.
    su::writeString(QLatin1String("name"), QString(), object);
    EXPECT_TRUE(object.isEmpty());
    su::writeString(QLatin1String("name"), QStringLiteral("Forest"), object);
    EXPECT_EQ(object.value(QLatin1String("name")).toString(), QStringLiteral("Forest"));

    object.insert(QLatin1String("number"), 4);
    // A number and a missing key both read as an empty string.
    EXPECT_EQ(su::readString(object, QLatin1String("number")), QString());
    EXPECT_EQ(su::readString(object, QLatin1String("missing")), QString());
    // A null element keeps its place as an empty string, so the list length is preserved.
    EXPECT_EQ(su::readStringList(parse(R"(["a", null, "b"])")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

TEST(SerializationUtilityDeathTest, EmptyName_Asserts)
{
    // The message is matched as a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(su::readString(QJsonObject(), QLatin1String("")), "ASSERTION FAILED: !name.isEmpty\\(\\)");
}
