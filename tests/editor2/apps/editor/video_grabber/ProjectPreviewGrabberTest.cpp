/*
 * Tests the world preview image the grabber writes under the project's .thumbnails/world_preview
 * folder. It is written after a world save, once after five game seconds when none exists, and
 * when the close question saves. The fixture starts the editor rendering in software on the city
 * world and moves game time only through a fake clock. A preview appears one engine frame after it
 * is requested, because its read-back is delivered with the following frame. Two further tests
 * check where the file goes when the project path is empty or the data folder is a link.
 */
#include "../presenter/PresenterFixture.h"

#include <testsupport/ScriptedDialogs.h>
#include <testsupport/TreeState.h>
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
#include <QTemporaryDir>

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
        // Removing the preview folder after the world opens gives each test a start with no
        // preview.
        QDir(previewFolder()).removeRecursively();
    }

    // In the project folder as named, whatever the data folder's ".." leads to.
    QString previewFolder() const { return QDir::cleanPath(project_.dataPath() + "../.thumbnails/world_preview"); }
    // All tests read and write this one file for the city world.
    QString preview() const { return previewFolder() + "/levels_city.png"; }
    // Engine frames at the game time given, the read-backs of the last one delivered.
    void runTo(float seconds)
    {
        // Advances the fake clock by the gap from the current game time, in microseconds. The
        // first iterate runs the frame at that time; the second delivers any read-back that frame
        // requested.
        clock_.advance(uint64_t((seconds - Korvane::Game::getTime()) * 1e6));
        Korvane::Engine::get()->iterate();
        Korvane::Engine::get()->iterate();
    }
    void writeMarker() const
    {
        ASSERT_TRUE(QDir().mkpath(previewFolder()));
        QFile marker(preview());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        // The bytes "old" let a test tell whether the grabber replaced the file.
        marker.write("old");
    }
    QByteArray previewBytes() const
    {
        QFile file(preview());
        // A missing file reads as an empty array, so the comparisons fail instead of the helper.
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
    // 270 by 152 is the preview size every test here expects.
    ASSERT_EQ(image.size(), QSize(270, 152));
    std::set<QRgb> colours;
    // Every second pixel in each direction is sampled; more than 20 distinct colours rules out a
    // blank or single-colour render.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 20u) << "the city, not one flat colour";

    const QString shots = testsupport::examplePath() + "/../build/screenshots";
    ASSERT_TRUE(QDir().mkpath(shots));
    // QFile::copy does not overwrite an existing file, so the copy from an earlier run is removed
    // first; the copy keeps the image for viewing after the test.
    QFile::remove(shots + "/ProjectPreviewGrabber_levels_city.png");
    EXPECT_TRUE(QFile::copy(preview(), shots + "/ProjectPreviewGrabber_levels_city.png"));
}

TEST_F(ProjectPreviewGrabberTest, FiveGameSeconds_FillsAMissingPreviewOnce)
{
    // At 4.5 game seconds the fill-in has not run; by 5.0 both its frame and its read-back have.
    runTo(4.5f);
    EXPECT_FALSE(QFile::exists(preview()));
    runTo(5.0f);
    EXPECT_TRUE(QImage(preview()).size() == QSize(270, 152));

    // Deleting the preview and running on to 9 seconds shows the check is not repeated.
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
    // Hiding every scene leaves no viewport to grab, so even a save writes nothing.
    while (depr::gui.viewports->currentScene())
        depr::gui.viewports->hideLastScene();
    ASSERT_TRUE(depr::g.world_controls->saveWorld(false));
    runTo(6.0f);
    EXPECT_FALSE(QFile::exists(preview()));
}

// Saved by the close question: the read-back's frame runs before the shutdown stops the loop.
TEST_F(ProjectPreviewGrabberTest, SavedByTheCloseQuestion_WrittenBeforeTheShutdownEnds)
{
    // A dirty world makes can_close ask the question, and the scripted Save answer saves the
    // world.
    depr::g.world_controls->setWorldDirty(true);
    {
        // Scoped so the dialog expectations end before stop.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(testsupport::Kind::Question, "Save World").answer(QMessageBox::Save);
        ASSERT_TRUE(presenter_->can_close());
    }
    EXPECT_FALSE(QFile::exists(preview()));

    // stop runs the frame that delivers the read-back before the loop ends.
    stop();
    EXPECT_EQ(QImage(preview()).size(), QSize(270, 152));
}

TEST(ProjectPreviewGrabberFolderTest, EmptyProjectPath_NoFolderUnderTheWorkingFolder)
{
    Korvane::testing::LogCapture log;
    // An empty project path gives an empty folder and a single warning, rather than a relative
    // folder under the working directory.
    EXPECT_EQ(ProjectPreviewGrabber::previewFolder(QString()), QString());
    EXPECT_EQ(log.texts(Korvane::Log::Warning),
              (std::vector<std::string>{
                  "VideoGrabber: the engine names no project folder, so no world preview is written\n"}));
    // The project path's trailing slash is not doubled in the result.
    EXPECT_EQ(ProjectPreviewGrabber::previewFolder(QStringLiteral("/projects/city/")),
              QStringLiteral("/projects/city/.thumbnails/world_preview"));
}

namespace {

// The user keeps the data folder on another disk: the project's "data" is a link to it.
class ProjectPreviewGrabberLinkedDataTest : public ProjectPreviewGrabberTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(disk_.isValid());
        const QString data = project_.dataPath();
        // The real data folder moves to disk_ and a symbolic link takes its name; chopped(1) drops
        // the trailing slash of dataPath so the link gets the folder's name.
        ASSERT_TRUE(QDir().rename(data, disk_.filePath(QStringLiteral("data"))));
        ASSERT_TRUE(QFile::link(disk_.filePath(QStringLiteral("data")), data.chopped(1)));
        // A file of the user's own on the other disk, so the tree comparison would catch any write
        // or removal there.
        QFile own(disk_.filePath(QStringLiteral("own.txt")));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the user's own");
        own.close();
        // The base SetUp runs last so the editor starts on the linked layout.
        ProjectPreviewGrabberTest::SetUp();
    }

    QTemporaryDir disk_;
};

} // namespace

// The preview lies in the project folder as named, not beside the data folder where it lies.
TEST_F(ProjectPreviewGrabberLinkedDataTest, WorldSave_WritesThePreviewInTheProjectFolder)
{
    // Snapshot of the other disk before the save, compared with one taken after it.
    const QStringList disk = testsupport::treeState(disk_.path(), {QStringLiteral("data")});
    Korvane::testing::LogCapture log;
    ASSERT_TRUE(depr::g.world_controls->saveWorld(false));
    Korvane::Engine::get()->iterate();

    EXPECT_EQ(QImage(preview()).size(), QSize(270, 152));
    EXPECT_EQ(testsupport::treeState(disk_.path(), {QStringLiteral("data")}), disk);
    EXPECT_FALSE(log.contains("links out of the project"));
}
