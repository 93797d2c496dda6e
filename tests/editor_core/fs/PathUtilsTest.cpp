/*
 * Table-driven checks of the path helpers in core, plus separate tests for unique file names,
 * command-line splitting and the directory view. Each table row holds a function pointer, the
 * function's name and its inputs, so one loop calls every function. The name is printed only when
 * a row fails. The expected strings are the contract: separators become "/", trailing slashes are
 * significant, and comparisons are case-sensitive unless told otherwise.
 */
#include <editor_core/fs/PathUtils.h>

#include <QSet>

#include <gtest/gtest.h>

namespace {

// One row for a helper that maps one path to another; plain C strings keep the table an aggregate
// that converts to QString at the call.
struct OneArgument
{
    QString (*function)(const QString &);
    // Printed in the failure message, since the function pointer itself would print only as an
    // address.
    const char *name;
    const char *input;
    const char *expected;
};

TEST(PathUtils_Table, SingleArgumentFunctions_GiveTheDocumentedForms)
{
    // Worked cases: getDirectoryPath of a path ending in "/" drops the last folder ("configs/sub/"
    // gives "configs/", "/" gives ""); getExtension reads only after the last "/" ("a.cache/b" has
    // none) and a leading dot alone is no extension.
    const OneArgument cases[] = {
        {core::getBasename, "getBasename", "a/b.png", "b.png"},
        {core::getBasename, "getBasename", "a\\b.png", "b.png"},
        {core::getBasename, "getBasename", "a/b/", ""},
        {core::getExtension, "getExtension", "textures/Wood.PNG", "PNG"},
        {core::getExtension, "getExtension", "a.cache/b", ""},
        {core::getExtension, "getExtension", ".cleanerignore", ""},
        {core::getExtension, "getExtension", "a.tar.gz", "gz"},
        {core::getExtensionLowercase, "getExtensionLowercase", "textures/Wood.PNG", "png"},
        {core::pathname, "pathname", "a/b.png", "a/"},
        {core::pathname, "pathname", "c.png", ""},
        {core::getDirectoryPath, "getDirectoryPath", "configs/sub/a.boot", "configs/sub/"},
        {core::getDirectoryPath, "getDirectoryPath", "configs/sub/", "configs/"},
        {core::getDirectoryPath, "getDirectoryPath", "configs/", ""},
        {core::getDirectoryPath, "getDirectoryPath", "a.boot", ""},
        {core::getDirectoryPath, "getDirectoryPath", "/p/data/", "/p/"},
        {core::getDirectoryPath, "getDirectoryPath", "/p/bin/editor", "/p/bin/"},
        {core::getDirectoryPath, "getDirectoryPath", "/", ""},
        {core::normalizePath, "normalizePath", "a\\b//c/./d/../e/", "a/b/c/e/"},
        {core::normalizeDirPath, "normalizeDirPath", "a\\b", "a/b/"},
        {core::normalizeDirPath, "normalizeDirPath", "", ""},
        {core::cleanPath, "cleanPath", "/p//data/../data/x/", "/p/data/x"},
        {core::cleanPath, "cleanPath", "c:\\grab\\", "c:/grab"},
    };
    // EXPECT rather than ASSERT, so every row is checked and all failing rows are reported
    // together.
    for (const OneArgument &c : cases)
        EXPECT_EQ(c.function(c.input), c.expected) << c.name << "(\"" << c.input << "\")";
}

TEST(PathUtils_Table, TwoArgumentFunctions_GiveTheDocumentedForms)
{
    struct Case
    {
        QString (*function)(const QString &, const QString &);
        const char *name;
        const char *first;
        const char *second;
        const char *expected;
    };
    // appendPath joins with exactly one "/" and returns the other side when one is empty. relname
    // climbs with ".." when the second path is outside the first. convertToValidFileName drops or
    // replaces bad characters, and a result that is empty, "." or ".." becomes "_" ("<>*" empties,
    // so it gives "_").
    const Case cases[] = {
        {core::appendPath, "appendPath", "data/", "textures/a.png", "data/textures/a.png"},
        {core::appendPath, "appendPath", "/data", "textures/a.png", "/data/textures/a.png"},
        {core::appendPath, "appendPath", "/data/", "/core/", "/data/core/"},
        {core::appendPath, "appendPath", "", "a", "a"},
        {core::appendPath, "appendPath", "a", "", "a"},
        {core::relname, "relname", "data/", "data/textures/a.dds", "textures/a.dds"},
        {core::relname, "relname", "/p/data/", "/p/source/x.cpp", "../source/x.cpp"},
        {core::relname, "relname", "/p/", "/p/data/", "data/"},
        {core::setExtension, "setExtension", "levels/city.world", "", "levels/city"},
        {core::setExtension, "setExtension", "levels/city.world", "node", "levels/city.node"},
        {core::setExtension, "setExtension", "presets/trees", "zpackagepreset", "presets/trees.zpackagepreset"},
        {core::setExtension, "setExtension", "a.b/c", "png", "a.b/c.png"},
        {core::convertToValidFileName, "convertToValidFileName", "My:Game?", "", "MyGame"},
        {core::convertToValidFileName, "convertToValidFileName", "a/b\\c|d", "_", "a_b_c_d"},
        {core::convertToValidFileName, "convertToValidFileName", "tab\there", "", "tabhere"},
        {core::convertToValidFileName, "convertToValidFileName", "<>*", "", "_"},
        {core::convertToValidFileName, "convertToValidFileName", ".", "", "_"},
        {core::convertToValidFileName, "convertToValidFileName", "..", "", "_"},
        {core::convertToValidFileName, "convertToValidFileName", "", "", "_"},
        {core::convertToValidFileName, "convertToValidFileName", "Showcase", "", "Showcase"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.function(c.first, c.second), c.expected) << c.name << "(\"" << c.first << "\", \"" << c.second << "\")";
}

TEST(PathUtils_Table, Predicates_CompareWholeComponentsAndCase)
{
    struct Case
    {
        const char *first;
        const char *second;
        bool nested;
        bool equal;
    };
    // Nesting counts whole components ("/p" does not hold "/p2"). Both predicates ignore a
    // trailing slash and resolve "\\" and "..". Case matters, and an empty path is neither nested
    // nor equal.
    const Case cases[] = {
        {"/p", "/p/a", true, false},
        {"/p/", "/p/a/b.png", true, false},
        {"/p", "/p2", false, false},
        {"/p", "/p2/a", false, false},
        {"/p", "/p", true, true},
        {"/p/", "/p", true, true},
        {"/p/x/../", "/p/a", true, false},
        {"/P", "/p/a", false, false},
        {"/p\\data", "/p/data/x", true, false},
        {"/", "/anything", true, false},
        {"", "/p", false, false},
        {"/p", "", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(core::isNestedPath(c.first, c.second), c.nested) << c.first << " holds " << c.second;
        EXPECT_EQ(core::areEqualPaths(c.first, c.second), c.equal) << c.first << " == " << c.second;
    }
    // The optional case-sensitivity argument is the only way to make "/P/Data/" equal "/p/data".
    EXPECT_TRUE(core::areEqualPaths("/P/Data/", "/p/data", Qt::CaseInsensitive));
    EXPECT_FALSE(core::areEqualPaths("/P/Data/", "/p/data"));
    EXPECT_TRUE(core::hasExtension("shot.JPG", "jpg"));
    EXPECT_FALSE(core::hasExtension("shot.jpeg", "jpg"));
    EXPECT_TRUE(core::isValidFileName("city_01.world"));
    EXPECT_FALSE(core::isValidFileName("city:01"));
    EXPECT_FALSE(core::isValidFileName(".."));
    EXPECT_FALSE(core::isValidFileName(""));
}

TEST(PathUtils_UniqueName, TakenNames_NumberedBeforeTheExtension)
{
    // "wood.png" and its first two numbered forms are taken, so the next free name must be "_3".
    QSet<QString> taken{"/p/wood.png", "/p/wood_1.png", "/p/wood_2.png"};
    // makeUniqueFilename asks this callback whether a candidate path is free; the lambda reads the
    // live set by reference.
    const auto isFree = [&taken](const QString &path) { return !taken.contains(path); };

    EXPECT_EQ(core::makeUniqueFilename("/p/wood.png", isFree), "/p/wood_3.png");
    // The number goes before the last extension only. A dot in a folder name, or a leading dot, is
    // not treated as an extension.
    EXPECT_EQ(core::makeUniqueFilename("/p/a.tar.gz", isFree), "/p/a.tar_1.gz");
    EXPECT_EQ(core::makeUniqueFilename("/p.d/README", isFree), "/p.d/README_1");
    EXPECT_EQ(core::makeUniqueFilename("/p/.cleanerignore", isFree), "/p/.cleanerignore_1");
}

TEST(PathUtils_Arguments, CommandLine_SplitLikeQProcess)
{
    EXPECT_EQ(core::stringToArgumentList(""), QStringList());
    // A run of spaces separates just once, giving no empty argument.
    EXPECT_EQ(core::stringToArgumentList("-video_app  null"), QStringList({"-video_app", "null"}));
    EXPECT_EQ(core::stringToArgumentList("-console_command \"world_load levels/city\" -x"),
              QStringList({"-console_command", "world_load levels/city", "-x"}));
}

TEST(PathUtils_DirectoryRef, PartUpToLastSlash_ViewIntoTheText)
{
    const QString path = "data/materials/wood.mat";
    // The result keeps the trailing "/", and position() of 0 shows it starts at the first
    // character of the text.
    EXPECT_EQ(core::getDirectoryPathRef(path), QLatin1String("data/materials/"));
    EXPECT_EQ(core::getDirectoryPathRef(path).position(), 0);
    EXPECT_TRUE(core::getDirectoryPathRef(QStringLiteral("wood.mat")).isEmpty());
}

} // namespace
