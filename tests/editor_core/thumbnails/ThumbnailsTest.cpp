/*
 * Runs a Thumbnails service over the "Showcase" sample project and checks how icons arrive. A
 * request gets a typed placeholder at once. The picture follows through updateThumbnail once
 * update() has been called, and it is cached as a PNG under .thumbnails so the next service reads
 * it without generating. Non-images get their type's icon, and unknown GUIDs get updateFailed.
 * answerAll drives update() from the event loop until no request is left. MeshThumbnailsTest
 * reruns the mesh cases with the software renderer. The last tests cover batching, shutdown, and
 * how ThumbnailProvider filters requests and relays answers.
 */
#include <editor_core/thumbnails/Thumbnails.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/jobs/Queue.h>
#include <editor_core/thumbnails/ThumbnailProvider.h>
#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/testing/LogCapture.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Korvane::KGUID;
using Korvane::testing::LogCapture;

namespace {

// The tail is appended to a shared prefix. The temporary std::string lives until fromString
// returns, so its c_str() stays valid for the call.
KGUID guid(const char *tail)
{
    return KGUID::fromString(("5c0000000000000000000000000000000000" + std::string(tail)).c_str());
}

const KGUID WoodAlbedo = guid("a010");   // textures/wood_alb.png, 64 x 32
const KGUID WoodNormal = guid("a011");   // textures/wood_n.png, 32 x 64
const KGUID SpinnerSource = guid("a064"); // components/Spinner.cs
// The longest side a picture thumbnail gets, with the aspect kept: 64 x 32 becomes 16 x 8 and 32 x
// 64 becomes 8 x 16. Mesh thumbnails are 16 x 16.
constexpr int ThumbnailSize = 16;

// The mean of each channel over the picture, 0-255.
QVector<double> meanColor(const QImage &picture)
{
    // Converting first makes every source format give the same four channels; an image without
    // alpha reads 255 there.
    const QImage image = picture.convertToFormat(QImage::Format_RGBA8888);
    QVector<double> sums(4, 0.0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            sums[0] += color.red();
            sums[1] += color.green();
            sums[2] += color.blue();
            sums[3] += color.alpha();
        }
    }
    for (double &sum : sums)
        sum /= double(image.width() * image.height());
    return sums;
}

// The sample, and a thumbnails service on it with a queue of its own, which is shut down (its
// running jobs awaited) before the project goes, as the editor does with the shared one.
class ThumbnailsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is built in SetUp rather than in the constructor, so a subclass's options()
        // override is the one that gets called.
        project_ = std::make_unique<testsupport::ProjectFixture>("Showcase", options());
        // A fatal failure here skips the test body, so tests never see a missing service.
        ASSERT_TRUE(project_->isValid());
        thumbnails_ = makeThumbnails();
    }

    virtual testsupport::ProjectFixture::Options options() const { return {}; }

    void TearDown() override
    {
        thumbnails_.reset();
        // Running jobs are awaited here, while project_ still exists. queue_ is declared first, so
        // without this it would be destroyed last, after project_.
        queue_.shutdown();
    }

    std::unique_ptr<Thumbnails> makeThumbnails()
    {
        auto thumbnails = std::make_unique<Thumbnails>();
        // The cache ends up under projectPath() + ".thumbnails/", as the first test checks.
        thumbnails->init(nullptr, &queue_, project_->assetManager(), ThumbnailSize, "../.thumbnails/");
        return thumbnails;
    }

    // Ticks the service on every event-loop pass, as the frame loop does, until every request is
    // answered; false after 10 s.
    static bool answerAll(Thumbnails &thumbnails)
    {
        QEventLoop loop;
        QTimer tick;
        // A zero-interval timer fires on each pass of the loop. Once nothing is pending, quit()
        // makes exec() return 0.
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            thumbnails.update();
            if (thumbnails.requestCount() == 0)
                loop.quit();
        });
        // After 10 s, exit(1) makes exec() return 1, so answerAll returns false.
        QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
        tick.start(0);
        return loop.exec() == 0;
    }

    QString sourcePath(const KGUID &asset) const { return project_->assetManager()->filePath(asset); }

    tbb::Queue queue_;
    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<Thumbnails> thumbnails_;
};

TEST_F(ThumbnailsTest, RequestIcon_Textures_ArriveLaterAsScaledPicturesAndAreCached)
{
    // The spies are made before any request because generationStarted is emitted during
    // requestIcon itself.
    QSignalSpy started(thumbnails_.get(), &Thumbnails::generationStarted);
    QSignalSpy arrived(thumbnails_.get(), &Thumbnails::updateThumbnail);

    const QIcon placeholder = thumbnails_->requestIcon(WoodAlbedo);
    thumbnails_->requestIcon(WoodNormal);
    // Asked again while under way: still one request.
    thumbnails_->requestIcon(WoodAlbedo);
    // Until its picture is ready, a texture's placeholder is the "png" typed icon.
    EXPECT_EQ(placeholder.cacheKey(), thumbnails_->getTypedIcon("png").cacheKey());
    // Three calls make two requests, because the repeated WoodAlbedo is already pending.
    EXPECT_EQ(thumbnails_->requestCount(), 2);
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(arrived.count(), 0);

    ASSERT_TRUE(answerAll(*thumbnails_));
    ASSERT_EQ(arrived.count(), 2);
    const struct
    {
        KGUID asset;
        QSize size;
    } expected[] = {{WoodAlbedo, {16, 8}}, {WoodNormal, {8, 16}}};
    for (const auto &[asset, size] : expected) {
        SCOPED_TRACE(asset.makeString().get());
        const QString cache = thumbnails_->cachePath(asset);
        const QString hex = asset.makeString().get();
        // The first two hex characters name a subfolder, so a GUID whose string starts "5c" is
        // cached as .thumbnails/5c/<hex>.png.
        EXPECT_EQ(cache, project_->projectPath() + ".thumbnails/" + hex.left(2) + "/" + hex + ".png");
        const QImage cached(cache);
        ASSERT_FALSE(cached.isNull());
        EXPECT_EQ(cached.size(), size);
        const QVector<double> thumbnail_mean = meanColor(cached);
        const QVector<double> source_mean = meanColor(QImage(sourcePath(asset)));
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(thumbnail_mean[channel], source_mean[channel], 4.0) << "channel " << channel;
        const QIcon icon = thumbnails_->requestIcon(asset);
        // The cached picture is now returned at its own size, and no new answer is emitted, as the
        // final count shows.
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{size});
    }
    EXPECT_EQ(arrived.count(), 2);
}

// A project may ship its thumbnail folder as a link to a folder of the user's: the pictures are
// made as ever, but not cached there.
TEST_F(ThumbnailsTest, RequestIcon_CacheFolderLinkedOutOfTheProject_ArrivesAndNothingWrittenThere)
{
    QTemporaryDir outside;
    const QString folder = project_->projectPath() + ".thumbnails";
    // The thumbnail folder is replaced by a link to the temporary folder before any request.
    ASSERT_TRUE(QFile::link(outside.path(), folder));
    QSignalSpy arrived(thumbnails_.get(), &Thumbnails::updateThumbnail);
    LogCapture log;
    thumbnails_->requestIcon(WoodAlbedo);
    thumbnails_->requestIcon(WoodNormal);
    ASSERT_TRUE(answerAll(*thumbnails_));
    EXPECT_EQ(arrived.count(), 2);
    // Nothing is written there, hidden files included.
    EXPECT_TRUE(QDir(outside.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // One line for the folder, not one for each picture.
    const std::vector<std::string> warnings = log.texts(Korvane::Log::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Thumbnails: cannot write " + folder.toStdString() + "/"), std::string::npos);
    // The expected warning is "Thumbnails: cannot write <folder>/…: its folder <folder> links out
    // of the project".
    EXPECT_NE(warnings[0].find(": its folder " + folder.toStdString() + " links out of the project\n"),
              std::string::npos);
}

TEST_F(ThumbnailsTest, RequestIcon_CachedPicture_ArrivesWithoutGenerating)
{
    thumbnails_->requestIcon(WoodAlbedo);
    ASSERT_TRUE(answerAll(*thumbnails_));

    // A fresh service on the same project finds the PNG written above.
    const std::unique_ptr<Thumbnails> next_run = makeThumbnails();
    QSignalSpy started(next_run.get(), &Thumbnails::generationStarted);
    QSignalSpy arrived(next_run.get(), &Thumbnails::updateThumbnail);
    next_run->requestIcon(WoodAlbedo);
    ASSERT_TRUE(answerAll(*next_run));
    EXPECT_EQ(started.count(), 0);
    ASSERT_EQ(arrived.count(), 1);
    // Argument 1 of updateThumbnail is the icon; its size shows the picture came from the cache.
    EXPECT_EQ(arrived.at(0).at(1).value<QIcon>().availableSizes(), QList<QSize>{QSize(16, 8)});
}

TEST_F(ThumbnailsTest, RequestIcon_NonImageAndUnknown_GetTypedIconOrFailure)
{
    QSignalSpy started(thumbnails_.get(), &Thumbnails::generationStarted);
    QSignalSpy arrived(thumbnails_.get(), &Thumbnails::updateThumbnail);
    QSignalSpy failed(thumbnails_.get(), &Thumbnails::updateFailed);
    // No asset of the sample has this GUID.
    const KGUID unknown = guid("ffff");

    const QIcon typed = thumbnails_->getTypedIcon("cs");
    EXPECT_EQ(thumbnails_->requestIcon(SpinnerSource).cacheKey(), typed.cacheKey());
    // An unknown GUID gets the typed icon for an empty type, which differs from the "cs" one.
    EXPECT_EQ(thumbnails_->requestIcon(unknown).cacheKey(), thumbnails_->getTypedIcon("").cacheKey());
    EXPECT_NE(typed.cacheKey(), thumbnails_->getTypedIcon("").cacheKey());
    // Both still count as requests. They are answered on the next update() without any generation.
    EXPECT_EQ(thumbnails_->requestCount(), 2);

    // A single update() is enough, since two answers are under the per-update limit.
    thumbnails_->update();
    EXPECT_EQ(thumbnails_->requestCount(), 0);
    EXPECT_EQ(started.count(), 0);
    ASSERT_EQ(arrived.count(), 1);
    EXPECT_EQ(arrived.at(0).at(0).value<KGUID>(), SpinnerSource);
    EXPECT_EQ(arrived.at(0).at(1).value<QIcon>().cacheKey(), typed.cacheKey());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).value<KGUID>(), unknown);
    // Typed icons are never written to the cache.
    EXPECT_FALSE(QFileInfo::exists(thumbnails_->cachePath(SpinnerSource)));
}

// An engine that draws nothing ("-video_app null") gives a mesh nothing to show: it keeps its
// type's icon, and nothing is cached.
TEST_F(ThumbnailsTest, RequestIcon_MeshThatShowsNothing_KeepsItsTypeIcon)
{
    // The fixture's default options give an engine that draws nothing.
    const KGUID tree = guid("a030"); // meshes/tree.mesh
    QSignalSpy arrived(thumbnails_.get(), &Thumbnails::updateThumbnail);
    thumbnails_->requestIcon(tree);
    ASSERT_TRUE(answerAll(*thumbnails_));
    ASSERT_EQ(arrived.count(), 1);
    EXPECT_EQ(arrived.at(0).at(1).value<QIcon>().cacheKey(), thumbnails_->getTypedIcon("mesh").cacheKey());
    EXPECT_FALSE(QFileInfo::exists(thumbnails_->cachePath(tree)));
}

// The sample drawn by the software renderer, so meshes have pictures.
class MeshThumbnailsTest : public ThumbnailsTest
{
protected:
    testsupport::ProjectFixture::Options options() const override
    {
        testsupport::ProjectFixture::Options drawing;
        // These engine arguments select the software renderer, so meshes draw something.
        drawing.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        return drawing;
    }
};

// A mesh asset, and a mesh file known only by its file GUID (a model's runtime, as the content
// profiler asks for it), are drawn by the node renderer and cached like textures.
TEST_F(MeshThumbnailsTest, RequestIcon_MeshAssetAndMeshFile_DrawnCachedAndReadNextRun)
{
    const KGUID tree = guid("a030");      // meshes/tree.mesh
    const KGUID crate_mesh = guid("c042"); // the mesh runtime of models/crate.model
    QSignalSpy started(thumbnails_.get(), &Thumbnails::generationStarted);
    QSignalSpy arrived(thumbnails_.get(), &Thumbnails::updateThumbnail);
    QSignalSpy failed(thumbnails_.get(), &Thumbnails::updateFailed);
    // Both meshes, including the one known only by its file GUID, first get the "mesh" typed icon.
    const qint64 mesh_icon = thumbnails_->getTypedIcon("mesh").cacheKey();

    EXPECT_EQ(thumbnails_->requestIcon(tree).cacheKey(), mesh_icon);
    EXPECT_EQ(thumbnails_->requestIcon(crate_mesh).cacheKey(), mesh_icon);
    EXPECT_EQ(started.count(), 2);
    ASSERT_TRUE(answerAll(*thumbnails_));

    EXPECT_EQ(failed.count(), 0);
    ASSERT_EQ(arrived.count(), 2);
    for (const KGUID &mesh : {tree, crate_mesh}) {
        SCOPED_TRACE(mesh.makeString().get());
        const QImage cached(thumbnails_->cachePath(mesh));
        // Mesh thumbnails are square, unlike textures, which keep their aspect.
        ASSERT_EQ(cached.size(), QSize(ThumbnailSize, ThumbnailSize));
        // The lit mesh over the black background.
        const QVector<double> mean = meanColor(cached);
        // The summed channel means must lie between 3 and 750: not just the black background, and
        // not near white everywhere.
        EXPECT_GT(mean[0] + mean[1] + mean[2], 3.0);
        EXPECT_LT(mean[0] + mean[1] + mean[2], 3 * 250.0);
        EXPECT_EQ(thumbnails_->requestIcon(mesh).availableSizes(), QList<QSize>{cached.size()});
    }

    // A new service over the same project must read both meshes from the cache without starting
    // generation.
    const std::unique_ptr<Thumbnails> next_run = makeThumbnails();
    QSignalSpy started_again(next_run.get(), &Thumbnails::generationStarted);
    QSignalSpy arrived_again(next_run.get(), &Thumbnails::updateThumbnail);
    next_run->requestIcon(tree);
    next_run->requestIcon(crate_mesh);
    ASSERT_TRUE(answerAll(*next_run));
    EXPECT_EQ(started_again.count(), 0);
    EXPECT_EQ(arrived_again.count(), 2);
}

TEST_F(ThumbnailsTest, Update_ManyAnswers_HandsOutFourPerTick)
{
    QSignalSpy arrived(thumbnails_.get(), &Thumbnails::updateThumbnail);
    // Six requests. The first update() hands out DeliveriesPerUpdate answers and leaves 2; the
    // second hands out the rest.
    for (const char *tail : {"a020", "a021", "a022", "a025", "a040", "a041"})
        thumbnails_->requestIcon(guid(tail));

    thumbnails_->update();
    EXPECT_EQ(arrived.count(), Thumbnails::DeliveriesPerUpdate);
    EXPECT_EQ(thumbnails_->requestCount(), 2);
    thumbnails_->update();
    EXPECT_EQ(arrived.count(), 6);
    // Answers keep request order, so the fifth answer (index 4) is for a040.
    EXPECT_EQ(arrived.at(4).at(0).value<KGUID>(), guid("a040"));
}

TEST_F(ThumbnailsTest, Shutdown_PendingWork_IsDropped)
{
    QSignalSpy arrived(thumbnails_.get(), &Thumbnails::updateThumbnail);
    thumbnails_->requestIcon(WoodAlbedo);
    thumbnails_->requestIcon(SpinnerSource);

    // Shutdown drops pending requests, and requests made afterwards are not queued.
    thumbnails_->shutdown();
    EXPECT_EQ(thumbnails_->requestCount(), 0);
    thumbnails_->requestIcon(WoodNormal);
    EXPECT_EQ(thumbnails_->requestCount(), 0);
    thumbnails_->update();
    EXPECT_EQ(arrived.count(), 0);
}

TEST(ThumbnailProviderTest, IsWanted_UnlessTheListenersThatKnowTheAssetAllHideIt)
{
    const Korvane::KGUID shown = Korvane::KGUID::fromVirtualPath("shown");
    const Korvane::KGUID hidden = Korvane::KGUID::fromVirtualPath("hidden");
    ThumbnailProvider provider;
    // When no listener is connected, every asset is wanted.
    EXPECT_TRUE(provider.isWanted(hidden)) << "no listener knows it";

    // One listener lists both and shows one; another knows nothing.
    const auto lister = [&](bool &visible, bool &known, const Korvane::KGUID &guid) {
        if (guid == shown || guid == hidden) {
            known = true;
            visible = visible || guid == shown;
        }
    };
    QObject::connect(&provider, &ThumbnailProvider::filter, lister);
    // This listener leaves both flags alone, so it neither knows nor hides anything.
    QObject::connect(&provider, &ThumbnailProvider::filter, [](bool &, bool &, const Korvane::KGUID &) {});
    EXPECT_TRUE(provider.isWanted(shown));
    // hidden is known, and no listener set it visible, so it is not wanted.
    EXPECT_FALSE(provider.isWanted(hidden));
    // No listener knows this GUID, so it stays wanted.
    EXPECT_TRUE(provider.isWanted(Korvane::KGUID::fromVirtualPath("other")));
}

TEST_F(ThumbnailsTest, Provider_ForwardsRequestsAndRelaysAnswers)
{
    ThumbnailProvider provider;
    // Before init there is no service, so the answer is null.
    EXPECT_TRUE(provider.requestIcon(SpinnerSource).isNull());
    provider.init(thumbnails_.get());
    QSignalSpy arrived(&provider, &ThumbnailProvider::updateThumbnail);
    QSignalSpy failed(&provider, &ThumbnailProvider::updateFailed);

    EXPECT_EQ(provider.requestIcon(SpinnerSource).cacheKey(), thumbnails_->getTypedIcon("cs").cacheKey());
    provider.requestIcon(guid("ffff"));
    // One update() delivers both the typed answer and the failure, and the provider relays each
    // through its own signal.
    thumbnails_->update();

    ASSERT_EQ(arrived.count(), 1);
    EXPECT_EQ(arrived.at(0).at(0).value<KGUID>(), SpinnerSource);
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).value<KGUID>(), guid("ffff"));
}

} // namespace

namespace {

TEST_F(ThumbnailsTest, Provider_IconAtOnce_FinalOneRelayedAndKept)
{
    ThumbnailProvider provider;
    // Before init, the provider has no service and gives a null icon.
    EXPECT_TRUE(provider.requestIcon(WoodAlbedo).isNull());
    provider.init(thumbnails_.get());
    QSignalSpy relayed(&provider, &ThumbnailProvider::updateThumbnail);

    // This is held as a reference to the provider's stored icon, not a copy, so the check after
    // the answers sees what the provider kept.
    const QIcon &icon = provider.requestIcon(WoodAlbedo);
    EXPECT_EQ(icon.cacheKey(), thumbnails_->getTypedIcon("png").cacheKey());
    ASSERT_TRUE(answerAll(*thumbnails_));

    ASSERT_EQ(relayed.count(), 1);
    EXPECT_EQ(relayed.at(0).at(0).value<KGUID>(), WoodAlbedo);
    EXPECT_EQ(relayed.at(0).at(1).value<QIcon>().availableSizes(), QList<QSize>{QSize(16, 8)});
    // The reference handed out earlier now holds the final thumbnail.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 8)});
    EXPECT_EQ(provider.requestIcon(WoodAlbedo).availableSizes(), QList<QSize>{QSize(16, 8)});
}

} // namespace
