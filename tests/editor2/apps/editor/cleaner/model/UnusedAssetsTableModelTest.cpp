/*
 * Checks the two-column model of unused items, which lists assets first and then folders. The
 * model is built from the sample project's asset manager, a thumbnail provider, a folder icon
 * store and the project's data path. The tests cover the order of a reset and the texts, roles,
 * icons and flags it yields, a reset that runs out of memory, null and empty entries, removals,
 * lookups, redraws and translated headers.
 */
#include <cleaner/model/UnusedAssetsTableModel.h>

#include "TableModelsTestSupport.h"

#include <editor_core/asset_browser/DirIconStorage.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <editor_core/translations/Translations.h>

#include <korvane/testing/FailingAllocations.h>

#include <QCoreApplication>
#include <QTranslator>

#include <functional>
#include <memory>
#include <new>

namespace {

using namespace cleaner_models;

class UnusedAssetsTableModelTest : public TableModelsTest
{
protected:
    void SetUp() override
    {
        TableModelsTest::SetUp();
        // The path bytes live in a member, so the pointer handed to the model stays valid for as
        // long as the fixture lives.
        data_path_ = project_->dataPath().toUtf8();
        model_ = std::make_unique<cleaner::UnusedAssetsTableModel>(project_->assetManager(), &thumbnails_, &dir_icons_,
                                                                   data_path_.constData());
        tester_ = std::make_unique<QAbstractItemModelTester>(model_.get(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Joins the data path and the relative text without adding a separator.
    Korvane::String folder(const char *relative) const
    {
        return Korvane::String((data_path_ + relative).constData());
    }

    void fill()
    {
        // Three assets and two folders, one written with a trailing slash. The test expects
        // folders to be shown as "data/..." without that slash.
        model_->reset({WoodMaterial, WoodAlbedo, Stripes}, {folder("a/empty/"), folder("b")});
    }

    QByteArray data_path_;
    // The thumbnail provider and the icon store are declared before model_, so they outlive the
    // model that was given pointers to them.
    ThumbnailProvider thumbnails_;
    as::DirIconStorage dir_icons_;
    std::unique_ptr<cleaner::UnusedAssetsTableModel> model_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(UnusedAssetsTableModelTest, Reset_AssetsThenFolders_WithRolesAndTexts)
{
    QSignalSpy resets(model_.get(), &QAbstractItemModel::modelReset);
    fill();

    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model_->rowCount(), 5);
    EXPECT_EQ(model_->columnCount(), 2);
    // Assets come first in the order given, followed by the folders in the order given.
    EXPECT_EQ(column(*model_, 0), QStringList({"wood", "wood_alb", "stripes", "data/a/empty", "data/b"}));
    const QString material = as::typeToPrettyString(as::MATERIAL);
    const QString texture = as::typeToPrettyString(as::TEXTURE);
    // Asset rows show the type's pretty name and folder rows show "Folder".
    EXPECT_EQ(column(*model_, 1), QStringList({material, texture, texture, "Folder", "Folder"}));

    const QModelIndex asset = model_->index(1, 1);
    EXPECT_EQ(asset.data(cleaner::UnusedAssetsTableModel::GuidRole).value<KGUID>(), WoodAlbedo);
    EXPECT_EQ(asset.data(cleaner::UnusedAssetsTableModel::GuidRole).userType(), qMetaTypeId<KGUID>());
    // Asset rows answer no PathRole. Folder rows answer a Korvane::String path with the trailing
    // slash dropped, so "a/empty/" comes back as "a/empty".
    EXPECT_FALSE(asset.data(cleaner::UnusedAssetsTableModel::PathRole).isValid());
    const QVariant path = model_->index(3, 1).data(cleaner::UnusedAssetsTableModel::PathRole);
    EXPECT_EQ(path.userType(), qMetaTypeId<Korvane::String>());
    EXPECT_EQ(path.value<Korvane::String>(), folder("a/empty"));
    EXPECT_FALSE(model_->index(3, 0).data(cleaner::UnusedAssetsTableModel::GuidRole).isValid());
    // Folder rows carry the folder icon in the name column only, and the icons are compared by
    // cache key.
    EXPECT_EQ(model_->index(3, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              dir_icons_.folder(false, true).cacheKey());
    EXPECT_FALSE(model_->index(3, 1).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(model_->flags(model_->index(0, 0)), Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);

    model_->clear();
    // clear is announced as a reset too.
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model_->rowCount(), 0);
}

// Memory that runs out making the new rows, at each allocation in turn: the table keeps its rows
// and no view is left inside a reset.
TEST_F(UnusedAssetsTableModelTest, Reset_MemoryRunsOut_TableAsItWas)
{
    fill();
    const QStringList shown = column(*model_, 0);
    QSignalSpy resetting(model_.get(), &QAbstractItemModel::modelAboutToBeReset);
    const Korvane::Vector<KGUID> assets = {WoodMaterial, Stripes};
    const Korvane::Vector<Korvane::String> folders = {folder("c/")};
    bool refused = false;
    // The first callable is the attempt and the second checks the state after each failing
    // attempt. refused is cleared at the start of every attempt so that a catch from an earlier
    // attempt cannot carry over.
    const int64_t failures = Korvane::testing::failEachAllocation(
        [&] {
            refused = false;
            try {
                model_->reset(assets, folders);
            } catch (const std::bad_alloc &) {
                refused = true;
            }
        },
        [&](int64_t) {
            EXPECT_TRUE(refused);
            // No view may have been told that a reset is starting, so the new rows must be built
            // before the model announces one.
            EXPECT_EQ(resetting.count(), 0);
            EXPECT_EQ(column(*model_, 0), shown);
        });
    EXPECT_GT(failures, 0);
    // Once the failures stop, the reset succeeds and "c/" shows as "data/c".
    EXPECT_EQ(column(*model_, 0), QStringList({"wood", "stripes", "data/c"}));
}

TEST_F(UnusedAssetsTableModelTest, Data_ConfigsFolder_AndInvalidRows)
{
    // A null GUID, a folder under configs, a folder with a trailing slash and an empty folder path
    // are given.
    model_->reset({KGUID(), RockMaterial}, {folder("configs/x"), folder("levels/old/"), Korvane::String()});

    // The null asset and the empty folder show empty names, and "configs/x" is shown without the
    // "data/" prefix.
    EXPECT_EQ(column(*model_, 0), QStringList({"", "rock", "configs/x", "data/levels/old", ""}));
    for (int row : {0, 4}) {
        EXPECT_EQ(model_->flags(model_->index(row, 0)), Qt::NoItemFlags) << row;
        EXPECT_FALSE(model_->index(row, 1).data(Qt::DisplayRole).isValid()) << row;
    }
    // Folder rows never answer a GUID lookup, not even the empty one.
    EXPECT_EQ(model_->rowOfAsset(KGUID()), 0);
    // Removing the null GUID takes out row 0. The empty-path folder row still does not answer the
    // lookup afterwards.
    model_->assetRemoved(KGUID());
    EXPECT_EQ(model_->rowOfAsset(KGUID()), -1);
}

TEST_F(UnusedAssetsTableModelTest, Data_AssetGoneFromTheProject_ShowsWhatTheManagerAnswers)
{
    model_->reset({Lost1}, {});
    // Lost1 is not in the project, so its name is whatever the manager's baseName answers and its
    // type text is empty.
    EXPECT_EQ(model_->index(0, 0).data().toString(), project_->assetManager()->baseName(Lost1));
    EXPECT_EQ(model_->index(0, 1).data().toString(), QString());
}

TEST_F(UnusedAssetsTableModelTest, Removals_AnnounceOneRow_AndKeepTheOrder)
{
    // Each case starts again from a fresh fill. An empty list of rows left means the table must be
    // unchanged.
    const struct
    {
        const char *name;
        std::function<void(cleaner::UnusedAssetsTableModel &)> act;
        QList<QPair<int, int>> removed;
        QStringList left;
    } cases[] = {
        {"asset of row 2",
         [](auto &model) { model.assetRemoved(WoodAlbedo); },
         {{1, 1}},
         {"wood", "stripes", "data/a/empty", "data/b"}},
        {"unknown asset", [](auto &model) { model.assetRemoved(City); }, {}, {}},
        {"folder with a slash",
         [this](auto &model) { model.dirRemoved(folder("a/empty/")); },
         {{3, 3}},
         {"wood", "wood_alb", "stripes", "data/b"}},
        {"folder in another case", [this](auto &model) { model.dirRemoved(folder("A/Empty")); }, {}, {}},
        {"file inside a folder",
         [this](auto &model) { model.dirOrAssetAdded(folder("b/new.mat")); },
         {{4, 4}},
         {"wood", "wood_alb", "stripes", "data/a/empty"}},
        {"folder beside the folders", [this](auto &model) { model.dirOrAssetAdded(folder("bb")); }, {}, {}},
    };
    // For example, "file inside a folder" drops the folder "b" at row 4 because a new file now
    // sits in it, while "bb" only shares its first letter with "b" and removes nothing.
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        fill();
        const QStringList before = column(*model_, 0);
        QSignalSpy removed(model_.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model_.get(), &QAbstractItemModel::dataChanged);
        test.act(*model_);
        EXPECT_EQ(removedRows(removed), test.removed);
        // No removal may come with a redraw notice.
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(column(*model_, 0), test.left.isEmpty() ? before : test.left);
    }
}

TEST_F(UnusedAssetsTableModelTest, Lookups_AndRedraws_OnTheAssetsRowOnly)
{
    fill();
    // indexOf yields the name cell of the row, and indexesOf yields both of its cells.
    EXPECT_EQ(model_->indexOf(Stripes), model_->index(2, 0));
    EXPECT_EQ(model_->indexesOf(Stripes), QModelIndexList({model_->index(2, 0), model_->index(2, 1)}));
    EXPECT_FALSE(model_->indexOf(City).isValid());
    EXPECT_TRUE(model_->indexesOf(City).isEmpty());
    // A folder is found with or without its trailing slash.
    EXPECT_EQ(model_->rowOfFolder(folder("b/")), 4);
    EXPECT_EQ(model_->rowOfFolder(folder("c")), -1);

    QSignalSpy changed(model_.get(), &QAbstractItemModel::dataChanged);
    // An asset change redraws only the name cell, with DisplayRole, so the notice starts and ends
    // at (1, 0).
    model_->assetChanged(WoodAlbedo);
    model_->assetChanged(City);
    // A new thumbnail redraws the asset's row with DecorationRole. City is not listed, so neither
    // of its calls emits anything, which leaves 2 notices in all.
    emit thumbnails_.updateThumbnail(Stripes, QIcon());
    emit thumbnails_.updateThumbnail(City, QIcon());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex(), model_->index(1, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model_->index(1, 0));
    EXPECT_EQ(changed[0][2].value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
    EXPECT_EQ(changed[1][0].toModelIndex(), model_->index(2, 0));
    EXPECT_EQ(changed[1][2].value<QVector<int>>(), QVector<int>{Qt::DecorationRole});
}

TEST_F(UnusedAssetsTableModelTest, Header_TranslatedButFolderStaysEnglish)
{
    EXPECT_EQ(model_->headerData(0, Qt::Horizontal).toString(), "File Name");
    EXPECT_EQ(model_->headerData(1, Qt::Horizontal).toString(), "Asset Type");
    EXPECT_FALSE(model_->headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model_->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // There is no third column, so section 2 has no header.
    EXPECT_FALSE(model_->headerData(2, Qt::Horizontal).isValid());

    const std::unique_ptr<QTranslator> german = translations::createSupportedTranslator("de");
    ASSERT_NE(german, nullptr);
    // The translator goes in before fill, so both the header and the newly built rows are read
    // under German.
    QCoreApplication::installTranslator(german.get());
    fill();
    const QString header = model_->headerData(0, Qt::Horizontal).toString();
    const QString folder_type = model_->index(3, 1).data().toString();
    // The translator is removed before the checks, so a failing check cannot leave it installed.
    QCoreApplication::removeTranslator(german.get());
    EXPECT_NE(header, "File Name");
    EXPECT_EQ(folder_type, "Folder");
}

} // namespace
