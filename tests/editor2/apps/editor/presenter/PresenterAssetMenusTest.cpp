/*
 * Checks the Create submenu of the asset browser's list context menu. It covers the items and
 * their order, which gain a C# Component entry when the project enables components. It also checks
 * that each item writes one asset plus its meta into the browser's current folder, and when the
 * in-place name editor opens afterwards. menuTree and findAction address items by slash-joined
 * action texts, the form ItemsWithoutCSharp uses. Each test starts the editor itself, so a test
 * can change the project first.
 */
#include "PresenterFixture.h"

#include <editor_core/asset_browser/Browser.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/globals/EditorGlobals.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// "Create Code/Base Material/Decal" names an item through its submenus.
QStringList menuTree(const QMenu *menu, const QString &prefix = QString())
{
    QStringList paths;
    // Depth-first: a submenu's own path comes just before its children's, so the list follows the
    // on-screen order, for example "Create Code" then "Create Code/Base Material". Separators are
    // skipped.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString path = prefix + action->text();
        paths.append(path);
        if (action->menu())
            paths += menuTree(action->menu(), path + QLatin1Char('/'));
    }
    return paths;
}

QAction *findAction(const QMenu *menu, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        QAction *found = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == parts[i])
                found = action;
        }
        if (!found || i == parts.size() - 1)
            return found;
        menu = found->menu();
        if (!menu)
            return nullptr;
    }
    return nullptr;
}

// The expected menuTree output without components, in menu order.
const QStringList ItemsWithoutCSharp = {
    "Create Material",
    "Create Material/Material Graph",
    "Create Material/Material Subgraph",
    "Create Material/Inherit From Base Material",
    "Create Code",
    "Create Code/Base Material",
    "Create Code/Base Material/Decal",
    "Create Code/Base Material/Mesh",
    "Create Code/Base Material/Mesh/Opaque",
    "Create Code/Base Material/Mesh/Opaque Tessellated",
    "Create Code/Base Material/Mesh/Transparent",
    "Create Code/Base Material/Mesh/Transparent Tessellated",
    "Create Code/Base Material/Mesh/Unlit",
    "Create Code/Base Material/Mesh/Unlit Tessellated",
    "Create Code/Base Material/Custom Post",
    "Create Code/Shader",
    "Create Code/Shader/Compute",
    "Create Code/Shader/Fragment",
    "Create Code/Shader/Geometry",
    "Create Code/Shader/Vertex",
    "Create Code/Property",
    "Create Code/YPK",
    "Create Landscape Layer Map",
    "Create World",
};

class PresenterAssetMenusTest : public presentertest::StartedEditorTest
{
protected:
    void startEditor()
    {
        ASSERT_TRUE(start());
        // Uses the first browser id the asset presenter reports.
        as::Presenter *asset_presenter = depr::g.asset_presenter;
        ASSERT_NE(asset_presenter, nullptr);
        ASSERT_FALSE(asset_presenter->getAssetBrowsersIds().empty());
        browser_ = asset_presenter->getAssetBrowser(asset_presenter->getAssetBrowsersIds().front());
        ASSERT_NE(browser_, nullptr);
    }
    // The Create submenu of a fresh context menu of the asset list.
    QMenu *createMenu()
    {
        // Each call deletes the previous menu and builds a fresh one. The QPointer is null if the
        // browser has already deleted the menu, and deleting null does nothing.
        delete context_menu_;
        context_menu_ = browser_->createContextMenu(as::Browser::AssetList);
        QAction *create = findAction(context_menu_, QStringLiteral("Create"));
        return create ? create->menu() : nullptr;
    }
    QSet<QString> filesInCurrentFolder() const
    {
        // Names only, kept as a set, so the difference between two calls is exactly what an action
        // added.
        const QStringList names = QDir(browser_->currentFolder()).entryList(QDir::Files);
        return QSet<QString>(names.begin(), names.end());
    }
    // The in-place name editor is a line edit over the list; a closed one is hidden until deleted.
    bool isEditingName() const
    {
        const QList<QLineEdit *> editors = browser_->assetView()->viewport()->findChildren<QLineEdit *>();
        return std::any_of(editors.begin(), editors.end(), [](const QLineEdit *editor) { return !editor->isHidden(); });
    }
    void selectAssets(int count)
    {
        // Selects the first count rows of the asset model, for example 2 selects rows 0 and 1; 0
        // leaves the selection empty.
        QItemSelectionModel *selection = browser_->assetView()->selectionModel();
        selection->clearSelection();
        for (int row = 0; row < count; ++row)
            selection->select(browser_->assetModel()->index(row, 0), QItemSelectionModel::Select);
    }

    as::Browser *browser_ = nullptr;
    // A child of the browser, which may take it along.
    QPointer<QMenu> context_menu_;
};

} // namespace

TEST_F(PresenterAssetMenusTest, CreateMenu_TextsAndOrder_NoCSharpItemWithoutComponents)
{
    startEditor();
    QMenu *menu = createMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuTree(menu), ItemsWithoutCSharp);
}

TEST_F(PresenterAssetMenusTest, CreateMenu_WithComponents_CSharpItemFirstInCodeAndCreatesTheSource)
{
    project_.enableCSharpComponents();
    startEditor();
    QMenu *menu = createMenu();
    ASSERT_NE(menu, nullptr);
    QStringList expected = ItemsWithoutCSharp;
    // The C# item goes right after "Create Code", ahead of the Base Material entries.
    expected.insert(expected.indexOf("Create Code") + 1, "Create Code/C# Component");
    EXPECT_EQ(menuTree(menu), expected);

    const QSet<QString> before = filesInCurrentFolder();
    // Triggering the item adds NewComponent.cs and its meta and nothing else.
    findAction(menu, "Create Code/C# Component")->trigger();
    const QSet<QString> added = filesInCurrentFolder() - before;
    EXPECT_EQ(added, (QSet<QString>{"NewComponent.cs", "NewComponent.cs.meta"}));
}

TEST_F(PresenterAssetMenusTest, EveryItem_CreatesItsAssetWithMetaInTheBrowsersFolder)
{
    startEditor();
    const struct
    {
        const char *item;
        const char *suffix;
    } cases[] = {
        {"Create Material/Material Graph", "mgraph"},
        {"Create Material/Material Subgraph", "msubgraph"},
        {"Create Material/Inherit From Base Material", "mat"},
        {"Create Code/Base Material/Decal", "mat"},
        {"Create Code/Base Material/Mesh/Opaque", "mat"},
        {"Create Code/Base Material/Mesh/Opaque Tessellated", "mat"},
        {"Create Code/Base Material/Mesh/Transparent", "mat"},
        {"Create Code/Base Material/Mesh/Transparent Tessellated", "mat"},
        {"Create Code/Base Material/Mesh/Unlit", "mat"},
        {"Create Code/Base Material/Mesh/Unlit Tessellated", "mat"},
        {"Create Code/Base Material/Custom Post", "mat"},
        {"Create Code/Shader/Compute", "shader"},
        {"Create Code/Shader/Fragment", "shader"},
        {"Create Code/Shader/Geometry", "shader"},
        {"Create Code/Shader/Vertex", "shader"},
        {"Create Code/Property", "prop"},
        {"Create Code/YPK", "ypk"},
        {"Create Landscape Layer Map", "lmap"},
        {"Create World", "world"},
    };
    QSet<QString> base_names;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.item);
        QMenu *menu = createMenu();
        ASSERT_NE(menu, nullptr);
        QAction *action = findAction(menu, QString::fromUtf8(test.item));
        ASSERT_NE(action, nullptr);
        const QSet<QString> before = filesInCurrentFolder();
        action->trigger();
        const QStringList added = (filesInCurrentFolder() - before).values();
        ASSERT_EQ(added.size(), 2);
        // A set's values come in no fixed order, so the asset is whichever of the two names is not
        // the meta.
        const QString file = added[0].endsWith(".meta") ? added[1] : added[0];
        EXPECT_TRUE(file.endsWith(QLatin1Char('.') + QLatin1String(test.suffix))) << file.toStdString();
        EXPECT_TRUE(added.contains(file + ".meta"));
        // Each kind has its own default name (the base materials one per kind).
        base_names.insert(file);
        // Runs the events this creation posted before the next menu is built.
        QCoreApplication::processEvents();
    }
    // std::size gives 19 cases, so 19 distinct names are required.
    EXPECT_EQ(base_names.size(), int(std::size(cases)));
}

TEST_F(PresenterAssetMenusTest, RenameHook_EditsTheNewAssetsNameOnlyAfterItsItems)
{
    startEditor();
    const struct
    {
        const char *item;
        bool edits;
    } cases[] = {
        {"Create World", true},
        {"Create Code/YPK", true},
        {"Create Material/Material Graph", true},
        {"Create Code/Property", false},
        {"Create Code/Shader/Vertex", false},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.item);
        QMenu *menu = createMenu();
        ASSERT_NE(menu, nullptr);
        findAction(menu, QString::fromUtf8(test.item))->trigger();
        // The name editor opens on a later pass, once the browser has selected the new asset
        // in the pass after the creation.
        EXPECT_FALSE(isEditingName());
        QCoreApplication::processEvents();
        // After the first pass, the new asset is the only selected one.
        EXPECT_EQ(browser_->selectedSourceIndexes().size(), 1);
        QCoreApplication::processEvents();
        // After the second pass the editor is open for World, YPK and Material Graph, and closed
        // for Property and the Vertex shader.
        EXPECT_EQ(isEditingName(), test.edits);
        // Closes the name editor for the next item.
        browser_->assetView()->reset();
    }
}

TEST_F(PresenterAssetMenusTest, RenameHook_OnlyWithExactlyOneSelectedAsset)
{
    startEditor();
    // The sample's materials folder has at least two assets, enough for the selections of 0, 1 and
    // 2.
    ASSERT_TRUE(browser_->setCurrentFolder(browser_->currentFolder() + QStringLiteral("/materials")));
    ASSERT_GE(browser_->assetModel()->rowCount(), 2);
    for (const int selected : {0, 2, 1}) {
        SCOPED_TRACE(selected);
        QMenu *menu = createMenu();
        ASSERT_NE(menu, nullptr);
        selectAssets(selected);
        // The menu's trigger alone, without a creator that changes the selection.
        QAction world(QCoreApplication::translate("KorvaneEditor::Presenter", "Create World"));
        emit menu->triggered(&world);
        // Two passes, as the rename hook needs, before checking the editor.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(isEditingName(), selected == 1);
    }
}
