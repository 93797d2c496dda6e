#pragma once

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
class FilesSourceFactoryInterface;
class OptionsFileSaver;
class PreActionFactoryInterface;
class ProjectOptions;
class UserOptions;

// The build tool's front end in the editor: the user's build options (kept in the project's
// ".editor2/.assemblytool", written as they change), the factories every build is made from,
// and the "Create Build" window, registered with the window manager for the presenter's life.
class Presenter : public QObject
{
    Q_OBJECT

public:
    // Asked before a build starts; false stops it, with the title and text shown when both are
    // given.
    using PreBuildCheck = std::function<bool(const UserOptions &, QString &title, QString &text)>;

    // Needs the running engine. `cs_initialized` tells whether the C# component manager runs.
    Presenter(QWidget *main_window, as::AssetManager *asset_manager, bool cs_initialized, QObject *parent);
    ~Presenter() override;

    void addPreActionFactory(std::shared_ptr<PreActionFactoryInterface> factory);
    void addFilesSourceFactory(std::shared_ptr<FilesSourceFactoryInterface> factory);
    void setPreBuildCheck(PreBuildCheck check);
    const PreBuildCheck &preBuildCheck() const { return pre_build_check_; }

    const UserOptions &userOptions() const;
    QWidget *window() const { return window_; }
    int preActionFactoryCount() const { return int(pre_action_factories_.size()); }
    int filesSourceFactoryCount() const { return int(files_source_factories_.size()); }

public slots:
    void toggleUI();

signals:
    void buildFinished(bool result);
    void startWorldChanged(const Korvane::KGUID &guid);
    void bannerChanged(const Korvane::KGUID &guid);
    void appIconChanged(const Korvane::KGUID &guid);

private:
    void loadUserOptions();
    QWidget *createWindow(QWidget *main_window) const;

    as::AssetManager *asset_manager_;
    bool cs_initialized_;
    std::unique_ptr<EngineInfo> engine_info_;
    std::unique_ptr<ProjectOptions> project_options_;
    std::unique_ptr<UserOptions> user_options_;
    std::unique_ptr<OptionsFileSaver> options_saver_;
    std::vector<std::shared_ptr<PreActionFactoryInterface>> pre_action_factories_;
    std::vector<std::shared_ptr<FilesSourceFactoryInterface>> files_source_factories_;
    PreBuildCheck pre_build_check_;
    QPointer<QWidget> window_;
};

} // namespace build
