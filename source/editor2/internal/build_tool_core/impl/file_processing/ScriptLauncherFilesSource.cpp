/*
 * Produces one launcher script as a temporary file and lists it for copying into the build folder.
 * collect first turns the stored launcher command line into quoted argument text with
 * buildCommandLine. It then fills the Windows or Linux template with makeScriptText, writes the
 * result to a temporary file given execute permission, and appends one pair from that file to the
 * output folder. setExeFilePath must be called before collect, which asserts a non-empty path. The
 * temporary file is deleted later by an operation queued on the post-operation queue.
 */
#include "ScriptLauncherFilesSource.h"

#include <build_tool_core/impl/file_processing/FileListing.h>
#include <launcher_utils/BuildLog.h>
#include <launcher_utils/QtEnumUtility.h>
#include <launcher_utils/SettingsSerialization.h>

#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>

#include <QFile>
#include <QTemporaryFile>

#include <memory>
#include <utility>

namespace build {

namespace {

using core_enums::System;

// chcp 65001 switches the console to UTF-8, which matches the UTF-8 bytes substituted below. %~dp0
// is the script's own folder with a trailing backslash, so the binary folder name follows it
// directly. The empty quotes after start are the window title, so the quoted program path is not
// taken as one.
const char WindowsTemplate[] = "@echo off\n"
                               "chcp 65001\n"
                               "setlocal EnableDelayedExpansion\n"
                               "set app=%~dp0$(BINARY_DIR_NAME)\\$(EXECUTABLE_NAME)\n"
                               "start /b \"\" \"%app%\" $(COMMAND_LINE)\n";

// SCRIPT_DIR is the script's own absolute folder, so the launcher works from any working folder. A
// missing executable prints a message naming the path.
const char LinuxTemplate[] = "#!/bin/sh\n"
                             "SCRIPT_DIR=$( cd \"$( dirname \"$0\" )\" && pwd )\n"
                             "APP=\"$SCRIPT_DIR/$(BINARY_DIR_NAME)/$(EXECUTABLE_NAME)\"\n"
                             "if [ -f \"$APP\" ]; then\n"
                             "\t\"$APP\" $(COMMAND_LINE)\n"
                             "else\n"
                             "\techo \"$APP not found\"\n"
                             "fi\n";

// Characters that make the shell read an argument as more than its text.
const QString ShellSpecial = QStringLiteral(" \t\n'\"\\$`;&|<>()*?[]#~{}!^");
// Characters that the Windows command interpreter acts on even inside quotes.
const QString CmdSpecial = QStringLiteral("%!^&|<>");

// Counts C0 control characters and DEL. The shell path quotes an argument holding one, while the
// Windows path and both name checks refuse it.
bool hasControl(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// Stops at the first character of text found in characters; an empty text gives false.
bool hasAnyOf(const QString &text, const QString &characters)
{
    for (const QChar c : text)
        if (characters.contains(c))
            return true;
    return false;
}

// In double quotes the shell still acts on \ " $ and `: each gets a backslash.
QString shellArgument(const QString &argument)
{
    // Plain arguments stay bare, such as --fullscreen. An argument like my file becomes "my file",
    // and a$b becomes "a\$b" so that the shell does not expand $b.
    if (!hasAnyOf(argument, ShellSpecial) && !hasControl(argument))
        return argument;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == '\\' || c == '"' || c == '$' || c == '`')
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The C runtime's rules: backslashes count only before a quote, a quote inside gets one.
QString windowsArgument(const QString &argument)
{
    // Only a blank or a double quote forces quoting here. Other cmd-special characters never reach
    // this function, because buildCommandLine refuses them first.
    if (!argument.contains(QLatin1Char(' ')) && !argument.contains(QLatin1Char('"')))
        return argument;
    QString quoted = QStringLiteral("\"");
    // Backslashes are held back until the next character decides their count. Before a quote they
    // are doubled, plus one to escape the quote; before anything else they stay single. For
    // example, a\"b becomes "a\\\"b", which parses back to a\"b.
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted += QString(backslashes * 2 + 1, QLatin1Char('\\')) + QLatin1Char('"');
        } else {
            quoted += QString(backslashes, QLatin1Char('\\')) + c;
        }
        backslashes = 0;
    }
    return quoted + QString(backslashes * 2, QLatin1Char('\\')) + QLatin1Char('"');
}

bool isUnsafeForCmd(const QString &text)
{
    return hasAnyOf(text, CmdSpecial) || hasControl(text);
}

// A name placed between the template's own double quotes.
bool isUnsafeName(const QString &name, System system)
{
    // A name sits inside the template's double quotes, so a quote in it would end them early.
    // Beyond that, Windows refuses cmd-special characters, and the shell refuses \, $ and `, which
    // stay active inside double quotes.
    if (hasControl(name) || name.contains(QLatin1Char('"')))
        return true;
    return system == System::Windows ? hasAnyOf(name, CmdSpecial)
                                     : hasAnyOf(name, QStringLiteral("\\$`"));
}

} // namespace

ScriptLauncherFilesSource::ScriptLauncherFilesSource(System system, LauncherCommandLine command_line,
                                                     QString output_file_name, QString output_bin_dir,
                                                     QString output_dir)
    : system_(system)
    , command_line_(std::move(command_line))
    , output_file_name_(std::move(output_file_name))
    , output_bin_dir_(std::move(output_bin_dir))
    , output_dir_(std::move(output_dir))
{
}

void ScriptLauncherFilesSource::setExeFilePath(const QString &exe_file_path)
{
    exe_file_path_ = exe_file_path;
}

std::optional<QByteArray> ScriptLauncherFilesSource::buildCommandLine(const LauncherCommandLine &command_line,
                                                                      System system)
{
    // Each argument is appended after one blank, so a non-empty result starts with the blank that
    // separates it from the executable. No arguments give an empty array, which is still a value,
    // not nullopt.
    QByteArray text;
    for (const QString &argument : SettingsSerialization::convertToArgs(command_line)) {
        // Only Windows refuses arguments. cmd expands % and ! (delayed expansion is on) and acts
        // on ^ & | < > even inside quotes, so quoting cannot pass them through. The shell path
        // always quotes instead.
        if (system == System::Windows && isUnsafeForCmd(argument)) {
            logLine(Korvane::Log::Error,
                    tr("[Build Tool] The launcher script cannot pass the argument (%1).").arg(argument));
            return std::nullopt;
        }
        text += ' ';
        text += (system == System::Windows ? windowsArgument(argument) : shellArgument(argument)).toUtf8();
    }
    return text;
}

QByteArray ScriptLauncherFilesSource::makeScriptText(const QString &exe_file_path, System system,
                                                     const QString &output_bin_dir, const QByteArray &command_line)
{
    // Only Windows and Linux have a template. Any other system logs its enum key and yields an
    // empty array, which collect reads as failure.
    if (system != System::Windows && system != System::Linux) {
        // Named by its key like every other system in the log; a value without one names none.
        const char *key = QtEnumUtility::metaEnum<System>().valueToKey(static_cast<int>(system));
        logLine(Korvane::Log::Error, tr("[Build Tool] [Internal error] System is unknown (%1).").arg(QLatin1String(key)));
        return QByteArray();
    }
    // The trailing "/" is dropped because the templates put their own separator before the
    // executable name. On Windows the separators become backslashes to match %~dp0.
    QString bin_dir_name = core::pathname(output_bin_dir);
    if (bin_dir_name.endsWith(QLatin1Char('/')))
        bin_dir_name.chop(1);
    if (system == System::Windows)
        bin_dir_name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString exe_name = core::getBasename(exe_file_path);
    for (const QString &name : {bin_dir_name, exe_name}) {
        if (isUnsafeName(name, system)) {
            logLine(Korvane::Log::Error, tr("[Build Tool] The launcher script cannot name the file (%1).").arg(name));
            return QByteArray();
        }
    }
    // Placeholders are replaced by raw UTF-8 bytes. The names were checked and the arguments
    // quoted above, so no escaping happens here.
    QByteArray text(system == System::Windows ? WindowsTemplate : LinuxTemplate);
    text.replace("$(BINARY_DIR_NAME)", bin_dir_name.toUtf8());
    text.replace("$(EXECUTABLE_NAME)", exe_name.toUtf8());
    text.replace("$(COMMAND_LINE)", command_line);
    return text;
}

bool ScriptLauncherFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out)
{
    listener->setDescription(tr("Preparing Launcher files (script)."));
    KORVANE_ASSERT(!exe_file_path_.isEmpty() && !output_file_name_.isEmpty());
    // The extension is used twice: for the temporary file and for the destination name.
    const QString extension = system_ == System::Windows ? QStringLiteral(".bat") : QStringLiteral(".sh");

    const std::optional<QByteArray> command_line = buildCommandLine(command_line_, system_);
    if (!command_line)
        return false;
    const QByteArray text = makeScriptText(exe_file_path_, system_, output_bin_dir_, *command_line);
    if (text.isEmpty())
        return false;

    const std::unique_ptr<QTemporaryFile> file = createTemporaryFile(QStringLiteral("launcher"), extension);
    if (!file) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Cannot create a temporary file (script config)."));
        return false;
    }
    const QString path = file->fileName();
    // The removal is queued right after the file is created and before any write can fail. Every
    // early return below therefore still leaves the file queued for removal.
    queue.add([path] { QFile::remove(path); });
    // The copier keeps modes: the built script must run.
    if (file->write(text) != text.size() || !file->flush()
        || !file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                 | QFileDevice::ExeOther)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Cannot create a temporary file (script config)."));
        return false;
    }
    file->close();
    // output_dir_ is empty or ends in "/", so for example "" + "run" + ".sh" gives "run.sh" at the
    // top of the build folder.
    out.append(FilePair{path, output_dir_ + output_file_name_ + extension});
    // The whole script counts as a single progress step.
    return listener->setValue(1, 1);
}

} // namespace build
