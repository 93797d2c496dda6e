#include <packages/addon/Presenter.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/widgets/PlaceholderText.h>

#include <QDir>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace pkg::addon {

Presenter::Presenter(as::AssetManager *, Thumbnails *, QWidget *main_window, ConsoleWidget *, EditorSettings &)
    : main_window_(main_window)
    , project_path_(fs::getProjectPath())
{
    setObjectName(QStringLiteral("addon_presenter"));
}

Presenter::~Presenter()
{
    delete window_;
}

void Presenter::showWindow()
{
    if (!window_)
        createWindow();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void Presenter::createWindow()
{
    window_ = new QWidget(main_window_, Qt::Window);
    window_->setObjectName(QStringLiteral("addon_history"));
    widgets::setPlaceholderContent(window_, tr("Cratehold Package History"));

    // One record per installed add-on, named by its store id.
    auto *list = new QListWidget(window_);
    list->setObjectName(QStringLiteral("addons"));
    list->addItems(QDir(project_path_ + QStringLiteral(".zpackages_meta")).entryList(QDir::Files, QDir::Name));
    auto *plugins = new QPushButton(tr("Show Plugins"), window_);
    plugins->setObjectName(QStringLiteral("show_plugins"));
    connect(plugins, &QPushButton::clicked, this, &Presenter::showPlugin);
    window_->layout()->addWidget(list);
    window_->layout()->addWidget(plugins);
}

} // namespace pkg::addon
