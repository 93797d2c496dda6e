/*
 * Tests the plug-in manager against a temporary folder. Files with the editor plug-in suffix
 * become plug-ins: loadPluginSpecs records them and loadPlugins loads them, and removal or
 * unloading is announced before and after it happens. The manager's calls are static but work
 * through the instance that is alive, so the fixture holds a manager for each test.
 */
#include <editor_core/plugins/PluginManager.h>

#include <editor_core/fs/FileUtils.h>

#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using KorvaneEditor::PluginInfo;
using KorvaneEditor::PluginManager;

// A plug-ins folder with two editor plug-ins (one in a subfolder) and files that are none.
class PluginManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString suffix = core::getPluginEditorSuffix();
        // Only the two names with the lowercase suffix should be found: the engine plug-in file,
        // the name with an upper-cased suffix and the text file are all skipped, and the nested
        // name shows that the search enters subfolders.
        for (const QString &name : {QStringLiteral("b_tools") + suffix, QStringLiteral("nested/a_paint") + suffix,
                                    QStringLiteral("engine_plugin_double_x64.so"),
                                    QStringLiteral("c") + suffix.toUpper(), QStringLiteral("readme.txt")})
            write(name);
    }

    void write(const QString &name)
    {
        const QString path = dir_.filePath(name);
        // Creates the subfolder first, because opening a file for writing does not create missing
        // folders.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    static QStringList names(const QVector<PluginInfo *> &plugins)
    {
        QStringList result;
        for (const PluginInfo *plugin : plugins)
            result.append(plugin->name());
        return result;
    }

    QTemporaryDir dir_;
    PluginManager manager_{nullptr};
};

TEST_F(PluginManagerTest, LoadPlugins_FoundFiles_LoadedInPathOrderOnce)
{
    Korvane::testing::LogCapture log;
    QSignalSpy loaded(&manager_, &PluginManager::loadedPlugin);

    PluginManager::loadPluginSpecs({dir_.path()});
    // Reading specs alone loads nothing, and plugins() lists only loaded plug-ins.
    EXPECT_TRUE(PluginManager::plugins().isEmpty());
    PluginManager::loadPlugins();
    PluginManager::loadPluginSpecs({dir_.path()});
    // Repeating both calls must not add duplicates or emit again, so the signal count stays at 2.
    PluginManager::loadPlugins();

    const QVector<PluginInfo *> plugins = PluginManager::plugins();
    // b_tools sorts before nested/a_paint by path, which gives this order.
    EXPECT_EQ(names(plugins), (QStringList{"b_tools", "a_paint"}));
    EXPECT_EQ(plugins.at(1)->absoluteFilePath(), dir_.filePath("nested/a_paint" + core::getPluginEditorSuffix()));
    EXPECT_TRUE(plugins.at(0)->isLoaded());
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_TRUE(log.contains("PluginManager: " + plugins.at(0)->absoluteFilePath().toStdString()
                             + " loaded; plug-in libraries are not opened on this system."));
}

TEST_F(PluginManagerTest, RemovePlugin_Loaded_ToldBeforeAndAfter)
{
    PluginManager::loadPluginSpecs({dir_.path()});
    PluginManager::loadPlugins();
    PluginInfo *tools = PluginManager::plugins().at(0);
    const QString path = tools->absoluteFilePath();
    QStringList seen_during_unload;
    QObject::connect(&manager_, &PluginManager::aboutToBeUnloadedPlugin, &manager_,
                     [&](PluginInfo *plugin) { seen_during_unload = names(PluginManager::plugins()) << plugin->name(); });
    QSignalSpy unloaded(&manager_, &PluginManager::unloadedPlugin);
    PluginInfo stranger(path);

    EXPECT_TRUE(PluginManager::removePlugin(tools));
    // A different object with the same path is not the managed plug-in, so it is refused, and so
    // is null.
    EXPECT_FALSE(PluginManager::removePlugin(&stranger));
    EXPECT_FALSE(PluginManager::removePlugin(nullptr));

    // During the announcement b_tools is still listed, so it is removed only after the
    // before-signal.
    EXPECT_EQ(seen_during_unload, (QStringList{"b_tools", "a_paint", "b_tools"}));
    ASSERT_EQ(unloaded.count(), 1);
    // The after-signal carries the removed plug-in's path as a string.
    EXPECT_EQ(unloaded.at(0).at(0).toString(), path);
    EXPECT_EQ(names(PluginManager::plugins()), QStringList{"a_paint"});
}

TEST_F(PluginManagerTest, UnloadPlugins_LastLoadedFirst_LeavesNone)
{
    PluginManager::loadPluginSpecs({dir_.path()});
    PluginManager::loadPlugins();
    QStringList order;
    QObject::connect(&manager_, &PluginManager::aboutToBeUnloadedPlugin, &manager_,
                     [&](PluginInfo *plugin) { order.append(plugin->name()); });

    PluginManager::unloadPlugins();
    PluginManager::loadPlugins();

    // Unloading runs in reverse load order, a_paint first, and a later loadPlugins brings none
    // back.
    EXPECT_EQ(order, (QStringList{"a_paint", "b_tools"}));
    EXPECT_TRUE(PluginManager::plugins().isEmpty());
}

TEST(PluginManagerLifetimeTest, StaticCalls_WithoutManager_SoftAssert)
{
    Korvane::testing::LogCapture log;
    {
        PluginManager manager(nullptr);
        EXPECT_EQ(PluginManager::instance(), &manager);
    }

    // Once the manager is destroyed, the static calls have no instance: plugins() returns an empty
    // list and a soft assert is logged.
    EXPECT_EQ(PluginManager::instance(), nullptr);
    EXPECT_TRUE(PluginManager::plugins().isEmpty());
    EXPECT_TRUE(log.contains("SOFT ASSERT: instance_ (editor_core/src/plugins/PluginManager.cpp:"));
}

} // namespace
