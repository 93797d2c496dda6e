// Impostor atlases of the sample project's tree, baked with the software renderer, as pictures
// for a person to look at (on a real display server, like every picture of this program).

#include "ScreenshotSupport.h"

#include <tools/impostor_grabber/GrabGBufferThread.h>
#include <tools/impostor_grabber/ImpostorGrabberCameraSetup.h>
#include <tools/impostor_grabber/ImpostorHelpers.h>

#include <korvane/KorvaneObject.h>

#include <testsupport/ProjectFixture.h>

#include <QPainter>

namespace {

// The atlas over a grey ground, so empty cells show as such.
QImage toPicture(const Korvane::Ptr<Korvane::Image> &atlas)
{
    const QImage rgba(atlas->getPixels(), atlas->getWidth(), atlas->getHeight(), atlas->getWidth() * 4,
                      QImage::Format_RGBA8888);
    QImage picture(rgba.size(), QImage::Format_RGB32);
    picture.fill(QColor(60, 60, 60));
    QPainter painter(&picture);
    painter.drawImage(0, 0, rgba);
    return picture;
}

TEST(ImpostorScreenshots, TreeAlbedoAtlas)
{
    const QString folder = screenshots::folder();
    if (folder.isEmpty())
        GTEST_SKIP() << "needs KORVANE_SCREENSHOT_DIR and an X display";
    testsupport::ProjectFixture::Options options;
    options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
    testsupport::ProjectFixture project(QStringLiteral("Showcase"), options);
    ASSERT_TRUE(project.isValid());

    // 4 x 2 views at 256 pixels on the longer side: cells of 64 x 64.
    constexpr int NumPhi = 4, NumTheta = 2;
    int width = 0, height = 0;
    Impostors::fitAtlasSize(256, float(NumTheta) / float(NumPhi), &width, &height);
    Impostors::ImpostorGrabberCameraSetup setup;
    // The sample's meshes stand along Y while an impostor's views take the baked node's Z as up:
    // the tree is baked under a parent that stands it up.
    const Korvane::Ptr<Korvane::NodeDummy> parent = Korvane::NodeDummy::create();
    const Korvane::Ptr<Korvane::ObjectMeshStatic> tree = Korvane::ObjectMeshStatic::create("meshes/tree.mesh");
    Korvane::Math::dmat4 stand_up;
    stand_up.setColumn3(1, {0.0, 0.0, 1.0});
    stand_up.setColumn3(2, {0.0, -1.0, 0.0});
    tree->setTransform(stand_up);
    tree->setParent(parent);
    setup.node = parent;
    setup.numPhi = NumPhi;
    setup.numTheta = NumTheta;
    setup.aspect = 1.0f;
    ASSERT_TRUE(setup.init());
    for (int i = 0; i < 10 && setup.state != Impostors::ImpostorGrabberCameraSetup::STATE_DONE; ++i)
        setup.update();

    Impostors::GrabParams params;
    params.node = setup.node;
    params.distance = setup.distance;
    params.projection = setup.projection;
    params.modelviews = setup.modelviews;
    params.numPhi = NumPhi;
    params.numTheta = NumTheta;
    params.cellWidth = width / NumPhi;
    params.cellHeight = height / NumTheta;
    params.supersampling = 2;
    params.padding = 2;
    Impostors::GrabGBufferThread grab(params, 0);
    while (grab.step() != Impostors::GrabThreadTemplate::GRAB_DONE) {
        grab.copyJob().waitForFinished();
        grab.update();
    }
    const Korvane::Ptr<Korvane::Image> atlas = grab.takeImage();
    ASSERT_TRUE(atlas);
    // Flat albedo colours: a handful of them, so not the usual check for a busy picture.
    const QImage picture = toPicture(atlas).scaled(width * 2, height * 2);
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    EXPECT_GE(colours.size(), 4u);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("impostor_tree_albedo_atlas.png"))));
}

} // namespace
