/*
 * Opens the plug-in dialog over two loaded plug-ins and checks its title and the names in its
 * "plugins" tree. It also checks that removing a plug-in from the manager updates the list while
 * the dialog is open.
 */
#include <editor_core/plugins/PluginPresenter.h>

#include <editor_core/fs/FileUtils.h>
#include <editor_core/plugins/PluginManager.h>

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using KorvaneEditor::PluginManager;

// Reads column 0 of each top-level row; a tree with that object name must exist in the dialog.
QStringList listedNames(const plugins::PluginPresenter &presenter)
{
    QStringList names;
    const auto *list = presenter.dialog()->findChild<QTreeWidget *>(QStringLiteral("plugins"));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names.append(list->topLevelItem(i)->text(0));
    return names;
}

TEST(PluginPresenterTest, ShowPluginsDialog_ListsLoadedPluginsAndFollowsChanges)
{
    QTemporaryDir dir;
    for (const char *name : {"paint", "terrain"})
        QFile(dir.filePath(QString::fromLatin1(name) + core::getPluginEditorSuffix())).open(QIODevice::WriteOnly);
    PluginManager manager(nullptr);
    PluginManager::loadPluginSpecs({dir.path()});
    PluginManager::loadPlugins();
    QWidget main_window;
    plugins::PluginPresenter presenter(&main_window);

    presenter.showPluginsDialog();
    ASSERT_NE(presenter.dialog(), nullptr);
    EXPECT_TRUE(presenter.dialog()->isVisible());
    EXPECT_EQ(presenter.dialog()->windowTitle(), QStringLiteral("Editor Plugin Manager"));
    EXPECT_EQ(listedNames(presenter), (QStringList{"paint", "terrain"}));

    PluginManager::removePlugin(PluginManager::plugins().first());
    // The removal alone, with no reopening of the dialog, must refresh the list.
    EXPECT_EQ(listedNames(presenter), QStringList{"terrain"});
}

} // namespace
