/*
 * Refuses build folders that would take the user's or the editor's folders with them when the
 * build folder is emptied. The constructor resolves each guarded folder once and stores it with
 * its shown path, its file system's case rule and an untranslated message. check resolves the
 * candidate the same way and tests it in this order: file-system root, exact system folder, home
 * or a folder holding home, the deepest guarded folder holding the candidate, and then any guarded
 * folder lying inside the candidate. The first test that hits returns its message, translated at
 * that moment.
 */
#include "BuildFolderGuard.h"

#include <build_tool_core/DiskPath.h>
#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/ProjectOptions.h>

#include <QCoreApplication>
#include <QDir>

namespace build {

namespace {

// Only marked for extraction here, so each text is looked up in the current language when check
// reports it; the context must match the one used in translated().
const char *const DataMessage = QT_TRANSLATE_NOOP(
    "BuildTool", "Build Folder cannot be set to the current data directory (%1), any of its subdirectories, or a "
                 "directory that contains it.\nPlease choose another location.");
const char *const ProjectMessage = QT_TRANSLATE_NOOP(
    "BuildTool", "Build Folder cannot be set to the project directory (%1), any of its subdirectories, or a "
                 "directory that contains it.\nPlease choose another location.");
const char *const AppMessage = QT_TRANSLATE_NOOP(
    "BuildTool", "Build Folder cannot be set to the editor's application directory (%1), any of its "
                 "subdirectories, or a directory that contains it.\nPlease choose another location.");
const char *const CacheMessage = QT_TRANSLATE_NOOP(
    "BuildTool", "Build Folder cannot be set to the editor's cache directory (%1), any of its subdirectories, or a "
                 "directory that contains it.\nPlease choose another location.");
const char *const SdkMessage = QT_TRANSLATE_NOOP(
    "BuildTool", "Build Folder cannot be set to the SDK directory (%1), any of its subdirectories, or a directory "
                 "that contains it.\nPlease choose another location.");
const char *const HomeMessage = QT_TRANSLATE_NOOP(
    "BuildTool", "Build Folder cannot be set to the home directory (%1) or a directory that contains it.\nPlease "
                 "choose another location.");
const char *const RootMessage = QT_TRANSLATE_NOOP(
    "BuildTool", "Build Folder cannot be set to a file system root (%1).\nPlease choose another location.");
const char *const SystemMessage = QT_TRANSLATE_NOOP(
    "BuildTool", "Build Folder cannot be set to a folder of the operating system (%1).\nPlease choose another "
                 "location.");

// The operating system's folders that hold its programs, libraries, settings and state.
QStringList systemFolders()
{
#if defined(_WIN32)
    // Unset or empty variables are skipped rather than guarded.
    QStringList folders;
    for (const char *variable : {"SystemRoot", "ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "ProgramData"}) {
        const QString folder = qEnvironmentVariable(variable);
        if (!folder.isEmpty())
            folders << folder;
    }
    return folders;
#else
    QStringList folders;
    // Top-level names only; since system folders are compared for equality, a folder such as
    // "/home/ann/build" is not refused by this list.
    for (const char *name : {"bin", "boot", "dev", "etc", "home", "lib", "lib32", "lib64", "libx32", "media", "mnt",
                             "opt", "proc", "root", "run", "sbin", "snap", "srv", "sys", "tmp", "usr", "var"})
        folders << QLatin1Char('/') + QLatin1String(name);
    return folders;
#endif
}

// Fills %1 with the path in native separators, so "C:/Proj" is shown as "C:\Proj" on Windows.
QString translated(const char *message, const QString &path)
{
    return QCoreApplication::translate("BuildTool", message).arg(QDir::toNativeSeparators(path));
}

// One side on a file system that ignores letter case makes the comparison ignore it.
Qt::CaseSensitivity combined(Qt::CaseSensitivity first, Qt::CaseSensitivity second)
{
    // Example: a candidate on a case-sensitive disk checked against a guarded folder on a
    // case-insensitive one compares case-insensitively, so "/Work/Data" matches "/work/data".
    return first == Qt::CaseInsensitive || second == Qt::CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

BuildFolderGuard::BuildFolderGuard(const EngineInfo &engine_info, const ProjectOptions *project_options)
{
    // The ternary keeps an empty data folder from becoming the path "/.."; add then drops both
    // empty entries, so no project or data guard exists.
    const QString data_dir = engine_info.getDataDirPath();
    // The engine's data folder lies in the project folder.
    add(data_dir.isEmpty() ? QString() : QDir::cleanPath(data_dir + QStringLiteral("/..")), ProjectMessage);
    add(data_dir, DataMessage);
    add(engine_info.getAppDirPath(), AppMessage);
    add(engine_info.getCacheDir(), CacheMessage);
    // The SDK is guarded only when project options are given and name a path.
    add(project_options ? project_options->getSdkPath() : QString(), SdkMessage);
    // Resolved like the other folders, so a top-level folder that is a link compares equal to its
    // target.
    for (const QString &folder : systemFolders()) {
        const QString resolved = resolveDiskPath(folder);
        system_folders_.append({folder, resolved, fileNameCaseSensitivity(resolved), SystemMessage});
    }
}

// Each case rule is measured once here, at construction, not on every check.
void BuildFolderGuard::add(const QString &path, const char *message)
{
    if (path.isEmpty())
        return;
    const QString resolved = resolveDiskPath(path);
    guarded_.append({path, resolved, fileNameCaseSensitivity(resolved), message});
}

std::optional<QString> BuildFolderGuard::check(const QString &build_folder) const
{
    const QString resolved = resolveDiskPath(build_folder);
    const Qt::CaseSensitivity sensitivity = fileNameCaseSensitivity(resolved);
    // Catches "/" and drive roots such as "C:/".
    if (QDir(resolved).isRoot())
        return translated(RootMessage, resolved);
    for (const Guarded &system : system_folders_) {
        if (QString::compare(resolved, system.resolved_path, combined(sensitivity, system.sensitivity)) == 0)
            return translated(system.message, resolved);
    }

    // The message shows home as the user knows it, unresolved; folders below home pass this test.
    const QString home = resolveDiskPath(QDir::homePath());
    if (isSameOrInside(home, resolved, combined(sensitivity, fileNameCaseSensitivity(home))))
        return translated(HomeMessage, QDir::homePath());

    // A folder inside the data folder is refused for the data folder rather than the project
    // that holds both: the deepest guarded folder holding the build folder names the reason.
    const Guarded *holder = nullptr;
    // Example: with project "/p/proj" and data "/p/proj/data", candidate "/p/proj/data/out" is
    // held by both; data is longer (12 characters against 7) and gives DataMessage.
    for (const Guarded &guarded : guarded_) {
        const bool holds = isSameOrInside(resolved, guarded.resolved_path, combined(sensitivity, guarded.sensitivity));
        if (holds && (!holder || guarded.resolved_path.size() > holder->resolved_path.size()))
            holder = &guarded;
    }
    if (holder)
        return translated(holder->message, holder->shown_path);
    // The candidate holds a guarded folder; the first in insertion order wins, so candidate "/p"
    // holding both the project and its data reports ProjectMessage.
    for (const Guarded &guarded : guarded_) {
        if (isSameOrInside(guarded.resolved_path, resolved, combined(sensitivity, guarded.sensitivity)))
            return translated(guarded.message, guarded.shown_path);
    }
    return std::nullopt;
}

} // namespace build
