/*
 * Drives the materials window's presenter over the showcase sample. The fixture builds an
 * asset-browser presenter and hands it, with the shared view, to the materials presenter, and the
 * tests look rows up by asset GUID. They check which assets the list shows, that activation and
 * selection pass between the view and the global selection in both directions, and that a batch
 * rename moves the material file on disk.
 */
#include <editor_core/materials/Presenter.h>

#include "../asset_browser/ShowcaseEditor.h"

#include <editor_core/asset_browser/AssetItem.h>
#include <editor_core/asset_browser/Presenter.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/assets/AssetTypes.h>
#include <editor_core/selection/Selection.h>
#include <editor_core/selection/SelectorGUIDs.h>

#include <QFile>
#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Korvane::KGUID;
using editortest::showcaseGuid;

namespace {

const KGUID Rock = showcaseGuid("a021");
const KGUID Glass = showcaseGuid("a023");

class MaterialsTest : public editortest::ShowcaseEditor
{
protected:
    void SetUp() override
    {
        ShowcaseEditor::SetUp();
        if (HasFatalFailure())
            return;
        assets_ = makeAssetPresenter();
        // Only the asset manager, the asset presenter and the view are given; the other
        // collaborators are null, and the last argument is a callback that returns an empty
        // string.
        presenter_ = std::make_unique<mat::Presenter>(nullptr, project_.assetManager(), assets_.get(), nullptr, &view_,
                                                      nullptr, nullptr, [] { return QString(); });
    }

    void TearDown() override
    {
        // The materials presenter was handed a raw pointer to the asset presenter, so it is
        // destroyed first.
        presenter_.reset();
        assets_.reset();
        ShowcaseEditor::TearDown();
    }

    QModelIndex indexOf(const KGUID &guid) const
    {
        QAbstractItemModel *model = presenter_->view()->model();
        // Searches the top-level rows from row 0 for the first exact GUID match in AssetGuidRole;
        // a GUID that is not listed gives an invalid index.
        const QModelIndexList found = model->match(model->index(0, 0), as::AssetGuidRole, QVariant::fromValue(guid), 1, Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    std::unique_ptr<as::Presenter> assets_;
    std::unique_ptr<mat::Presenter> presenter_;
};

TEST_F(MaterialsTest, Window_ListsEveryMaterialGraphAndSubgraph_AndNothingElse)
{
    EXPECT_EQ(KorvaneEditor::WindowManager::find(QStringLiteral("materials_w")), presenter_->view());
    QAbstractItemModel *model = presenter_->view()->model();
    int expected = 0;
    // The expected count is every asset that is not hidden and is a material, material graph or
    // material subgraph, so any extra row of another type, or any missing row, fails the row
    // count.
    for (const as::Asset &asset : project_.assetManager()->assets()) {
        const int type = asset.getType();
        if (!asset.isHidden() && (type == as::MATERIAL || type == as::MATERIAL_GRAPH || type == as::MATERIAL_SUBGRAPH))
            ++expected;
    }
    EXPECT_EQ(model->rowCount(), expected);
    EXPECT_TRUE(indexOf(Rock).isValid());
    EXPECT_TRUE(indexOf(Glass).isValid());
    EXPECT_TRUE(indexOf(showcaseGuid("a024")).isValid());
}

TEST_F(MaterialsTest, SelectionAndActivation_GoBothWays)
{
    QSignalSpy activated(presenter_.get(), &mat::Presenter::activateMaterialRequest);
    // Emitting the view's activated signal stands in for a user activation and must yield exactly
    // one request, carrying Glass's GUID.
    emit presenter_->view()->activated(indexOf(Glass));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().first().value<KGUID>(), Glass);

    presenter_->view()->selectionModel()->select(indexOf(Rock), QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(KorvaneEditor::Selection::getSelectorAssets());
    EXPECT_EQ(KorvaneEditor::Selection::getSelectorAssets()->getGUIDs(), Korvane::Vector<KGUID>({Rock}));

    // Setting the global selector in code must flow back into the presenter, the reverse of the
    // step above.
    KorvaneEditor::Selection::setSelector(KorvaneEditor::SelectorGUIDs::createAssetsSelector(Korvane::Vector<KGUID>({Glass})));
    EXPECT_EQ(presenter_->selectedMaterials(), Korvane::Vector<KGUID>({Glass}));
}

// A material's name is its file's: the rename is on disk at once, with nothing left to save.
TEST_F(MaterialsTest, BatchRename_SelectedMaterialsRenamedOnDisk)
{
    presenter_->view()->selectionModel()->select(indexOf(Rock), QItemSelectionModel::ClearAndSelect);
    // The callback turns each base name into "old_" plus that name, so rock.mat becomes
    // old_rock.mat; the asset manager's path and the files on disk must both agree.
    presenter_->batchRenameTriggered([](const char *name) { return Korvane::String((std::string("old_") + name).c_str()); });
    EXPECT_EQ(project_.assetManager()->filePath(Rock), project_.dataPath() + QStringLiteral("materials/old_rock.mat"));
    EXPECT_TRUE(QFile::exists(project_.dataPath() + QStringLiteral("materials/old_rock.mat")));
    EXPECT_FALSE(QFile::exists(project_.dataPath() + QStringLiteral("materials/rock.mat")));
}

} // namespace
