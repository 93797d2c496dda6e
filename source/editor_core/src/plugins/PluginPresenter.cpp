/*
 * Shows the loaded editor plug-ins in a dialog with a name row and a file row for each. The dialog
 * is built on first use. Its list is refilled every time it is shown and whenever the plug-in
 * manager loads or unloads a plug-in.
 */
#include <editor_core/plugins/PluginPresenter.h>

#include <editor_core/plugins/PluginManager.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plugins {

PluginPresenter::PluginPresenter(QWidget *main_window)
    : main_window_(main_window)
{
    setObjectName(QStringLiteral("plugin_presenter"));
}

PluginPresenter::~PluginPresenter()
{
    // The dialog's parent is the main window, not the presenter, so the presenter deletes it
    // itself.
    delete dialog_;
}

void PluginPresenter::showPluginsDialog()
{
    if (!dialog_)
        createDialog();
    // Refilled on every show, so plug-ins loaded before the dialog existed also appear.
    fill();
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void PluginPresenter::createDialog()
{
    dialog_ = new QDialog(main_window_);
    dialog_->setObjectName(QStringLiteral("plugins_dialog"));
    dialog_->setWindowTitle(tr("Editor Plugin Manager"));
    list_ = new QTreeWidget(dialog_);
    list_->setObjectName(QStringLiteral("plugins"));
    list_->setHeaderLabels({tr("Plugin"), tr("File")});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog_);
    // Close only hides the dialog; the next show reuses it.
    connect(buttons, &QDialogButtonBox::rejected, dialog_, &QDialog::hide);

    auto *layout = new QVBoxLayout(dialog_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    dialog_->resize(560, 320);

    // Without a manager the dialog still opens, and fill leaves the list empty.
    auto *manager = KorvaneEditor::PluginManager::instance();
    if (!manager)
        return;
    // The dialog is the connection context, so these refreshes stop once the dialog is destroyed.
    connect(manager, &KorvaneEditor::PluginManager::loadedPlugin, dialog_, [this] { fill(); });
    connect(manager, &KorvaneEditor::PluginManager::unloadedPlugin, dialog_, [this] { fill(); });
}

void PluginPresenter::fill()
{
    list_->clear();
    // Rows come from plugins(), which lists only loaded entries.
    if (!KorvaneEditor::PluginManager::instance())
        return;
    for (const KorvaneEditor::PluginInfo *plugin : KorvaneEditor::PluginManager::plugins())
        new QTreeWidgetItem(list_, {plugin->name(), plugin->absoluteFilePath()});
}

} // namespace plugins
