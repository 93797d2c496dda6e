#pragma once

#include <build_tool/ui/Window.h>

#include <launcher_utils/BuildEnums.h>

#include <korvane/KorvaneGUID.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace as {
class AssetManager;
}

namespace build {

class EngineInfo;
class Executor;
class FilesSourceFactoryInterface;
class OptionsFileSaver;
class PreActionFactoryInterface;
class ProjectOptions;
class UserOptions;

// The build tool's front end in the editor: the user's build options (kept in the project's
// ".editor2/.assemblytool", written as they change), the factories every build is made from,
// and the "Create Build" window bound to the options, registered with the window manager for
// the presenter's life.
class Presenter : public QObject
{
    Q_OBJECT

public:
    // Asked before a build starts; false stops it, with the title and text shown when both are
    // given.
    using PreBuildCheck = std::function<bool(const UserOptions &, QString &title, QString &text)>;
    using PreActionFactories = std::vector<std::shared_ptr<PreActionFactoryInterface>>;
    using FilesSourceFactories = std::vector<std::shared_ptr<FilesSourceFactoryInterface>>;

    // Needs the running engine. `cs_initialized` tells whether the C# component manager runs.
    Presenter(QWidget *main_window, as::AssetManager *asset_manager, bool cs_initialized, QObject *parent);
    ~Presenter() override;

    // Appended as given: a factory added twice is there twice.
    void addPreActionFactory(std::shared_ptr<PreActionFactoryInterface> factory);
    void addFilesSourceFactory(std::shared_ptr<FilesSourceFactoryInterface> factory);
    void setPreBuildCheck(PreBuildCheck check);
    const PreBuildCheck &preBuildCheck() const { return pre_build_check_; }

    const UserOptions &userOptions() const;
    Window *window() const { return window_; }
    // The editor stopper's factory first, then those added, in order.
    const PreActionFactories &preActionFactories() const { return pre_action_factories_; }
    const FilesSourceFactories &filesSourceFactories() const { return files_source_factories_; }
    int preActionFactoryCount() const { return int(pre_action_factories_.size()); }
    int filesSourceFactoryCount() const { return int(files_source_factories_.size()); }

signals:
    void buildFinished(bool result);
    void startWorldChanged(Korvane::KGUID asset_guid);
    void bannerChanged(Korvane::KGUID asset_guid);
    void appIconChanged(Korvane::KGUID asset_guid);

public slots:
    void toggleUI();
    void showUI();
    void hideUI();

private slots:
    void make_build();
    // Store the path as reported and show it with the platform's separators.
    void set_output_path(QString v);
    void set_release_main_path(QString v);
    void set_dev_main_path(QString v);
    void set_debug_main_path(QString v);

private:
    // A build's executor from the built-in factories and the presenter's, in their order; none
    // when the engine's folders cannot serve a build or the pipeline cannot run.
    std::unique_ptr<Executor> createExecutor(const UserOptions &build_options) const;
    void showBuildError();
    void loadOptions();
    void createWindow(QWidget *view, as::AssetManager *asset_manager);
    // Fills the window's widgets from the options and wires both ways, once they exist.
    void bindWindow();
    void updateWindow();
    void connectWindowToOptions();
    void connectWindowRules();

    template <typename Value, typename Setter>
    void bindOption(void (Window::*changed)(Value), Setter setter);
    // What a change of the build configuration does to the other options.
    void applyBinaryRule(core_enums::BuildConfiguration configuration);
    void applyPrecompileRule(core_enums::BuildConfiguration configuration);
    // Which rows the options show.
    void applyApplicationRowsRule();
    void applyBinaryRowRule();
    void toggleVRMode(core_enums::VRMode mode, bool checked);

    std::unique_ptr<EngineInfo> engine_info_;
    std::unique_ptr<UserOptions> user_options_;
    std::unique_ptr<ProjectOptions> project_options_;
    QWidget *main_view_ = nullptr;
    QPointer<Window> window_;
    PreBuildCheck pre_build_check_;
    PreActionFactories pre_action_factories_;
    FilesSourceFactories files_source_factories_;
    std::unique_ptr<OptionsFileSaver> options_saver_;
    bool cs_manager_initialized_;
    bool sdk_valid_ = false;
};

} // namespace build
