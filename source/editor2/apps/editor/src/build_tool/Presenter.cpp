/*
 * Owns the build options and the build window and runs builds. Construction loads the options,
 * applies the configuration rules to them, then attaches a saver that writes each later change;
 * the window's form is filled from the options and bound to them only on its first show.
 * make_build validates a copy of the options, builds an executor from the registered factories and
 * runs it as a job under a progress dialog inside a nested event loop, then shows the output
 * folder or an error.
 */
#include <build_tool/Presenter.h>

#include <build_tool/EditorStopper.h>
#include <build_tool/ui/Window.h>

#include <build_tool_core/AssetWildcard.h>
#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/OptionUtils.h>
#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/OptionsFileSaver.h>
#include <build_tool_core/PipelineCreator.h>
#include <build_tool_core/PipelineFactories.h>
#include <build_tool_core/ProjectOptions.h>
#include <build_tool_core/UserOptions.h>
#include <build_tool_core/executor/Executor.h>
#include <build_tool_core/executor/ExecutorWorker.h>

#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/dialogs/ProgressDialog.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/shell/Shell.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/Assert.h>

#include <QDir>
#include <QEventLoop>

#include <utility>

namespace build {

namespace {

using core_enums::Binary;
using core_enums::BuildConfiguration;
using core_enums::Launcher;
using core_enums::VRMode;

// Makes a fresh EditorStopper for each build; the constructor pushes this factory first into the
// pre-action list, before any added through addPreActionFactory.
class EditorStopperActionFactory : public PreActionFactoryInterface
{
public:
    std::unique_ptr<PreAction> create(const FactoryContext &) override { return std::make_unique<EditorStopper>(); }
};

// The copy of the live options one build runs with, moved into the project's own subfolder.
UserOptions prepareBuildOptions(const UserOptions &options)
{
    // The live options are left as they are, so the project subfolder never reaches the saved
    // file.
    UserOptions build_options = OptionUtils::makeBuildOptions(options);
    OptionUtils::addProjectSubfolder(build_options);
    return build_options;
}

} // namespace

Presenter::Presenter(QWidget *main_window, as::AssetManager *asset_manager, bool cs_initialized, QObject *parent)
    : QObject(parent)
    , cs_manager_initialized_(cs_initialized)
{
    setObjectName(QStringLiteral("build_presenter"));
    // Engine info and the options must exist before the rules below read them.
    loadOptions();
    // window_ is still unset here, so the two rules change only the options.
    applyBinaryRule(user_options_->getConfiguration());
    applyPrecompileRule(user_options_->getConfiguration());
    // From here every change is written at once; what the rules above changed is written now.
    options_saver_ = std::make_unique<OptionsFileSaver>(*user_options_,
                                                        OptionsFile::path(engine_info_->getDataDirPath()));
    createWindow(main_window, asset_manager);
    // The stopper pauses the editor first in every build.
    pre_action_factories_.push_back(std::make_shared<EditorStopperActionFactory>());
}

Presenter::~Presenter()
{
    // The saver stops listening and writes whatever is still unsaved before the window goes.
    options_saver_.reset();
    // Disconnected first, so nothing the window emits while it is torn down reaches this
    // presenter; it leaves the window manager before it is deleted.
    if (window_) {
        QObject::disconnect(window_, nullptr, this, nullptr);
        KorvaneEditor::WindowManager::remove(window_);
        delete window_;
    }
}

void Presenter::addPreActionFactory(std::shared_ptr<PreActionFactoryInterface> factory)
{
    // Appended after the stopper; createExecutor hands the lists to each build's pipeline creator
    // in this order.
    pre_action_factories_.push_back(std::move(factory));
}

void Presenter::addFilesSourceFactory(std::shared_ptr<FilesSourceFactoryInterface> factory)
{
    files_source_factories_.push_back(std::move(factory));
}

void Presenter::setPreBuildCheck(PreBuildCheck check)
{
    // Replaces any earlier check; an empty one is skipped by make_build.
    pre_build_check_ = std::move(check);
}

const UserOptions &Presenter::userOptions() const
{
    return *user_options_;
}

void Presenter::toggleUI()
{
    if (KorvaneEditor::WindowManager::isVisible(window_))
        hideUI();
    else
        showUI();
}

void Presenter::showUI()
{
    KorvaneEditor::WindowManager::show(window_);
}

void Presenter::hideUI()
{
    KorvaneEditor::WindowManager::hide(window_);
}

void Presenter::make_build()
{
    // A copy taken once: edits the user makes while the build runs do not reach it.
    const UserOptions build_options = prepareBuildOptions(*user_options_);

    QString title;
    QString text;
    // Validation may fill title and text with the reason a build is refused.
    bool allowed = OptionUtils::validate(build_options, *engine_info_, project_options_.get(),
                                         cs_manager_initialized_, title, text);
    // The extra check runs only once the built-in validation passed, and may write its own title
    // and text.
    if (allowed && pre_build_check_)
        allowed = pre_build_check_(build_options, title, text);
    if (!allowed) {
        // A check that answered with empty texts has spoken to the user already.
        if (!title.isEmpty() && !text.isEmpty())
            core::MessageBox::warning(main_view_, title, text, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }

    const QString progress_text = tr("Assembling files of your project. Please wait.\nThis process may take some "
                                     "time depending on the project's size.")
                                  + QStringLiteral("\n\n");
    core::ProgressDialog *dialog = core::ProgressDialog::showSingleDialog(tr("Create Build"), progress_text, main_view_);
    // Without a dialog the build does not start.
    if (!dialog)
        return;
    // Until dismissed, the guard closes the dialog on each early return below.
    auto close = core::closeAtScopeEnd(dialog);
    dialog->setFixedWidth(500);

    std::unique_ptr<Executor> executor = createExecutor(build_options);
    // Null when the pipeline could not be created; the dialog is hidden before the error box.
    if (!executor) {
        dialog->hide();
        showBuildError();
        return;
    }

    // Shared: the cancel connection below holds the job by value, so the job lives as long as that
    // connection.
    auto job = std::make_shared<tbb::ProgressiveJob>(std::make_unique<ExecutorWorker>(std::move(executor)));
    connect(job.get(), &tbb::QJob::done, dialog, &QWidget::hide);
    connect(job.get(), &tbb::QJob::done, dialog, &QObject::deleteLater);
    connect(dialog, &core::ProgressDialog::cancelled, job.get(), [job] { job->cancel(); }, Qt::DirectConnection);
    connect(job.get(), &tbb::ProgressiveJob::progressValue, dialog,
            [dialog](int max, int value) {
                KORVANE_ASSERT_MSG(max > 0, "max > 0");
                // A percentage: value 3 of max 4 gives 75; a zero max is asserted because it would
                // divide by zero.
                dialog->setProgress(value * 100 / max);
            },
            Qt::QueuedConnection);
    // Each description replaces the one before under the fixed text.
    connect(job.get(), &tbb::ProgressiveJob::progressDescription, dialog,
            [dialog, progress_text](const QString &description) { dialog->setText(progress_text + description); },
            Qt::QueuedConnection);

    // The exit is connected before the job is queued, so a job done at once still ends the wait.
    QEventLoop loop;
    // Set only by the job, so a loop ended any other way is told apart.
    bool done = false;
    connect(job.get(), &tbb::QJob::done, &loop, [&loop, &done] {
        done = true;
        loop.exit(0);
    });
    tbb::Queue::instance()->enqueue(job);
    // From here the job's done signal hides and deletes the dialog, so the guard must not close it
    // too.
    close.dismiss();
    loop.exec();

    if (!done) {
        // The application is quitting (Qt ends every nested loop): stop the build and leave
        // its result unread; nothing is reported for a run nobody waits for.
        job->cancel();
        return;
    }
    // Success opens the output folder; a cancel shows nothing; any other failure shows the error
    // box.
    if (job->isSuccess())
        fs::showInGraphicalShell(build_options.getOutputPath());
    else if (!job->isCanceled())
        showBuildError();
    // Emitted for each finished run, with false for a cancelled one too, but never after a quit.
    emit buildFinished(job->isSuccess());
}

std::unique_ptr<Executor> Presenter::createExecutor(const UserOptions &build_options) const
{
    // Each build gets its own creator, given every registered factory in list order; pre-actions
    // and files sources go into separate lists.
    std::unique_ptr<PipelineCreator> creator =
        makePipelineCreator(build_options, *engine_info_, project_options_.get());
    for (const auto &factory : pre_action_factories_)
        creator->addPreActionFactory(factory);
    for (const auto &factory : files_source_factories_)
        creator->addSystemFilesSourceFactory(factory);
    std::optional<Pipeline> pipeline = creator->create();
    // A pipeline that could not be made gives a null executor, which make_build reports as a build
    // error.
    if (!pipeline)
        return nullptr;
    return Executor::create(std::move(pipeline->pre_actions), std::move(pipeline->system_files_sources),
                            std::move(pipeline->other_files_sources), std::move(pipeline->files_copier));
}

void Presenter::showBuildError()
{
    core::MessageBox::warning(main_view_, tr("Build Error"),
                              tr("Some error has happened during project assembling.\nPlease look at the Console "
                                 "window for more information."),
                              QMessageBox::Ok, QMessageBox::NoButton);
}

void Presenter::set_output_path(QString v)
{
    // The option keeps the path as given; only the window shows it with native separators, e.g.
    // C:/out as C:\out on Windows.
    user_options_->setOutputPath(v);
    window_->setOutputPath(QDir::toNativeSeparators(v));
}

void Presenter::set_release_main_path(QString v)
{
    // Same split as the output path: option as given, window in native separators.
    user_options_->setReleaseMainPath(v);
    window_->setReleaseFile(QDir::toNativeSeparators(v));
}

void Presenter::set_dev_main_path(QString v)
{
    user_options_->setDevMainPath(v);
    window_->setDevFile(QDir::toNativeSeparators(v));
}

void Presenter::set_debug_main_path(QString v)
{
    user_options_->setDebugMainPath(v);
    window_->setDebugFile(QDir::toNativeSeparators(v));
}

void Presenter::loadOptions()
{
    // Engine info comes first: it fills the defaults of the user options and gives the folders the
    // project options and the options file are read from.
    engine_info_ = EngineInfo::create();
    user_options_ = std::make_unique<UserOptions>();
    project_options_ = ProjectOptions::create(engine_info_->getAppDirPath());
    sdk_valid_ = ProjectOptions::hasValidSdk(project_options_.get());
    engine_info_->applyTo(*user_options_);

    // The options file sits in the engine's data folder, the same path the saver writes to.
    const QJsonObject stored = OptionsFile::read(OptionsFile::path(engine_info_->getDataDirPath()));
    // Without stored options, the project's options, if any, fill them in instead; the fix-up
    // below runs in either case.
    if (!stored.isEmpty())
        user_options_->deserialize(stored);
    else if (project_options_)
        project_options_->applyTo(*engine_info_, *user_options_);
    OptionUtils::fixUserOptions(*engine_info_, project_options_.get(), *user_options_);
    // The copy rules are never left empty: an empty list becomes one rule of two empty strings.
    if (user_options_->getCopyRules().isEmpty())
        user_options_->setCopyRules({{QString(), QString()}});
    // What loading and the fix-ups changed is no edit: only the user's changes are written.
    user_options_->clearDirty();

    if (project_options_)
        project_options_->log();
    user_options_->log();
    engine_info_->log();
}

void Presenter::createWindow(QWidget *view, as::AssetManager *asset_manager)
{
    // Called once: a second call would find main_view_ set.
    KORVANE_ASSERT_MSG(view && !main_view_, "view && !main_view_");
    main_view_ = view;
    window_ = new Window(asset_manager, *engine_info_, defaultAssetWildcards(), main_view_);
    // Registered as a floating tool window; the show, hide and visibility calls above all go
    // through the window manager.
    KorvaneEditor::WindowManager::add(window_, KorvaneEditor::WindowManager::FloatingToolWindow);
    // The form's widgets come with the window's first show.
    window_->setContentCreatedHandler([this] { bindWindow(); });
}

void Presenter::bindWindow()
{
    // Filled before anything listens, so what the filling re-emits reaches nobody.
    updateWindow();
    // The rules are connected after the option bindings, so for a shared signal the option is
    // updated before a rule reads it.
    connectWindowToOptions();
    connectWindowRules();
}

void Presenter::updateWindow()
{
    // Paths go through the set_ methods, which write them back into the options unchanged and show
    // them with native separators.
    const UserOptions &options = *user_options_;
    window_->setProjectName(options.getProjectName());
    window_->setStartWorld(options.getStartWorld());
    window_->setBanner(options.getBanner());
    window_->setAppIcon(options.getAppIcon());
    set_output_path(options.getOutputPath());
    window_->setPrecompileShaders(options.getPrecompileShaders());
    window_->setFullscreenMode(options.getFullscreenMode());
    window_->setCopyRules(options.getCopyRules());
    window_->setConfiguration(options.getConfiguration());
    window_->setPrecision(options.getPrecision());
    window_->setLauncher(options.getLauncher());
    // The one list of VR modes feeds three separate check boxes; toggleVRMode maps them back.
    const QList<VRMode> &vr_modes = options.getVRModes();
    window_->setVROpen(vr_modes.contains(VRMode::OpenVR));
    window_->setVRVarjo(vr_modes.contains(VRMode::Varjo));
    window_->setVROpenXR(vr_modes.contains(VRMode::OpenXR));
    window_->setResolutions(options.getResolutions(), options.getSelectedResolution());
    window_->setBinary(options.getBinary());
    window_->setVideoDebug(options.getVideoDebug());
    set_release_main_path(options.getReleaseMainPath());
    set_dev_main_path(options.getDevMainPath());
    set_debug_main_path(options.getDebugMainPath());
    window_->setArguments(options.getArguments());
    window_->setDeleteUnused(options.getDeleteUnused());
    window_->setAssetWildcards(options.getAssetWildcards());
    // Configuration and binary can be changed only with a valid SDK.
    window_->setConfigurationEnabled(sdk_valid_);
    window_->setBinaryEnabled(sdk_valid_);
    // Editions above Vellor may choose the precision.
    window_->setPrecisionEnabled(sdk_valid_ && project_options_ &&
                                 project_options_->getEdition() > core_enums::SDKEdition::Vellor);
    // The precision row is hidden whatever its enabled state.
    window_->setPrecisionVisible(false);
    window_->setPackEnabled(options.getPackEnabled());
    window_->setPackExcludeExtensions(options.getPackExcludeExtensions());
    window_->setPackExcludeDirs(options.getPackExcludeDirs());
    window_->setPackExcludeFiles(options.getPackExcludeFiles());
}

// Connects one window signal to one option setter; the raw options pointer is captured, and the
// connection ends with this presenter, which owns the options.
template <typename Value, typename Setter>
void Presenter::bindOption(void (Window::*changed)(Value), Setter setter)
{
    UserOptions *options = user_options_.get();
    connect(window_.data(), changed, this, [options, setter](Value value) { (options->*setter)(value); });
}

void Presenter::connectWindowToOptions()
{
    // Connection order matters: Qt calls the slots of one signal in the order they were connected,
    // so the option setters run before the presenter's re-emitted signals and the rules.
    Window *window = window_;
    connect(window, &Window::startBuild, this, &Presenter::make_build);
    bindOption(&Window::projectNameChanged, &UserOptions::setProjectName);
    // The paths go through the set_ methods, not bindOption, so the window shows them again in
    // native separators.
    connect(window, &Window::outputPathChanged, this, &Presenter::set_output_path);
    bindOption(&Window::launcherChanged, &UserOptions::setLauncher);
    bindOption(&Window::configurationChanged, &UserOptions::setConfiguration);
    bindOption(&Window::precisionChanged, &UserOptions::setPrecision);
    bindOption(&Window::startWorldChanged, &UserOptions::setStartWorld);
    // Re-emitted for outside listeners after the option is set; the banner and icon signals below
    // work the same.
    connect(window, &Window::startWorldChanged, this, &Presenter::startWorldChanged);
    bindOption(&Window::precompileShadersChanged, &UserOptions::setPrecompileShaders);
    bindOption(&Window::copyRulesChanged, &UserOptions::setCopyRules);
    bindOption(&Window::bannerChanged, &UserOptions::setBanner);
    connect(window, &Window::bannerChanged, this, &Presenter::bannerChanged);
    bindOption(&Window::appIconChanged, &UserOptions::setAppIcon);
    connect(window, &Window::appIconChanged, this, &Presenter::appIconChanged);
    bindOption(&Window::fullscreenChanged, &UserOptions::setFullscreenMode);
    bindOption(&Window::videoDebugChanged, &UserOptions::setVideoDebug);
    bindOption(&Window::binaryChanged, &UserOptions::setBinary);
    connect(window, &Window::releaseFileChanged, this, &Presenter::set_release_main_path);
    connect(window, &Window::devFileChanged, this, &Presenter::set_dev_main_path);
    connect(window, &Window::debugFileChanged, this, &Presenter::set_debug_main_path);
    bindOption(&Window::argumentsChanged, &UserOptions::setArguments);
    bindOption(&Window::deleteUnusedChanged, &UserOptions::setDeleteUnused);
    bindOption(&Window::assetWildcardsChanged, &UserOptions::setAssetWildcards);
    bindOption(&Window::resolutionsChanged, &UserOptions::setResolutions);
    bindOption(&Window::resolutionIndexChanged, &UserOptions::setSelectedResolution);
    bindOption(&Window::packEnabledChanged, &UserOptions::setPackEnabled);
    bindOption(&Window::packExcludeExtensionsChanged, &UserOptions::setPackExcludeExtensions);
    bindOption(&Window::packExcludeDirsChanged, &UserOptions::setPackExcludeDirs);
    bindOption(&Window::packExcludeFilesChanged, &UserOptions::setPackExcludeFiles);
    connect(window, &Window::VROpenChanged, this, [this](bool checked) { toggleVRMode(VRMode::OpenVR, checked); });
    connect(window, &Window::VRVarjoChanged, this, [this](bool checked) { toggleVRMode(VRMode::Varjo, checked); });
    connect(window, &Window::VROpenXRChanged, this, [this](bool checked) { toggleVRMode(VRMode::OpenXR, checked); });
    // Both rules receive the new configuration itself and may change the binary or precompile
    // option and the window.
    connect(window, &Window::configurationChanged, this, &Presenter::applyBinaryRule);
    connect(window, &Window::configurationChanged, this, &Presenter::applyPrecompileRule);
}

void Presenter::connectWindowRules()
{
    Window *window = window_;
    if (cs_manager_initialized_) {
        // A C# project builds its own executable: no application rows.
        window->setReleaseFileVisible(false);
        window->setDevFileVisible(false);
        window->setDebugFileVisible(false);
    } else {
        // Connected after applyBinaryRule, so the rows follow the binary it may just have changed.
        connect(window, &Window::configurationChanged, this, &Presenter::applyApplicationRowsRule);
        applyApplicationRowsRule();
    }

    // The banner shows only for a binary-file launcher; the icon shows for that launcher or for
    // any C# project.
    const auto banner_rule = [this](Launcher launcher) { window_->setBannerVisible(launcher == Launcher::BinaryFile); };
    const auto icon_rule = [this](Launcher launcher) {
        window_->setAppIconVisible(launcher == Launcher::BinaryFile || cs_manager_initialized_);
    };
    const auto video_debug_rule = [this](BuildConfiguration configuration) {
        window_->setVideoDebugVisible(configuration == BuildConfiguration::Development);
    };
    const auto precompile_row_rule = [this](BuildConfiguration configuration) {
        window_->setPrecompileShadersVisible(configuration == BuildConfiguration::Development);
    };
    connect(window, &Window::launcherChanged, this, banner_rule);
    connect(window, &Window::launcherChanged, this, &Presenter::applyBinaryRowRule);
    connect(window, &Window::launcherChanged, this, icon_rule);
    // Reads both values from the options, which the bindings connected earlier have already
    // updated.
    connect(window, &Window::configurationChanged, this, &Presenter::applyBinaryRowRule);
    connect(window, &Window::configurationChanged, this, video_debug_rule);
    connect(window, &Window::configurationChanged, this, precompile_row_rule);

    // Each rule runs once now, so the window starts in line with the loaded options.
    banner_rule(user_options_->getLauncher());
    applyBinaryRowRule();
    video_debug_rule(user_options_->getConfiguration());
    precompile_row_rule(user_options_->getConfiguration());
    icon_rule(user_options_->getLauncher());
}

void Presenter::applyBinaryRule(BuildConfiguration configuration)
{
    if (configuration == BuildConfiguration::Release) {
        // The Binary row is hidden for Release: the window keeps its item.
        user_options_->setBinary(Binary::Release);
    } else if (user_options_->getBinary() == Binary::Release) {
        // Leaving Release resets only a Release binary: e.g. switching to Development with Release
        // selected gives Development with a valid SDK, the engine's binary without one; any other
        // binary stays.
        const Binary binary = sdk_valid_ ? Binary::Development : engine_info_->getBinary();
        user_options_->setBinary(binary);
        // Unset when called from the constructor, so only the options change then.
        if (window_)
            window_->setBinary(binary);
    }
}

void Presenter::applyPrecompileRule(BuildConfiguration configuration)
{
    // A Release build always precompiles its shaders.
    if (configuration != BuildConfiguration::Release)
        return;
    // Only Release sets it; leaving Release keeps whatever value it had.
    user_options_->setPrecompileShaders(true);
    if (window_)
        window_->setPrecompileShaders(true);
}

void Presenter::applyApplicationRowsRule()
{
    // Which of the three application file rows show is decided by OptionUtils from configuration,
    // binary and SDK validity.
    const SelectedBinaries shown =
        OptionUtils::selectBinaries(user_options_->getConfiguration(), user_options_->getBinary(), sdk_valid_);
    window_->setReleaseFileVisible(shown.release);
    window_->setDevFileVisible(shown.dev);
    window_->setDebugFileVisible(shown.debug);
}

void Presenter::applyBinaryRowRule()
{
    // Shown only for a Development build with a binary-file launcher.
    window_->setBinaryVisible(user_options_->getConfiguration() == BuildConfiguration::Development &&
                              user_options_->getLauncher() == Launcher::BinaryFile);
}

void Presenter::toggleVRMode(VRMode mode, bool checked)
{
    QList<VRMode> modes = user_options_->getVRModes();
    // Nothing to do when the mode is already in that state, so a checked mode is never appended
    // twice.
    if (checked == modes.contains(mode))
        return;
    if (checked)
        modes.append(mode);
    else
        modes.removeAll(mode);
    user_options_->setVRModes(modes);
}

} // namespace build
