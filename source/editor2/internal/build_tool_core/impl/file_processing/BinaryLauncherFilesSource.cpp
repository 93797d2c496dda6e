/*
 * Gathers the files of a GUI launcher build as source and destination pairs, failing at the first
 * one that is missing or cannot be made. collect copies the prebuilt launcher into a temporary
 * file, which on Windows gets the application icon, and writes the settings as JSON into a second
 * temporary file. It then adds the C++ runtime on Windows, the Qt libraries, and the Qt plug-in
 * folders. Every temporary file is registered on the PostOperationQueue for removal after the
 * build, even when it could not be filled.
 */
#include "BinaryLauncherFilesSource.h"

#include <build_tool_core/PathRules.h>
#include <build_tool_core/impl/file_processing/FileListing.h>
#include <build_tool_core/impl/file_processing/IcoFile.h>
#include <launcher_utils/BuildLog.h>
#include <launcher_utils/SettingsSerialization.h>

#include <editor_core/jobs/ProgressListener.h>

#include <os/ExeResources.h>

#include <korvane/Assert.h>

#include <QFile>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <utility>

namespace build {

namespace {

using core_enums::System;

// The resource group name and language under which the Windows launcher copy's icon group is
// replaced.
const QByteArray IconGroupName = QByteArrayLiteral("APPICON");
constexpr quint16 IconLanguage = 1033;

// The settings file can be read by everyone; the launcher copy also needs execute bits for all
// users so the copied program can be started.
const QFileDevice::Permissions ReadableByAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ReadOther;
const QFileDevice::Permissions RunnableByAll =
    ReadableByAll | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

// A temporary file holding `bytes` (or a copy of `source`), with `permissions`, removed after the
// build; its path, or empty when it could not be made.
QString makeTemporary(PostOperationQueue &queue, const QString &prefix, const QString &suffix,
                      QFileDevice::Permissions permissions, const std::function<bool(QFile &)> &fill)
{
    const std::unique_ptr<QTemporaryFile> file = createTemporaryFile(prefix, suffix);
    if (!file)
        return QString();
    const QString path = file->fileName();
    // Removal is queued before filling, so a partly written file is cleaned up after the build
    // too.
    queue.add([path] { QFile::remove(path); });
    if (!fill(*file) || !file->flush() || !file->setPermissions(permissions))
        return QString();
    return path;
}

} // namespace

BinaryLauncherFilesSource::BinaryLauncherFilesSource(bool release_like, System system,
                                                     core_enums::BuildConfiguration configuration,
                                                     core_enums::SDKEdition edition, core_enums::Binary binary,
                                                     LauncherCommandLine command_line, QString banner,
                                                     QString app_icon, QString project_name, QString src_bin_path,
                                                     QString launcher_base_name, QString output_dir)
    : release_like_(release_like)
    , system_(system)
    , configuration_(configuration)
    , edition_(edition)
    , binary_(binary)
    , command_line_(std::move(command_line))
    , banner_(std::move(banner))
    , app_icon_(std::move(app_icon))
    , project_name_(std::move(project_name))
    , src_bin_path_(std::move(src_bin_path))
    , launcher_base_name_(std::move(launcher_base_name))
    , output_dir_(std::move(output_dir))
{
}

void BinaryLauncherFilesSource::setDebugExe(const QString &path)
{
    debug_exe_ = path;
}

void BinaryLauncherFilesSource::setDevExe(const QString &path)
{
    dev_exe_ = path;
}

void BinaryLauncherFilesSource::setReleaseExe(const QString &path)
{
    release_exe_ = path;
}

void BinaryLauncherFilesSource::setIcoPath(const QString &path)
{
    ico_path_ = path;
}

bool BinaryLauncherFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &queue, FileList &out)
{
    listener->setDescription(tr("Preparing Launcher files (GUI)."));
    KORVANE_ASSERT(!src_bin_path_.isEmpty() && !project_name_.isEmpty());
    // The settings file is named after the launcher, so both need this name before either is
    // added.
    const QString launcher_name = launcher_base_name_ + executableExtension(system_);
    if (!addLauncher(queue, out, launcher_name) || !addSettings(queue, out, launcher_name))
        return false;
    if (system_ == System::Windows && !addRuntimeLibraries(out))
        return false;
    QStringList modules{QStringLiteral("Core"), QStringLiteral("Gui"), QStringLiteral("Widgets")};
    if (system_ == System::Linux)
        modules << QStringLiteral("XcbQpa") << QStringLiteral("DBus");
    // Each module gives a name such as the system prefix plus "Qt5Core.dll" on Windows, or plus
    // "Qt5XcbQpa.so.5" on Linux, where XcbQpa and DBus are also required.
    const QString qt_suffix = system_ == System::Windows ? QStringLiteral(".dll") : QStringLiteral(".so.5");
    for (const QString &module : modules) {
        if (!addRequired(out, libraryPrefix(system_) + QStringLiteral("Qt5") + module + qt_suffix))
            return false;
    }
    addPluginFolders(out);
    if (system_ == System::Linux && !addRequired(out, QStringLiteral("libpng12.so.0")))
        return false;
    // The work is reported only once it is done: the whole share at once, and a false result stops
    // the collection.
    return listener->setValue(1, 1);
}

bool BinaryLauncherFilesSource::addLauncher(PostOperationQueue &queue, FileList &out,
                                            const QString &launcher_name) const
{
    const QString base = QStringLiteral("ApplicationLauncher");
    // The release-named launcher is preferred. The debug-named one is tried only for an Unknown
    // edition in a build that has no release or development executable.
    QString source = src_bin_path_
                     + makeExecutableName(system_, core_enums::Binary::Release, core_enums::Precision::Float, base);
    if (!QFile::exists(source) && edition_ == core_enums::SDKEdition::Unknown && !release_like_)
        source = src_bin_path_
                 + makeExecutableName(system_, core_enums::Binary::Debug, core_enums::Precision::Float, base);
    if (!QFile::exists(source)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Required file doesn't exist (%1).").arg(source));
        return false;
    }
    // The launcher is copied rather than listed directly, so the icon can be rewritten without
    // touching the engine's own file; the copy must match the original's size.
    const QString copy = makeTemporary(queue, base, executableExtension(system_), RunnableByAll, [&source](QFile &file) {
        QFile original(source);
        return original.open(QIODevice::ReadOnly) && file.write(original.readAll()) == original.size();
    });
    if (copy.isEmpty()) {
        logLine(Korvane::Log::Error, tr("[Build Tool] [Internal error] cannot copy this file (%1).").arg(source));
        return false;
    }
    // The icon step is best effort. A missing or unreadable ICO leaves the launcher's icon as it
    // is, and only an Unsupported result is logged.
    if (system_ == System::Windows && !ico_path_.isEmpty()) {
        os::IconSet icons;
        if (readIcoFile(ico_path_, icons)
            && os::exeResources().replaceIconGroup(copy, IconGroupName, IconLanguage, icons)
                   == os::ExeResources::Result::Unsupported)
            logDebug("[Build Tool] The launcher keeps its own icon: this system cannot change program icons.");
    }
    // The temporary copy is delivered under the build's launcher name, not the engine's file name.
    out.append(FilePair{copy, output_dir_ + launcher_name});
    return true;
}

bool BinaryLauncherFilesSource::addSettings(PostOperationQueue &queue, FileList &out,
                                            const QString &launcher_name) const
{
    const LauncherSettings settings(configuration_, binary_, project_name_, edition_, release_exe_, dev_exe_,
                                    debug_exe_, banner_, app_icon_, command_line_);
    const QByteArray file_data = SettingsSerialization::toJson(settings);
    KORVANE_ASSERT(!file_data.isEmpty());
    // Written with ReadableByAll, without execute bits; the destination is the launcher name plus
    // ".lconfig", beside the launcher.
    const QString path = makeTemporary(queue, QStringLiteral("appconfig"), QStringLiteral(".lconfig"), ReadableByAll,
                                       [&file_data](QFile &file) { return file.write(file_data) == file_data.size(); });
    if (path.isEmpty()) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Cannot create a temporary file (gui config)."));
        return false;
    }
    out.append(FilePair{path, output_dir_ + launcher_name + QStringLiteral(".lconfig")});
    return true;
}

bool BinaryLauncherFilesSource::addRuntimeLibraries(FileList &out) const
{
    for (const QString &name : {QStringLiteral("msvcp140.dll"), QStringLiteral("vcruntime140.dll")}) {
        const QString first = src_bin_path_ + name;
        // Each runtime library is looked for directly in the engine's binary folder first and then
        // under "x64/"; either way it lands flat in the output folder.
        const QString source = QFile::exists(first) ? first : src_bin_path_ + QStringLiteral("x64/") + name;
        if (!QFile::exists(source)) {
            logLine(Korvane::Log::Error, tr("[Build Tool] File doesn't exist (%1).").arg(first));
            return false;
        }
        out.append(FilePair{source, output_dir_ + name});
    }
    return true;
}

bool BinaryLauncherFilesSource::addRequired(FileList &out, const QString &name) const
{
    const QString source = src_bin_path_ + name;
    if (!QFile::exists(source)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] File doesn't exist (%1).").arg(source));
        return false;
    }
    out.append(FilePair{source, output_dir_ + name});
    return true;
}

void BinaryLauncherFilesSource::addPluginFolders(FileList &out) const
{
    // Destinations are built by plain concatenation, so a non-empty output folder must end in "/".
    // The "styles" plug-in folder is taken only on Windows.
    KORVANE_ASSERT(output_dir_.isEmpty() || output_dir_.endsWith('/'));
    QStringList folders{QStringLiteral("platforms")};
    if (system_ == System::Windows)
        folders << QStringLiteral("styles");
    for (const QString &folder : folders)
        collectDirectory(src_bin_path_ + folder, output_dir_ + folder, true, out);
}

} // namespace build
