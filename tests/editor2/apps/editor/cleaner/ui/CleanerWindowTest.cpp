/*
 * Drives the cleaner window end to end on copies of sample projects, through its tabs, tables,
 * buttons and editor selection. A fixture builds the window with its editor services; helpers find
 * its child widgets by object name, run one analysis while a scripted progress dialog answers it,
 * and read table columns, selected rows and file hashes back out. The tests cover how the window
 * is built, how it analyses for unused assets, lost assets and lost runtimes, and how it deletes
 * with confirmation, with cancelling and with operation-check warnings. They also cover two-way
 * selection sync with the editor and the per-tool registry of assets that tools keep in use.
 */
#include <cleaner/model/LostAssetsTableModel.h>
#include <cleaner/model/LostRuntimesTableModel.h>
#include <cleaner/model/UnusedAssetsTableModel.h>
#include <cleaner/ui/CleanerWindow.h>

#include <editor_core/as_deps/DependenciesPresenter.h>
#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetOperationChecker.h>
#include <editor_core/fs/PathUtils.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectionAction.h>
#include <editor_core/selection/SelectorGUIDs.h>
#include <editor_core/selection/SelectorNodes.h>
#include <editor_core/thumbnails/Thumbnails.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneWorld.h>
#include <korvane/testing/LogCapture.h>

#include <testsupport/ProjectFixture.h>
#include <testsupport/ScriptedDialogs.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>

namespace {

using cleaner::CleanerWindow;
using Korvane::KGUID;
using testsupport::Kind;

KGUID guid(const char *text)
{
    return KGUID::fromString(text);
}

KGUID showcase(const char *tail)
{
    // The tail supplies the last characters of the text after a fixed prefix, so each tail maps to
    // one GUID of that project's family.
    return guid(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

KGUID broken(const char *tail)
{
    // Same scheme as showcase with the other project's prefix; lostRuntime below builds runtime
    // file names from the same prefix.
    return guid(("b70000000000000000000000000000000000" + std::string(tail)).c_str());
}

// A and B serve as plain GUIDs for the tool registry and for hand-made table records.
const KGUID A = showcase("a001");
const KGUID B = showcase("a002");
const KGUID UnusedMaterial = showcase("a025"); // materials/unused.mat
const KGUID NoiseTexture = showcase("a015");   // textures/noise_unused.png
const KGUID TreesPackage = showcase("a080");   // packages/trees.zpackage
const KGUID WoodMaterial = showcase("a020");   // materials/wood.mat
const KGUID LostWorld = broken("a001");        // levels/lost.world
const KGUID RuntimeUser = broken("a014");      // lostref/uses_runtime.mat

// The window on a copy of a sample project, with the editor services it is made with.
class CleanerWindowTest : public ::testing::Test
{
protected:
    void open(const char *project, const testsupport::ProjectFixture::Options &options = {})
    {
        // Each call makes a fresh copy of the named sample project, so the files a test deletes
        // don't reach other tests.
        project_ = std::make_unique<testsupport::ProjectFixture>(QString::fromLatin1(project), options);
        ASSERT_TRUE(project_->isValid());
        thumbnails_.init(nullptr, tbb::Queue::instance(), project_->assetManager(), 64,
                         QStringLiteral("../.thumbnails/"));
        dependencies_ = std::make_unique<as_deps::DependenciesPresenter>(project_->assetManager(), nullptr);
        // Kept as a member because the window gets only a pointer to its bytes, which must stay
        // valid for the window's whole life.
        data_path_ = project_->dataPath().toUtf8();
        // The window holds pointers to thumbnails_, dir_icons_, dependencies_ and world_, so all
        // of them must outlive it; TearDown and the member order both see to that.
        window_ = std::make_unique<CleanerWindow>(project_->assetManager(), &thumbnails_, &dir_icons_,
                                                  dependencies_.get(), nullptr, &world_, data_path_.constData(),
                                                  nullptr);
    }

    void TearDown() override
    {
        // The window goes first, while the thumbnails it points to are still running; shutting
        // them down before would leave it with a stopped service.
        window_.reset();
        thumbnails_.shutdown();
    }

    // Tab values double as tab indexes, which the construction test checks through the tab titles.
    QWidget *page(CleanerWindow::Tab tab) const { return tabs()->widget(tab); }
    QTabWidget *tabs() const { return window_->findChild<QTabWidget *>(QStringLiteral("tabs")); }
    QPushButton *button(CleanerWindow::Tab tab, const char *name) const
    {
        // Looks only inside that tab's page, so each tab's own "refresh" or "delete_listed" is
        // found even though several pages use the same names.
        return page(tab)->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QTableView *view(const char *name) const { return window_->findChild<QTableView *>(QString::fromLatin1(name)); }
    QTableView *unusedView() const { return view("unused_assets_table"); }
    QTableView *lostAssetsView() const { return view("lost_assets_table"); }
    QTableView *lostRuntimesView() const { return view("lost_runtimes_table"); }
    cleaner::UnusedAssetsTableModel *unusedModel() const
    {
        // The static casts assume each view carries its own model type as installed by the window;
        // a wrong table name gives a null view and a crash here.
        return static_cast<cleaner::UnusedAssetsTableModel *>(unusedView()->model());
    }
    cleaner::LostAssetsTableModel *lostAssetsModel() const
    {
        return static_cast<cleaner::LostAssetsTableModel *>(lostAssetsView()->model());
    }
    cleaner::LostRuntimesTableModel *lostRuntimesModel() const
    {
        return static_cast<cleaner::LostRuntimesTableModel *>(lostRuntimesView()->model());
    }

    // One whole run of the tab, its progress dialog answered as scripted.
    void run(CleanerWindow::Tab tab, int cancel_at_progress = 0)
    {
        // The dialogs object lives to the end of run, so the progress dialog is answered for the
        // whole analysis and its expected title and text are checked.
        testsupport::ScriptedDialogs dialogs;
        auto &progress = dialogs.expect(Kind::Progress, QStringLiteral("Cleaner"))
                             .withText(QStringLiteral("Analyzing assets in your project. Please wait."));
        // Zero leaves the dialog alone; a positive value has it cancelled when the progress
        // reaches that value.
        if (cancel_at_progress > 0)
            progress.cancelAtProgress(cancel_at_progress);
        window_->startAnalysis(tab);
        // startAnalysis must mark the run as started before it returns; the wait then allows up to
        // 60 seconds for the background job to end.
        ASSERT_TRUE(window_->isAnalysisRunning());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isAnalysisRunning(); }, 60000));
    }

    // The texts of a table's column, row by row.
    static QStringList column(const QAbstractItemModel &model, int col, int role = Qt::DisplayRole)
    {
        QStringList texts;
        // Reads one role per row of a single column, so a test can compare a whole column at once
        // against a list.
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.index(row, col).data(role).toString());
        return texts;
    }

    // The rows of these cells, as "1,2,3".
    static std::string rowsOf(const QModelIndexList &indexes)
    {
        QStringList rows;
        for (const QModelIndex &index : indexes) {
            // Only column-0 cells are kept, so a list holding every cell of a row counts that row
            // once; cells (2,0), (2,1) and (5,0) give "2,5", in the order the list has them.
            if (index.column() == 0)
                rows.append(QString::number(index.row()));
        }
        return rows.join(',').toStdString();
    }

    static QStringList rowKeys(const QTableView *table)
    {
        QStringList keys;
        // selectedRows gives one index per fully selected row, so a row counts only when all its
        // columns are selected.
        for (const QModelIndex &index : table->selectionModel()->selectedRows())
            keys.append(QString::number(index.row()));
        return keys;
    }

    void selectTableRows(QTableView *table, std::initializer_list<int> rows)
    {
        QItemSelection selection;
        // Each range spans the first to the last column, so whole rows are selected as the views'
        // row selection would do.
        for (int row : rows)
            selection.select(table->model()->index(row, 0),
                             table->model()->index(row, table->model()->columnCount() - 1));
        // ClearAndSelect replaces the old selection, and an empty row list clears it; the window
        // reacts to this change at once, which the selection tests rely on.
        table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }

    // Every file below the data folder, by path, with its content's hash.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> hashes;
        // Hidden entries are included so the .runtimes folder is covered; a file that can't be
        // opened is left out of the map.
        QDirIterator it(project_->dataPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                hashes[file.fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        }
        return hashes;
    }

    // The relative part is appended with no separator, so this relies on the data path ending in
    // one.
    QString data(const char *relative) const { return project_->dataPath() + QString::fromUtf8(relative); }
    QString lostRuntime(const char *tail) const
    {
        // Builds the path of a runtime file under .runtimes from the same prefix as broken(), with
        // the tail picking the file.
        return data(".runtimes/b7/b70000000000000000000000000000000000") + QString::fromLatin1(tail) +
               QStringLiteral(".texture");
    }

    KorvaneEditor::Selection selection_;
    // Handed to the window by address; the selection tests open a world through it so its nodes
    // exist.
    WorldControls world_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    Thumbnails thumbnails_;
    as::DirIconStorage dir_icons_;
    std::unique_ptr<as_deps::DependenciesPresenter> dependencies_;
    QByteArray data_path_;
    std::unique_ptr<CleanerWindow> window_;
};

// --- Construction --------------------------------------------------------------------------

TEST_F(CleanerWindowTest, Construction_TabsWidthMenusAndDisabledDeletes)
{
    open("Showcase");
    EXPECT_EQ(window_->objectName(), QStringLiteral("CleanerWindow"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Cleaner"));
    EXPECT_EQ(window_->width(), 500);
    ASSERT_EQ(tabs()->count(), 4);
    const QStringList titles = {tabs()->tabText(0), tabs()->tabText(1), tabs()->tabText(2), tabs()->tabText(3)};
    EXPECT_EQ(titles, QStringList({"Unused Assets", "Lost Assets", "Lost Runtimes", "Similar Assets"}));

    // Both tabs that have delete buttons start with them disabled, since no table has rows yet.
    for (CleanerWindow::Tab tab : {CleanerWindow::UnusedAssets, CleanerWindow::LostRuntimes}) {
        EXPECT_FALSE(button(tab, "delete_selected")->isEnabled()) << tab;
        EXPECT_FALSE(button(tab, "delete_listed")->isEnabled()) << tab;
    }
    // The lost-assets tab has no "delete_listed" button at all, so the lookup gives null.
    EXPECT_EQ(button(CleanerWindow::LostAssets, "delete_listed"), nullptr);
    EXPECT_TRUE(button(CleanerWindow::UnusedAssets, "show_ignore_list")->isEnabled());
    // The three analysis tabs each have their own refresh button and directory field; the
    // similar-assets tab is not checked here.
    for (auto tab : {CleanerWindow::UnusedAssets, CleanerWindow::LostAssets, CleanerWindow::LostRuntimes}) {
        EXPECT_EQ(button(tab, "refresh")->text(), QStringLiteral("Refresh"));
        const auto *edit = page(tab)->findChild<QLineEdit *>(QStringLiteral("directory"));
        EXPECT_EQ(edit->placeholderText(), QStringLiteral("data/"));
    }

    // Only the unused table has the "Delete" menu.
    EXPECT_EQ(unusedView()->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(lostAssetsView()->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_EQ(lostRuntimesView()->contextMenuPolicy(), Qt::DefaultContextMenu);
    // All three tables select whole rows with extended selection and share one minimum height.
    for (QTableView *table : {unusedView(), lostAssetsView(), lostRuntimesView()}) {
        EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(table->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(table->minimumHeight(), 100);
    }
}

TEST_F(CleanerWindowTest, DeleteButtons_EnabledBySelectionAndByTheirTablesOwnChanges)
{
    open("Showcase");
    QPushButton *unused_listed = button(CleanerWindow::UnusedAssets, "delete_listed");
    QPushButton *unused_selected = button(CleanerWindow::UnusedAssets, "delete_selected");
    QPushButton *runtimes_listed = button(CleanerWindow::LostRuntimes, "delete_listed");

    // Unused: a reset and each removal decide.
    unusedModel()->reset({WoodMaterial, NoiseTexture}, {});
    // Filling the unused table enables "delete_listed" with no selection; "delete_selected" waits
    // for a selected row.
    EXPECT_TRUE(unused_listed->isEnabled());
    selectTableRows(unusedView(), {0});
    EXPECT_TRUE(unused_selected->isEnabled());
    // Removing one of two rows leaves one, so the listed button stays enabled; removing the last
    // disables both, as the selected row is gone too.
    unusedModel()->assetRemoved(WoodMaterial);
    EXPECT_TRUE(unused_listed->isEnabled());
    unusedModel()->assetRemoved(NoiseTexture);
    EXPECT_FALSE(unused_listed->isEnabled());
    EXPECT_FALSE(unused_selected->isEnabled());

    // Lost runtimes: an insertion and a reset decide, not a removal alone.
    lostRuntimesModel()->append({QStringLiteral("a"), QString(), QString(), A, 0});
    EXPECT_TRUE(runtimes_listed->isEnabled());
    lostRuntimesModel()->clear();
    EXPECT_FALSE(runtimes_listed->isEnabled());
}

TEST_F(CleanerWindowTest, UnusedTableMenu_OneDeleteItem_EvenWithNothingSelected)
{
    open("Showcase");
    unusedModel()->reset({NoiseTexture}, {});
    QStringList items;
    // The emit below returns only after the menu closes, so this zero-delay timer runs inside the
    // menu's own event loop, where it reads the items, triggers the first and closes the menu.
    QTimer::singleShot(0, [&items] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *menu = qobject_cast<QMenu *>(widget);
            if (!menu || !menu->isVisible())
                continue;
            for (QAction *action : menu->actions())
                items.append(action->text());
            // Nothing is selected: nothing to ask about, nothing deleted.
            menu->actions().first()->trigger();
            menu->close();
        }
    });
    emit unusedView()->customContextMenuRequested(QPoint(4, 4));
    EXPECT_EQ(items, QStringList({"Delete"}));
    // The one row is still there: triggering Delete with no selected rows removed nothing and
    // showed no dialog.
    EXPECT_EQ(unusedModel()->rowCount(), 1);
}

TEST_F(CleanerWindowTest, TargetDirectory_ChosenShownRelative_DataFolderAndRevertReset_TypedTextIgnored)
{
    open("Showcase");
    const auto tab = CleanerWindow::LostAssets;
    auto *edit = page(tab)->findChild<QLineEdit *>(QStringLiteral("directory"));

    // The chosen directory is kept as an absolute path but shown relative, starting with "data/"
    // and ending with a separator.
    window_->setTargetDirectory(tab, data("materials"));
    EXPECT_EQ(QString::fromUtf8(window_->targetDirectory(tab).get()), data("materials"));
    EXPECT_EQ(edit->text(), QStringLiteral("data/materials/"));
    // Each tab keeps its own directory; setting one for lost assets leaves the unused tab empty.
    EXPECT_TRUE(window_->targetDirectory(CleanerWindow::UnusedAssets).empty());

    // Text typed into the field is never read back, so the stored directory stays materials.
    edit->setText(QStringLiteral("data/textures/"));
    EXPECT_EQ(QString::fromUtf8(window_->targetDirectory(tab).get()), data("materials"));

    // Choosing the data folder itself counts as no target, so the whole project is analysed and
    // the field shows only its placeholder.
    window_->setTargetDirectory(tab, project_->dataPath());
    EXPECT_TRUE(window_->targetDirectory(tab).empty());
    EXPECT_TRUE(edit->text().isEmpty());

    window_->setTargetDirectory(tab, data("textures"));
    // The reset tool button reacts to a press, so mousePress alone clears the directory.
    QTest::mousePress(page(tab)->findChild<QToolButton *>(QStringLiteral("reset_directory")), Qt::LeftButton);
    EXPECT_TRUE(window_->targetDirectory(tab).empty());
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(CleanerWindowTest, DirectoryChooser_TheFilterTakesOnlyProjectFoldersOutsideCore)
{
    open("Showcase");
    struct Case
    {
        QString path;
        bool taken;
    };
    // Taken: a folder inside the project; refused: a folder under core, a file, a missing folder,
    // and a folder outside the project.
    const Case cases[] = {
        {data("materials"), true},
        {data("core/materials"), false},
        {data("materials/wood.mat"), false},
        {data("no_such_folder"), false},
        {QDir::tempPath(), false},
    };
    for (const Case &c : cases) {
        // Each case starts from no directory, so an earlier case that was taken can't make a
        // refused one look taken.
        window_->resetTargetDirectory(CleanerWindow::UnusedAssets);
        {
            // The dialogs scope closes before the check, so the scripted folder answer is used and
            // verified first.
            testsupport::ScriptedDialogs dialogs;
            dialogs.expect(Kind::OpenDirectory, QStringLiteral("Select Directory")).answerPath(c.path);
            window_->selectTargetDirectory(CleanerWindow::UnusedAssets);
        }
        EXPECT_EQ(!window_->targetDirectory(CleanerWindow::UnusedAssets).empty(), c.taken) << c.path.toStdString();
    }
}

TEST_F(CleanerWindowTest, FilterThumbnail_OnlyAListedAssetIsKnown_VisibleWhenShown)
{
    open("Showcase");
    unusedModel()->reset({NoiseTexture}, {});
    window_->show();
    // Visibility depends on the window being shown and the unused tab being current, hence the
    // wait for exposure before these calls.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    tabs()->setCurrentIndex(CleanerWindow::UnusedAssets);

    bool visible = false;
    bool known = false;
    // WoodMaterial is not in the table: the window still reports it as known and hides it.
    window_->filterThumbnail(visible, known, WoodMaterial);
    EXPECT_TRUE(known);
    EXPECT_FALSE(visible);

    // known is cleared before the second call, so its result is not left over from the first.
    known = false;
    window_->filterThumbnail(visible, known, NoiseTexture);
    EXPECT_TRUE(known);
    EXPECT_TRUE(visible);
}

// --- Runs ----------------------------------------------------------------------------------

TEST(CleanerProgressTest, Percent_IntegerShare_NoneWithoutMaximum)
{
    // The share is the integer part of value*100/maximum: 3 of 8 is 37.5, giving 37.
    EXPECT_EQ(cleaner::progressPercent(8, 3), 37);
    EXPECT_EQ(cleaner::progressPercent(8, 8), 100);
    // INT_MAX/2 is 1073741823, and 1073741823*100 exceeds an int, so the expected 49 needs the
    // product to be formed without int overflow.
    EXPECT_EQ(cleaner::progressPercent(INT_MAX, INT_MAX / 2), 49);
    // A maximum of zero or less has no share, so the result is nullopt rather than a division.
    EXPECT_EQ(cleaner::progressPercent(0, 0), std::nullopt);
    EXPECT_EQ(cleaner::progressPercent(-1, 5), std::nullopt);
}

TEST_F(CleanerWindowTest, UnusedRun_SortedWritableNonCoreAssets_WithoutToolAssets)
{
    open("Showcase");
    // Registering the material as used by a tool keeps it out of the unused list, although nothing
    // in the project uses it.
    window_->addUsedAsset("Build Tool", UnusedMaterial);
    run(CleanerWindow::UnusedAssets);

    // The package sorts before the texture by the names of their types.
    EXPECT_EQ(column(*unusedModel(), 0), QStringList({"trees", "noise_unused"}));
    EXPECT_TRUE(button(CleanerWindow::UnusedAssets, "delete_listed")->isEnabled());

    // After the tool's list is cleared the material counts as unused again, and the target
    // directory narrows the run to the materials folder.
    window_->clearUsedAssets("Build Tool");
    window_->setTargetDirectory(CleanerWindow::UnusedAssets, data("materials"));
    run(CleanerWindow::UnusedAssets);
    EXPECT_EQ(column(*unusedModel(), 0), QStringList({"unused"}));
}

TEST_F(CleanerWindowTest, SecondRefreshWhileRunning_StartsNothing)
{
    open("Showcase");
    testsupport::ScriptedDialogs dialogs;
    // Only one progress dialog is scripted, so a second run starting would show up as a second
    // request.
    dialogs.expect(Kind::Progress, QStringLiteral("Cleaner"));
    window_->startAnalysis(CleanerWindow::UnusedAssets);
    // Both later requests come while the first run is going: neither starts a run nor shows a
    // dialog.
    window_->startAnalysis(CleanerWindow::LostAssets);
    button(CleanerWindow::LostRuntimes, "refresh")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->isAnalysisRunning(); }, 60000));
    EXPECT_EQ(dialogs.requests().size(), 1);
    // Only the first request ran: three unused assets are listed and the lost-assets table stays
    // empty.
    EXPECT_EQ(unusedModel()->rowCount(), 3);
    EXPECT_EQ(lostAssetsModel()->rowCount(), 0);
}

TEST_F(CleanerWindowTest, LostAssetsRun_RowsPerNodeOfEachFile_PlainFileRowsListedEvenInATargetDirectory)
{
    open("broken");
    // loose/notes.txt, a file of no asset, names the lost runtime f003.
    const QString notes_lost = broken("f003").makeString().get();
    const struct
    {
        const char *directory;
        bool world_rows;
    } cases[] = {{"", true}, {"chain", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.directory);
        // The same window serves both cases, so each run replaces the rows of the one before.
        window_->setTargetDirectory(CleanerWindow::LostAssets, *c.directory ? data(c.directory) : project_->dataPath());
        run(CleanerWindow::LostAssets);
        QStringList crate_rows;
        QStringList plain_rows;
        for (int row = 0; row < lostAssetsModel()->rowCount(); ++row) {
            const QModelIndex index = lostAssetsModel()->index(row, 0);
            const KGUID file = index.data(cleaner::LostAssetsTableModel::AssetGuidRole).value<KGUID>();
            // A row with no valid asset GUID is the row of a plain file that is not an asset.
            if (!file.isValid()) {
                // Listed as the model gives such a row: no text, no selection.
                for (int col = 0; col < lostAssetsModel()->columnCount(); ++col)
                    EXPECT_TRUE(lostAssetsModel()->index(row, col).data().toString().isEmpty()) << row;
                EXPECT_EQ(lostAssetsModel()->flags(index), Qt::NoItemFlags) << row;
                plain_rows.append(QString::number(row));
            } else if (file == LostWorld && index.data(cleaner::LostAssetsTableModel::NodeIdRole).toInt() == 1) {
                crate_rows.append(index.data().toString());
            } else if (*c.directory) {
                // With a target directory, every asset row's file must lie inside it.
                EXPECT_TRUE(core::isNestedPath(data(c.directory), project_->assetManager()->filePath(file))) << row;
            }
        }
        crate_rows.sort();
        EXPECT_EQ(crate_rows, c.world_rows ? QStringList({broken("e001").makeString().get(),
                                                          broken("e002").makeString().get()})
                                           : QStringList());
        // Exactly one plain-file row shows up in both cases, even when the target directory holds
        // no such file.
        EXPECT_EQ(plain_rows.size(), 1);

        // Clicking the plain file's row selects nothing, in the table or the editor.
        selectTableRows(lostAssetsView(), {plain_rows.value(0).toInt()});
        EXPECT_TRUE(lostAssetsView()->selectionModel()->selectedIndexes().isEmpty());
        EXPECT_EQ(KorvaneEditor::Selection::getSelector(), nullptr);
    }
}

TEST_F(CleanerWindowTest, LostRuntimesRun_RowPerUser_UnreferencedDeleted)
{
    open("broken");
    run(CleanerWindow::LostRuntimes);
    // The runtimes come in the order the folder lists them; the users of one in the order met.
    QStringList rows;
    for (int row = 0; row < lostRuntimesModel()->rowCount(); ++row)
        rows.append(lostRuntimesModel()->index(row, 0).data().toString() + " " +
                    lostRuntimesModel()->index(row, 2).data().toString());
    const QString lamp = lostRuntime("f001") + " lamp_";
    const QStringList lamps = {lamp + "1", lamp + "2", lamp + "3"};
    const QString material = lostRuntime("f002") + " ";
    // Either order of the two runtimes is accepted, but the three lamp users must stay together in
    // the order they were met.
    EXPECT_TRUE(rows == lamps + QStringList{material} || rows == QStringList{material} + lamps)
        << rows.join('|').toStdString();
    // The runtime that has users stays on disk; f003, named only by the plain text file, is gone
    // after the run.
    EXPECT_TRUE(QFile::exists(lostRuntime("f001")));
    EXPECT_FALSE(QFile::exists(lostRuntime("f003")));
    EXPECT_EQ(lostRuntimesView()->horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
    EXPECT_TRUE(button(CleanerWindow::LostRuntimes, "delete_listed")->isEnabled());
}

TEST_F(CleanerWindowTest, CancelledAtFirstProgress_TablesAndFilesUnchanged)
{
    open("broken");
    // A first full run gives the unused table rows, so an unchanged table after cancelling is a
    // real check and not just an empty one.
    run(CleanerWindow::UnusedAssets);
    const QStringList unused = column(*unusedModel(), 0);
    ASSERT_FALSE(unused.isEmpty());
    const std::map<QString, QByteArray> before = files();

    // The lockstep object is held across both cancelled runs, which are each cancelled at their
    // first progress step.
    const tbb::testing::ProgressLockstep lockstep;
    for (CleanerWindow::Tab tab : {CleanerWindow::UnusedAssets, CleanerWindow::LostRuntimes}) {
        // A log capture per tab, so each run must log exactly the one cancel message on its own.
        const Korvane::testing::LogCapture log;
        run(tab, 1);
        EXPECT_EQ(log.texts(Korvane::Log::Message),
                  (std::vector<std::string>{"Cleaner: the analysis was cancelled, nothing changed\n"}))
            << tab;
    }
    // The cancelled unused run kept the old rows instead of clearing them, and the runtimes table
    // stays empty.
    EXPECT_EQ(column(*unusedModel(), 0), unused);
    EXPECT_EQ(lostRuntimesModel()->rowCount(), 0);
    // Every file's path and content hash match the snapshot, so nothing was deleted or rewritten.
    EXPECT_TRUE(files() == before);
}

// --- Deletion ------------------------------------------------------------------------------

TEST_F(CleanerWindowTest, DeleteListed_Confirmed_RemovesFromDiskAndTable)
{
    open("Showcase");
    run(CleanerWindow::UnusedAssets);
    ASSERT_EQ(unusedModel()->rowCount(), 3);
    {
        testsupport::ScriptedDialogs dialogs;
        // withText matches a part of the text: the message must speak of permanent deletion.
        dialogs.expect(Kind::Question, QStringLiteral("Confirm Operation"))
            .withText(QStringLiteral("deleted permanently"))
            .answer(QMessageBox::Yes);
        button(CleanerWindow::UnusedAssets, "delete_listed")->click();
    }
    // The import system removes them, and the rows follow its signals.
    EXPECT_TRUE(QTest::qWaitFor([this] { return unusedModel()->rowCount() == 0; }, 30000));
    EXPECT_FALSE(QFile::exists(data("materials/unused.mat")));
    EXPECT_FALSE(QFile::exists(data("textures/noise_unused.png")));
    EXPECT_FALSE(QFile::exists(data("packages/trees.zpackage")));
    // The used material was never listed, so the listed delete leaves it alone.
    EXPECT_TRUE(QFile::exists(data("materials/wood.mat")));
    // With the last row gone the listed button is disabled again.
    EXPECT_FALSE(button(CleanerWindow::UnusedAssets, "delete_listed")->isEnabled());
}

TEST_F(CleanerWindowTest, DeleteSelected_Declined_RemovesNothingButClearsSelections)
{
    open("Showcase");
    // Rows come in the order given, so row 0 is the noise texture, and selecting it puts it into
    // the editor selection too.
    unusedModel()->reset({NoiseTexture, UnusedMaterial}, {});
    selectTableRows(unusedView(), {0});
    ASSERT_NE(KorvaneEditor::Selection::getSelector(), nullptr);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(Kind::Question, QStringLiteral("Confirm Operation")).answer(QMessageBox::No);
        button(CleanerWindow::UnusedAssets, "delete_selected")->click();
    }
    EXPECT_TRUE(QFile::exists(data("textures/noise_unused.png")));
    EXPECT_EQ(unusedModel()->rowCount(), 2);
    // Declining deletes nothing, yet both the table's selection and the editor's are cleared.
    EXPECT_FALSE(unusedView()->selectionModel()->hasSelection());
    EXPECT_EQ(KorvaneEditor::Selection::getSelector(), nullptr);
}

TEST_F(CleanerWindowTest, DeleteFolderRows_AloneConfirm_AFolderThatGainedContentIsKept)
{
    testsupport::ProjectFixture::Options options;
    // The prepare callback runs on the copied project before it loads, so both empty folders exist
    // when the project opens.
    options.prepare = [](const QString &project_path) {
        for (const char *folder : {"empty_a", "empty_b"})
            ASSERT_TRUE(QDir().mkpath(project_path + QStringLiteral("data/") + QString::fromLatin1(folder)));
    };
    open("Showcase", options);
    const QByteArray empty_a = data("empty_a").toUtf8();
    const QByteArray empty_b = data("empty_b").toUtf8();
    // No asset rows, only two folder rows; their paths are given as strings built from the byte
    // arrays above.
    unusedModel()->reset({}, {Korvane::String(empty_a.constData()), Korvane::String(empty_b.constData())});
    // This file is made after the folders are listed, so empty_b is no longer empty when the
    // delete comes.
    QFile late(data("empty_b/late.txt"));
    ASSERT_TRUE(late.open(QIODevice::WriteOnly));
    late.close();

    const Korvane::testing::LogCapture log;
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(Kind::Question, QStringLiteral("Confirm Operation")).answer(QMessageBox::Yes);
        // Folder rows alone still go through the confirmation question.
        window_->deleteListedAssets();
    }
    EXPECT_FALSE(QFileInfo::exists(data("empty_a")));
    EXPECT_TRUE(QFile::exists(data("empty_b/late.txt")));
    // Only the folder that is still empty is removed; the other is kept with exactly one warning
    // naming it.
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              (std::vector<std::string>{"Cleaner: kept the folder " + empty_b.toStdString() +
                                        ", it is no longer empty\n"}));
}

// A checker that always has something to say.
class WarningChecker : public as::AssetOperationChecker
{
public:
    // Ignores the manager, GUIDs and paths and adds the same warning on every remove check.
    void checkRemove(const as::AssetManager &, const Korvane::Vector<KGUID> &, const QStringList &,
                     Korvane::Vector<as::MessageInfo> &messages) const override
    {
        messages.append({as::MessageInfo::Level::Warning, QStringLiteral("Still in use somewhere")});
    }
};

TEST_F(CleanerWindowTest, DeleteWithCheckWarnings_ShowsThemInPlaceOfThePermanentMessage)
{
    open("Showcase");
    WarningChecker checker;
    // Registered by address on the project's asset manager and removed again at the end, before
    // the local checker goes out of scope.
    project_->assetManager()->addOperationChecker(&checker);
    unusedModel()->reset({NoiseTexture}, {});
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(Kind::Question, QStringLiteral("Confirm Operation"))
        .withText(QStringLiteral("Still in use somewhere"))
        .answer(QMessageBox::No);
    window_->deleteListedAssets();
    // The confirmation shows the checker's warning, and the usual permanent-deletion text is left
    // out.
    EXPECT_FALSE(dialogs.requests().front().text.contains(QStringLiteral("permanently")));
    project_->assetManager()->removeOperationChecker(&checker);
}

TEST_F(CleanerWindowTest, DeleteSelectedRuntimes_EachPathOnce_ListedOnEmptyTableOnlyCleansFolders)
{
    open("broken");
    run(CleanerWindow::LostRuntimes);
    ASSERT_EQ(lostRuntimesModel()->rowCount(), 4);
    {
        const Korvane::testing::LogCapture log;
        QItemSelection lamps;
        // Selects every cell of the world's rows, which all belong to the lamp runtime.
        for (const QModelIndex &index : lostRuntimesModel()->indexesOfAsset(LostWorld))
            lamps.select(index, index);
        lostRuntimesView()->selectionModel()->select(lamps, QItemSelectionModel::ClearAndSelect);
        button(CleanerWindow::LostRuntimes, "delete_selected")->click();
        // The three lamp rows share one file path, which is deleted once: no error is logged for a
        // path already gone.
        EXPECT_TRUE(log.texts(Korvane::Log::Error).empty());
    }
    EXPECT_FALSE(QFile::exists(lostRuntime("f001")));
    // Only the material's runtime is left in the table after its rows were removed.
    EXPECT_EQ(column(*lostRuntimesModel(), 0), QStringList({lostRuntime("f002")}));

    window_->deleteListedRuntimes();
    EXPECT_FALSE(QFile::exists(lostRuntime("f002")));
    EXPECT_EQ(lostRuntimesModel()->rowCount(), 0);

    // A new empty folder under .runtimes, with nothing listed in the table.
    ASSERT_TRUE(QDir().mkpath(data(".runtimes/q1")));
    const std::map<QString, QByteArray> before = files();
    // With an empty table the listed delete only removes empty runtime folders; the file snapshot
    // stays the same.
    window_->deleteListedRuntimes();
    EXPECT_FALSE(QFileInfo::exists(data(".runtimes/q1")));
    EXPECT_TRUE(files() == before);
}

TEST_F(CleanerWindowTest, ShowIgnoreList_RunsTheModalDialog)
{
    open("Showcase");
    testsupport::ScriptedDialogs dialogs;
    // The ignore-list dialog is modal; declining it lets the click return, and allAnswered
    // confirms the dialog really opened.
    dialogs.expect(Kind::Modal, QStringLiteral("Ignore List")).decline();
    button(CleanerWindow::UnusedAssets, "show_ignore_list")->click();
    EXPECT_TRUE(dialogs.allAnswered());
}

// --- Selection -----------------------------------------------------------------------------

class CleanerWindowSelectionTest : public CleanerWindowTest
{
protected:
    void SetUp() override
    {
        open("broken");
        // Both lost-tab runs fill their tables, the unused one stays empty, and the world is
        // opened so its nodes can be selected.
        run(CleanerWindow::LostAssets);
        run(CleanerWindow::LostRuntimes);
        ASSERT_TRUE(world_.openWorld(LostWorld));
    }

    void select(std::unique_ptr<KorvaneEditor::Selector> selector)
    {
        // A null selector clears the editor selection.
        KorvaneEditor::SelectionAction::applySelection(std::move(selector));
    }

    // The selected rows of the three tables, as "unused | lost assets | lost runtimes".
    std::string selectedRows() const
    {
        return (rowKeys(unusedView()).join(',') + " | " + rowKeys(lostAssetsView()).join(',') + " | " +
                rowKeys(lostRuntimesView()).join(','))
            .toStdString();
    }

    std::string lostAssetRowsOf(const KGUID &file) const
    {
        QStringList rows;
        for (const QModelIndex &index : lostAssetsModel()->indexesOfAsset(file)) {
            if (index.column() == 0)
                rows.append(QString::number(index.row()));
        }
        return rows.join(',').toStdString();
    }
};

TEST_F(CleanerWindowSelectionTest, EditorToTables_AssetRuntimeNodesNothing)
{
    const std::string world_rows = rowsOf(lostAssetsModel()->indexesOfAsset(LostWorld));
    const std::string world_runtime_rows = rowsOf(lostRuntimesModel()->indexesOfAsset(LostWorld));
    // Two commas mean three rows for the world's runtime, one per lamp user.
    ASSERT_EQ(std::count(world_runtime_rows.begin(), world_runtime_rows.end(), ','), 2);

    select(KorvaneEditor::SelectorGUIDs::createAssetsSelector({LostWorld}));
    // An asset selection marks its rows in both lost tables; the unused table has no rows to mark.
    EXPECT_EQ(selectedRows(), " | " + world_rows + " | " + world_runtime_rows);

    select(KorvaneEditor::SelectorGUIDs::createAssetsSelector({RuntimeUser}));
    EXPECT_EQ(selectedRows(), " | " + rowsOf(lostAssetsModel()->indexesOfAsset(RuntimeUser)) + " | " +
                                  rowsOf(lostRuntimesModel()->indexesOfAsset(RuntimeUser)));

    // A runtime stands for its asset.
    const KGUID world_runtime = project_->assetManager()->asset(LostWorld).getRuntimes()[0].getGUID();
    select(KorvaneEditor::SelectorGUIDs::createRuntimesSelector({world_runtime}));
    EXPECT_EQ(selectedRows(), " | " + world_rows + " | " + world_runtime_rows);

    // A node of the open world: its rows by the world's GUID and the node's id.
    select(KorvaneEditor::SelectorNodes::createObjectsSelector({Korvane::World::getNodeByID(3)}));
    // A node's rows are found by the world GUID together with the node's id.
    const std::string lamp_rows = rowsOf(lostRuntimesModel()->indexesOfNode(LostWorld, 3));
    EXPECT_FALSE(lamp_rows.empty());
    EXPECT_EQ(selectedRows(), " | " + rowsOf(lostAssetsModel()->indexesOfNode(LostWorld, 3)) + " | " + lamp_rows);

    select(nullptr);
    EXPECT_EQ(selectedRows(), " |  | ");
}

TEST_F(CleanerWindowSelectionTest, NodeUnderALayer_MatchedByTheLayersFile)
{
    // Nodes below a layer are kept in the layer's node file, so they match that file's rows.
    depr::g.asset_manager = project_->assetManager();
    const Korvane::Ptr<Korvane::NodeLayer> layer = Korvane::NodeLayer::create("lostref/uses_runtime.mat");
    const Korvane::Ptr<Korvane::Node> lamp = Korvane::World::getNodeByID(3);
    // Under the layer, node 3 belongs to the layer's file, so only the appended row for that file
    // and id 3 matches it and the world's node-3 rows do not.
    lamp->setParent(layer);
    lostRuntimesModel()->append({lostRuntime("f002"), QStringLiteral("uses_runtime"), QString(), RuntimeUser, 3});
    // The appended record is the last row.
    const int row = lostRuntimesModel()->rowCount() - 1;

    select(KorvaneEditor::SelectorNodes::createObjectsSelector({lamp}));
    EXPECT_EQ(selectedRows(), " |  | " + std::to_string(row));
    depr::g.asset_manager = nullptr;
}

TEST_F(CleanerWindowSelectionTest, OneLostRuntimesRow_NodeOnlyOfTheOpenWorld)
{
    const QModelIndexList lamp_2 = lostRuntimesModel()->indexesOfNode(LostWorld, 3);
    ASSERT_FALSE(lamp_2.isEmpty());
    // One row of the open world's node gives a node selection holding that single node.
    selectTableRows(lostRuntimesView(), {lamp_2.first().row()});
    const KorvaneEditor::SelectorNodes *nodes = KorvaneEditor::Selection::getSelectorNodes();
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(nodes->getNodes().size(), 1u);
    EXPECT_EQ(nodes->getNodes()[0]->getID(), 3);

    // A row of the material whose node id the open world also has: the material, not that node.
    lostRuntimesModel()->append({lostRuntime("f002"), QStringLiteral("uses_runtime"), QString(), RuntimeUser, 2});
    selectTableRows(lostRuntimesView(), {lostRuntimesModel()->rowCount() - 1});
    const KorvaneEditor::SelectorGUIDs *assets = KorvaneEditor::Selection::getSelectorRuntimes();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->getGUIDs(), (Korvane::Vector<KGUID>{RuntimeUser}));

    // Two rows: their users, one per row.
    const QModelIndexList world_rows = lostRuntimesModel()->indexesOfAsset(LostWorld);
    // Two rows of the world give its GUID twice, once per row, with no merging.
    selectTableRows(lostRuntimesView(), {world_rows[0].row(), world_rows[3].row()});
    assets = KorvaneEditor::Selection::getSelectorRuntimes();
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->getGUIDs(), (Korvane::Vector<KGUID>{LostWorld, LostWorld}));
}

TEST_F(CleanerWindowSelectionTest, LostAssetRowOfTheOpenWorld_SelectsItsNode_OnceWithoutPingPong)
{
    // Counts the editor's selection changes made by the table click.
    QSignalSpy changes(KorvaneEditor::Selection::instance(), &KorvaneEditor::Selection::changed);
    int crate_row = -1;
    for (int row = 0; row < lostAssetsModel()->rowCount(); ++row) {
        // The last row with node id 1 is taken, the crate's row in the lost-assets table.
        if (lostAssetsModel()->index(row, 0).data(cleaner::LostAssetsTableModel::NodeIdRole).toInt() == 1)
            crate_row = row;
    }
    ASSERT_GE(crate_row, 0);
    selectTableRows(lostAssetsView(), {crate_row});

    // One click makes one editor change, with no extra changes from the editor echoing the table.
    EXPECT_EQ(changes.count(), 1);
    const KorvaneEditor::SelectorNodes *nodes = KorvaneEditor::Selection::getSelectorNodes();
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(nodes->getNodes()[0]->getID(), 1);
    // The table keeps its own selection: the editor's change came back and was ignored.
    EXPECT_EQ(rowKeys(lostAssetsView()), QStringList({QString::number(crate_row)}));
}

// --- Tool-asset registry -------------------------------------------------------------------

TEST_F(CleanerWindowTest, AddUsedAsset_PerTool_KeepsOrderAndDuplicates_ClearOneTool)
{
    open("Showcase");
    window_->addUsedAsset("impostors", A);
    window_->addUsedAsset("impostors", B);
    // Adding the same asset again keeps it a second time, in order.
    window_->addUsedAsset("impostors", A);
    window_->addUsedAsset("grabber", B);
    EXPECT_EQ(window_->usedAssets("impostors"), (Korvane::Vector<KGUID>{A, B, A}));
    EXPECT_EQ(window_->usedAssets("grabber"), (Korvane::Vector<KGUID>{B}));
    EXPECT_TRUE(window_->isUsedAsset(A));

    window_->clearUsedAssets("impostors");
    // Clearing a tool that never registered anything is allowed and changes nothing.
    window_->clearUsedAssets("unknown");
    EXPECT_TRUE(window_->usedAssets("impostors").empty());
    EXPECT_FALSE(window_->isUsedAsset(A));
    // A is gone with the impostors list, while B is still used through the grabber tool.
    EXPECT_TRUE(window_->isUsedAsset(B));
}

TEST(CleanerWindowDeathTest, AddUsedAsset_EmptyGuid_Aborts)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    // The window is built with null services and an empty data path, since the death check needs
    // only the registry.
    cleaner::CleanerWindow window(project.assetManager(), nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr);
    // An invalid GUID must abort on the window's assertion; the parentheses are escaped because
    // EXPECT_DEATH matches a regular expression.
    EXPECT_DEATH(window.addUsedAsset("impostors", Korvane::KGUID()), "ASSERTION FAILED: asset_id.isValid\\(\\)");
}

} // namespace
