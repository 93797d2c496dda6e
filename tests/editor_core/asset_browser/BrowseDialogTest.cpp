/*
 * Covers which asset types may replace each other, AssetFilter's type list and acceptance, and the
 * asset picker that the asset browser Presenter opens. ScriptedDialogs answers the modal "Pick"
 * dialog by running a callback on it. browse records each (asset, picked) pair the presenter's
 * callback receives. A test's callback can accept, reject, or search and select in the dialog.
 */
#include <editor_core/asset_browser/AssetPickerDialog.h>
#include <editor_core/asset_browser/Presenter.h>

#include "ShowcaseEditor.h"

#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetTypes.h>

#include <testsupport/ScriptedDialogs.h>

#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using editortest::showcaseGuid;
using Korvane::KGUID;
using testsupport::Kind;

namespace {

// Each type lists itself first. Meshes pair with models, and materials with material graphs. BEGIN
// and SIZE give an empty list.
TEST(AssetTypesForReplacingTest, EachTypeByItself_MeshesAndMaterialsByWhatWorldsLoadTheSame)
{
    const struct
    {
        int type;
        Korvane::Vector<int> replacing;
    } cases[] = {
        {as::TEXTURE, {as::TEXTURE}},
        {as::NODE, {as::NODE}},
        {as::MESH, {as::MESH, as::MODEL}},
        {as::MODEL, {as::MODEL, as::MESH}},
        {as::MATERIAL, {as::MATERIAL, as::MATERIAL_GRAPH}},
        {as::MATERIAL_GRAPH, {as::MATERIAL_GRAPH, as::MATERIAL}},
        {as::MATERIAL_SUBGRAPH, {as::MATERIAL_SUBGRAPH}},
        {as::BEGIN, {}},
        {as::SIZE, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(as::getAssetTypesForReplacing(c.type), c.replacing) << c.type;
}

// A filter that also refuses one asset, as derived filters narrow the choice.
class AllBut : public as::AssetFilter
{
public:
    explicit AllBut(KGUID refused) : refused_(refused) { append(as::TEXTURE); }
    bool acceptsAsset(const KGUID &guid) const override { return guid != refused_; }

private:
    KGUID refused_;
};

class BrowseDialogTest : public editortest::ShowcaseEditor
{
protected:
    void SetUp() override
    {
        ShowcaseEditor::SetUp();
        // Made after the base SetUp, which provides the view and settings the presenter is
        // initialised with. It is released before the base TearDown.
        presenter_ = makeAssetPresenter();
        presenter_->init(&view_, &user_settings_, &dir_icons_);
    }
    void TearDown() override
    {
        presenter_.reset();
        ShowcaseEditor::TearDown();
    }

    // Runs the picker with a scripted answer; what the callback got, if it ran.
    std::vector<std::pair<KGUID, KGUID>> browse(const std::shared_ptr<as::AssetFilter> &filter, const KGUID &preselected,
                                                bool runtimes, std::function<void(as::AssetPickerDialog *)> act)
    {
        testsupport::ScriptedDialogs dialogs;
        // Expects one modal dialog titled "Pick" and hands it, cast to the picker, to the test's
        // action.
        dialogs.expect(Kind::Modal, "Pick").onDialog([act](QDialog *dialog) { act(qobject_cast<as::AssetPickerDialog *>(dialog)); });
        std::vector<std::pair<KGUID, KGUID>> calls;
        // The recorded calls are complete when this returns, as the tests rely on the modal dialog
        // having closed by then.
        presenter_->showBrowseDialog([&](const KGUID &asset, const KGUID &picked) { calls.emplace_back(asset, picked); },
                                     filter, QStringLiteral("Pick"), preselected, runtimes);
        return calls;
    }

    std::unique_ptr<as::Presenter> presenter_;
};

TEST_F(BrowseDialogTest, Filter_OffersItsTypesAndWhatItsTestAccepts)
{
    const KGUID wood_alb = showcaseGuid("a010");
    const std::shared_ptr<as::AssetFilter> textures = as::AssetFilter::create(as::TEXTURE);
    EXPECT_TRUE(textures->accepts(*project_.assetManager(), wood_alb));
    EXPECT_FALSE(textures->accepts(*project_.assetManager(), showcaseGuid("a020"))) << "a material";
    // A GUID naming no asset is refused.
    EXPECT_FALSE(textures->accepts(*project_.assetManager(), showcaseGuid("f999"))) << "no asset";
    const std::shared_ptr<as::AssetFilter> both = as::AssetFilter::create(Korvane::Vector<int>{as::TEXTURE, as::MATERIAL});
    // Appending a type the filter already has leaves the list unchanged.
    both->append(as::TEXTURE);
    EXPECT_EQ(both->types(), (Korvane::Vector<int>{as::TEXTURE, as::MATERIAL}));
    EXPECT_FALSE(AllBut(wood_alb).accepts(*project_.assetManager(), wood_alb));

    int textures_offered = 0, all_but_one = 0;
    browse(textures, KGUID(), false, [&](as::AssetPickerDialog *dialog) { textures_offered = dialog->rowCount(); });
    browse(std::make_shared<AllBut>(wood_alb), KGUID(), false, [&](as::AssetPickerDialog *dialog) {
        all_but_one = dialog->rowCount();
        EXPECT_FALSE(dialog->select(wood_alb));
    });
    // The filter that refuses one texture offers exactly one row fewer, and the refused asset
    // cannot be selected.
    EXPECT_GT(textures_offered, 5);
    EXPECT_EQ(all_but_one, textures_offered - 1);
}

TEST_F(BrowseDialogTest, Picking_CallsBackWithTheAssetAndWhatWasPicked_CancelDoesNot)
{
    const std::shared_ptr<as::AssetFilter> textures = as::AssetFilter::create(as::TEXTURE);
    const KGUID rock = showcaseGuid("a012"), rock_texture = showcaseGuid("c012");

    auto accept = [](as::AssetPickerDialog *dialog) { dialog->accept(); };
    EXPECT_EQ(browse(textures, rock, false, accept), (std::vector<std::pair<KGUID, KGUID>>{{rock, rock}})) << "preselected";
    // Picking a runtime reports its asset first and the runtime second.
    EXPECT_EQ(browse(textures, rock_texture, true, accept), (std::vector<std::pair<KGUID, KGUID>>{{rock, rock_texture}}))
        << "a runtime, when runtimes may be picked";
    // When runtimes may not be picked, a preselected runtime selects no row, so accepting calls
    // nothing.
    EXPECT_TRUE(browse(textures, rock_texture, false, accept).empty()) << "no runtime rows: nothing is current";
    EXPECT_TRUE(browse(textures, rock, false, [](as::AssetPickerDialog *dialog) { dialog->reject(); }).empty());

    // The search narrows the list by path.
    browse(textures, KGUID(), false, [&](as::AssetPickerDialog *dialog) {
        // The search text filters rows by path, so an asset whose path lacks it cannot be
        // selected.
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("rock_alb_old"));
        EXPECT_TRUE(dialog->select(showcaseGuid("a013")));
        EXPECT_FALSE(dialog->select(rock)) << "filtered out";
        dialog->reject();
    });
}

} // namespace
