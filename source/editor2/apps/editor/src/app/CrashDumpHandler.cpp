/*
 * Prepares crash dumps for the editor. The constructor registers its object as the only instance
 * and works out everything a crash will need ahead of time. That covers the dump path, the list of
 * moves that rotates older dumps, and the arguments and command line that relaunch the program
 * with the dump path. It hands all of these to os::CrashHandler. The destructor removes dumps left
 * by other revisions and uninstalls the handler. showCrashReport is the relaunched side: it offers
 * to open the folder of the dump.
 */
#include <app/CrashDumpHandler.h>

#include <app/BuildInfo.h>
#include <app/CrashOptions.h>

#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/shell/Shell.h>

#include <os/Process.h>

#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneLog.h>

#include <QCoreApplication>

#include <utility>

namespace KorvaneEditor {

// Set by the constructor and cleared by the destructor; at most one handler is registered at a
// time.
CrashDumpHandler *CrashDumpHandler::instance_ = nullptr;

namespace {

// The report's texts belong to the program as a whole, not to one class. The editor's catalogues
// hold none of them (named texts, which the translation tools do not collect): the report reads
// the same whatever the language setting.
constexpr char REPORT_CONTEXT[] = "KorvaneEditor";
constexpr char REPORT_TITLE[] = "KorvaneEditor Crash";
constexpr char REPORT_TEXT[] = "Unfortunately, KorvaneEditor has crashed, we are sorry for the inconvenience caused.\n"
                               "A crash dump has been saved to:\n%1\n\nDo you want to open the crash dump folder?";

// The parts are joined with no separator added, for example folder + "editor_crash_dump_" +
// revision + ".dmp".
Korvane::String dumpPathIn(const Korvane::String &folder, const Korvane::String &prefix, const Korvane::String &revision,
                           const Korvane::String &extension)
{
    Korvane::String path(folder);
    path += prefix;
    path += revision;
    path += extension;
    return path;
}

} // namespace

CrashDumpHandler::CrashDumpHandler(bool full_memory)
    : prefix_("editor_crash_dump_")
    , revision_(BUILD_REVISION)
    , extension_(".dmp")
    , max_dumps_(5)
    , full_memory_(full_memory)
{
    // Constructing a second handler while one exists is reported through Log::fatal.
    if (instance_)
        Korvane::Log::fatal("Unsupported behaviour\n");
    instance_ = this;

    // Everything the crash needs is worked out now: a crashed process can no longer allocate.
    const Korvane::String program = executablePath();
    const Korvane::String folder = Korvane::String::pathname(program.get());
    const Korvane::String path = dumpPathIn(folder, prefix_, revision_, extension_);
    const QString programText = QString::fromUtf8(program.get());
    const QString pathText = QString::fromUtf8(path.get());

    os::CrashHandler::Setup setup;
    setup.dump_path = path.get();
    // With max_dumps_ at 5, a crash keeps the new dump plus indexed copies 0 to 4.
    setup.rotation = dumpRotation(folder.get(), path.get(), max_dumps_);
    setup.full_memory = full_memory_;
    setup.report_arguments = relaunchArguments(programText, pathText);
    setup.report_command_line = relaunchCommandLine(programText, pathText, os::hostPathStyle()).toStdString();
    os::CrashHandler::install(std::move(setup));
}

CrashDumpHandler::~CrashDumpHandler()
{
    // Dumps of this revision are kept; those of other revisions sharing the prefix and extension
    // are deleted.
    removeOtherBuildDumps(executableDir().get(), prefix_.get(), revision_.get(), extension_.get());
    os::CrashHandler::uninstall();
    instance_ = nullptr;
}

Korvane::String CrashDumpHandler::executablePath()
{
    const QString path = os::executablePath();
    if (path.isEmpty()) {
        // An empty executable path is logged as fatal, and an empty string is returned.
        Korvane::Log::fatal("os::executablePath(): failed\n");
        return Korvane::String();
    }
    return Korvane::String(Korvane::String::normalizePath(path.toUtf8().constData()));
}

Korvane::String CrashDumpHandler::executableDir()
{
    return Korvane::String(Korvane::String::pathname(executablePath().get()));
}

void CrashDumpHandler::showCrashReport(const QString &dump_path)
{
    const QString title = QCoreApplication::translate(REPORT_CONTEXT, REPORT_TITLE);
    const QString text = QCoreApplication::translate(REPORT_CONTEXT, REPORT_TEXT).arg(dump_path);
    // The folder is opened only when the user answers Ok.
    if (core::MessageBox::critical(nullptr, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
        fs::showInGraphicalShell(dump_path);
}

// Lists the moves oldest first so that no file is overwritten before it has moved. With max_dumps
// 3, stem X and extension dmp, the list is: X_2.dmp to an empty destination, X_1.dmp to X_2.dmp,
// X_0.dmp to X_1.dmp, then path to X_0.dmp, each indexed name being prefixed with folder. When
// max_dumps is below 1, the only move is path to an empty destination.
std::vector<os::FileMove> dumpRotation(const char *folder, const char *path, int max_dumps)
{
    if (max_dumps < 1)
        return {os::FileMove{path, std::string()}};

    const Korvane::String stem(Korvane::String::filename(path));
    const Korvane::String extension(Korvane::String::extension(path));
    // A path without an extension gets indexed names with no trailing dot.
    const Korvane::String suffix(extension.empty() ? Korvane::String() : Korvane::String::format(".%s", extension.get()));
    const auto indexed = [&](int index) -> std::string {
        return Korvane::String::format("%s%s_%d%s", folder, stem.get(), index, suffix.get()).get();
    };

    std::vector<os::FileMove> moves;
    moves.push_back({indexed(max_dumps - 1), std::string()});
    for (int index = max_dumps - 2; index >= 0; --index)
        moves.push_back({indexed(index), indexed(index + 1)});
    moves.push_back({path, indexed(0)});
    return moves;
}

void rotateDumps(const char *folder, const char *path, int max_dumps)
{
    os::applyFileMoves(dumpRotation(folder, path, max_dumps));
}

// For example, with revision aaaa, "editor_crash_dump_bbbb.dmp" is removed, while
// "editor_crash_dump_aaaa_0.dmp" and files not ending in the extension stay. A folder that cannot
// be opened leaves everything as it is.
void removeOtherBuildDumps(const char *folder, const char *prefix, const char *revision, const char *extension)
{
    const Korvane::String ownPrefix = Korvane::String::format("%s%s", prefix, revision);
    const Korvane::Ptr<Korvane::Dir> dir = Korvane::Dir::create(folder);
    if (!dir->isOpened())
        return;
    for (int i = 0; i < dir->getNumFiles(); ++i) {
        const char *file = dir->getFileName(i);
        const Korvane::String name(Korvane::String::basename(file));
        if (Korvane::String::startsWith(name, prefix) && Korvane::String::endsWith(name, extension) &&
            !Korvane::String::startsWith(name, ownPrefix.get()))
            Korvane::Dir::remove(file);
    }
}

// Empty text comes back unquoted. For Windows, "C:/a b/e.exe" becomes "C:\a b\e.exe" in double
// quotes, while other styles only add the quotes.
QString quotePath(const QString &text, os::PathStyle style)
{
    if (text.isEmpty())
        return text;
    QString path = text;
    if (style == os::PathStyle::Windows)
        path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// These are separate argv entries with no quoting: the program, then "-" plus
// CRASH_DUMP_PATH_OPTION, then the dump path.
std::vector<std::string> relaunchArguments(const QString &program, const QString &dump_path)
{
    return {program.toStdString(), std::string("-") + CRASH_DUMP_PATH_OPTION, dump_path.toStdString()};
}

// This is the same relaunch as one string, with each path passed through quotePath for `style`.
QString relaunchCommandLine(const QString &program, const QString &dump_path, os::PathStyle style)
{
    return quotePath(program, style) + QStringLiteral(" -") + QLatin1String(CRASH_DUMP_PATH_OPTION) + QLatin1Char(' ') +
           quotePath(dump_path, style);
}

} // namespace KorvaneEditor
