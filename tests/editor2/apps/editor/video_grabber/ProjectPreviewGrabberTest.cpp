#include "../presenter/PresenterFixture.h"

#include <video_grabber/ProjectPreviewGrabber.h>

#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/viewports/ViewportManager.h>
#include <editor_core/world/WorldControls.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/FakeClock.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace {

const Korvane::KGUID City = presentertest::showcase("a050");

// The editor on the sample, rendering, with a game clock that moves only when told.
class ProjectPreviewGrabberTest : public presentertest::StartedEditorTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start({QStringLiteral("-video_app"), QStringLiteral("software")}));
        ASSERT_TRUE(depr::g.world_controls->openWorld(City));
        QDir(previewFolder()).removeRecursively();
    }

    QString previewFolder() const { return project_.dataPath() + "../.thumbnails/world_preview"; }
    QString preview() const { return previewFolder() + "/levels_city.png"; }
    // Engine frames at the game time given, the read-backs of the last one delivered.
    void runTo(float seconds)
    {
        clock_.advance(uint64_t((seconds - Korvane::Game::getTime()) * 1e6));
        Korvane::Engine::get()->iterate();
        Korvane::Engine::get()->iterate();
    }
    void writeMarker() const
    {
        ASSERT_TRUE(QDir().mkpath(previewFolder()));
        QFile marker(preview());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("old");
    }
    QByteArray previewBytes() const
    {
        QFile file(preview());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Korvane::testing::FakeClock clock_;
};

} // namespace

TEST_F(ProjectPreviewGrabberTest, WorldSave_WritesThePreviewOfTheViewport)
{
    writeMarker();
    ASSERT_TRUE(depr::g.world_controls->saveWorld(false));
    EXPECT_EQ(previewBytes(), "old") << "the read-back arrives with the next frame";
    Korvane::Engine::get()->iterate();

    const QImage image(preview());
    ASSERT_EQ(image.size(), QSize(270, 152));
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20u) << "the city, not one flat colour";

    const QString shots = testsupport::examplePath() + "/../build/screenshots";
    ASSERT_TRUE(QDir().mkpath(shots));
    QFile::remove(shots + "/ProjectPreviewGrabber_levels_city.png");
    EXPECT_TRUE(QFile::copy(preview(), shots + "/ProjectPreviewGrabber_levels_city.png"));
}

TEST_F(ProjectPreviewGrabberTest, FiveGameSeconds_FillsAMissingPreviewOnce)
{
    runTo(4.5f);
    EXPECT_FALSE(QFile::exists(preview()));
    runTo(5.0f);
    EXPECT_TRUE(QImage(preview()).size() == QSize(270, 152));

    ASSERT_TRUE(QFile::remove(preview()));
    runTo(9.0f);
    EXPECT_FALSE(QFile::exists(preview())) << "the fill-in is checked only once";
}

TEST_F(ProjectPreviewGrabberTest, FiveGameSeconds_LeavesAnExistingPreview)
{
    writeMarker();
    runTo(6.0f);
    EXPECT_EQ(previewBytes(), "old");
}

TEST_F(ProjectPreviewGrabberTest, NoWorldOrNoViewport_NothingWritten)
{
    depr::g.world_controls->closeWorld();
    runTo(5.0f);
    EXPECT_FALSE(QFile::exists(preview()));

    ASSERT_TRUE(depr::g.world_controls->openWorld(City));
    while (depr::gui.viewports->currentScene())
        depr::gui.viewports->hideLastScene();
    ASSERT_TRUE(depr::g.world_controls->saveWorld(false));
    runTo(6.0f);
    EXPECT_FALSE(QFile::exists(preview()));
}

TEST(ProjectPreviewGrabberFolderTest, EmptyDataPath_NoFolderUnderTheRoot)
{
    Korvane::testing::LogCapture log;
    EXPECT_EQ(ProjectPreviewGrabber::previewFolder(QString()), QString());
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              (std::vector<std::string>{"VideoGrabber: the engine names no data folder, so no world preview is written\n"}));
    EXPECT_EQ(QDir::cleanPath(ProjectPreviewGrabber::previewFolder(QStringLiteral("/projects/city/data/"))),
              QStringLiteral("/projects/city/.thumbnails/world_preview"));
}
