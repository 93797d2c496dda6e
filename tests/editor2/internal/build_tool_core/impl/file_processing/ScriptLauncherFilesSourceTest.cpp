/*
 * Tests the launcher script stage. buildCommandLine turns launcher arguments into the text after
 * the executable in a shell or batch script, and returns nullopt when a batch file cannot carry
 * one. makeScriptText fills a fixed template with the folder and executable name, and returns
 * empty text for names or systems it cannot write. The last test runs the whole stage and starts
 * the generated shell script with /bin/sh. It then checks that every argument arrives unchanged
 * and that the post-processing queue removes the temporary script.
 */
#include <build_tool_core/impl/file_processing/ScriptLauncherFilesSource.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using build::LauncherCommandLine;
using build::ScriptLauncherFilesSource;
using build::core_enums::System;

// Wraps plain arguments as a LauncherCommandLine whose second member is left empty.
LauncherCommandLine arguments(const QStringList &args)
{
    return {args, {}};
}

// Builds the command line first and expects it to succeed; on failure an empty line is used, so
// the byte checks still run and fail on their own.
QByteArray script(System system, const QString &exe, const QStringList &args)
{
    const std::optional<QByteArray> command_line = ScriptLauncherFilesSource::buildCommandLine(arguments(args), system);
    EXPECT_TRUE(command_line);
    return ScriptLauncherFilesSource::makeScriptText(exe, system, QStringLiteral("bin/"), command_line.value_or(""));
}

TEST(ScriptLauncherFilesSource, Templates_ByteForByte)
{
    // buildCommandLine puts a space before each argument and the template puts one more before the
    // whole line, hence the two spaces before "-a".
    const QByteArray windows = script(System::Windows, "bin/Demo_x64.exe", {"-a", "two words"});
    EXPECT_EQ(windows, "@echo off\n"
                       "chcp 65001\n"
                       "setlocal EnableDelayedExpansion\n"
                       "set app=%~dp0bin\\Demo_x64.exe\n"
                       "start /b \"\" \"%app%\"  -a \"two words\"\n");
    const QByteArray linux = script(System::Linux, "bin/Demo_x64", {"-a", "two words"});
    EXPECT_EQ(linux, "#!/bin/sh\n"
                     "SCRIPT_DIR=$( cd \"$( dirname \"$0\" )\" && pwd )\n"
                     "APP=\"$SCRIPT_DIR/bin/Demo_x64\"\n"
                     "if [ -f \"$APP\" ]; then\n"
                     "\t\"$APP\"  -a \"two words\"\n"
                     "else\n"
                     "\techo \"$APP not found\"\n"
                     "fi\n");
    // The templates (140 and 190 bytes) with their three placeholders (18, 18 and 15 bytes)
    // replaced by "bin", the executable name and nothing.
    EXPECT_EQ(script(System::Windows, "bin/Demo_x64.exe", {}).size(), 140 - 18 - 18 - 15 + 3 + 12);
    // Traced: Windows 140 - 51 + 3 + 12 = 104 bytes, with "Demo_x64.exe" being 12 bytes; Linux 190
    // - 51 + 3 + 8 = 150, with "Demo_x64" being 8 bytes.
    EXPECT_EQ(script(System::Linux, "bin/Demo_x64", {}).size(), 190 - 18 - 18 - 15 + 3 + 8);
    EXPECT_TRUE(script(System::Windows, "bin/Demo_x64.exe", {}).endsWith("\"%app%\" \n"));
    // An empty argument is written as nothing after its separating space, so "-a" is followed
    // directly by " \n".
    EXPECT_TRUE(script(System::Linux, "bin/Demo_x64", {"-a", ""}).contains("\"$APP\"  -a \n"));
}

// An argument as the .sh and .bat scripts write it; no .bat form: refused there.
struct Hostile
{
    const char *name;
    QString argument;
    const char *sh;
    std::optional<const char *> bat;
};

const std::vector<Hostile> &hostileArguments()
{
    // In the shell column every argument is quoted except "%PATH%" and the non-ASCII word, and
    // backslash, double quote, $ and ` are escaped with a backslash. In the batch column only
    // arguments holding a blank are quoted, others are written as they are, and &&, |, % and
    // newlines are refused.
    static const std::vector<Hostile> cases = {
        {"Blank", "two words", "\"two words\"", "\"two words\""},
        {"DoubleQuote", "say \"hi\"", "\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\""},
        {"SingleQuote", "it's", "\"it's\"", "it's"},
        {"Variable", "$HOME", "\"\\$HOME\"", "$HOME"},
        {"Backtick", "`id`", "\"\\`id\\`\"", "`id`"},
        {"Semicolon", "a;b", "\"a;b\"", "a;b"},
        {"And", "a && b", "\"a && b\"", std::nullopt},
        {"Pipe", "a|b", "\"a|b\"", std::nullopt},
        {"Star", "*", "\"*\"", "*"},
        {"Percent", "%PATH%", "%PATH%", std::nullopt},
        {"Newline", "line\nbreak", "\"line\nbreak\"", std::nullopt},
        {"Backslashes", "a\\b\\", "\"a\\\\b\\\\\"", "a\\b\\"},
        {"NonAscii", QString::fromUtf8("Grüße"), "Grüße", "Grüße"},
        {"WorldLoad", "world_load \"levels/my city\"", "\"world_load \\\"levels/my city\\\"\"",
         "\"world_load \\\"levels/my city\\\"\""},
    };
    return cases;
}

TEST(ScriptLauncherFilesSource, HostileArguments_QuotedForShAndQuotedOrRefusedForBat)
{
    // A fresh LogCapture per case makes the refusal line checked below belong to this argument
    // alone.
    for (const Hostile &c : hostileArguments()) {
        Korvane::testing::LogCapture log;
        // Every argument in the table has a shell form, so the Linux result must always be
        // present.
        EXPECT_EQ(ScriptLauncherFilesSource::buildCommandLine(arguments({c.argument}), System::Linux),
                  std::optional<QByteArray>(" " + QByteArray(c.sh)))
            << c.name;
        const std::optional<QByteArray> bat =
            ScriptLauncherFilesSource::buildCommandLine(arguments({c.argument}), System::Windows);
        if (c.bat) {
            EXPECT_EQ(bat, std::optional<QByteArray>(" " + QByteArray(*c.bat))) << c.name;
        } else {
            EXPECT_FALSE(bat) << c.name;
            // A refused argument leaves this log line instead of a command line.
            EXPECT_TRUE(log.contains("[Build Tool] The launcher script cannot pass the argument")) << c.name;
        }
    }
}

TEST(ScriptLauncherFilesSource, NamesTheScriptCannotHold_AreRefused)
{
    Korvane::testing::LogCapture log;
    // "$(" in a Linux name, "&" in a Windows name and a double quote in the folder prefix each
    // make makeScriptText return empty text.
    EXPECT_TRUE(ScriptLauncherFilesSource::makeScriptText("bin/a$(id)", System::Linux, "bin/", "").isEmpty());
    EXPECT_TRUE(ScriptLauncherFilesSource::makeScriptText("bin/a&b.exe", System::Windows, "bin/", "").isEmpty());
    EXPECT_TRUE(ScriptLauncherFilesSource::makeScriptText("bin/a", System::Linux, "b\"in/", "").isEmpty());
    EXPECT_TRUE(log.contains("[Build Tool] The launcher script cannot name the file"));
}

// Systems are named by their keys in the log; a value outside the enumeration has none.
TEST(ScriptLauncherFilesSource, UnknownSystem_NoScriptAndNoNumberInItsLine)
{
    Korvane::testing::LogCapture log;
    // The cast value has no enumerator name, so the error's parentheses stay empty and no script
    // text is made.
    EXPECT_TRUE(ScriptLauncherFilesSource::makeScriptText("bin/a", static_cast<System>(7), "bin/", "").isEmpty());
    EXPECT_EQ(log.texts(Korvane::Log::Error),
              std::vector<std::string>{"[Build Tool] [Internal error] System is unknown ().\n"});
}

// The script written by the stage, started by /bin/sh in a build folder beside the stand-in
// executable: every argument arrives as it was given.
TEST(ScriptLauncherFilesSource, GeneratedShellScript_PassesEveryArgumentUnchanged)
{
    QStringList args;
    // Every table argument is passed, including those the batch form refuses, because this script
    // is for Linux.
    for (const Hostile &c : hostileArguments())
        args << c.argument;
    args << "-data_path" << "../data/";
    // The launcher name holds a blank and becomes the script file name with ".sh" added.
    ScriptLauncherFilesSource source(System::Linux, arguments(args), QStringLiteral("My Game"), QStringLiteral("bin/"),
                                     QString());
    // The executable path is set before collect; the script refers to it relative to the script's
    // own folder, as "$SCRIPT_DIR/bin/Game_x64".
    source.setExeFilePath(QStringLiteral("bin/Game_x64"));
    pipelinetest::RecordingListener listener;
    build::PostProcessingHandler queue;
    build::FileList out;

    ASSERT_TRUE(pipelinetest::runOnWorker([&] { return source.collect(&listener, queue, out); }));

    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].relative_dest, "My Game.sh");
    // The script itself is written to the system temporary folder, not into any build folder.
    EXPECT_EQ(QFileInfo(out[0].source).path(), QDir::tempPath());
    EXPECT_EQ(listener.descriptions, QStringList{"Preparing Launcher files (script)."});
    EXPECT_EQ(listener.reports, QStringList{"1/1"});

    QTemporaryDir build;
    // The build folder mirrors an output layout: the script at the top, the executable under bin/
    // and a data folder beside bin/, which "-data_path ../data/" points at.
    ASSERT_TRUE(QDir().mkpath(build.filePath("bin")) && QDir().mkpath(build.filePath("data")));
    ASSERT_TRUE(QFile::copy(out[0].source, build.filePath(out[0].relative_dest)));
    // The program copied in as bin/Game_x64 is expected to print each argument on its own line and
    // then "data path exists".
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVANE_STUB_MAIN), build.filePath("bin/Game_x64")));
    EXPECT_TRUE(QFileInfo(build.filePath(out[0].relative_dest)).permissions() & QFileDevice::ExeOther);

    QProcess shell;
    // Starting from the root folder checks that the script finds the executable through its own
    // location, not through the working folder.
    shell.setWorkingDirectory(QDir::rootPath());
    shell.start(QStringLiteral("/bin/sh"), {build.filePath(out[0].relative_dest)});
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()),
              args.join(QLatin1Char('\n')) + QStringLiteral("\ndata path exists\n"));

    // Running the post-processing queue performs the clean-up the stage queued during collect.
    queue.run();
    EXPECT_FALSE(QFile::exists(out[0].source)) << "the temporary script goes after the build";
}

} // namespace
