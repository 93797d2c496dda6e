/*
 * Assembles one build's Pipeline from registered factories. makePipelineCreator registers the
 * default factories. create derives the SDK state and folders, picks the main executables, and
 * passes one FactoryContext to every factory in registration order, keeping only the stages
 * returned as non-null; a null means the stage doesn't apply to this build. Pre-actions are then
 * stable-sorted by priority, while file sources keep registration order. The copier factory must
 * be set before create, and sdk_valid_ is set inside create before any factory runs.
 */
#include "PipelineCreator.h"

#include <build_tool_core/BuildFolderGuard.h>
#include <build_tool_core/OptionUtils.h>
#include <build_tool_core/PathRules.h>
#include <build_tool_core/impl/file_processing/CopyingHandler.h>
#include <build_tool_core/impl/file_processing/EngineFilesSources.h>
#include <build_tool_core/impl/file_processing/PluginFilesSource.h>
#include <build_tool_core/impl/file_processing/UserFilesSource.h>
#include <build_tool_core/impl/pre_processing/OutputDirRemover.h>
#include <build_tool_core/impl/pre_processing/PrecompileShaders.h>
#include <launcher_utils/BuildLog.h>

#include <korvane/Assert.h>

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace build {

namespace {

// Project plug-in names are expected to start with this. Others are still shipped, with a warning.
const QLatin1String ProjectPluginPrefix("Korvane");
// Appended to each project plug-in name and each image-generator library name.
const QLatin1String PluginSuffix("_plugin");
// The build-relative folder under which every plug-in record's output folder is placed.
const QLatin1String OutputPluginsFolder("plugins/Korvane/");

// Normalised so the output root ends in "/" when handed to the remover and the copier.
QString outputPath(const FactoryContext &context)
{
    return normalizePath(context.creator.options().getOutputPath());
}

class OutputDirRemoverPreActionFactory : public PreActionFactoryInterface
{
public:
    std::unique_ptr<PreAction> create(const FactoryContext &context) override
    {
        // Always creates a remover for the normalised output folder. It receives a
        // BuildFolderGuard built from the same engine info and project options as the one
        // findProblem uses.
        return std::make_unique<OutputDirRemover>(
            outputPath(context), BuildFolderGuard(context.creator.engineInfo(), context.project_options));
    }
};

class PrecompileShadersPreActionFactory : public PreActionFactoryInterface
{
public:
    std::unique_ptr<PreAction> create(const FactoryContext &context) override
    {
        // Returns null when shaders aren't to be precompiled; createStages then adds nothing.
        if (!context.creator.options().getPrecompileShaders())
            return nullptr;
        return std::make_unique<PrecompileShaders>();
    }
};

// Registered twice. The non-debug instance serves release or development builds and the debug one
// serves debug builds, so a Development build with both selected gets two sources.
class ExtraEngineFilesSourceFactory : public FilesSourceFactoryInterface
{
public:
    explicit ExtraEngineFilesSourceFactory(bool debug)
        : debug_(debug)
    {
    }

    std::unique_ptr<FilesSource> create(const FactoryContext &context) override
    {
        const SelectedBinaries &selected = context.selected_binaries;
        // E.g. Development with an SDK: release is false and dev and debug are true, so both
        // instances create a source.
        if (debug_ ? !selected.debug : !(selected.release || selected.dev))
            return nullptr;
        const UserOptions &options = context.creator.options();
        const PipelinePaths &paths = context.paths;
        return std::make_unique<ExtraEngineFilesSource>(options.getSystem(), options.getVideoAPI(),
                                                        options.getVRModes(), paths.bin_dir, paths.data_dir,
                                                        paths.cache_dir, paths.system_cache_file_path,
                                                        paths.output_bin_dir, paths.output_data_dir);
    }

private:
    bool debug_;
};

class EngineFilesSourceFactory : public FilesSourceFactoryInterface
{
public:
    explicit EngineFilesSourceFactory(bool debug)
        : debug_(debug)
    {
    }

    std::unique_ptr<FilesSource> create(const FactoryContext &context) override
    {
        // The non-debug instance fires only for Release; development binaries have their own
        // factory below.
        if (debug_ ? !context.selected_binaries.debug : !context.selected_binaries.release)
            return nullptr;
        const UserOptions &options = context.creator.options();
        return std::make_unique<EngineFilesSource>(options.getSystem(), !debug_, options.getPrecision(),
                                                   context.paths.bin_dir, context.paths.output_bin_dir);
    }

private:
    bool debug_;
};

class DevelopmentEngineFilesSourceFactory : public FilesSourceFactoryInterface
{
public:
    std::unique_ptr<FilesSource> create(const FactoryContext &context) override
    {
        if (!context.selected_binaries.dev)
            return nullptr;
        const UserOptions &options = context.creator.options();
        const PipelinePaths &paths = context.paths;
        // Development binaries come from the SDK's development folder when one is set. Otherwise
        // they come from bin_dir, which without an SDK is the running engine's folder.
        return std::make_unique<EngineFilesSource>(
            options.getSystem(), true, options.getPrecision(),
            paths.sdk_development_dir.isEmpty() ? paths.bin_dir : paths.sdk_development_dir, paths.output_bin_dir);
    }
};

// A plug-in name goes into paths inside and outside the build folder, and the project file
// that supplies it travels with the project.
bool isSafePluginName(const QString &name)
{
    // Refuses empty names, either separator, any ".." (even inside a name like "a..b") and control
    // characters such as a newline, so the name can't climb out of its plug-in folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

class PluginFilesSourceFactory : public FilesSourceFactoryInterface
{
public:
    explicit PluginFilesSourceFactory(bool debug)
        : debug_(debug)
    {
    }

    std::unique_ptr<FilesSource> create(const FactoryContext &context) override
    {
        const SelectedBinaries &selected = context.selected_binaries;
        // A Development build sets dev, so it counts as release-like alongside Release.
        const bool release_like = selected.release || selected.dev;
        if (debug_ ? !selected.debug : !release_like)
            return nullptr;
        // When both variants are made, the release-like one has told about the names already.
        QVector<PluginPath> records = makeRecords(context, !debug_ || !release_like);
        // No plug-ins and no image-generator libraries means no source at all.
        if (records.isEmpty())
            return nullptr;
        const UserOptions &options = context.creator.options();
        return std::make_unique<PluginFilesSource>(BinaryTraits(options.getSystem(), !debug_, options.getPrecision()),
                                                   context.paths.bin_dir, context.paths.output_bin_dir,
                                                   std::move(records));
    }

private:
    static QVector<PluginPath> makeRecords(const FactoryContext &context, bool log)
    {
        QVector<PluginPath> records;
        const ProjectOptions *project = context.project_options;
        // Without project options there are neither plug-ins nor image-generator libraries.
        if (!project)
            return records;
        for (const QString &plugin : project->getPlugins()) {
            // A refused name is skipped, and the build goes on without that plug-in.
            if (!isSafePluginName(plugin)) {
                if (log)
                    logLine(Korvane::Log::Warning,
                            PipelineCreator::tr("[Build Tool] Plugin name refused (%1).").arg(plugin));
                continue;
            }
            if (!plugin.startsWith(ProjectPluginPrefix) && log)
                logLine(
                    Korvane::Log::Warning,
                    PipelineCreator::tr("[Build Tool] Plugin name doesn't start with \"Korvane\" (%1).").arg(plugin));
            const QString name = plugin + PluginSuffix;
            // E.g. plug-in "Foo" gets the library name "Foo_plugin" and the folder
            // OutputPluginsFolder + pluginBaseName("Foo_plugin") + "/", used for both folders of
            // the record; it also draws the prefix warning.
            const QString folder = OutputPluginsFolder + pluginBaseName(name) + QLatin1Char('/');
            records.append(PluginPath{folder, folder, name});
        }
        const QString template_word = ProjectOptions::ImageGeneratorTemplate;
        const QString output_folder = OutputPluginsFolder + template_word.toUpper() + QLatin1Char('/');
        // With an SDK, libraries are taken from a relative path inside the project template's bin
        // folder; without one, from the same folder the build writes them to. E.g. template word
        // "Abc" gives output ".../ABC/" and SDK source "../utils/project/template/abc/bin/" + that
        // output folder.
        const QString source_folder = context.creator.isSdkValid()
                                          ? QStringLiteral("../utils/project/template/") + template_word.toLower()
                                                + QStringLiteral("/bin/") + output_folder
                                          : output_folder;
        for (const QString &library : project->getImageGeneratorLibs())
            records.append(PluginPath{source_folder, output_folder, library + PluginSuffix});
        return records;
    }

    bool debug_;
};

class SoundFilesSourceFactory : public FilesSourceFactoryInterface
{
public:
    std::unique_ptr<FilesSource> create(const FactoryContext &context) override
    {
        // Never null, so with the default factories the assertion in create that system sources
        // are non-empty holds.
        return std::make_unique<SoundFilesSource>(context.creator.options().getSystem(), context.paths.bin_dir,
                                                  context.paths.output_bin_dir);
    }
};

class UserFilesSourceFactory : public FilesSourceFactoryInterface
{
public:
    std::unique_ptr<FilesSource> create(const FactoryContext &context) override
    {
        const CopyRuleList &rules = context.creator.options().getCopyRules();
        // No copy rules means no user source, so other_files_sources may stay empty.
        if (rules.isEmpty())
            return nullptr;
        return std::make_unique<UserFilesSource>(rules);
    }
};

class CopyingHandlerFactory : public FilesCopierFactoryInterface
{
public:
    std::unique_ptr<FilesCopier> create(const FactoryContext &context) override
    {
        const UserOptions &options = context.creator.options();
        // The copier writes under the normalised output folder, using the data subfolder and the
        // user's packing options.
        return std::make_unique<CopyingHandler>(outputPath(context), context.paths.output_data_dir,
                                                options.getPackEnabled(), options.getPackExcludeExtensions(),
                                                options.getPackExcludeDirs(), options.getPackExcludeFiles());
    }
};

template <typename Factory, typename Stage>
void createStages(const Korvane::Vector<std::shared_ptr<Factory>> &factories, const FactoryContext &context,
                  Korvane::Vector<std::unique_ptr<Stage>> &stages)
{
    // Reserves room for every factory, although null results are dropped; the stages keep the
    // factories' order.
    stages.reserve(factories.size());
    for (const std::shared_ptr<Factory> &factory : factories) {
        if (std::unique_ptr<Stage> stage = factory->create(context))
            stages.append(std::move(stage));
    }
}

void addEngineSourceFactories(PipelineCreator &creator)
{
    // Sources enter system_files_sources in this order: extra engine files first, then the engine
    // binaries, then the development binaries.
    creator.addSystemFilesSourceFactory(std::make_shared<ExtraEngineFilesSourceFactory>(false));
    creator.addSystemFilesSourceFactory(std::make_shared<ExtraEngineFilesSourceFactory>(true));
    creator.addSystemFilesSourceFactory(std::make_shared<EngineFilesSourceFactory>(false));
    creator.addSystemFilesSourceFactory(std::make_shared<EngineFilesSourceFactory>(true));
    creator.addSystemFilesSourceFactory(std::make_shared<DevelopmentEngineFilesSourceFactory>());
}

void addDefaultSourceFactories(PipelineCreator &creator)
{
    addEngineSourceFactories(creator);
    creator.addSystemFilesSourceFactory(std::make_shared<PluginFilesSourceFactory>(false));
    creator.addSystemFilesSourceFactory(std::make_shared<PluginFilesSourceFactory>(true));
    creator.addSystemFilesSourceFactory(std::make_shared<SoundFilesSourceFactory>());
}

} // namespace

// Keeps project options even when none are given, using a default-constructed one, and records
// whether real ones were passed.
PipelineCreator::PipelineCreator(const UserOptions &options, const EngineInfo &engine_info,
                                 const ProjectOptions *project_options)
    : options_(options)
    , engine_info_(engine_info)
    , project_options_(project_options ? *project_options : ProjectOptions())
    , has_project_options_(project_options != nullptr)
{
}

void PipelineCreator::addPreActionFactory(std::shared_ptr<PreActionFactoryInterface> factory)
{
    pre_action_factories_.append(std::move(factory));
}

void PipelineCreator::addSystemFilesSourceFactory(std::shared_ptr<FilesSourceFactoryInterface> factory)
{
    system_factories_.append(std::move(factory));
}

void PipelineCreator::addOtherFilesSourceFactory(std::shared_ptr<FilesSourceFactoryInterface> factory)
{
    other_factories_.append(std::move(factory));
}

void PipelineCreator::setFilesCopierFactory(std::shared_ptr<FilesCopierFactoryInterface> factory)
{
    files_copier_factory_ = std::move(factory);
}

// Can be called again; each call recomputes sdk_valid_ and the paths and asks every factory anew.
std::optional<Pipeline> PipelineCreator::create()
{
    KORVANE_ASSERT(files_copier_factory_);
    const ProjectOptions *project_options = projectOptions();
    // The SDK counts as valid only for the project's own edition. The flag is stored before the
    // factories run, since they query the creator through the context.
    sdk_valid_ = project_options && project_options->isSdkValid(project_options->getEdition());
    const std::optional<PipelinePaths> paths = makePaths(engine_info_, project_options, sdk_valid_);
    // A folder that is missing or holds a backslash stops the build here, with the error already
    // logged; no factory runs.
    if (!paths)
        return std::nullopt;
    const SelectedBinaries selected
        = OptionUtils::selectBinaries(options_.getConfiguration(), options_.getBinary(), sdk_valid_);
    // The context refers to *paths and selected, locals that outlive every factory call below.
    const FactoryContext context{*this, *paths, selected, project_options};

    Pipeline result;
    createStages(pre_action_factories_, context, result.pre_actions);
    createStages(system_factories_, context, result.system_files_sources);
    createStages(other_factories_, context, result.other_files_sources);
    result.files_copier = files_copier_factory_->create(context);
    KORVANE_ASSERT(result.system_files_sources.size() > 0);
    KORVANE_ASSERT(result.files_copier);

    // stable_sort keeps registration order among equal priorities, e.g. the remover stays before
    // the shader precompiler when their priorities are equal.
    std::stable_sort(result.pre_actions.begin(), result.pre_actions.end(),
                     [](const std::unique_ptr<PreAction> &first, const std::unique_ptr<PreAction> &second) {
                         return first->priority() > second->priority();
                     });
    return result;
}

std::unique_ptr<PipelineCreator> makePipelineCreator(const UserOptions &options, const EngineInfo &engine_info,
                                                     const ProjectOptions *project_options)
{
    auto creator = std::make_unique<PipelineCreator>(options, engine_info, project_options);
    creator->addPreActionFactory(std::make_shared<OutputDirRemoverPreActionFactory>());
    creator->addPreActionFactory(std::make_shared<PrecompileShadersPreActionFactory>());
    addDefaultSourceFactories(*creator);
    creator->addOtherFilesSourceFactory(std::make_shared<UserFilesSourceFactory>());
    creator->setFilesCopierFactory(std::make_shared<CopyingHandlerFactory>());
    return creator;
}

std::optional<PipelinePaths> makePaths(const EngineInfo &engine_info, const ProjectOptions *project_options,
                                       bool sdk_valid)
{
    // Without a valid SDK everything comes from the running engine: bin_dir equals exe_dir and the
    // SDK development folder stays empty.
    const QString sdk_path = project_options && sdk_valid ? project_options->getSdkPath() : QString();
    KORVANE_ASSERT(!sdk_valid || !sdk_path.isEmpty());

    PipelinePaths paths;
    paths.bin_dir = sdk_path.isEmpty() ? engine_info.getAppDirPath() : sdkBinDir(sdk_path);
    if (!sdk_path.isEmpty())
        paths.sdk_development_dir = sdkDevelopmentDir(sdk_path);
    paths.exe_dir = engine_info.getAppDirPath();
    paths.data_dir = engine_info.getDataDirPath();
    paths.cache_dir = engine_info.getCacheDir();
    paths.system_cache_file_path = engine_info.getSystemCachePath();

    // PipelinePaths allows "\" only in the two output folders, and those are not in this list.
    for (const QString *path : {&paths.bin_dir, &paths.exe_dir, &paths.data_dir, &paths.cache_dir,
                                &paths.system_cache_file_path, &paths.sdk_development_dir}) {
        if (path->contains(QLatin1Char('\\'))) {
            logLine(Korvane::Log::Error,
                    PipelineCreator::tr("[Build Tool] Folder path holds a backslash (%1).").arg(*path));
            return std::nullopt;
        }
    }
    // The cache folder and the system cache file need not exist; the SDK development folder is
    // skipped when no SDK is used.
    for (const QString *folder : {&paths.bin_dir, &paths.exe_dir, &paths.data_dir, &paths.sdk_development_dir}) {
        if (folder == &paths.sdk_development_dir && folder->isEmpty())
            continue;
        if (!QFileInfo(*folder).isDir()) {
            logLine(Korvane::Log::Error, PipelineCreator::tr("[Build Tool] Folder doesn't exist (%1).").arg(*folder));
            return std::nullopt;
        }
    }
    // Includes the output folders' defaults "bin/" and "data/". system_cache_file_path names a
    // file, so it is left out.
    for (const QString *folder : {&paths.bin_dir, &paths.exe_dir, &paths.cache_dir, &paths.data_dir,
                                  &paths.sdk_development_dir, &paths.output_bin_dir, &paths.output_data_dir})
        KORVANE_ASSERT(folder->isEmpty() || folder->endsWith(QLatin1Char('/')));
    return paths;
}

} // namespace build
