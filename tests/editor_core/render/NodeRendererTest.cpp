#include <editor_core/render/NodeRenderer.h>
#include <editor_core/render/TextureTransfer.h>

#include <korvane/KorvaneObject.h>

#include <testsupport/ProjectFixture.h>

#include <gtest/gtest.h>

namespace {

using Korvane::Image;
using Korvane::Ptr;

class NodeRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ProjectFixture::Options options;
        options.engine_arguments.clear();
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        ASSERT_TRUE(project_->isValid());
        mesh_ = Korvane::ObjectMeshStatic::create("editor2/meshes/custom_material_preview.mesh");
        mesh_->setLifetime(Korvane::Node::LIFETIME_MANUAL);
        mesh_->setEnabled(false);
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    Ptr<Korvane::ObjectMeshStatic> mesh_;
};

// The preview mesh without a material shows its own colour, 0.8 grey, lit to exactly that;
// the node stays switched off, and the pixels arrive after the next engine frame.
TEST_F(NodeRendererTest, RendersDisabledNodesAndReadsThemBackAfterTheNextFrame)
{
    NodeRenderer renderer;
    renderer.zoom = 1.4;
    const Ptr<Korvane::Texture> texture = NodeRenderer::createTexture2D(64, 1);
    ASSERT_TRUE(texture);
    EXPECT_FALSE(renderer.renderTexture(texture));
    renderer.saveNodes();
    renderer.addNode(mesh_);
    EXPECT_TRUE(renderer.renderTexture(texture));
    renderer.restoreNodes();
    EXPECT_FALSE(mesh_->isEnabled());

    TextureTransfer transfer;
    EXPECT_EQ(transfer.getState(), TextureTransfer::STATE_IDLE);
    transfer.asyncTransferRender(texture);
    // A transfer dropped before its pixels come is simply gone.
    auto dropped = std::make_unique<TextureTransfer>();
    dropped->asyncTransferRender(texture);
    dropped.reset();

    const Ptr<Image> image = Image::create();
    EXPECT_FALSE(transfer.wait({}, 10));
    EXPECT_FALSE(transfer.takeImage(image));
    project_->iterate(1);
    EXPECT_EQ(transfer.getState(), TextureTransfer::STATE_DONE);
    ASSERT_TRUE(transfer.wait({}, 10));
    ASSERT_TRUE(transfer.takeImage(image));
    EXPECT_EQ(transfer.getState(), TextureTransfer::STATE_IDLE);
    ASSERT_EQ(image->getWidth(), 64);
    // The zoom crops to the front face: every pixel shows it, corners included.
    for (const auto &[x, y] : {std::pair{32, 32}, std::pair{0, 0}, std::pair{63, 63}}) {
        const Image::Pixel pixel = image->get2D(x, y);
        EXPECT_NEAR(pixel.i.r, 204, 1) << x << "," << y;
        EXPECT_NEAR(pixel.i.b, 204, 1) << x << "," << y;
    }
}

// The sample's tree, its own mesh colours lit as they are: seen from its front it stands
// upright, the crown above and the trunk below the middle of the picture.
TEST_F(NodeRendererTest, SeesTheNodesFromTheFrontUpright)
{
    const Ptr<Korvane::ObjectMeshStatic> tree = Korvane::ObjectMeshStatic::create("meshes/tree.mesh");
    tree->setLifetime(Korvane::Node::LIFETIME_MANUAL);
    NodeRenderer renderer;
    const Ptr<Korvane::Texture> texture = NodeRenderer::createTexture2D(64, 1);
    renderer.saveNodes();
    renderer.addNode(tree);
    ASSERT_TRUE(renderer.renderTexture(texture));
    renderer.restoreNodes();
    TextureTransfer transfer;
    transfer.asyncTransferRender(texture);
    project_->iterate(1);
    const Ptr<Image> image = Image::create();
    ASSERT_TRUE(transfer.wait({}, 10));
    ASSERT_TRUE(transfer.takeImage(image));

    // Row 0 is the bottom, as rendered.
    const Image::Pixel crown = image->get2D(32, 44);
    EXPECT_NEAR(crown.i.g, 128, 1);
    EXPECT_NEAR(crown.i.r, 51, 1);
    const Image::Pixel trunk = image->get2D(32, 8);
    EXPECT_NEAR(trunk.i.r, 115, 1);
    EXPECT_NEAR(trunk.i.g, 77, 1);
}

TEST_F(NodeRendererTest, RefusedSizesGiveNoTexture)
{
    EXPECT_FALSE(NodeRenderer::createTexture2D(0, 1));
    EXPECT_FALSE(NodeRenderer::createTexture2D(Korvane::Texture::MAX_SIZE + 1, 1));
}

} // namespace
