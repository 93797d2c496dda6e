/*
 * Three collectors each append (source, build-relative destination) pairs to `out`: the engine
 * library, the extra engine files (runtime libraries, core data, shader caches, system cache) and
 * the sound library. A missing required file logs an error and fails collect; a missing optional
 * one is logged as a message, or not at all for core data, and skipped. On success each reports 1
 * of 1 and returns what setValue returns; none uses the post-operation queue.
 */
#include "EngineFilesSources.h"

#include <build_tool_core/PathRules.h>
#include <build_tool_core/impl/file_processing/FileListing.h>
#include <launcher_utils/BuildLog.h>

#include <editor_core/jobs/ProgressListener.h>

#include <korvane/Assert.h>

#include <QFileInfo>

#include <utility>

namespace build {

using core_enums::System;
using core_enums::VideoAPI;

namespace {

// False for a folder as well as for a missing path.
bool isFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

const QLatin1String CoreName("core");
const QLatin1String CorePackageExtension(".pkq");
const QLatin1String SystemCacheName("korvane.cache");
// A subfolder of the binaries folder searched when a library is not found directly in it.
const QLatin1String FallbackFolder("x64/");

} // namespace

EngineFilesSource::EngineFilesSource(System system, bool release, core_enums::Precision precision, QString bin_dir,
                                     QString output_bin_dir)
    : bin_dir_(std::move(bin_dir))
    , output_bin_dir_(std::move(output_bin_dir))
    , system_(system)
    , precision_(precision)
    , release_(release)
{
}

bool EngineFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &, FileList &out)
{
    listener->setDescription(tr("Preparing Engine files."));
    const core_enums::Binary binary = release_ ? core_enums::Binary::Release : core_enums::Binary::Debug;
    // The file name depends on system, binary kind and precision, and the destination keeps that
    // name in the output binaries folder.
    const QString name = makeLibraryName(system_, binary, precision_, EngineLibraryName);
    const QString source = bin_dir_ + name;
    if (!isFile(source)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] Required file not found (%1).").arg(source));
        return false;
    }
    out.append(FilePair{source, output_bin_dir_ + name});
    return listener->setValue(1, 1);
}

ExtraEngineFilesSource::ExtraEngineFilesSource(System system, VideoAPI video_api, QList<core_enums::VRMode> vr_modes,
                                               QString bin_dir, QString data_dir, QString cache_dir,
                                               QString system_cache_file_path, QString output_bin_dir,
                                               QString output_data_dir)
    : bin_dir_(std::move(bin_dir))
    , data_dir_(std::move(data_dir))
    , cache_dir_(std::move(cache_dir))
    , system_cache_file_path_(std::move(system_cache_file_path))
    , output_bin_dir_(std::move(output_bin_dir))
    , output_data_dir_(std::move(output_data_dir))
    , system_(system)
    , video_api_(video_api)
    , vr_modes_(std::move(vr_modes))
{
}

bool ExtraEngineFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &, FileList &out)
{
    listener->setDescription(tr("Preparing additional Engine files."));
    // Runtime libraries are the only required part; pairs appended before a missing one stay in
    // `out`.
    if (!addRuntimeLibraries(out))
        return false;
    addCoreData(out);
    addCaches(out);
    // The system cache always arrives as "korvane.cache" in the output data folder, whatever its
    // source name.
    addOptionalFile(system_cache_file_path_, output_data_dir_, SystemCacheName, out);
    return listener->setValue(1, 1);
}

bool ExtraEngineFilesSource::addRuntimeLibraries(FileList &out) const
{
    // Linux needs a single library; any other system must be Windows.
    if (system_ == System::Linux)
        return addRequiredLibraries({QStringLiteral("libdxcompiler.so")}, out);
    KORVANE_ASSERT(system_ == System::Windows);
    if (!addRequiredLibraries({QStringLiteral("msvcp140.dll"), QStringLiteral("vcruntime140.dll"),
                               QStringLiteral("d3dcompiler_47.dll"), QStringLiteral("dxil.dll"),
                               QStringLiteral("dxcompiler.dll")},
                              out))
        return false;
    // The Varjo library is needed only with that VR mode, and unlike the other libraries it has no
    // fallback folder.
    if (!vr_modes_.contains(core_enums::VRMode::Varjo))
        return true;
    const QString varjo = QStringLiteral("VarjoLib.dll");
    if (!isFile(bin_dir_ + varjo)) {
        logLine(Korvane::Log::Error, tr("[Build Tool] File doesn't exist (%1).").arg(bin_dir_ + varjo));
        return false;
    }
    out.append(FilePair{bin_dir_ + varjo, output_bin_dir_ + varjo});
    return true;
}

bool ExtraEngineFilesSource::addRequiredLibraries(const QStringList &names, FileList &out) const
{
    for (const QString &name : names) {
        QString source = bin_dir_ + name;
        // The fallback is tried only when the direct path holds no file, and the error below names
        // the direct path.
        if (!isFile(source))
            source = bin_dir_ + FallbackFolder + name;
        if (!isFile(source)) {
            logLine(Korvane::Log::Error, tr("[Build Tool] File doesn't exist (%1).").arg(bin_dir_ + name));
            return false;
        }
        // The destination is flat in the output binaries folder, so a library found under the
        // fallback folder loses that folder.
        out.append(FilePair{source, output_bin_dir_ + name});
    }
    return true;
}

void ExtraEngineFilesSource::addCoreData(FileList &out) const
{
    // Both the "core.pkq" package and the "core" folder are optional and missing ones are not
    // logged; when both exist, both are taken.
    const QString package = CoreName + CorePackageExtension;
    if (isFile(data_dir_ + package))
        out.append(FilePair{data_dir_ + package, output_data_dir_ + package});
    if (QFileInfo(data_dir_ + CoreName).isDir())
        collectDirectory(data_dir_ + CoreName, output_data_dir_ + CoreName, true, out);
}

void ExtraEngineFilesSource::addCaches(FileList &out) const
{
    QStringList names;
    const bool windows = system_ == System::Windows;
    switch (video_api_) {
    // Auto picks the DX11 cache. Example: on Linux, Auto adds no cache and logs no warning, DX12
    // adds none and warns, Vulkan adds its two caches on any system.
    case VideoAPI::Auto:
    case VideoAPI::DX11:
        if (windows)
            names << QStringLiteral("shader_d3d11.cache");
        break;
    case VideoAPI::DX12:
        if (windows)
            names << QStringLiteral("shader_d3d12_dxc.cache") << QStringLiteral("pso_log_d3d12_dxc.cache");
        break;
    case VideoAPI::Vulkan:
        names << QStringLiteral("shader_vk.cache") << QStringLiteral("pso_log_vk.cache");
        break;
    }
    if (!windows && (video_api_ == VideoAPI::DX11 || video_api_ == VideoAPI::DX12))
        logLine(Korvane::Log::Warning, tr("[Build Tool] Video API (Direct X) is not available for Linux."));
    // Each cache comes from the cache folder and keeps its name in the output data folder.
    for (const QString &name : names)
        addOptionalFile(cache_dir_ + name, output_data_dir_, name, out);
}

void ExtraEngineFilesSource::addOptionalFile(const QString &source, const QString &dest_dir, const QString &name,
                                             FileList &out) const
{
    if (isFile(source))
        out.append(FilePair{source, dest_dir + name});
    else
        logLine(Korvane::Log::Message, tr("[Build Tool] File doesn't exist (%1).").arg(source));
}

SoundFilesSource::SoundFilesSource(System system, QString bin_dir, QString output_bin_dir)
    : bin_dir_(std::move(bin_dir))
    , output_bin_dir_(std::move(output_bin_dir))
    , system_(system)
{
}

bool SoundFilesSource::collect(core::ProgressListener *listener, PostOperationQueue &, FileList &out)
{
    listener->setDescription(tr("Preparing a sound library."));
    KORVANE_ASSERT(system_ == System::Windows || system_ == System::Linux);
    const QString name = system_ == System::Windows ? QStringLiteral("openal32.dll") : QStringLiteral("libopenal.so");
    QString source = bin_dir_ + name;
    // Only on Windows is the fallback folder tried; on Linux the library must sit directly in the
    // binaries folder.
    if (!isFile(source) && system_ == System::Windows)
        source = bin_dir_ + FallbackFolder + name;
    if (!isFile(source)) {
        // The message names the direct path even when the fallback was also tried.
        logLine(Korvane::Log::Error, tr("[Build Tool] File not found (%1).").arg(bin_dir_ + name));
        return false;
    }
    out.append(FilePair{source, output_bin_dir_ + name});
    return listener->setValue(1, 1);
}

} // namespace build
