/*
 * Tests drag and drop of assets onto an AssetWidget and the mime data that carries them, against
 * the Showcase project's asset manager. SetUp installs that manager in the global depr::g and
 * TearDown clears it. Sample GUIDs share a fixed prefix and differ only in the tail given to
 * sample().
 */
#include <editor_core/widgets/AssetWidget.h>

#include <editor_core/assets/AssetFilter.h>
#include <editor_core/assets/AssetsMimeDataHandler.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/widgets/AssetReplacerDelegate.h>
#include <testsupport/ProjectFixture.h>

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Korvane::KGUID;

namespace {

KGUID sample(const char *tail)
{
    // The fixed prefix is joined with the tail before parsing, so each constant below differs only
    // in its last four characters.
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

const KGUID WoodTexture = sample("a010");
const KGUID BoxAsset = sample("a031");
const KGUID BoxFile = sample("b031");
const KGUID CrateModel = sample("a042");

// Drags carry asset GUIDs; the field over the sample's asset manager.
class AssetWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(project_.isValid());
        depr::g.asset_manager = project_.assetManager();
    }
    void TearDown() override { depr::g.asset_manager = nullptr; }

    // Sends a drag entering the widget and then a drop; whether the enter was accepted.
    bool dragAndDrop(QWidget &widget, const Korvane::Vector<KGUID> &assets)
    {
        std::unique_ptr<QMimeData> data(AssetsMimeDataHandler::createMimeData(assets));
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // Marked rejected before sending, so isAccepted reports only what the widget did; the drop
        // is sent even when the enter was refused.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&widget, &enter);
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &drop);
        return enter.isAccepted();
    }

    testsupport::ProjectFixture project_{QStringLiteral("Showcase")};
};

} // namespace

TEST_F(AssetWidgetTest, MimeData_KnownAssetsInDragOrder_JunkLeftOut)
{
    // A freshly generated GUID is unknown to the project and left out, as are the junk lines
    // appended below, leaving the two known assets in drag order.
    std::unique_ptr<QMimeData> data(AssetsMimeDataHandler::createMimeData({CrateModel, KGUID::generate(), BoxAsset}));
    data->setData(QStringLiteral("application/x-korvane-assets"),
                  data->data(QStringLiteral("application/x-korvane-assets")) + "guid://junk\n\n12ab\n");
    ASSERT_TRUE(AssetsMimeDataHandler::supports(data.get()));
    const AssetsMimeDataHandler handler(data.get(), *project_.assetManager());
    ASSERT_EQ(handler.getAssets().size(), 2u);
    EXPECT_EQ(handler.getAssets()[0].getGUID(), CrateModel);
    // With an argument, hasAssets and getAssets filter the list: 2 matches one of the two assets
    // and 1 matches none.
    EXPECT_TRUE(handler.hasAssets(2));
    EXPECT_FALSE(handler.hasAssets(1));
    EXPECT_EQ(handler.getAssets(2).size(), 1u);

    QMimeData text;
    text.setText(QStringLiteral("5c0000000000000000000000000000000000a031"));
    // Plain text holding a GUID is not the asset format.
    EXPECT_FALSE(AssetsMimeDataHandler::supports(&text));
}

TEST_F(AssetWidgetTest, Drop_FirstAssetTheFilterOffers_EmitsOnce_SetGuidStaysSilent)
{
    AssetWidget widget;
    QSignalSpy changed(&widget, &AssetWidget::valueChanged);
    // setGUID shows the asset's path without emitting valueChanged.
    widget.setGUID(BoxAsset);
    EXPECT_EQ(widget.text(), QStringLiteral("meshes/box.mesh"));
    EXPECT_EQ(changed.count(), 0);

    // Without a delegate the field takes no drops.
    widget.setGUID(KGUID());
    EXPECT_FALSE(dragAndDrop(widget, {BoxAsset}));
    EXPECT_FALSE(widget.getGUID().isValid());

    const std::shared_ptr<as::AssetFilter> meshes = as::AssetFilter::create(2);
    widget.setFilter(meshes);
    widget.setReplacerDelegate(AssetReplacerDelegateFactory::create(meshes));
    EXPECT_FALSE(dragAndDrop(widget, {WoodTexture}));
    // The texture is skipped and the first asset the filter offers is taken, emitting once.
    EXPECT_TRUE(dragAndDrop(widget, {WoodTexture, BoxAsset}));
    EXPECT_EQ(widget.getGUID(), BoxAsset);
    EXPECT_EQ(changed.count(), 1);

    // Holding runtimes, the field takes the asset's first one.
    widget.setHoldsRuntime(true);
    widget.setGUID(KGUID());
    EXPECT_TRUE(dragAndDrop(widget, {BoxAsset}));
    // The stored GUID is the runtime one, while the text still shows the asset's path.
    EXPECT_EQ(widget.getGUID(), BoxFile);
    EXPECT_EQ(widget.text(), QStringLiteral("meshes/box.mesh"));
    widget.setGUID(sample("d042"));
    // Text for this runtime GUID adds a suffix after the model's path.
    EXPECT_EQ(widget.text(), QStringLiteral("models/crate.model : open"));
}
