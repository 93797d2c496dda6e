/*
 * Exercises the asset presenter and its first browser over a copy of the sample project, driving
 * the browser's views, menus and name fields the way a user would, then checking presenter
 * signals, the global selection, files on disk and the asset manager. The fixture builds a
 * presenter, points browser 0 at the materials folder, and keeps any Create-menu extender handles
 * a test registers so TearDown can remove them after the presenter is gone. Name fields are found
 * as QLineEdit children of the list view's viewport. Closed fields linger until posted deferred
 * deletes are flushed, so tests flush them before counting or reopening. Several table-driven
 * tests run their rows in order, and later rows rely on files that earlier rows renamed.
 */
#include <editor_core/asset_browser/Presenter.h>

#include "ShowcaseEditor.h"

#include <editor_core/asset_browser/AssetIcons.h>
#include <editor_core/asset_browser/Browser.h>
#include <editor_core/asset_browser/Model.h>
#include <editor_core/asset_creation/AssetCreatorRegistry.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/fs/EntryName.h>
#include <editor_core/renamer/Presenter.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>

#include <korvane/testing/LogCapture.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using Korvane::KGUID;
using editortest::showcaseGuid;

namespace {

// GUIDs the tests expect for the sample's rock.mat and wood.mat; the activation and selection
// checks compare the browser's output against them.
const KGUID Rock = showcaseGuid("a021");
const KGUID Wood = showcaseGuid("a020");

// Returns the display texts of the column-0 rows under `parent`, in row order, or an empty list
// when it has no rows. With the default parent it reads the top level, which is {"data"} on the
// folder model and the current folder's file names on the asset model.
QStringList texts(const QAbstractItemModel &model, const QModelIndex &parent = QModelIndex())
{
    QStringList result;
    for (int row = 0; row < model.rowCount(parent); ++row)
        result.append(model.index(row, 0, parent).data().toString());
    return result;
}

// Returns the first action whose text matches `text` exactly, or null. Only the menu's own actions
// are searched, so entries under Create are reached through that action's menu().
QAction *actionNamed(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// An asset presenter over the sample with its first browser in the materials folder.
class AssetBrowserTest : public editortest::ShowcaseEditor
{
protected:
    // Every test starts with browser 0 of a freshly initialised presenter showing the materials
    // folder.
    void SetUp() override
    {
        ShowcaseEditor::SetUp();
        // An ASSERT in the base SetUp only leaves that function, so the fatal failure must be
        // checked here to avoid building a presenter on an unusable project or settings.
        if (HasFatalFailure())
            return;
        presenter_ = makePresenter();
        browser_ = presenter_->getAssetBrowser(0);
        ASSERT_TRUE(browser_);
        ASSERT_TRUE(browser_->setCurrentFolder(materials()));
    }

    // The presenter is destroyed first, while the view, settings and window manager it was given
    // still exist. Then the extenders this test registered are removed so they don't run in later
    // tests. The base teardown comes last.
    void TearDown() override
    {
        presenter_.reset();
        for (KorvaneEditor::AssetCreatorRegistry::Handle handle : extenders_)
            KorvaneEditor::AssetCreatorRegistry::removeAssetCreateMenuExtender(handle);
        ShowcaseEditor::TearDown();
    }

    // init hands the presenter the main view, the user project settings and the folder icons. The
    // Shutdown test calls this again to check that browsers come back from the settings the
    // previous presenter saved.
    std::unique_ptr<as::Presenter> makePresenter()
    {
        std::unique_ptr<as::Presenter> presenter = makeAssetPresenter();
        presenter->init(&view_, &user_settings_, &dir_icons_);
        return presenter;
    }

    // dataPath is joined without a separator, so it ends with '/'. The result has no trailing
    // slash, the form compared against getCurrentSavePath and currentFolder.
    QString materials() const { return project_.dataPath() + QStringLiteral("materials"); }

    // Searches only the asset model's top level from row 0 for an exact display-text match, taking
    // at most one hit. An unlisted name gives an invalid index that callers test with isValid.
    QModelIndex assetIndex(const QString &name) const
    {
        const QModelIndexList found = browser_->assetModel()->match(browser_->assetModel()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    // Each name becomes a one-cell range. ClearAndSelect drops any earlier selection, so a later
    // call replaces the selection rather than adding to it.
    void select(const QStringList &names)
    {
        QItemSelection selection;
        for (const QString &name : names)
            selection.select(assetIndex(name), assetIndex(name));
        browser_->assetView()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }

    // Copies of the sample's rock material under these names in the materials folder, made assets
    // and listed by the browser.
    void addMaterials(const QStringList &names)
    {
        // QFile::copy fails when the target exists, so every name must be new to the folder.
        for (const QString &name : names) {
            const QString path = materials() + QLatin1Char('/') + name;
            ASSERT_TRUE(QFile::copy(materials() + QStringLiteral("/rock.mat"), path)) << name.toStdString();
            // importSync returns an invalid GUID when the import fails; an ASSERT here returns
            // from this helper only.
            ASSERT_TRUE(project_.assetManager()->importSync(path, as::Collection()).isValid()) << name.toStdString();
        }
        // Lets the browser pick up the imported assets before tests look their names up in its
        // model.
        QCoreApplication::processEvents();
    }

    // Opens the name field on the asset listed as `file`; null when there is none.
    QLineEdit *openNameField(const QString &file)
    {
        const QModelIndex index = assetIndex(file);
        // Returns before calling edit when the name isn't listed, so nothing is opened on an
        // invalid index.
        if (!index.isValid())
            return nullptr;
        browser_->edit(index, as::Browser::AssetList);
        // The cast gives null if the index widget isn't a QLineEdit.
        return qobject_cast<QLineEdit *>(browser_->assetView()->indexWidget(index));
    }

    // The name fields open in the list, once the closed ones are gone.
    int openNameFields() const
    {
        // Closed editors are deleted through posted DeferredDelete events; flushing those first
        // keeps a just-closed field from being counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return browser_->assetView()->viewport()->findChildren<QLineEdit *>().size();
    }

    std::unique_ptr<as::Presenter> presenter_;
    // Browser 0 of the presenter made in SetUp. After the Shutdown test replaces presenter_, it
    // asks the new presenter for its browsers instead of using this pointer.
    as::Browser *browser_ = nullptr;
    // Handles returned by addAssetCreateMenuExtender. TearDown removes each one.
    std::vector<KorvaneEditor::AssetCreatorRegistry::Handle> extenders_;
};

TEST_F(AssetBrowserTest, Browser_ListsFoldersAndTheFoldersAssetsWithTheirTypeIcons)
{
    // The browser with id 0 is registered with the window manager under the name asset_browser_0.
    EXPECT_EQ(KorvaneEditor::WindowManager::find(QStringLiteral("asset_browser_0")), browser_);

    const QStandardItemModel &folders = *browser_->folderModel();
    ASSERT_EQ(texts(folders), QStringList({"data"}));
    const QStringList top = texts(folders, folders.index(0, 0));
    // Only containment is checked, so other folders may sit beside these.
    for (const char *name : {"core", "levels", "materials", "meshes", "textures"})
        EXPECT_TRUE(top.contains(QLatin1String(name))) << name;
    // Generated folders stay out of sight.
    for (const QString &name : top)
        EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();

    // The exact list also shows that the assets' .meta files, which expectUnmoved finds on disk,
    // are not listed.
    EXPECT_EQ(texts(*browser_->assetModel()),
              QStringList({"glass.mgraph", "glass_tint.msubgraph", "rock.mat", "rock_old.mat", "unused.mat", "wood.mat"}));
    const std::pair<const char *, int> typed[] = {
        {"glass.mgraph", as::MATERIAL_GRAPH}, {"glass_tint.msubgraph", as::MATERIAL_SUBGRAPH}, {"rock.mat", as::MATERIAL}};
    for (const auto &[name, type] : typed) {
        const QModelIndex index = assetIndex(QLatin1String(name));
        // Icons are compared by cacheKey, so the browser must hand out the icon that assetTypeIcon
        // returns (or a copy of it), not a separately built one that only looks alike.
        EXPECT_EQ(index.data(Qt::DecorationRole).value<QIcon>().cacheKey(), as::assetTypeIcon(type).cacheKey()) << name;
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), as::typeToPrettyString(type)) << name;
    }
    // Shows that the icon checks above can't pass merely because every type shares a single icon.
    EXPECT_NE(as::assetTypeIconPath(as::MATERIAL), as::assetTypeIconPath(as::MATERIAL_GRAPH));

    ASSERT_TRUE(browser_->setCurrentFolder(project_.dataPath() + QStringLiteral("levels")));
    EXPECT_EQ(texts(*browser_->assetModel()), QStringList({"city.world"}));
    // setCurrentFolder reports false for a folder the project doesn't have, and true for one it
    // does.
    EXPECT_FALSE(browser_->setCurrentFolder(project_.dataPath() + QStringLiteral("nowhere")));
}

TEST_F(AssetBrowserTest, Activation_EmitsTheAssetGuid_SelectionSelectsTheAssets)
{
    QSignalSpy activated(presenter_.get(), &as::Presenter::activateAsset);
    // Activation is simulated by emitting the list view's activated signal directly; the presenter
    // is expected to re-emit it once as activateAsset carrying the asset's GUID.
    emit browser_->assetView()->activated(assetIndex(QStringLiteral("rock.mat")));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().first().value<KGUID>(), Rock);

    // Selecting in the list publishes the GUIDs to the global Selection in row order, and the
    // presenter's save path follows the browser's current folder.
    select({"rock.mat", "wood.mat"});
    const KorvaneEditor::SelectorGUIDs *assets = KorvaneEditor::Selection::getSelectorAssets();
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->getGUIDs(), Korvane::Vector<KGUID>({Rock, Wood}));
    EXPECT_EQ(presenter_->getCurrentSavePath(), materials());
}

TEST_F(AssetBrowserTest, CreateMenu_RunsExtendersInOrder_ThenEmitsFillAssetCreateMenu)
{
    std::vector<int> order;
    // Two extenders are registered. Each records its number when run and adds an item naming the
    // target folder, which shows both the run order and the folder each one was given.
    for (int number : {1, 2}) {
        extenders_.push_back(KorvaneEditor::AssetCreatorRegistry::addAssetCreateMenuExtender(Korvane::MakeCallback(
            [&order, number](KorvaneEditor::MenuBase *menu, KorvaneEditor::AssetCreateMenuContext *context) {
                order.push_back(number);
                menu->addItem((QStringLiteral("Item %1 in ").arg(number) + QString::fromUtf8(context->getTargetFolder())).toUtf8().constData());
            })));
    }
    // Holds the arguments of each fillAssetCreateMenu emission so they can be checked after the
    // menu is built.
    struct Filled
    {
        QString path;
        QMenu *menu;
        as::Browser::View view;
    };
    std::vector<Filled> filled;
    // Sender and receiver live in one thread, so the connection is direct and `filled` is already
    // filled when createContextMenu returns.
    QObject::connect(presenter_.get(), &as::Presenter::fillAssetCreateMenu, presenter_.get(),
                     [&](const QString &path, QMenu *menu, as::Browser::View view) { filled.push_back({path, menu, view}); });

    // Extenders run while the context menu is being built, in registration order.
    // fillAssetCreateMenu then fires exactly once with the current folder, the Create submenu and
    // the view the menu was built for.
    std::unique_ptr<QMenu> menu(browser_->createContextMenu(as::Browser::FolderTree));
    EXPECT_EQ(order, std::vector<int>({1, 2}));
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled.front().path, materials());
    EXPECT_EQ(filled.front().view, as::Browser::FolderTree);
    QMenu *create = filled.front().menu;
    ASSERT_TRUE(create);
    EXPECT_EQ(actionNamed(*menu, QStringLiteral("Create"))->menu(), create);
    ASSERT_EQ(create->actions().size(), 2);
    EXPECT_EQ(create->actions().at(0)->text(), QStringLiteral("Item 1 in ") + materials());
    EXPECT_EQ(create->actions().at(1)->text(), QStringLiteral("Item 2 in ") + materials());
    // Whoever renames after creating finds the browser among the menu's ancestors.
    QObject *ancestor = create;
    // Walks up the QObject parents from the Create submenu until a Browser is found or the chain
    // ends.
    while (ancestor && !qobject_cast<as::Browser *>(ancestor))
        ancestor = ancestor->parent();
    EXPECT_EQ(ancestor, browser_);
}

TEST_F(AssetBrowserTest, CreateMenuItem_MakingAnAsset_SelectsItForNaming)
{
    // rock.mat is selected first so the test shows that the new asset replaces the selection
    // instead of joining it.
    select({"rock.mat"});
    as::AssetManager *manager = project_.assetManager();
    KGUID made;
    extenders_.push_back(KorvaneEditor::AssetCreatorRegistry::addAssetCreateMenuExtender(Korvane::MakeCallback(
        [manager, &made](KorvaneEditor::MenuBase *menu, KorvaneEditor::AssetCreateMenuContext *context) {
            // The one item this extender adds writes a minimal world file into the target folder
            // when triggered, then imports it synchronously and keeps its GUID in `made`.
            const KorvaneEditor::MenuBase::Item item = menu->addItem("Create World");
            menu->setCallback(item, Korvane::MakeCallback([manager, context, &made](KorvaneEditor::MenuBase *, KorvaneEditor::MenuBase::Item) {
                const QString path = QString::fromUtf8(context->getTargetFolder()) + QStringLiteral("/new.world");
                QFile file(path);
                // An ASSERT inside the callback returns only from the callback; `made` then stays
                // invalid, and the check after the trigger fails.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("<world version=\"2.19.0.3\"/>\n");
                file.close();
                made = manager->importSync(path, as::Collection());
            }));
        })));

    std::unique_ptr<QMenu> menu(browser_->createContextMenu(as::Browser::AssetList));
    // Only this test's extender is registered, so the first action under Create is Create World.
    actionNamed(*menu, QStringLiteral("Create"))->menu()->actions().first()->trigger();
    ASSERT_TRUE(made.isValid());
    // The model learns of the import through the event loop, so events are processed before
    // looking for new.world.
    QCoreApplication::processEvents();
    EXPECT_TRUE(texts(*browser_->assetModel()).contains(QStringLiteral("new.world")));
    // The new asset ends up selected alone, one row in the list, ready to be named.
    EXPECT_EQ(browser_->selectedAssets(), Korvane::Vector<KGUID>({made}));
    EXPECT_EQ(browser_->selectedSourceIndexes().size(), 1);
}

TEST_F(AssetBrowserTest, ContextMenu_RequestsCarryTheSelectedAssets)
{
    select({"rock.mat", "wood.mat"});
    std::unique_ptr<QMenu> menu(browser_->createContextMenu(as::Browser::AssetList));
    using Signal = void (as::Presenter::*)(const Korvane::Vector<KGUID> &);
    const std::pair<const char *, Signal> requests[] = {
        {"Show Who Uses", &as::Presenter::showWhoUsesAssets},
        {"Show What Nodes Use", &as::Presenter::showWhatNodesUseAssets},
        {"Show What Assets Are Used", &as::Presenter::showWhatAssetsUsed},
        {"Replace Assets and Runtimes", &as::Presenter::replaceAssetsAndRuntimes},
    };
    for (const auto &[text, signal] : requests) {
        // A fresh spy for each signal, so each count covers only that one trigger.
        QSignalSpy spy(presenter_.get(), signal);
        actionNamed(*menu, QLatin1String(text))->trigger();
        ASSERT_EQ(spy.size(), 1) << text;
        EXPECT_EQ(spy.first().first().value<Korvane::Vector<KGUID>>(), Korvane::Vector<KGUID>({Rock, Wood})) << text;
    }
    // With two assets selected, Rename is present in the menu but disabled.
    EXPECT_FALSE(actionNamed(*menu, QStringLiteral("Rename"))->isEnabled());

    std::vector<Korvane::Vector<QString>> exported;
    // Only the paths argument is recorded; the GUID list is ignored.
    QObject::connect(presenter_.get(), &as::Presenter::exportPackage, presenter_.get(),
                     [&exported](const Korvane::Vector<KGUID> &, const Korvane::Vector<QString> &paths) { exported.push_back(paths); });
    QSignalSpy batch(presenter_.get(), &as::Presenter::batchRenameRequest);
    std::unique_ptr<QMenu> tree(browser_->createContextMenu(as::Browser::FolderTree));
    // In the folder tree's menu, Export as Package passes the current folder as its only path, and
    // Batch Rename emits one request.
    actionNamed(*tree, QStringLiteral("Export as Package"))->trigger();
    actionNamed(*tree, QStringLiteral("Batch Rename"))->trigger();
    ASSERT_EQ(exported.size(), 1);
    EXPECT_EQ(exported.front(), Korvane::Vector<QString>({materials()}));
    EXPECT_EQ(batch.size(), 1);
}

TEST_F(AssetBrowserTest, Edit_OneSelectedAsset_OpensTheNameEditor_RenameAsksTheValidators)
{
    select({"rock.mat"});
    const QModelIndexList selected = browser_->selectedSourceIndexes();
    ASSERT_EQ(selected.size(), 1);
    // Although FolderTree is passed, the editor shows up in the list's viewport and shows the name
    // without its .mat extension.
    browser_->edit(selected.first(), as::Browser::FolderTree);
    const QList<QLineEdit *> editors = browser_->assetView()->viewport()->findChildren<QLineEdit *>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors.first()->text(), QStringLiteral("rock"));

    // The validator accepts any name but "bad" for Rock. setData consults it: false leaves the
    // file as it was, and true renames it on disk with .mat kept.
    presenter_->addAssetNameValidator(as::MATERIAL, [](const as::Asset &asset, const QString &name) {
        return asset.getGUID() == Rock && name != QLatin1String("bad");
    });
    QAbstractItemModel *model = browser_->assetModel();
    EXPECT_FALSE(model->setData(selected.first(), QStringLiteral("bad")));
    EXPECT_TRUE(QFile::exists(materials() + QStringLiteral("/rock.mat")));
    EXPECT_TRUE(model->setData(selected.first(), QStringLiteral("stone")));
    EXPECT_TRUE(QFile::exists(materials() + QStringLiteral("/stone.mat")));
    // The rename reaches the list through queued events. Afterwards the asset keeps its GUID and
    // stays selected.
    QCoreApplication::processEvents();
    EXPECT_TRUE(texts(*browser_->assetModel()).contains(QStringLiteral("stone.mat")));
    EXPECT_EQ(browser_->selectedAssets(), Korvane::Vector<KGUID>({Rock}));
}

TEST_F(AssetBrowserTest, BatchRename_RenamesTheSelectedAssetsOfTheBrowserInUse)
{
    select({"rock.mat", "wood.mat"});
    // The function receives each selected asset's name without its extension ("rock", then
    // "wood"), and .mat is added back to the result. The unselected unused.mat keeps its name.
    presenter_->batchRenameTriggered([](const char *name) { return Korvane::String((std::string("old_") + name).c_str()); });
    EXPECT_TRUE(QFile::exists(materials() + QStringLiteral("/old_rock.mat")));
    EXPECT_TRUE(QFile::exists(materials() + QStringLiteral("/old_wood.mat")));
    EXPECT_TRUE(QFile::exists(materials() + QStringLiteral("/unused.mat")));
}

// Names that are no asset's name: paths, one out of the project among them, "." and "..", and
// nothing at all.
const char *const NoNames[] = {"a/b", "../../escaped", "a\\b", "sub/", ".", "..", ""};

// The asset kept its file and meta, and no rename took either elsewhere.
void expectUnmoved(const QString &folder, const QString &file)
{
    // The meta sits beside its file with ".meta" appended, so both must still be there.
    EXPECT_TRUE(QFileInfo(folder + "/" + file).isFile());
    EXPECT_TRUE(QFileInfo(folder + "/" + file + ".meta").isFile());
    // These are the places a refused name could have led: a folder from "a/b" or "sub/", two
    // levels up from "../../escaped", or "." and ".." with .mat appended. cleanPath resolves the
    // ".." parts so the escaped file is checked where it would really land.
    for (const char *elsewhere : {"/a", "/sub", "/../../escaped.mat", "/...mat", "/..mat"})
        EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(folder + elsewhere))) << elsewhere;
}

TEST_F(AssetBrowserTest, Rename_NoName_RefusedInTheFieldWithTheReason_AndByTheAssetManager)
{
    const QString rock_path = materials() + "/rock.mat";
    // For each non-name the field refuses the input, with the reason as its tooltip. Enter leaves
    // it open and renames nothing, and Escape closes it. A direct call on the asset manager then
    // also fails and logs exactly one warning.
    for (const char *name : NoNames) {
        SCOPED_TRACE(name);
        const QModelIndex rock = assetIndex(QStringLiteral("rock.mat"));
        ASSERT_TRUE(rock.isValid());
        browser_->edit(rock, as::Browser::AssetList);
        const QList<QLineEdit *> editors = browser_->assetView()->viewport()->findChildren<QLineEdit *>();
        ASSERT_EQ(editors.size(), 1);
        QLineEdit *field = editors.first();
        field->setText(QString::fromUtf8(name));
        EXPECT_FALSE(field->hasAcceptableInput());
        // The tooltip is built from the typed text after trimming, so " a/b " would give the same
        // reason as "a/b".
        EXPECT_EQ(field->toolTip(), fs::EntryName::refusal("rock.mat", QString::fromUtf8(name).trimmed()));
        EXPECT_FALSE(field->toolTip().isEmpty());

        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(browser_->assetView()->indexWidget(rock), field) << "the field stays open";
        expectUnmoved(materials(), "rock.mat");
        QTest::keyClick(field, Qt::Key_Escape);
        ASSERT_FALSE(browser_->assetView()->indexWidget(rock));
        // Flushes the closed field's deferred deletion, so the next round finds only its own new
        // field.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // No caller passes a path as a name.
        Korvane::testing::LogCapture log;
        // The warning quotes the file's full path and the name as given, followed by the reason
        // from EntryName::fault.
        EXPECT_FALSE(project_.assetManager()->rename(Rock, QString::fromUtf8(name)).ok);
        EXPECT_EQ(log.texts(Korvane::Log::Warning),
                  std::vector<std::string>{"Asset manager: cannot rename " + rock_path.toStdString() + " to \""
                                           + name + "\": " + fs::EntryName::fault(name).toStdString() + "\n"});
        expectUnmoved(materials(), "rock.mat");
    }
    // Pins the wording of one refusal, so the message itself is tested and not only its agreement
    // with refusal().
    EXPECT_EQ(fs::EntryName::refusal("rock.mat", "a/b"),
              "Cannot rename rock.mat to \"a/b\": the name holds \"/\", \"\\\" or a null character, which would "
              "make it a path.");
    // A null character inside a name is refused for the same reason as a slash.
    EXPECT_EQ(fs::EntryName::fault(QString("a") + QChar(0) + "b"), fs::EntryName::fault("a/b"));
}

TEST_F(AssetBrowserTest, BatchRename_NoName_RefusedWithOneReasonPerAsset)
{
    select({"rock.mat", "wood.mat"});
    for (const char *name : NoNames) {
        SCOPED_TRACE(name);
        Korvane::testing::LogCapture log;
        // Batch rename returns one refusal per selected asset, in selection order, and logs one
        // warning each; neither file moves.
        const QStringList refusals
            = presenter_->batchRenameTriggered([name](const char *) { return Korvane::String(name); });
        EXPECT_EQ(refusals,
                  QStringList({fs::EntryName::refusal("rock.mat", name), fs::EntryName::refusal("wood.mat", name)}));
        EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 2u);
        expectUnmoved(materials(), "rock.mat");
        expectUnmoved(materials(), "wood.mat");
    }
}

// On a file system that tells letter cases apart, a name only differing in case is a new name.
TEST_F(AssetBrowserTest, RenameAndBatchRename_NameOnlyDifferingInCase_Renamed)
{
    select({"rock.mat"});
    browser_->edit(browser_->selectedSourceIndexes().value(0), as::Browser::AssetList);
    const QList<QLineEdit *> editors = browser_->assetView()->viewport()->findChildren<QLineEdit *>();
    ASSERT_EQ(editors.size(), 1);
    // On a case-sensitive file system "Rock" is a new name, so the field shows no refusal and
    // Enter renames rock.mat to Rock.mat.
    editors.first()->setText(QStringLiteral("Rock"));
    EXPECT_TRUE(editors.first()->toolTip().isEmpty());
    QTest::keyClick(editors.first(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(project_.assetManager()->filePath(Rock), materials() + "/Rock.mat");

    select({"wood.mat"});
    EXPECT_TRUE(presenter_->batchRenameTriggered([](const char *) { return Korvane::String("WOOD"); }).isEmpty());
    EXPECT_EQ(project_.assetManager()->filePath(Wood), materials() + "/WOOD.mat");
    // Any leftover rock.mat or wood.mat, or their metas, would show up in this listing, so its
    // exact contents prove that both files and their metas moved.
    const QStringList files = QDir(materials()).entryList({"*ock.mat*", "*ood.mat*", "*OOD.mat*"}, QDir::Files);
    EXPECT_EQ(files, QStringList({"Rock.mat", "Rock.mat.meta", "WOOD.mat", "WOOD.mat.meta"}));
}

// The field shows the name without its extension, the asset's own dots and spaces kept. Enter on
// it as it was renames nothing; what the user types is trimmed and keeps the extension unless it
// ends with it.
TEST_F(AssetBrowserTest, RenameField_DottedOrSpacedName_KeepsTheExtension_UntouchedRenamesNothing)
{
    addMaterials({"tree.001.mat", "rock .mat"});
    // file is the listed name to open, shown is what the field must show, and renamed is the file
    // expected after Enter.
    const struct
    {
        const char *file;
        const char *shown;
        // Null: Enter on the field as it opened.
        const char *typed;
        const char *renamed;
    } cases[] = {
        {"rock .mat", "rock ", nullptr, "rock .mat"},
        {"tree.001.mat", "tree.001", nullptr, "tree.001.mat"},
        {"tree.001.mat", "tree.001", "tree.002", "tree.002.mat"},
        {"tree.002.mat", "tree.002", "tree.003.mat", "tree.003.mat"},
        {"rock .mat", "rock ", " pebble ", "pebble.mat"},
    };
    // Rows run in order, and later rows depend on earlier ones: tree.002.mat exists only after the
    // third row renames tree.001.mat. "rock " left untouched keeps its trailing space, while a
    // typed " pebble " is trimmed to pebble.mat, and a typed "tree.003.mat" is not given a second
    // .mat.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " typed " + (c.typed ? c.typed : "nothing"));
        QLineEdit *field = openNameField(c.file);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), c.shown);
        if (c.typed)
            field->setText(c.typed);
        // The capture starts after typing, so only warnings from committing the name are counted,
        // and none are expected.
        Korvane::testing::LogCapture log;

        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();

        EXPECT_EQ(openNameFields(), 0);
        EXPECT_TRUE(log.texts(Korvane::Log::Warning).empty());
        EXPECT_TRUE(QFileInfo(materials() + "/" + c.renamed).isFile());
        EXPECT_TRUE(QFileInfo(materials() + "/" + c.renamed + ".meta").isFile());
        // An untouched row keeps the same file, so the old file is checked gone only for real
        // renames.
        if (std::string(c.file) != c.renamed)
            EXPECT_FALSE(QFileInfo::exists(materials() + "/" + c.file));
        EXPECT_TRUE(assetIndex(c.renamed).isValid());
    }
}

// A name the file system would refuse keeps the field open with the reason, as a name that is
// no name does; the next name typed goes through.
TEST_F(AssetBrowserTest, RenameField_NameTheFileSystemRefuses_StaysOpenWithTheReason)
{
    // 300 characters, more than the file system takes as one name, while the field itself still
    // accepts it.
    const QString too_long(300, QLatin1Char('x'));
    const struct
    {
        QString typed;
        const char *reason;
    } cases[] = {
        {QStringLiteral("wood"), "another file there has this name"},
        {too_long, "the name is longer than the file system takes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        QLineEdit *field = openNameField(QStringLiteral("rock.mat"));
        ASSERT_TRUE(field);
        field->setText(c.typed);
        // Both names pass the field's own check. The refusal comes only when the rename is tried,
        // and it is shown in the tooltip after Enter.
        EXPECT_TRUE(field->hasAcceptableInput());
        Korvane::testing::LogCapture log;

        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();

        EXPECT_EQ(browser_->assetView()->indexWidget(assetIndex(QStringLiteral("rock.mat"))), field)
            << "the field stays open";
        // The reason names the would-be file, with .mat added to what was typed.
        EXPECT_EQ(field->toolTip(), "Cannot rename rock.mat to \"" + c.typed + ".mat\": " + c.reason + ".");
        EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 1u);
        expectUnmoved(materials(), "rock.mat");
        expectUnmoved(materials(), "wood.mat");
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_EQ(openNameFields(), 0);
    }

    QLineEdit *field = openNameField(QStringLiteral("rock.mat"));
    ASSERT_TRUE(field);
    // The first Enter on "wood" is refused and leaves the field open. Typing again clears the
    // tooltip, and the second Enter renames.
    field->setText(QStringLiteral("wood"));
    QTest::keyClick(field, Qt::Key_Return);
    field->setText(QStringLiteral("stone"));
    EXPECT_TRUE(field->toolTip().isEmpty());
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(openNameFields(), 0);
    EXPECT_EQ(project_.assetManager()->filePath(Rock), materials() + "/stone.mat");
}

// Batch Rename names each asset from its name without the extension: dotted names and names with
// spaces of their own keep both and the extension, a typed extension is not doubled, a name
// differing only in case is a new name, and the name an asset has already is no refusal.
TEST_F(AssetBrowserTest, BatchRename_TableOfNames_EachKeepsItsExtension)
{
    // These copies give dotted and spaced names to rename alongside the sample's wood.mat and
    // unused.mat.
    addMaterials({"stripes.v1.mat", "rock .mat", "tree.001.mat"});
    const struct
    {
        const char *file;
        const char *new_name;
        const char *renamed;
    } cases[] = {
        {"stripes.v1.mat", "old_stripes.v1", "old_stripes.v1.mat"},
        {"rock .mat", "old_rock ", "old_rock .mat"},
        {"tree.001.mat", "tree.002.mat", "tree.002.mat"},
        {"wood.mat", "Wood", "Wood.mat"},
        {"unused.mat", "unused", "unused.mat"},
    };
    QStringList files;
    QHash<QString, QString> names;
    for (const auto &c : cases) {
        files.append(c.file);
        // The table is keyed by the name without extension, the form passed to the rename
        // function, e.g. "stripes.v1" for stripes.v1.mat and "rock " for "rock .mat".
        names.insert(QFileInfo(c.file).completeBaseName(), c.new_name);
    }
    select(files);
    // Checks that all five rows are selected, since an unlisted file would quietly drop its row
    // from the rename.
    ASSERT_EQ(browser_->selectedAssets().size(), int(std::size(cases)));
    Korvane::testing::LogCapture log;

    const QStringList refusals = presenter_->batchRenameTriggered(
        [&names](const char *old_name) { return Korvane::String(names.value(old_name).toUtf8().constData()); });

    EXPECT_EQ(refusals, QStringList());
    EXPECT_TRUE(log.texts(Korvane::Log::Warning).empty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(QFileInfo(materials() + "/" + c.renamed).isFile());
        EXPECT_TRUE(QFileInfo(materials() + "/" + c.renamed + ".meta").isFile());
        // The new path still resolves to a material asset in the manager, so the rename kept the
        // asset's type.
        EXPECT_EQ(project_.assetManager()->asset(materials() + "/" + c.renamed).getType(), as::MATERIAL);
        if (std::string(c.file) != c.renamed)
            EXPECT_FALSE(QFileInfo::exists(materials() + "/" + c.file));
    }
}

// Each name the file system would refuse is listed with its reason, one log line each; the other
// assets are renamed.
TEST_F(AssetBrowserTest, BatchRename_NamesTheFileSystemRefuses_ListedWithTheirReasons)
{
    const QString too_long(300, QLatin1Char('x'));
    // rock_old is already held by the sample's rock_old.mat, wood's new name is too long, and
    // unused2 is free.
    const QHash<QString, QString> names = {
        {"rock", "rock_old"}, {"wood", too_long}, {"unused", "unused2"}};
    select({"rock.mat", "wood.mat", "unused.mat"});
    Korvane::testing::LogCapture log;

    const QStringList refusals = presenter_->batchRenameTriggered(
        [&names](const char *old_name) { return Korvane::String(names.value(old_name).toUtf8().constData()); });

    // Refusals come in selection order, naming the would-be file with .mat; unused is renamed even
    // though the others were refused.
    EXPECT_EQ(refusals, QStringList({
                            "Cannot rename rock.mat to \"rock_old.mat\": another file there has this name.",
                            "Cannot rename wood.mat to \"" + too_long
                                + ".mat\": the name is longer than the file system takes.",
                        }));
    EXPECT_EQ(log.texts(Korvane::Log::Warning).size(), 2u);
    expectUnmoved(materials(), "rock.mat");
    // rock_old.mat is checked as unmoved too, because a rename onto it must not have replaced it.
    expectUnmoved(materials(), "rock_old.mat");
    expectUnmoved(materials(), "wood.mat");
    // unused2.mat being there with its meta shows that the free rename went through.
    expectUnmoved(materials(), "unused2.mat");
}

// The Batch Rename window over the browser's selection lists an asset whose new name another
// asset holds and one whose new name is too long, with their reasons.
TEST_F(AssetBrowserTest, BatchRenameWindow_HeldAndTooLongNames_ListedWithTheirReasons)
{
    // The longest name whose meta's name still fits in 255 bytes.
    const QString longest = QString(246, QLatin1Char('a')) + ".mat";
    // 246 'a's plus ".mat" is 250 characters, and its meta is 255. With "_old" the new name is 254
    // characters and its meta 259, which is over the limit.
    addMaterials({longest});
    select({"rock.mat", longest});
    renamer::Presenter renamer(&view_);
    // Selector type 3 is wired to batchRenameTriggered, and loadParams chooses that same target
    // along with an "_old" suffix.
    renamer.registerSelection(KorvaneEditor::SelectorType(3), [this](const renamer::Presenter::NameFunction &name) {
        return presenter_->batchRenameTriggered(name);
    });
    renamer.loadParams({{"target", 3}, {"suffix", "_old"}});
    renamer.showBatchRenamer();

    // The renamer hands the presenter a name function that appends the suffix. The refusals it
    // gets back are shown in the window's "refusals" label, one per line.
    renamer.renameSelection();

    const auto *shown = renamer.window()->findChild<QLabel *>(QStringLiteral("refusals"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    // In the list's order.
    EXPECT_EQ(shown->text().split('\n'),
              QStringList({"Cannot rename " + longest + " to \"" + QString(246, QLatin1Char('a'))
                               + "_old.mat\": the name is longer than the file system takes.",
                           "Cannot rename rock.mat to \"rock_old.mat\": another file there has this name."}));
    expectUnmoved(materials(), "rock.mat");
    expectUnmoved(materials(), longest);
}

// Files dropped from outside are copied into the folder under a name nothing holds: a link to
// nothing there (which the browser doesn't list) is passed over, never written through.
TEST_F(AssetBrowserTest, ImportExternalFiles_NameHeldByALinkToNothing_CopyTakesAnotherName)
{
    QTemporaryDir outside;
    QTemporaryDir external;
    ASSERT_TRUE(outside.isValid() && external.isValid());
    const QString source = external.filePath(QStringLiteral("noise.png"));
    QImage noise(4, 4, QImage::Format_RGB32);
    noise.fill(Qt::gray);
    ASSERT_TRUE(noise.save(source));
    // noise.png in materials is a link into the empty `outside` folder, so that name is held only
    // by a link that points to nothing.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("noise.png")), materials() + QStringLiteral("/noise.png")));

    QSignalSpy added(project_.assetManager(), &as::AssetManager::added);
    // The import is asynchronous; the test waits up to ten seconds for the asset manager's added
    // signal.
    ASSERT_TRUE(presenter_->importExternalFilesAsync({source}, materials()));
    EXPECT_TRUE(added.wait(10000));
    // `outside` stays empty and the link is still a link, so nothing was written through it.
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_TRUE(QFileInfo(materials() + QStringLiteral("/noise.png")).isSymLink());
    // The copy took the name noise_1.png and holds the same bytes as the source.
    QFile copy(materials() + QStringLiteral("/noise_1.png"));
    QFile original(source);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
}

TEST_F(AssetBrowserTest, Shutdown_KeepsTheBrowsersFolders_ForTheNextInit)
{
    ASSERT_TRUE(presenter_->addAssetBrowser());
    EXPECT_EQ(presenter_->getAssetBrowsersIds(), std::vector<int>({0, 1}));
    // Shutdown writes both browsers' folders into the user settings, then closes them and
    // unregisters their windows.
    presenter_->shutdown(&user_settings_);
    EXPECT_TRUE(presenter_->getAssetBrowsersIds().empty());
    EXPECT_FALSE(KorvaneEditor::WindowManager::contains(QStringLiteral("asset_browser_0")));

    presenter_ = makePresenter();
    // The new presenter restores both ids from the settings: browser 0 in materials, and browser
    // 1, never moved, in the data folder without its trailing slash.
    EXPECT_EQ(presenter_->getAssetBrowsersIds(), std::vector<int>({0, 1}));
    EXPECT_EQ(presenter_->getAssetBrowser(0)->currentFolder(), materials());
    EXPECT_EQ(presenter_->getAssetBrowser(1)->currentFolder(), project_.dataPath().chopped(1));
}


TEST_F(AssetBrowserTest, Model_IndexByPath_NameAndIconAsTheBrowsersShowThem)
{
    as::Model *model = presenter_->getModel();
    ASSERT_TRUE(model);
    // In Fatal mode the tester aborts on any model inconsistency while the lookups below run.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString data = project_.dataPath();

    const QModelIndex folder = model->indexByPath(materials());
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(folder.data().toString(), "materials");
    EXPECT_EQ(folder.data(Qt::DecorationRole).value<QIcon>().cacheKey(), dir_icons_.folder(false, false).cacheKey());
    // indexByPath accepts a trailing slash and returns the same folder index.
    EXPECT_EQ(model->indexByPath(materials() + "/"), folder);

    const QModelIndex core = model->indexByPath(data + "core/materials");
    // The core materials folder gets the icon folder(true, false), unlike the plain folder icon
    // above.
    EXPECT_EQ(core.data(Qt::DecorationRole).value<QIcon>().cacheKey(), dir_icons_.folder(true, false).cacheKey());

    const QModelIndex wood = model->indexByPath(materials() + "/wood.mat");
    ASSERT_TRUE(wood.isValid());
    // Asset rows carry their GUID under AssetGuidRole and the icon for their asset type.
    EXPECT_EQ(wood.data(as::AssetGuidRole).value<KGUID>(), Wood);
    EXPECT_EQ(wood.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              as::assetTypeIcon(project_.assetManager()->assetType(Wood)).cacheKey());

    // The row count is taken before the failed lookups to show that looking up a missing path or a
    // .meta file adds no rows.
    const int rows = model->rowCount();
    EXPECT_FALSE(model->indexByPath(data + "no/such.mat").isValid());
    EXPECT_FALSE(model->indexByPath(materials() + "/wood.mat.meta").isValid());
    EXPECT_EQ(model->rowCount(), rows);
}

} // namespace
