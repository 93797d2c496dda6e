/*
 * Tests a started editor running on a copy of the project. It covers how editor plug-ins placed in
 * the copy's bin/plugins folder are loaded, listed in the Windows menu and unloaded, and in what
 * order stop() tears the editor down. It also checks how an unwritable terrain cache folder falls
 * back to the default one, and which folders a start reports to keep from the malware scan. The
 * fixture's helpers shape the copy on disk before start() runs, and each test then drives start()
 * and stop() from presentertest::StartedEditorTest. Outcomes are observed through signals,
 * destroyed() notifications, a log listener and collected Qt warnings.
 */
#include "PresenterFixture.h"

#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/settings/EditorSettings.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/undo/Undo.h>
#include <editor_core/windows/MainMenu.h>
#include <editor_core/windows/WindowManager.h>
#include <editor_core/windows/WindowManagerPrivate.h>

#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneNode.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KorvaneEditor::PluginInfo;
using KorvaneEditor::PluginManager;
using presentertest::QtMessages;

// Helpers that write into the project copy; the tests call them before start() so the files are
// already there when the editor starts.
class PresenterPluginsTest : public presentertest::StartedEditorTest
{
protected:
    // dataPath() ends in a separator, so appending ".." and cleaning gives the folder that holds
    // data/, e.g. /tmp/x/data/.. becomes /tmp/x.
    QString projectFolder() const { return QDir::cleanPath(project_.dataPath() + QStringLiteral("..")); }

    // An editor plug-in file in the default plug-ins folder of the copy.
    void addPlugin(const QString &name) const
    {
        const QString folder = projectFolder() + QStringLiteral("/bin/plugins");
        // mkpath also succeeds when the folder already exists, so a second plug-in can be added to
        // the same folder.
        ASSERT_TRUE(QDir().mkpath(folder));
        // Opening the file for writing creates it empty; only its name, ending in the editor
        // plug-in suffix, matters here.
        QFile file(folder + QLatin1Char('/') + name + core::getPluginEditorSuffix());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    static QStringList cacheWarnings(const QStringList &warnings)
    {
        // Only warnings that begin with "Cache directory " are kept, so other warnings raised
        // during start don't break the exact list comparisons.
        return warnings.filter(QRegularExpression(QStringLiteral("^Cache directory ")));
    }

    // A folder that can't be made: it would lie below a plain file.
    QString unwritableFolder(const char *name) const
    {
        // Creates a plain file named blocker, so no path below it can be created. A second call
        // reopens and truncates the same file and returns another path under it.
        QFile blocker(projectFolder() + QStringLiteral("/blocker"));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        // The trailing slash is part of the returned path, and the warnings are expected to quote
        // this exact string.
        return blocker.fileName() + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('/');
    }
};

TEST_F(PresenterPluginsTest, Plugins_LoadedWithTheMenuEntry_UnloadDropsUndoAndSelectionFirst_ShutdownUnloadsThem)
{
    addPlugin(QStringLiteral("terrain_tools"));
    addPlugin(QStringLiteral("road_tools"));
    ASSERT_TRUE(start());
    // Both empty plug-in files must be loaded.
    ASSERT_EQ(PluginManager::plugins().size(), 2);
    // Index 0 is road_tools although it was added second, so the removal below unloads road_tools
    // and leaves terrain_tools for the shutdown.
    EXPECT_EQ(PluginManager::plugins()[0]->name(), "road_tools");
    auto *menu_bar = qobject_cast<MainMenu *>(view_->menuBar());
    ASSERT_NE(menu_bar, nullptr);
    QStringList windows;
    // The texts are counted rather than searched, so a duplicated "Editor Plugin Manager" entry
    // would fail too.
    for (const QAction *action : menu_bar->findMenu(QStringLiteral("Windows"))->actions())
        windows.append(action->text());
    EXPECT_EQ(windows.count("Editor Plugin Manager"), 1);

    // What the plug-in's unloading finds: the presenter's hook ran before it.
    std::vector<bool> group_open;
    std::vector<bool> selected;
    // Each unload signal appends one entry, recorded at the moment of emission; the sender is also
    // the context object, so the slot runs as a direct call.
    QObject::connect(plugin_manager_.get(), &PluginManager::aboutToBeUnloadedPlugin, plugin_manager_.get(), [&] {
        group_open.push_back(KorvaneEditor::Undo::isGroupOpen());
        selected.push_back(KorvaneEditor::Selection::getSelector() != nullptr);
    });
    // An open undo group and a selected node give the presenter's pre-unload hook something to
    // close and clear.
    KorvaneEditor::Undo::begin();
    const Korvane::Ptr<Korvane::Node> node = Korvane::NodeDummy::create();
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector({node}));
    EXPECT_TRUE(PluginManager::removePlugin(PluginManager::plugins()[0]));
    // A single false entry: the group was already closed and the selection cleared when the one
    // plug-in's unload was signalled.
    EXPECT_EQ(group_open, std::vector<bool>{false});
    EXPECT_EQ(selected, std::vector<bool>{false});

    stop();
    // stop() unloads terrain_tools, which adds a second entry.
    EXPECT_EQ(group_open.size(), 2u) << "the other plug-in goes with the shutdown";
}

// The shutdown's order, as the objects going away and the log tell it: the frame loop, undo and
// selection before the plug-ins, the windows before the services, the asset manager before the
// engine.
TEST_F(PresenterPluginsTest, Shutdown_LoopUndoPluginsThenWindowsServicesAssetsAndLastTheEngine)
{
    addPlugin(QStringLiteral("terrain_tools"));
    ASSERT_TRUE(start());
    std::vector<std::string> order;
    // qApp is the context object, so the slot stays connected while the editor's own objects are
    // destroyed during stop().
    QObject::connect(plugin_manager_.get(), &PluginManager::aboutToBeUnloadedPlugin, qApp, [&] {
        order.push_back("plug-ins");
        EXPECT_FALSE(presenter_->isFrameTimerActive());
        EXPECT_FALSE(KorvaneEditor::Undo::isGroupOpen());
        EXPECT_EQ(KorvaneEditor::Selection::getSelector(), nullptr);
    });
    // Records an object's destruction under a label. A missing object fails with that label and
    // leaves the order without that step.
    const auto noteDestroyed = [&order](QObject *object, const char *what) {
        ASSERT_NE(object, nullptr) << what;
        QObject::connect(object, &QObject::destroyed, qApp, [&order, what] { order.push_back(what); });
    };
    noteDestroyed(view_->findChild<QWidget *>(QStringLiteral("console_w")), "console");
    noteDestroyed(KorvaneEditor::WindowManager::instance(), "window manager");
    noteDestroyed(depr::g.thumbnails, "thumbnails");
    noteDestroyed(depr::g.asset_manager, "asset manager");
    // The engine's turn is taken from the whole log line "Engine shutdown", newline included,
    // compared exactly.
    const int listener = Korvane::Log::addListener([&order](Korvane::Log::Level, const char *text) {
        if (std::string(text) == "Engine shutdown\n")
            order.push_back("engine");
    });
    // The same open group and selection as in the first test, so the slot's checks prove they were
    // cleared before the plug-ins went.
    KorvaneEditor::Undo::begin();
    const Korvane::Ptr<Korvane::Node> node = Korvane::NodeDummy::create();
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorNodes::createObjectsSelector({node}));

    stop();
    // The listener captures order by reference, so it is removed before order goes out of scope.
    Korvane::Log::removeListener(listener);
    EXPECT_EQ(order, (std::vector<std::string>{"plug-ins", "console", "window manager", "thumbnails", "asset manager",
                                               "engine"}));
}

// The terrain cache folder: an unwritable one gives way to the default, which is kept when it can
// be written; otherwise both are warned about and nothing is kept.
TEST_F(PresenterPluginsTest, PostInit_UnwritableCacheFolder_DefaultTakenWhenWritable_ElseTwoWarnings)
{
    const QString configured = unwritableFolder("terrain");
    {
        settings_.editor().userTerrainCacheDir.set(configured);
        // Collects Qt warnings for the rest of this block only.
        QtMessages<QtWarningMsg> warnings;
        ASSERT_TRUE(start());
        // The default cache directory is read after start, the same value the editor falls back
        // to.
        const QString fallback = EditorSection::getDefaultCacheDirectory();
        EXPECT_EQ(cacheWarnings(warnings.texts()), QStringList(QStringLiteral("Cache directory is not writable: \"%1\". Will use the "
                                                               "default cache directory: \"%2\".")
                                                    .arg(configured, fallback)));
        // The effective terrain cache folder becomes the fallback, while the warning names both
        // folders.
        EXPECT_EQ(settings_.editor().getEditorTerrainCacheDir(), fallback);
        // Stopped inside the block, so the second run starts a fresh editor.
        stop();
    }

    // Set again before the second start, so it holds the unwritable folder whatever the first run
    // left in it.
    settings_.editor().userTerrainCacheDir.set(configured);
    const QString cache = unwritableFolder("cache");
    QtMessages<QtWarningMsg> warnings;
    // With -cache_path below the blocker, the default directory is unwritable as well, so a second
    // warning names the fallback alone.
    ASSERT_TRUE(start({QStringLiteral("-cache_path"), cache}));
    const QString fallback = EditorSection::getDefaultCacheDirectory();
    EXPECT_EQ(cacheWarnings(warnings.texts()),
              QStringList({QStringLiteral("Cache directory is not writable: \"%1\". Will use the default cache "
                                          "directory: \"%2\".")
                               .arg(configured, fallback),
                           QStringLiteral("Cache directory is not writable: \"%1\".").arg(fallback)}));
    // Nothing writable was found, so the user's configured folder is left as it was.
    EXPECT_EQ(settings_.editor().userTerrainCacheDir.getString(), configured);
}

// What a slow start asks to keep from the malware scan: the program's folder, the project's data
// unless it lies inside it, then every mount's data (the root mount's is the data again).
TEST_F(PresenterPluginsTest, StartupFolders_ProgramDataAndMounts_DataInsideTheProgramNotListedOnItsOwn)
{
    const QString extra = projectFolder() + QStringLiteral("/extra/");
    ASSERT_TRUE(QDir().mkpath(extra));
    // A folder outside the project, used as a program folder that does not contain the data.
    QTemporaryDir elsewhere;
    const QString data = QDir::cleanPath(project_.dataPath());
    const struct
    {
        QString app_path; // empty: the default, <project>/bin/
        QString program_folder;
        // How often the data folder appears: once when it lies inside the program folder (only as
        // the root mount's data), twice when it lies outside (on its own and as the root mount's
        // data).
        int data_entries;
    } cases[] = {{QString(), projectFolder(), 1}, {elsewhere.path() + QStringLiteral("/bin/"), elsewhere.path(), 2}};
    for (const auto &c : cases) {
        QStringList options{QStringLiteral("-mount"), extra};
        if (!c.app_path.isEmpty())
            options << QStringLiteral("-app_path") << c.app_path;
        ASSERT_TRUE(start(options));
        QStringList folders;
        // Cleaning the paths removes trailing separators, so they compare equal to the cleaned
        // expected paths.
        for (const QString &folder : KorvaneEditor::Presenter::startup_folders())
            folders.append(QDir::cleanPath(folder));
        // stop() runs before the checks, so the next case's start() begins from a stopped editor
        // even when an EXPECT fails.
        stop();
        // At least the program folder, the data and the extra mount must be present.
        ASSERT_GE(folders.size(), 3) << folders.join(' ').toStdString();
        EXPECT_EQ(folders.first(), c.program_folder);
        EXPECT_EQ(folders.count(data), c.data_entries) << folders.join(' ').toStdString();
        EXPECT_EQ(folders.last(), QDir::cleanPath(extra));
    }
}

} // namespace
