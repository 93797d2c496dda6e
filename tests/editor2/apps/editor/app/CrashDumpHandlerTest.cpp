/*
 * Tests how crash dumps are kept and reported. These tests cover rotation of numbered dumps in a
 * folder, removal of dumps whose name carries another build's part, path quoting for Windows and
 * POSIX, the relaunch command line and argument list, and the crash report box and its Ok and
 * Cancel answers. The DumpFolder fixture writes the crash's number into each new dump, so file
 * contents show which crash each rotated file came from. Dialogs and shell actions are recorded by
 * test doubles instead of being shown or run.
 */
#include <app/CrashDumpHandler.h>

#include <testsupport/ScriptedDialogs.h>
#include <testsupport/ShellRecorder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace KorvaneEditor;
using testsupport::Kind;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Returns false when the file cannot be opened or is written short.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A dump folder: each crash rotates the dumps and writes the newest one, numbered by the crash.
class DumpFolder : public ::testing::Test
{
protected:
    // Ends with a slash, the form the rotation and cleanup functions are given.
    std::string folder() const { return dir_.path().toStdString() + "/"; }
    QString newest() const { return dir_.filePath("editor_crash_dump_1a2b3c4d.dmp"); }

    // The rotation runs before the write, so the previous newest dump is moved to _0 before being
    // overwritten.
    void crash(int number, int max_dumps = 5)
    {
        rotateDumps(folder().c_str(), newest().toUtf8().constData(), max_dumps);
        ASSERT_TRUE(writeFile(newest(), QByteArray::number(number)));
    }
    // Lists regular files only, sorted by name, so folders never appear in the comparison.
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
};

TEST_F(DumpFolder, FirstCrash_OnlyTheUnindexedDump)
{
    crash(1);
    EXPECT_EQ(files(), QStringList({"editor_crash_dump_1a2b3c4d.dmp"}));
}

TEST_F(DumpFolder, SeventhCrash_NewestAndFiveOlderOnes_TheOldestGone)
{
    // With five kept, seven crashes leave six files: newest holds 7, _0 holds 6, and so on down to
    // _4 holding 2, while crash 1 has been dropped.
    for (int number = 1; number <= 7; ++number)
        crash(number);

    EXPECT_EQ(files(), QStringList({"editor_crash_dump_1a2b3c4d.dmp", "editor_crash_dump_1a2b3c4d_0.dmp",
                                    "editor_crash_dump_1a2b3c4d_1.dmp", "editor_crash_dump_1a2b3c4d_2.dmp",
                                    "editor_crash_dump_1a2b3c4d_3.dmp", "editor_crash_dump_1a2b3c4d_4.dmp"}));
    EXPECT_EQ(readFile(newest()), "7");
    EXPECT_EQ(readFile(dir_.filePath("editor_crash_dump_1a2b3c4d_0.dmp")), "6");
    EXPECT_EQ(readFile(dir_.filePath("editor_crash_dump_1a2b3c4d_4.dmp")), "2");
}

TEST_F(DumpFolder, NoDumpsKept_TheNewestIsDeletedOnly)
{
    crash(1);
    ASSERT_TRUE(writeFile(dir_.filePath("editor_crash_dump_1a2b3c4d_0.dmp"), "old"));
    // With zero kept, the newest dump is deleted and nothing is moved, so the existing _0 stays
    // untouched.
    rotateDumps(folder().c_str(), newest().toUtf8().constData(), 0);
    EXPECT_EQ(files(), QStringList({"editor_crash_dump_1a2b3c4d_0.dmp"}));
}

TEST(DumpRotation, PathWithoutExtension_IndexAtTheEnd)
{
    // Moves run from the oldest index down: _1 is deleted (empty destination), then _0 becomes _1,
    // then the newest becomes _0, so each destination is free when its move runs.
    const std::vector<os::FileMove> moves = dumpRotation("/d/", "/d/dump", 2);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].from, "/d/dump_1");
    EXPECT_EQ(moves[0].to, "");
    EXPECT_EQ(moves[1].from, "/d/dump_0");
    EXPECT_EQ(moves[1].to, "/d/dump_1");
    EXPECT_EQ(moves[2].from, "/d/dump");
    EXPECT_EQ(moves[2].to, "/d/dump_0");
}

TEST_F(DumpFolder, RemoveOtherBuildDumps_KeepsOwnAndOtherFiles)
{
    // Kept: this build's dumps with or without an index, names that differ in case of prefix or
    // extension, other extensions, and unrelated files.
    const QStringList kept = {"editor_crash_dump_1a2b3c4d.dmp", "editor_crash_dump_1a2b3c4d_3.dmp",
                              "Editor_crash_dump_99999999.dmp", "editor_crash_dump_99999999.DMP",
                              "editor_crash_dump_99999999.txt", "KorvaneEditor"};
    // Removed: any other middle part, including an indexed one or an empty one, with the exact
    // prefix and ".dmp".
    const QStringList removed = {"editor_crash_dump_99999999.dmp", "editor_crash_dump_00000000_0.dmp",
                                 "editor_crash_dump_.dmp"};
    for (const QString &name : kept + removed)
        ASSERT_TRUE(writeFile(dir_.filePath(name), "x"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("editor_crash_dump_folder.dmp"));

    removeOtherBuildDumps(folder().c_str(), "editor_crash_dump_", "1a2b3c4d", ".dmp");

    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(files(), expected);
    // A folder whose name matches the dump pattern is left in place.
    EXPECT_TRUE(QDir(dir_.filePath("editor_crash_dump_folder.dmp")).exists());
}

TEST(QuotePath, Styles)
{
    // An empty path stays empty rather than becoming a pair of quotes.
    EXPECT_EQ(quotePath("", os::PathStyle::Windows), "");
    EXPECT_EQ(quotePath("C:/Program Files/Korvane/KorvaneEditor.exe", os::PathStyle::Windows),
              "\"C:\\Program Files\\Korvane\\KorvaneEditor.exe\"");
    // Slashes become backslashes, but an embedded quote is kept unescaped inside the outer quotes.
    EXPECT_EQ(quotePath("a\"b/c", os::PathStyle::Windows), "\"a\"b\\c\"");
    // POSIX style keeps slashes and only wraps the path in quotes.
    EXPECT_EQ(quotePath("/opt/my editor/bin", os::PathStyle::Posix), "\"/opt/my editor/bin\"");
}

TEST(RelaunchCommand, PathsWithBlanks_QuotedInTheLineAndWholeInTheArguments)
{
    // The command line quotes each path with blanks, while the argument list keeps each path as
    // one unquoted element.
    EXPECT_EQ(relaunchCommandLine("C:/My Tools/KorvaneEditor.exe", "C:/My Tools/editor_crash_dump_1a2b3c4d.dmp",
                                  os::PathStyle::Windows),
              "\"C:\\My Tools\\KorvaneEditor.exe\" -editor_crash_dump_file_path "
              "\"C:\\My Tools\\editor_crash_dump_1a2b3c4d.dmp\"");
    EXPECT_EQ(relaunchArguments("/opt/my tools/KorvaneEditor", "/opt/my tools/d.dmp"),
              std::vector<std::string>({"/opt/my tools/KorvaneEditor", "-editor_crash_dump_file_path",
                                        "/opt/my tools/d.dmp"}));
}

TEST(CrashReport, Ok_ShowsTheDumpInTheFileBrowser)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Critical, "KorvaneEditor Crash")
        .withText("A crash dump has been saved to:\n/opt/k/editor_crash_dump_1a2b3c4d.dmp\n\nDo you want")
        .answer(QMessageBox::Ok);
    testsupport::ShellRecorder shell;

    CrashDumpHandler::showCrashReport("/opt/k/editor_crash_dump_1a2b3c4d.dmp");

    // Exactly one box is asked for, with Ok and Cancel, and Ok leads to one file-browser request
    // for the dump.
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(dialogs.requests()[0].text.startsWith("Unfortunately, KorvaneEditor has crashed"));
    EXPECT_EQ(shell.targets(core::ShellAction::ShowInFileBrowser),
              QStringList({"/opt/k/editor_crash_dump_1a2b3c4d.dmp"}));
}

TEST(CrashReport, Cancel_OpensNothing)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Critical, "KorvaneEditor Crash").answer(QMessageBox::Cancel);
    testsupport::ShellRecorder shell;

    CrashDumpHandler::showCrashReport("/opt/k/editor_crash_dump_1a2b3c4d.dmp");

    // Cancel leads to no shell request at all.
    EXPECT_TRUE(shell.requests().isEmpty());
}

} // namespace
