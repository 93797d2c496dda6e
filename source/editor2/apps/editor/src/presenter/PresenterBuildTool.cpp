/*
 * Connects the editor's presenter to the build tool and handles a few C# and package actions.
 * init_build_tool makes a fresh build::Presenter and adds the default factories. It routes the
 * build's pre-check through pre_build_check and ties the build's signals to the window manager,
 * the C# manager and the cleaner window. Before a build, pre_build_check asks the C# manager
 * whether play is available, creates the output folder, gets consent before the folder is emptied,
 * then offers to save the world. register_build_tool_assets keeps the cleaner's "Build Tool" list
 * of used assets matching the start world, banner and app icon options. Package export, C#
 * compilation notices and C# component rename checks are also handled here.
 */
#include <presenter/Presenter.h>

#include <build_tool/DefaultBuildFactories.h>
#include <build_tool/Presenter.h>
#include <build_tool_core/BuildFolderMark.h>
#include <build_tool_core/Resolution.h>
#include <build_tool_core/UserOptions.h>
#include <cleaner/ui/CleanerWindow.h>

#include <packages/PackageActions.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/console/ConsoleWidget.h>
#include <editor_core/csharp/Components.h>
#include <editor_core/csharp/Manager.h>
#include <editor_core/dialogs/MessageBox.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/timers/Timer.h>
#include <editor_core/widgets/NotifyWidget.h>
#include <editor_core/windows/View.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/Assert.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QtDebug>

namespace KorvaneEditor {

namespace {

// The key under which the cleaner keeps the assets the build options use.
const char *const BuildToolName = "Build Tool";
// How long a compilation notice stays unless clicked.
constexpr int CompilationNoticeMs = 5000;

// Offers to save a world with unsaved changes; whatever the answer, the caller goes on.
void offerToSaveWorld(QWidget *parent, const QString &title, const QString &text)
{
    // With no world controls nothing is asked. Unfinished changes are applied first, and the
    // question only shows when the world is then dirty; Cancel just skips the save.
    WorldControls *world = depr::g.world_controls;
    if (world && world->applyUnfinishedChangesAndGetDirtyState() &&
        core::MessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes)
        world->saveWorld(false);
}

// The folder as the disk resolves it: what the build would empty, even when the path given
// goes through a link.
QString shownFolder(const QString &folder)
{
    // canonicalFilePath is empty for a path that does not exist, so the path is then shown as
    // given.
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return QDir::toNativeSeparators(resolved.isEmpty() ? folder : resolved);
}

bool makeFolder(const QString &folder)
{
    // An empty output path counts as failure. mkpath also returns true for a folder that already
    // exists, and isDir confirms a folder stands there afterwards.
    return !folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

} // namespace

void Presenter::init_build_tool()
{
    // The build tool's value types travel in variants and queued signals from here on.
    build::registerQtMetaTypes();
    cs::Manager *cs_manager = depr::g.cs_manager;
    const bool cs_initialized = cs_manager && cs_manager->initialized();
    // The old builder and its connections go before the new one is made, so the two never coexist.
    build_presenter_.reset();
    build_presenter_ = std::make_unique<build::Presenter>(main_window_, as_manager_, cs_initialized, this);
    build::Presenter *builder = build_presenter_.get();
    // A false return stops the build, and title and text carry the reason out to the build tool.
    builder->setPreBuildCheck([this](const build::UserOptions &options, QString &title, QString &text) {
        return pre_build_check(options, title, text);
    });
    // Each factory is moved into the builder, leaving the lists empty of usable entries.
    build::FactoryLists factories = createDefaultBuildFactories(dependencies_presenter_.get(), cs_manager);
    for (auto &factory : factories.pre_actions)
        builder->addPreActionFactory(std::move(factory));
    for (auto &factory : factories.files_sources)
        builder->addFilesSourceFactory(std::move(factory));
    connect(depr::gui.window_manager, &wm::WindowManagerPrivate::toggleAssembly, builder, &build::Presenter::toggleUI);
    // buildFinished marks the C# build dirty, but only when the C# manager was ready at init time.
    if (cs_initialized)
        connect(builder, &build::Presenter::buildFinished, cs_manager, [cs_manager] { cs_manager->setDirtyBuild(); });
    const auto reregister = [this] { register_build_tool_assets(); };
    // Any of the three tracked options changing rebuilds the whole list. The cleaner window is the
    // context, so these links drop if it is destroyed.
    connect(builder, &build::Presenter::startWorldChanged, cleaner_window_.data(), reregister);
    connect(builder, &build::Presenter::bannerChanged, cleaner_window_.data(), reregister);
    connect(builder, &build::Presenter::appIconChanged, cleaner_window_.data(), reregister);
    // Registers once up front, so the cleaner knows the options before any of them changes.
    register_build_tool_assets();
}

void Presenter::register_build_tool_assets()
{
    KORVANE_ASSERT(cleaner_window_ && build_presenter_);
    // Clearing first drops the asset an option named before it changed.
    cleaner_window_->clearUsedAssets(BuildToolName);
    const build::UserOptions &options = build_presenter_->userOptions();
    // Unset options hold invalid GUIDs and add nothing.
    for (const Korvane::KGUID &guid : {options.getStartWorld(), options.getBanner(), options.getAppIcon()}) {
        if (!guid.isValid())
            continue;
        Korvane::KGUID asset = guid;
        // A GUID that is no asset is looked up as a runtime GUID and replaced by its owning asset.
        // If no owner is found, the GUID is added unchanged.
        if (!as_manager_->hasAsset(guid)) {
            const Korvane::KGUID owner = as_manager_->assetGUIDByRuntimeGUID(guid);
            if (owner.isValid())
                asset = owner;
        }
        cleaner_window_->addUsedAsset(BuildToolName, asset);
    }
}

bool Presenter::pre_build_check(const build::UserOptions &options, QString &title, QString &text)
{
    cs::Manager *cs_manager = depr::g.cs_manager;
    // The play check runs only when the C# manager exists and is initialized; it fills title and
    // text when it refuses.
    if (cs_manager && cs_manager->initialized() && !cs_manager->isPlayAvailable(&title, &text))
        return false;

    const QString folder = options.getOutputPath();
    if (!makeFolder(folder)) {
        core::MessageBox::critical(main_window_, tr("Error"), tr("Failed to create destination folder"),
                                   QMessageBox::Ok);
        return false;
    }
    // A refusal or a failed mark stops the build before the save offer.
    if (!may_clear_build_folder(folder))
        return false;
    // The answer here never stops the build.
    offerToSaveWorld(main_window_, tr("Save World"),
                     tr("The current world contains unsaved changes.\nDo you want to save them before assembling "
                        "the project?"));
    return true;
}

bool Presenter::may_clear_build_folder(const QString &folder)
{
    // Hidden and system entries count: the build's clearing wipes them just the same.
    switch (build::inspectBuildFolder(folder)) {
    // An empty folder needs no consent.
    case build::BuildFolderContent::Nothing:
        return true;
    case build::BuildFolderContent::EarlierBuild:
        // A folder an earlier build made gets a plain yes/no question.
        return core::MessageBox::question(main_window_, tr("Warning"),
                                          tr("Build Folder is not empty. All the files it contains will be deleted "
                                             "permanently.\nAre you sure you want to continue?"),
                                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    case build::BuildFolderContent::Foreign:
        // Falls through to the stricter question below, where No is the default button.
        break;
    }
    // Nothing says a build made these files: the folder may be one of the user's that the
    // project's options name. Only a clear yes lets them go, and the mark then tells the build
    // that the user agreed.
    if (core::MessageBox::question(main_window_, tr("Warning"),
                                   tr("The Build Folder (%1) holds files that no build made. All of them will be "
                                      "deleted permanently.\nAre you sure you want to continue?")
                                       .arg(shownFolder(folder)),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The mark is written only after a yes. If writing fails, the user is told and the build does
    // not start.
    if (build::markBuildFolder(folder))
        return true;
    core::MessageBox::critical(main_window_, tr("Error"),
                               tr("Failed to write to the destination folder (%1)").arg(shownFolder(folder)),
                               QMessageBox::Ok);
    return false;
}

void Presenter::export_package(const Korvane::Vector<Korvane::KGUID> &guids, const Korvane::Vector<QString> &paths)
{
    offerToSaveWorld(main_window_, tr("Save World"),
                     tr("The current world contains unsaved changes.\nDo you want to save them before exporting the "
                        "project?"));
    // Runs whatever the save offer's answer was.
    pkg::exportPackage(as_manager_, depr::g.thumbnails, dependencies_presenter_.get(), main_window_, guids, paths);
}

void Presenter::on_csharp_compilation_finished(bool success)
{
    // The notice sits over the window manager when it exists, else over the main window.
    QWidget *parent = depr::gui.window_manager ? static_cast<QWidget *>(depr::gui.window_manager) : main_window_;
    auto *notice = success ? new NotifyWidget(NotifyWidget::Success, tr("Project build successful"),
                                              tr("All your C# components were built successfully."), parent)
                           : new NotifyWidget(NotifyWidget::Error, tr("Failed to build your project"),
                                              tr("Errors were detected while building some of your C# components. "
                                                 "Click this message for details."),
                                              parent);
    notice->raise();
    notice->show();
    // The timer goes with the notice, so neither outlives the other.
    auto *timer = new core::Timer({}, notice);
    // After CompilationNoticeMs, e.g. 5000 ms, the notice and its timer are both deleted.
    timer->setCallback([notice, timer] {
        timer->deleteLater();
        notice->deleteLater();
    });
    timer->callOnce(CompilationNoticeMs);
    // A click opens the console at its end. Cancelling the timer keeps its callback from deleting
    // the notice a second time.
    connect(notice, &NotifyWidget::clicked, this, [this, notice, timer] {
        if (console_widget_) {
            WindowManager::show(console_widget_);
            console_widget_->scrollToBottom();
        }
        notice->deleteLater();
        timer->cancel();
        timer->deleteLater();
    });
}

bool Presenter::rename_asset_handle(const as::Asset &asset, const QString &new_name)
{
    // Only C# component assets reach this handler.
    KORVANE_ASSERT_MSG(asset.getType() == as::CSHARP_COMPONENT, "asset.getType() == AssetType::CSHARP");
    // C# files other than components are renamed without checks.
    if (cs::getCSharpFileType(asset) != cs::ComponentFile)
        return true;
    QString message;
    // Uniqueness is tested first, so a name that is both taken and invalid is reported as taken.
    if (!cs::isUniqueCSharpComponentName(new_name))
        message = tr("A property with the specified name (%1) already exists in the project. Please try setting "
                     "another name.")
                      .arg(new_name);
    else if (!cs::isValidCSharpComponentName(new_name))
        message = tr("Can't rename C# Component. The name (%1) is invalid. Please try setting another name.")
                      .arg(new_name);
    // Both tests passed, so the rename goes ahead.
    if (message.isEmpty())
        return true;
    core::MessageBox::warning(main_window_, tr("Error"), message, QMessageBox::Ok);
    // The refusal is logged as well as shown.
    qCritical("Presenter::rename_asset_handle: %s", qUtf8Printable(message));
    return false;
}

} // namespace KorvaneEditor
