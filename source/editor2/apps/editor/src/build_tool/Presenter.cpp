#include <build_tool/Presenter.h>

#include <build_tool_core/EngineInfo.h>
#include <build_tool_core/OptionUtils.h>
#include <build_tool_core/OptionsFile.h>
#include <build_tool_core/OptionsFileSaver.h>
#include <build_tool_core/PipelineFactories.h>
#include <build_tool_core/ProjectOptions.h>
#include <build_tool_core/UserOptions.h>

#include <editor_core/widgets/PlaceholderText.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace build {

namespace {

QString guidText(const Korvane::KGUID &guid)
{
    return guid.isValid() ? QString::fromLatin1(guid.makeString().get()) : QString();
}

} // namespace

Presenter::Presenter(QWidget *main_window, as::AssetManager *asset_manager, bool cs_initialized, QObject *parent)
    : QObject(parent)
    , asset_manager_(asset_manager)
    , cs_initialized_(cs_initialized)
    , engine_info_(EngineInfo::create())
    , project_options_(ProjectOptions::create(engine_info_->getAppDirPath()))
    , user_options_(std::make_unique<UserOptions>())
{
    setObjectName(QStringLiteral("build_presenter"));
    loadUserOptions();
    options_saver_ = std::make_unique<OptionsFileSaver>(*user_options_,
                                                        OptionsFile::path(engine_info_->getDataDirPath()));
    window_ = createWindow(main_window);
    KorvaneEditor::WindowManager::add(window_, KorvaneEditor::WindowManager::FloatingToolWindow);
}

Presenter::~Presenter()
{
    // Whatever changed since the last write goes to the file before the options go.
    options_saver_.reset();
    if (window_) {
        KorvaneEditor::WindowManager::remove(window_);
        delete window_;
    }
}

void Presenter::addPreActionFactory(std::shared_ptr<PreActionFactoryInterface> factory)
{
    pre_action_factories_.push_back(std::move(factory));
}

void Presenter::addFilesSourceFactory(std::shared_ptr<FilesSourceFactoryInterface> factory)
{
    files_source_factories_.push_back(std::move(factory));
}

void Presenter::setPreBuildCheck(PreBuildCheck check)
{
    pre_build_check_ = std::move(check);
}

const UserOptions &Presenter::userOptions() const
{
    return *user_options_;
}

void Presenter::toggleUI()
{
    if (KorvaneEditor::WindowManager::isVisible(window_))
        KorvaneEditor::WindowManager::hide(window_);
    else
        KorvaneEditor::WindowManager::show(window_);
}

void Presenter::loadUserOptions()
{
    const QJsonObject stored = OptionsFile::read(OptionsFile::path(engine_info_->getDataDirPath()));
    if (stored.isEmpty() || !user_options_->deserialize(stored)) {
        // A project without options starts from its own name and default world.
        if (project_options_) {
            user_options_->setProjectName(project_options_->getName());
            user_options_->setStartWorld(OptionUtils::findStartWorld(project_options_->getDefaultWorld()));
        }
        user_options_->clearDirty();
    }
    OptionUtils::fixUserOptions(*engine_info_, project_options_.get(), *user_options_);
}

QWidget *Presenter::createWindow(QWidget *main_window) const
{
    auto *window = new QWidget(main_window);
    window->setObjectName(QStringLiteral("build_window"));
    widgets::setPlaceholderContent(window, tr("Create Build"));

    // What the next build would be made with, so the stored options can be checked.
    auto *form = new QFormLayout;
    form->addRow(tr("Project name:"), new QLabel(user_options_->getProjectName(), window));
    form->addRow(tr("Build folder:"), new QLabel(QDir::toNativeSeparators(user_options_->getOutputPath()), window));
    form->addRow(tr("Start world:"), new QLabel(guidText(user_options_->getStartWorld()), window));
    static_cast<QVBoxLayout *>(window->layout())->insertLayout(0, form);
    return window;
}

} // namespace build
