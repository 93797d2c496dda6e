// Impostor atlases of the sample project's tree, baked with the software renderer, as pictures
// for a person to look at (on a real display server, like every picture of this program).

#include "ScreenshotSupport.h"

#include <tools/impostor_grabber/GrabGBufferThread.h>
#include <tools/impostor_grabber/GrabLightingLayerThread.h>
#include <tools/impostor_grabber/GrabLightingThread.h>
#include <tools/impostor_grabber/GrabThreadTemplate.h>
#include <tools/impostor_grabber/GrabVegetationNormalThread.h>
#include <tools/impostor_grabber/ImpostorGrabberCameraSetup.h>
#include <tools/impostor_grabber/ImpostorHelpers.h>

#include <korvane/KorvaneWorld.h>

#include <testsupport/ProjectFixture.h>

#include <QPainter>

#include <memory>
#include <set>

namespace {

using Korvane::Ptr;

// 4 x 2 views at 256 pixels on the longer side: cells of 64 x 64.
constexpr int NumPhi = 4;
constexpr int NumTheta = 2;
constexpr int Resolution = 256;

// Layer `layer` of the image over a grey ground, so empty cells show as such.
QImage toPicture(const Ptr<Korvane::Image> &image, int layer = 0)
{
    const QImage rgba(image->getPixels(layer), image->getWidth(), image->getHeight(), image->getWidth() * 4,
                      QImage::Format_RGBA8888);
    QImage picture(rgba.size(), QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 60));
    QPainter painter(&picture);
    painter.drawImage(0, 0, rgba);
    return picture;
}

void savePicture(const QImage &image, const QString &folder, const QString &name)
{
    // Flat colours: a handful of them, so not the usual check for a busy picture.
    const QImage picture = image.scaled(image.width() * 2, image.height() * 2);
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    EXPECT_GE(colours.size(), 4u) << qPrintable(name);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

class ImpostorScreenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = screenshots::folder();
        if (folder_.isEmpty())
            GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display";
        testsupport::ProjectFixture::Options options;
        options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        ASSERT_TRUE(project_->isValid());
        fit();
    }

    // The city's tree as it stands in the world: the world and its meshes are Z-up, as the
    // impostor's views are.
    void fit()
    {
        ASSERT_TRUE(Korvane::World::loadWorld("levels/city.world"));
        const Ptr<Korvane::Node> tree = Korvane::World::getNodeByName("tree");
        ASSERT_TRUE(tree);

        Impostors::ImpostorGrabberCameraSetup setup;
        setup.node = tree;
        setup.numPhi = NumPhi;
        setup.numTheta = NumTheta;
        setup.aspect = 1.0f;
        ASSERT_TRUE(setup.init());
        for (int i = 0; i < 10 && setup.state != Impostors::ImpostorGrabberCameraSetup::STATE_DONE; ++i)
            setup.update();
        int width = 0, height = 0;
        Impostors::fitAtlasSize(Resolution, float(NumTheta) / float(NumPhi), &width, &height);
        params_.node = tree;
        params_.distance = setup.distance;
        params_.projection = setup.projection;
        params_.modelviews = setup.modelviews;
        params_.numPhi = NumPhi;
        params_.numTheta = NumTheta;
        params_.cellWidth = width / NumPhi;
        params_.cellHeight = height / NumTheta;
        params_.supersampling = 2;
        params_.padding = 2;
    }

    // Runs a grab to its end; its image.
    static Ptr<Korvane::Image> bake(Impostors::GrabThreadBase &grab)
    {
        bool done = false;
        QObject::connect(&grab, &FrameThread::finished, [&done] { done = true; });
        for (int i = 0; i < 100000 && !done; ++i) {
            if (auto *views = dynamic_cast<Impostors::GrabThreadTemplate *>(&grab))
                views->copyJob().waitForFinished();
            if (auto *lighting = dynamic_cast<Impostors::GrabLightingThread *>(&grab); lighting && lighting->layerThread())
                lighting->layerThread()->copyJob().waitForFinished();
            grab.update();
        }
        return grab.takeImage();
    }

    QString folder_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    Impostors::GrabParams params_;
};

TEST_F(ImpostorScreenshots, TreeAlbedoAtlas)
{
    Impostors::GrabGBufferThread grab(params_, 0);
    const Ptr<Korvane::Image> atlas = bake(grab);
    ASSERT_TRUE(atlas);
    savePicture(toPicture(atlas), folder_, QStringLiteral("impostor_tree_albedo_atlas"));
}

TEST_F(ImpostorScreenshots, TreeLightingLayersAndVegetationNormal)
{
    Impostors::GrabLightingThread lighting(params_);
    const Ptr<Korvane::Image> layers = bake(lighting);
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->getNumLayers(), 4);
    // The four layers one under the other.
    QImage stacked(layers->getWidth(), layers->getHeight() * 4, QImage::Format_RGB32);
    QPainter painter(&stacked);
    for (int layer = 0; layer < 4; ++layer)
        painter.drawImage(0, layers->getHeight() * layer, toPicture(layers, layer));
    painter.end();
    savePicture(stacked, folder_, QStringLiteral("impostor_tree_lighting_layers"));

    Impostors::GrabVegetationNormalThread normal(params_);
    const Ptr<Korvane::Image> atlas = bake(normal);
    ASSERT_TRUE(atlas);
    savePicture(toPicture(atlas), folder_, QStringLiteral("impostor_tree_vegetation_normal"));
}

} // namespace
