/*
 * Prepares a project's C# program for a build. collect first lists the engine's wrapper and API
 * assemblies, then edits a temporary copy of the .csproj and runs the .NET publish for the target
 * runtime. It moves the output to a unique folder and lists the whole published folder into the
 * build's binary folder, remembering where the main executable lands. Progress runs on a scale of
 * four: 1 once the project is prepared, 3 after publishing, 4 at the end. Every folder the tool
 * writes into is queued for removal after the build.
 */
#include "CSharpFilesSource.h"

#include "CsProject.h"
#include "DotnetRun.h"
#include "FileListing.h"

#include <build_tool_core/PathRules.h>

#include <launcher_utils/BuildLog.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneDir.h>
#include <korvane/KorvaneProjectBoundary.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace build {

namespace {

const QLatin1String WrapperName("KorvaneWrapper");
const QLatin1String SharpName("KorvaneSharp");

QString runtimeIdentifier(core_enums::System system)
{
    // Used both as the publish runtime argument and as the name of the folder the tool writes
    // into.
    return system == core_enums::System::Windows ? QStringLiteral("win-x64") : QStringLiteral("linux-x64");
}

// A name the tool's output can be found under: one component, no way out of its folder.
bool isPlainFileName(const QString &name)
{
    // For example, "Game" passes, while "../Game", "bin/Game" and ".." are refused.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// Removes `folder`, named below the project folder `project`, with everything in it; a folder
// that is not there counts as removed. A link or file in the folder's place goes itself:
// nothing a link points to is touched. A link on the way down from the project folder would
// have the tool publish into, and the build remove, another folder: refused, the link named.
bool removeFolder(const QString &project, const QString &folder)
{
    // The link check comes first, so a refused path is never inspected or removed.
    if (!Korvane::mayRemoveFixedFolder(project, folder, "[Build Tool]"))
        return false;
    const QFileInfo info(folder);
    // A dangling link does not exist but is still a link, so it falls through to QFile::remove.
    // Only a real directory that is not a link is removed recursively; anything else in the
    // folder's place is removed as a single entry.
    const bool removed = (!info.exists() && !info.isSymLink())
                         || (info.isDir() && !info.isSymLink() ? Korvane::Dir::rmdir(folder.toUtf8().constData(), true)
                                                               : QFile::remove(folder));
    if (removed)
        return true;
    logLine(Korvane::Log::Error, CSharpFilesSource::tr("[Build Tool] Can't remove folder (%1).").arg(folder));
    return false;
}

} // namespace

CSharpFilesSource::CSharpFilesSource(QString cs_file, QString cs_binpath, core_enums::Precision precision,
                                     core_enums::System system, QString wrapper_path, QString sharp_path,
                                     QString output_bin_dir, bool release)
    : cs_file_(std::move(cs_file))
    , cs_binpath_(std::move(cs_binpath))
    , wrapper_path_(std::move(wrapper_path))
    , sharp_path_(std::move(sharp_path))
    , output_bin_dir_(std::move(output_bin_dir))
    , precision_(precision)
    , system_(system)
    , release_(release)
{
}

void CSharpFilesSource::setIconFile(const QString &ico_path)
{
    icon_file_ = ico_path;
}

QString CSharpFilesSource::exeRelativePath() const
{
    return exe_relative_path_;
}

bool CSharpFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out)
{
    KORVANE_ASSERT_MSG(!cs_file_.isEmpty() && !cs_binpath_.isEmpty() && !wrapper_path_.isEmpty() && !sharp_path_.isEmpty(),
                       "!cs_file_.isEmpty() && !cs_binpath_.isEmpty() && !wrapper_path_.isEmpty() && !sharp_path_.isEmpty()");
    // Cleared first, so a failed or cancelled run leaves no executable path from an earlier run.
    exe_relative_path_.clear();
    listener->setDescription(tr("Preparing C# binaries."));
    if (!addEngineAssemblies(out))
        return false;
    PreparedProject prepared;
    if (!prepareProject(prepared))
        return false;
    // The destructor removes the temporary .csproj on every return from here on, whether
    // publishing succeeds, fails or is cancelled.
    const struct TemporaryProject
    {
        ~TemporaryProject() { QFile::remove(path); }
        QString path;
    } temporary_project{prepared.temporary_path};

    // A false result from the listener ends the collection without a log line.
    if (!listener->setValue(4, 1))
        return false;
    const QString publish_dir = publish(prepared, listener, queue);
    if (publish_dir.isEmpty())
        return false;
    exe_relative_path_ = listPublished(publish_dir, prepared.exe_file_name, out);
    if (exe_relative_path_.isEmpty()) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Main CS executable file not found."));
        return false;
    }
    return listener->setValue(4, 4);
}

bool CSharpFilesSource::addEngineAssemblies(FileList &out) const
{
    // Release builds use Development naming, as the native binaries do.
    const core_enums::Binary binary = release_ ? core_enums::Binary::Development : core_enums::Binary::Debug;
    const struct
    {
        QLatin1String name;
        const QString &folder;
        core_enums::System system;
    } assemblies[] = {{WrapperName, wrapper_path_, system_}, {SharpName, sharp_path_, core_enums::System::Windows}};
    for (const auto &assembly : assemblies) {
        const QString file_name = makeLibraryName(assembly.system, binary, precision_, assembly.name);
        const QString source = core::appendPath(assembly.folder, file_name);
        if (!QFile::exists(source)) {
            logLine(Korvane::Log::Error, tr("[Build Tool] Required file not found (%1).").arg(source));
            return false;
        }
        out.append(FilePair{source, output_bin_dir_ + file_name});
    }
    return true;
}

bool CSharpFilesSource::prepareProject(PreparedProject &prepared) const
{
    CsProject project;
    if (!project.load(cs_file_)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Can't read .csproj file (%1).").arg(cs_file_));
        return false;
    }
    // These edits go only into the copy saved below; the original project file is never rewritten.
    project.removePostBuildTarget();
    if (!icon_file_.isEmpty())
        project.setApplicationIcon(QDir::toNativeSeparators(icon_file_));

    prepared.configuration = chooseProjectConfiguration(project.configurations());
    if (prepared.configuration.isEmpty())
        return false;
    const QString assembly_name = project.assemblyName(prepared.configuration);
    if (assembly_name.isEmpty()) {
        logLine(Korvane::Log::Error, tr("[Build Tool] .csproj file doesn't contain the key "
                                        "Project->PropertyGroup->AssemblyName for the requested configuration - (%1).")
                                         .arg(prepared.configuration));
        return false;
    }
    if (!isPlainFileName(assembly_name)) {
        logLine(Korvane::Log::Error,
                tr("[Build Tool] .csproj file gives an assembly name that is not a plain file name (%1).").arg(assembly_name));
        return false;
    }
    // A name that already carries the extension keeps it once.
    const QString extension = executableExtension(system_);
    // For example, with an extension of ".exe", "Game" becomes "Game.exe" and "Game.EXE" is kept
    // as it is.
    prepared.exe_file_name = assembly_name.endsWith(extension, Qt::CaseInsensitive) ? assembly_name
                                                                                     : assembly_name + extension;

    const QString file_name = core::getBasename(cs_file_);
    // The copy goes into the project's own folder under a unique name, so paths relative to the
    // project file resolve the same.
    prepared.temporary_path = makeUniquePath(core::pathname(cs_file_), core::setExtension(file_name, QString()),
                                             QLatin1Char('.') + core::getExtension(file_name));
    if (prepared.temporary_path.isEmpty() || !project.save(prepared.temporary_path)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Can't copy .csproj file."));
        QFile::remove(prepared.temporary_path);
        return false;
    }
    return true;
}

QString CSharpFilesSource::chooseProjectConfiguration(const QStringList &names) const
{
    const QString joined = names.join(QLatin1String(", "));
    // Two separate failures with their own log lines: an unexpected number of configurations, then
    // no configuration matching release and precision.
    if (!isKnownConfigurationCount(names.size())) {
        logLine(Korvane::Log::Error,
                tr("[Build Tool] .csproj file contains unknown configuration parameters - (%1).").arg(joined));
        return {};
    }
    const QString chosen = chooseConfiguration(names, release_, precision_);
    if (chosen.isEmpty())
        logLine(Korvane::Log::Error, tr("[Build Tool] .csproj file contains wrong configuration parameters - %1.").arg(joined));
    return chosen;
}

QString CSharpFilesSource::publish(const PreparedProject &prepared, core::ProgressListener *listener,
                                   PostOperationQueue &queue) const
{
    listener->setDescription(tr("Building C# binaries."));
    const QString runtime = runtimeIdentifier(system_);
    // The tool writes into cs_binpath/runtime, for example ".../win-x64". It is emptied first so
    // that files from an earlier run are not listed, and it is removed again after the build.
    const QString output_dir = core::appendPath(cs_binpath_, runtime);
    const QString project = core::pathname(cs_file_);
    if (!removeFolder(project, output_dir))
        return {};
    queue.add([project, output_dir] { removeFolder(project, output_dir); });

    // A self-contained publish of the temporary copy for the chosen configuration and runtime.
    const QStringList arguments{QStringLiteral("publish"), prepared.temporary_path, QStringLiteral("-c"),
                                prepared.configuration, QStringLiteral("-r"), runtime, QStringLiteral("--self-contained")};
    const DotnetRun::Outcome outcome = DotnetRun().run(arguments, listener);
    // A cancelled publish returns quietly; only a failure is logged.
    if (outcome == DotnetRun::Outcome::Cancelled)
        return {};
    if (outcome == DotnetRun::Outcome::Failed) {
        logLine(Korvane::Log::Error, tr("[Build Tool] CS publishing failed."));
        return {};
    }
    if (!listener->setValue(4, 3))
        return {};

    // The output is moved to a fresh unique name beside it, which the queue also removes. The
    // files are listed from that folder's "publish/" subfolder, which must be a directory.
    const QString renamed_dir = makeUniquePath(cs_binpath_, runtime, QString());
    if (renamed_dir.isEmpty() || !fs::renameEntry(output_dir, renamed_dir)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] CS publishing failed. Internal error: folder cannot be renamed."));
        return {};
    }
    queue.add([project, renamed_dir] { removeFolder(project, renamed_dir); });
    const QString publish_dir = core::appendPath(renamed_dir, QStringLiteral("publish/"));
    return QFileInfo(publish_dir).isDir() ? publish_dir : QString();
}

QString CSharpFilesSource::listPublished(const QString &publish_dir, const QString &exe_file_name, FileList &out) const
{
    // Only entries appended by this call are searched, so files listed earlier cannot be taken for
    // the executable.
    const int first = out.size();
    // The published application is taken whole: a runtime may need its hidden files.
    collectDirectory(publish_dir, output_bin_dir_, true, out, HiddenEntries::Listed);
    // The executable is matched by its exact absolute source path, so only a file directly in the
    // publish folder counts.
    const QString exe_source = QDir(publish_dir).absoluteFilePath(exe_file_name);
    for (int i = first; i < out.size(); ++i) {
        if (out[i].source == exe_source)
            return out[i].relative_dest;
    }
    return {};
}

} // namespace build
