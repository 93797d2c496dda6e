/*
 * Tests how build::Resolution is parsed from and written to its semicolon-separated file form, how
 * it is shown as "WxH [a:b]", which presets it offers and how it travels in a QVariant. It also
 * pins the default asset wildcard list. The tests are independent; only the meta type test needs
 * registerQtMetaTypes called before the name lookup.
 */
#include <build_tool_core/AssetWildcard.h>
#include <build_tool_core/Resolution.h>

#include <QVariant>

#include <gtest/gtest.h>

using build::Resolution;

TEST(Resolution, FromString_NeedsExactlyFourFields)
{
    struct Case
    {
        const char *text;
        Resolution expected;
        bool valid;
    };
    // A result equal to a partly filled Resolution but invalid shows that fields which do parse
    // are kept. An empty or non-numeric field reads as 0, and a zero size makes the result
    // invalid. A wrong field count, including the five fields a trailing semicolon makes, gives
    // the default Resolution instead.
    const Case cases[] = {
        {"1920;1080;16;9", Resolution(QSize(1920, 1080), QSize(16, 9)), true},
        {"800;600;4", Resolution(), false},
        {"0;600;4;3", Resolution(QSize(0, 600), QSize(4, 3)), false},
        {"800;600;4;3;", Resolution(), false},
        {";600;4;3", Resolution(QSize(0, 600), QSize(4, 3)), false},
        {"800;x;4;3", Resolution(QSize(800, 0), QSize(4, 3)), false},
        {"", Resolution(), false},
    };
    for (const Case &c : cases) {
        const Resolution read = Resolution::fromString(QString::fromLatin1(c.text));
        EXPECT_EQ(read, c.expected) << c.text;
        EXPECT_EQ(read.isValid(), c.valid) << c.text;
    }
    // A default Resolution compares equal to one built from two null QSizes, so the invalid cases
    // above can expect Resolution().
    EXPECT_EQ(Resolution(), Resolution(QSize(), QSize()));
}

TEST(Resolution, TextForms_FileAndDisplay)
{
    const Resolution resolution(QSize(1366, 768), QSize(16, 9));
    EXPECT_EQ(resolution.toString(), QStringLiteral("1366;768;16;9"));
    // Writing then reading must give back an equal value.
    EXPECT_EQ(Resolution::fromString(resolution.toString()), resolution);
    EXPECT_EQ(resolution.toDisplayString(), QStringLiteral("1366x768 [16:9]"));
}

TEST(Resolution, Defaults_ListTheTwentyThreePresetsInOrder)
{
    QStringList shown;
    for (const Resolution &resolution : build::defaultResolutions()) {
        EXPECT_TRUE(resolution.isValid());
        shown.append(resolution.toDisplayString());
    }
    EXPECT_EQ(shown, (QStringList{"960x540 [16:9]",    "1024x576 [16:9]",   "1280x720 [16:9]",  "1366x768 [16:9]",
                                  "1600x900 [16:9]",   "1920x1080 [16:9]",  "2560x1440 [16:9]", "3840x2160 [16:9]",
                                  "960x600 [16:10]",   "1024x640 [16:10]",  "1280x800 [16:10]", "1440x900 [16:10]",
                                  "1680x1050 [16:10]", "1920x1200 [16:10]", "2560x1600 [16:10]", "800x600 [4:3]",
                                  "1024x768 [4:3]",    "1280x960 [4:3]",    "1600x1200 [4:3]",  "2048x1536 [4:3]",
                                  "2560x2048 [5:4]",   "2560x1080 [21:9]",  "3440x1440 [21:9]"}));
    // mid(21) keeps the last two presets, the two 21:9 ones.
    EXPECT_EQ(build::ultraWideResolutions(), build::defaultResolutions().mid(21));
}

TEST(Resolution, MetaType_TravelsInVariantsUnderItsName)
{
    // Registration must come first, or the lookup by name would not find the id that qMetaTypeId
    // gives.
    build::registerQtMetaTypes();
    EXPECT_EQ(QMetaType::type("build::Resolution"), qMetaTypeId<Resolution>());
    const Resolution resolution(QSize(800, 600), QSize(4, 3));
    EXPECT_EQ(QVariant::fromValue(resolution).value<Resolution>(), resolution);
}

TEST(AssetWildcard, Defaults_RuntimeForCodeThenSourceOnlyKinds)
{
    const build::AssetWildcardList defaults = build::defaultAssetWildcards();
    QStringList patterns;
    for (const build::AssetWildcard &wildcard : defaults)
        patterns.append(wildcard.pattern);
    EXPECT_EQ(patterns, (QStringList{"*.cs", "*.h", "*.path", "*.physics", "*.prop", "*.render", "*.sound",
                                     "*.track", "*.ypk", "*.world"}));
    // The fields are pattern, then the Source flag, then the Primary flag, as the options log
    // prints them: "*.cs" is primary but not source, "*.world" is source but not primary.
    EXPECT_EQ(defaults.first(), (build::AssetWildcard{"*.cs", false, true}));
    EXPECT_EQ(defaults.last(), (build::AssetWildcard{"*.world", true, false}));
}
