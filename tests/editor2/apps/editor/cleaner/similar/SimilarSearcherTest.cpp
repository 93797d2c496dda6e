#include <cleaner/similar/SimilarSearcher.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/AssetManager.h>
#include <editor_core/fs/FileUtils.h>
#include <editor_core/jobs/CallableJob.h>
#include <editor_core/jobs/Queue.h>

#include <korvane/KorvaneFileSystem.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>

#include <testsupport/Jobs.h>
#include <testsupport/ProjectFixture.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using cleaner::SimilarSearcher;
using Groups = std::set<std::set<std::string>>;

// One queue thread: jobs run in the order they were queued.
class SimilarSearcherTest : public ::testing::Test
{
protected:
    void SetUp() override { tbb::Queue::instance()->setMaxThreads(1); }
    void TearDown() override { tbb::Queue::instance()->setMaxThreads(QThread::idealThreadCount()); }

    // Showcase drawn by the software renderer, so material previews have pixels.
    void open(std::function<void(const QString &)> prepare = {})
    {
        testsupport::ProjectFixture::Options options;
        options.engine_arguments.clear();
        options.auto_import = bool(prepare);
        options.prepare = std::move(prepare);
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        ASSERT_TRUE(project_->isValid());
        searcher_ = std::make_unique<SimilarSearcher>(project_->assetManager());
        QObject::connect(searcher_.get(), &SimilarSearcher::finished, [this] { ++finished_; });
    }

    // One editor frame: a step of the search, an engine frame, the queue's notices.
    void frame()
    {
        searcher_->update();
        project_->iterate(1);
        QCoreApplication::processEvents();
    }

    // Frames until the search reports finished; false after a minute.
    bool runToEnd()
    {
        const int before = finished_;
        QElapsedTimer timer;
        timer.start();
        while (finished_ == before && timer.elapsed() < 60000) {
            frame();
            if (finished_ == before)
                QThread::msleep(1);
        }
        return finished_ > before;
    }

    void search(bool materials, bool textures, const char *directory = "")
    {
        searcher_->setTypes({char(materials), char(textures)});
        searcher_->setDirectory(Korvane::String(directory));
        searcher_->start();
    }

    std::string path(const Korvane::KGUID &guid) const
    {
        return fs::relDataPath(project_->assetManager()->filePath(guid)).toStdString();
    }

    // The groups by data-relative paths; `all` keeps single-member groups too.
    Groups groups(bool all = false) const
    {
        Groups result;
        for (const auto &group : searcher_->results()) {
            if (group.size() < 2 && !all)
                continue;
            std::set<std::string> paths;
            for (const Korvane::KGUID &guid : group)
                paths.insert(path(guid));
            result.insert(paths);
        }
        return result;
    }

    Korvane::KGUID guidOf(const char *relative) const
    {
        return project_->assetManager()->asset(project_->dataPath() + QString::fromUtf8(relative)).getGUID();
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    std::unique_ptr<SimilarSearcher> searcher_;
    int finished_ = 0;
};

TEST_F(SimilarSearcherTest, FinishesOnTheSecondUpdateBeforeAnySearchAndOnTheNinthWithBothKindsOff)
{
    open();
    searcher_->update();
    EXPECT_EQ(finished_, 0);
    searcher_->update();
    EXPECT_EQ(finished_, 1);
    searcher_->update();
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(searcher_->results().empty());

    search(false, false);
    EXPECT_EQ(searcher_->progress(), 0.0);
    const double expected[] = {0, 0, 0, 50, 50, 50, 50, 100};
    for (const double progress : expected) {
        searcher_->update();
        EXPECT_EQ(searcher_->progress(), progress);
    }
    EXPECT_EQ(finished_, 1);
    searcher_->update();
    EXPECT_EQ(finished_, 2);
    EXPECT_TRUE(searcher_->results().empty());
}

TEST_F(SimilarSearcherTest, GroupsTheSimilarMaterialsAndTexturesOfShowcase)
{
    open();
    searcher_->setThreshold(95);
    searcher_->setBlocks(32);
    searcher_->setPreviewResolution(256);
    search(true, true);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(groups(), (Groups{{"materials/rock.mat", "materials/rock_old.mat"},
                                {"textures/rock_alb.png", "textures/rock_alb_old.png"}}));
    // Every candidate is in one group; materials come first; nothing of core is searched.
    const auto results = searcher_->results();
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(path(results[0][0]).rfind("materials/", 0), 0u);
    for (const std::set<std::string> &group : groups(true))
        for (const std::string &member : group)
            EXPECT_NE(member.rfind("core/", 0), 0u) << member;

    const Korvane::KGUID rock = guidOf("materials/rock.mat");
    const Korvane::KGUID wood = guidOf("materials/wood.mat");
    EXPECT_EQ(searcher_->similarity(rock, rock), 100.0);
    EXPECT_LT(searcher_->similarity(rock, wood), 95.0);
    EXPECT_EQ(searcher_->similarity(rock, guidOf("textures/rock_alb.png")), 0.0);
    EXPECT_EQ(searcher_->similarity(rock, Korvane::KGUID()), 0.0);
}

// At most 32 materials are read back at a time: of 40, the first frame renders 32; once those are
// fingerprinted the search stands at 32 of 40 materials (40 of the material state's 50, the
// texture state, off, at 0), while the last 8 are still being read back.
TEST_F(SimilarSearcherTest, ThirtyTwoReadBacksInFlight_ProgressInTheMiddleOfFingerprinting)
{
    open([](const QString &project) {
        const QString data = project + QStringLiteral("data/");
        ASSERT_TRUE(QDir(data).mkpath(QStringLiteral("many")));
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(QFile::copy(data + QStringLiteral("materials/rock.mat"),
                                    data + QStringLiteral("many/m%1.mat").arg(i, 2, 10, QLatin1Char('0'))));
    });
    search(true, false, "many/");
    searcher_->update();
    EXPECT_EQ(searcher_->progress(), 0.0);
    // The renders of the first update are read back at the end of the next engine frame.
    project_->iterate(1);
    searcher_->update();
    // One queue thread: a job queued now runs after every fingerprint job of the harvest.
    const auto marker = std::make_shared<tbb::CallableJob>([] {});
    tbb::Queue::instance()->enqueue(marker);
    ASSERT_TRUE(testsupport::waitForDone(marker));
    EXPECT_EQ(searcher_->progress(), 20.0);

    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(groups(true).size(), 1u);
}

TEST_F(SimilarSearcherTest, CancelWhileComparingTexturesKeepsOnlyTheMaterialGroups)
{
    open();
    search(true, true);
    // The material state is done (50) once the texture state has begun comparing (75 or more).
    while (searcher_->progress() < 75.0)
        frame();
    ASSERT_LT(searcher_->progress(), 100.0);
    searcher_->cancel();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(groups(), (Groups{{"materials/rock.mat", "materials/rock_old.mat"}}));
    for (const std::set<std::string> &group : groups(true))
        EXPECT_EQ(group.begin()->rfind("materials/", 0), 0u) << *group.begin();
}

TEST_F(SimilarSearcherTest, ARestartRightAfterCancelGivesTheResultsOfACleanRun)
{
    open();
    search(true, true);
    ASSERT_TRUE(runToEnd());
    const Groups clean = groups(true);
    for (int round = 0; round < 3; ++round) {
        search(true, true);
        for (int i = 0; i < round + 2; ++i)
            frame();
        searcher_->cancel();
    }
    search(true, true);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(groups(true), clean);
}

TEST_F(SimilarSearcherTest, TheDirectoryIsAPlainCaseSensitivePrefixAndCoreIsNeverSearched)
{
    open([](const QString &project) {
        const QString data = project + QStringLiteral("data/");
        for (const char *folder : {"materials_old", "Materials", "Core"})
            QDir(data).mkpath(QString::fromUtf8(folder));
        const QString source = data + QStringLiteral("textures/wood_n.png");
        for (const char *copy : {"materials/a.png", "materials_old/b.png", "Materials/c.png", "Core/x.png"})
            QFile::copy(source, data + QString::fromUtf8(copy));
    });
    struct Case
    {
        const char *directory;
        std::set<std::string> expected;
        std::set<std::string> absent;
    };
    const Case cases[] = {
        {"materials", {"materials/a.png", "materials_old/b.png"}, {"Materials/c.png", "textures/wood_n.png"}},
        {"", {"Core/x.png", "Materials/c.png"}, {"core/textures/white.png"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.directory);
        search(false, true, c.directory);
        ASSERT_TRUE(runToEnd());
        std::set<std::string> found;
        for (const std::set<std::string> &group : groups(true))
            found.insert(group.begin(), group.end());
        for (const std::string &path : c.expected)
            EXPECT_EQ(found.count(path), 1u) << path;
        for (const std::string &path : c.absent)
            EXPECT_EQ(found.count(path), 0u) << path;
    }
}

// A texture whose runtime cannot be read is logged and like nothing: it must not pass for a
// duplicate of every black texture.
TEST_F(SimilarSearcherTest, AnUnreadableTextureIsLikeNothing)
{
    open([](const QString &project) {
        QImage black(16, 16, QImage::Format_RGB888);
        black.fill(Qt::black);
        black.save(project + QStringLiteral("data/textures/black.png"));
        black.save(project + QStringLiteral("data/textures/gone.png"));
    });
    const as::Asset gone = project_->assetManager()->asset(project_->dataPath() + QStringLiteral("textures/gone.png"));
    ASSERT_FALSE(gone.isNull());
    const Korvane::StringStack<256> runtime = Korvane::FileSystem::getAbsolutePath(gone.findWRuntime().getGUID());
    ASSERT_TRUE(QFile::remove(QString::fromUtf8(runtime.get())));

    Korvane::testing::LogCapture log;
    search(false, true, "textures/");
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(log.contains("has no pixels and is compared with nothing"));
    for (const std::set<std::string> &group : groups())
        EXPECT_EQ(group.count("textures/gone.png"), 0u);
    EXPECT_EQ(groups(true).count({"textures/gone.png"}), 1u);
    EXPECT_EQ(searcher_->similarity(gone.getGUID(), guidOf("textures/black.png")), 0.0);
}

// Memory that runs out in the jobs of a search ends the search of that kind, with a line and
// without its groups, instead of leaving it waiting for good; the next search is whole.
TEST_F(SimilarSearcherTest, OutOfMemoryInItsJobs_TheSearchEndsWithoutGroupsAndTheNextIsWhole)
{
    open();
    Korvane::testing::LogCapture log;
    {
        const Korvane::testing::ScopedFailingAllocation failing(0, Korvane::testing::Shortage::Lasting,
                                                                Korvane::testing::ShortThreads::Others);
        search(false, true, "textures/");
        ASSERT_TRUE(runToEnd());
        EXPECT_TRUE(failing.failed());
    }
    EXPECT_TRUE(searcher_->results().empty());
    EXPECT_TRUE(log.contains("Similar assets: the search ran out of memory\n"));

    search(false, true, "textures/");
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(groups(), (Groups{{"textures/rock_alb.png", "textures/rock_alb_old.png"}}));
}

TEST_F(SimilarSearcherTest, WithoutThePreviewMeshMaterialsAreLoggedOnceAndNotGrouped)
{
    Korvane::testing::LogCapture log;
    open([](const QString &project) {
        QFile::remove(project + QStringLiteral("data/editor2/meshes/custom_material_preview.mesh"));
    });
    for (int run = 0; run < 2; ++run) {
        search(true, false);
        ASSERT_TRUE(runToEnd());
    }
    EXPECT_TRUE(searcher_->results().empty());
    int lines = 0;
    for (const auto &line : log.lines())
        lines += line.text.find("the preview mesh") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

} // namespace
