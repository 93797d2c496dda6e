/*
 * Factories that build the editor-dependent build stages from a FactoryContext, taking options
 * from the context's pipeline creator and paths and selected binaries from the context itself. The
 * C# pre-action is made only when the C# manager is initialised. The executable source combines
 * one launcher (script files or a binary launcher) with one executable provider per selected
 * binary. The content source fills ContentFilesSource::Params from the options, with a walker made
 * by the dependencies presenter.
 */
#include "EditorStageFactories.h"

#include <build_tool_core/OptionUtils.h>
#include <build_tool_core/PipelineCreator.h>
#include <build_tool_core/impl/file_processing/BinaryLauncherFilesSource.h>
#include <build_tool_core/impl/file_processing/CSharpFilesSource.h>
#include <build_tool_core/impl/file_processing/ExeCombiner.h>
#include <build_tool_core/impl/file_processing/MainExeFilesSource.h>
#include <build_tool_core/impl/file_processing/ScriptLauncherFilesSource.h>
#include <build_tool_utils/BuildGuids.h>
#include <build_tool_utils/CSBuilder.h>
#include <build_tool_utils/ContentExaminer.h>
#include <build_tool_utils/ContentFilesSource.h>
#include <build_tool_utils/DefaultLauncherParameters.h>
#include <build_tool_utils/EverythingExaminer.h>
#include <launcher_utils/BuildLog.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/fs/FileUtils.h>

#include <korvane/Assert.h>

#include <utility>

namespace build {

using core_enums::Launcher;
using Korvane::KGUID;

CSBuilderPreActionFactory::CSBuilderPreActionFactory(cs::Manager &cs_manager)
    : cs_manager_(cs_manager)
{
}

std::unique_ptr<PreAction> CSBuilderPreActionFactory::create(const FactoryContext &)
{
    // No C# build stage is created for an uninitialised manager.
    if (!cs_manager_.initialized())
        return nullptr;
    return std::make_unique<CSBuilder>(cs_manager_);
}

ExeSourceFactory::ExeSourceFactory(cs::Manager &cs_manager)
    : cs_manager_(cs_manager)
{
}

std::unique_ptr<FilesSource> ExeSourceFactory::create(const FactoryContext &context)
{
    const UserOptions &options = context.creator.options();
    const PipelinePaths &paths = context.paths;
    const SelectedBinaries &selected = context.selected_binaries;

    // An icon that no longer resolves is left out like a banner: no image, no destination.
    QString icon_image_path;
    QString icon_destination;
    // An invalid icon GUID means none was set; only an icon that still resolves gets both a real
    // source path and a destination.
    if (options.getAppIcon().isValid()) {
        const QString relative = dataRelativePath(options.getAppIcon());
        if (relative.isEmpty()) {
            logWarning(tr("[Build Tool] The application icon is gone; the build has none."));
        } else {
            icon_image_path = fs::realPath(resolveFileGuid(options.getAppIcon()));
            icon_destination = paths.output_data_dir + relative;
        }
    }
    const LauncherCommandLine command_line = makeLauncherCommandLine(options, paths);
    const QString &name = options.getProjectName();

    std::unique_ptr<ExeCombiner> combiner;
    // Script launchers: release alone takes the project name. Dev and debug together get suffixes
    // so their scripts don't clash; a project "Game" yields "Game_development" and "Game_debug". A
    // lone dev or debug takes the plain name.
    if (options.getLauncher() == Launcher::ScriptFile) {
        auto script = [&](const QString &file_name) {
            return std::make_unique<ScriptLauncherFilesSource>(options.getSystem(), command_line, file_name,
                                                               paths.output_bin_dir, QString());
        };
        std::unique_ptr<ScriptLauncherFilesSource> release;
        std::unique_ptr<ScriptLauncherFilesSource> dev;
        std::unique_ptr<ScriptLauncherFilesSource> debug;
        if (selected.release) {
            release = script(name);
        } else if (selected.dev && selected.debug) {
            debug = script(name + QStringLiteral("_debug"));
            dev = script(name + QStringLiteral("_development"));
        } else if (selected.dev) {
            dev = script(name);
        } else if (selected.debug) {
            debug = script(name);
        }
        combiner = std::make_unique<ExeCombiner>(std::move(release), std::move(dev), std::move(debug), icon_image_path);
    } else {
        const QString banner_relative = dataRelativePath(options.getBanner());
        // A banner that no longer resolves gives no destination.
        const QString banner = banner_relative.isEmpty() ? QString() : paths.output_data_dir + banner_relative;
        const core_enums::SDKEdition edition =
            context.project_options ? context.project_options->getEdition() : core_enums::SDKEdition::Unknown;
        auto launcher = std::make_unique<BinaryLauncherFilesSource>(
            selected.release || selected.dev, options.getSystem(), options.getConfiguration(), edition,
            options.getBinary(), command_line, banner, icon_destination, name, paths.bin_dir, name, QString());
        combiner = std::make_unique<ExeCombiner>(std::move(launcher), icon_image_path);
    }

    // At least one binary must be selected; providers for unselected ones come back null.
    KORVANE_ASSERT(selected.release || selected.dev || selected.debug);
    auto provider = [&](bool wanted, const QString &main_path, const QString &sharp_path,
                        bool release) -> std::unique_ptr<ExeProviderSource> {
        if (!wanted)
            return nullptr;
        // C# executables when the manager is initialised, else the prebuilt main executable at the
        // option's path.
        if (cs_manager_.initialized())
            return std::make_unique<CSharpFilesSource>(cs_manager_.getProjectPath(), cs_manager_.getBinaryPath(),
                                                       options.getPrecision(), options.getSystem(), paths.bin_dir,
                                                       sharp_path, paths.output_bin_dir, release);
        return std::make_unique<MainExeFilesSource>(main_path, paths.output_bin_dir);
    };
    // The development C# build reads from the SDK development folder when one is set, else from
    // the binary folder.
    const QString &dev_sharp_path = paths.sdk_development_dir.isEmpty() ? paths.bin_dir : paths.sdk_development_dir;
    combiner->setReleaseExe(provider(selected.release, options.getReleaseMainPath(), paths.bin_dir, true));
    combiner->setDevExe(provider(selected.dev, options.getDevMainPath(), dev_sharp_path, true));
    // Debug is the only provider built with `release` false.
    combiner->setDebugExe(provider(selected.debug, options.getDebugMainPath(), paths.bin_dir, false));
    return combiner;
}

ContentFilesSourceFactory::ContentFilesSourceFactory(as_deps::DependenciesPresenter &dependencies_presenter)
    : dependencies_presenter_(dependencies_presenter)
{
}

std::unique_ptr<FilesSource> ContentFilesSourceFactory::create(const FactoryContext &context)
{
    const UserOptions &options = context.creator.options();
    AssetWildcardList wildcards = options.getAssetWildcards();
    // The core folder's wildcard is always added to the user's wildcards.
    wildcards.append(AssetWildcard{QStringLiteral("core/*"), true, true});

    ContentFilesSource::Params params;
    // Start world, banner and icon are resolved to file GUIDs; unset or unresolvable ones add
    // nothing.
    for (const KGUID &guid : {options.getStartWorld(), options.getBanner(), options.getAppIcon()}) {
        const KGUID file = resolveFileGuid(guid);
        if (file.isValid())
            params.extra_guids.append(file);
    }
    // With unused content kept, every file is a root, so the analysis reaches all content.
    if (options.getDeleteUnused())
        params.root_files_selector = std::make_shared<ContentExaminer>(wildcards);
    else
        params.root_files_selector = std::make_shared<EverythingExaminer>(AssetPathExaminer::Flags{true, true});
    params.window_icon_path = dataRelativePath(options.getAppIcon());
    // Becomes the prototype that every collect copies.
    params.deps_walker = dependencies_presenter_.createDependenciesWalker(deps::DependenciesWalker::Mode::Files);
    params.output_data_dir = context.paths.output_data_dir;
    params.window_title = options.getProjectName();
    params.excluded_files = options.getExcludedContent();
    params.boot_config_path = options.getBootConfigPath();
    return std::make_unique<ContentFilesSource>(std::move(params));
}

} // namespace build
