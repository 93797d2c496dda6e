#include "ImpostorFixture.h"

#include <tools/impostor_grabber/GrabFinalThread.h>
#include <tools/impostor_grabber/GrabGBufferThread.h>
#include <tools/impostor_grabber/GrabLightingThread.h>
#include <tools/impostor_grabber/GrabOpacityThread.h>
#include <tools/impostor_grabber/GrabVegetationNormalThread.h>
#include <tools/impostor_grabber/GrabVegetationTranslucenceThread.h>
#include <tools/impostor_grabber/MasterThread.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/globals/EditorGlobals.h>
#include <editor_core/testing/ThreadStart.h>

#include <korvane/KorvaneGame.h>
#include <korvane/KorvaneObject.h>
#include <korvane/KorvaneRender.h>
#include <korvane/KorvaneWorld.h>
#include <korvane/testing/FailingAllocations.h>
#include <korvane/testing/LogCapture.h>
#include <korvane/testing/MemoryPolicy.h>
#include <korvane/testing/RenderThreads.h>
#include <testsupport/ProjectFixture.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Impostors::MasterThread;
using impostortest::QtMessages;

// The log lines of a level that hold `fragment`.
int countLines(const Korvane::testing::LogCapture &log, Korvane::Log::Level level, const char *fragment)
{
    const std::vector<std::string> texts = log.texts(level);
    return int(std::count_if(texts.begin(), texts.end(),
                             [fragment](const std::string &text) { return text.find(fragment) != std::string::npos; }));
}

TEST(MasterThreadTablesTest, TaskTypesMakeTheirKinds)
{
    Impostors::GrabParams none;
    const int layers[MasterThread::NUM_TASK_TYPES] = {-1, -1, 0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, -1};
    for (int type = 0; type < MasterThread::NUM_TASK_TYPES; ++type) {
        std::unique_ptr<Impostors::GrabThreadBase> grab(MasterThread::createGrabThread(type, none));
        ASSERT_TRUE(grab) << type;
        if (layers[type] >= 0) {
            const auto *gbuffer = dynamic_cast<Impostors::GrabGBufferThread *>(grab.get());
            ASSERT_TRUE(gbuffer) << type;
            EXPECT_EQ(gbuffer->layer(), layers[type]);
        }
    }
    const auto kindOf = [&none](int type) { return std::unique_ptr<Impostors::GrabThreadBase>(MasterThread::createGrabThread(type, none)); };
    EXPECT_TRUE(dynamic_cast<Impostors::GrabFinalThread *>(kindOf(0).get()));
    EXPECT_TRUE(dynamic_cast<Impostors::GrabLightingThread *>(kindOf(1).get()));
    EXPECT_TRUE(dynamic_cast<Impostors::GrabVegetationNormalThread *>(kindOf(5).get()));
    EXPECT_TRUE(dynamic_cast<Impostors::GrabVegetationTranslucenceThread *>(kindOf(11).get()));
    EXPECT_TRUE(dynamic_cast<Impostors::GrabOpacityThread *>(kindOf(13).get()));
}

TEST(MasterThreadTablesTest, SaveFormatsAndImportCodes)
{
    const int formats[MasterThread::NUM_TASK_TYPES] = {3, 3, 3, 3, 1, 1, 1, 3, 0, 0, 0, 0, 8, 3};
    for (int type = 0; type < MasterThread::NUM_TASK_TYPES; ++type) {
        EXPECT_EQ(MasterThread::imageFormatForTask(type, "/p/a.tiff"), formats[type]) << type;
        EXPECT_EQ(MasterThread::imageFormatForTask(type, "/p/a.JPG"), 2) << type;
    }
    const std::pair<int, int> codes[] = {{0, 24}, {1, 25}, {2, 21}, {3, 23}, {8, 8}, {11, 11}};
    for (const auto &[format, code] : codes)
        EXPECT_EQ(MasterThread::importFormatFor(format), code) << format;
}

// The sample project with the software renderer, its asset manager published for the master,
// and the tree as the node to bake.
class MasterThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::ProjectFixture::Options options;
        options.engine_arguments = QStringList{QStringLiteral("-video_app"), QStringLiteral("software")};
        project_ = std::make_unique<testsupport::ProjectFixture>(QStringLiteral("Showcase"), options);
        ASSERT_TRUE(project_->isValid());
        depr::g.asset_manager = project_->assetManager();
        Korvane::Game::setEnabled(true);
    }

    void TearDown() override
    {
        Korvane::testing::setRenderThreads(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        depr::g.asset_manager = nullptr;
        project_.reset();
    }

    Impostors::GrabParams params(int numPhi = 2, int numTheta = 1, int cell = 8)
    {
        node_ = Korvane::ObjectMeshStatic::create("meshes/tree.mesh");
        Impostors::ImpostorGrabberCameraSetup setup;
        setup.node = node_;
        setup.numPhi = numPhi;
        setup.numTheta = numTheta;
        setup.aspect = 1.0f;
        EXPECT_TRUE(setup.init());
        while (setup.state != Impostors::ImpostorGrabberCameraSetup::STATE_DONE)
            setup.update();
        Impostors::GrabParams p;
        p.node = node_;
        p.distance = setup.distance;
        p.projection = setup.projection;
        p.modelviews = setup.modelviews;
        p.numPhi = numPhi;
        p.numTheta = numTheta;
        p.cellWidth = cell;
        p.cellHeight = cell;
        return p;
    }

    QString output(const QString &name) const { return project_->dataPath() + QStringLiteral("impostors/") + name; }

    // Steps the master until it is done, awaiting saves and copies through their futures.
    static void run(MasterThread &master, int until_step = MasterThread::STEP_DONE)
    {
        for (int i = 0; i < 100000 && master.step() != until_step && master.step() != MasterThread::STEP_DONE; ++i) {
            master.saver().waitForFinished();
            if (auto *grab = dynamic_cast<Impostors::GrabThreadTemplate *>(master.grabThread()))
                grab->copyJob().waitForFinished();
            master.update();
        }
    }

    std::unique_ptr<testsupport::ProjectFixture> project_;
    Korvane::Ptr<Korvane::Node> node_;
};

TEST_F(MasterThreadTest, NoTasks_FinishesAtOnceLeavingTheSimulationAlone)
{
    Korvane::Game::setEnabled(true);
    MasterThread master(params(), nullptr);
    master.addTask(2, QString());
    QSignalSpy finished(&master, &FrameThread::finished);
    master.update();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(master.step(), MasterThread::STEP_DONE);
    EXPECT_TRUE(Korvane::Game::isEnabled());
    master.update();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(MasterThreadTest, Bake_NewFilesImportedExistingOnesReimported)
{
    QDir().mkpath(output(QString()));
    bool enabled_while_baking = true;
    {
        MasterThread master(params(), nullptr);
        master.addTask(2, output("tree_x.tiff"));
        master.addTask(2, output("tree_alb.tiff"));
        master.addTask(12, output("tree_depth.texture"));
        master.addTask(4, output("tree_n.jpg"));
        QSignalSpy finished(&master, &FrameThread::finished);
        master.update();
        enabled_while_baking = Korvane::Game::isEnabled();
        run(master);
        EXPECT_EQ(finished.count(), 1);
        EXPECT_TRUE(master.failedPaths().isEmpty());
        ASSERT_EQ(master.imported().size(), 3u);
        for (const auto &[type, guid] : master.imported())
            EXPECT_TRUE(project_->assetManager()->hasRuntime(guid)) << type;
        // Done is done: further updates change nothing.
        master.update();
        EXPECT_EQ(master.step(), MasterThread::STEP_DONE);
        EXPECT_EQ(finished.count(), 1);
    }
    EXPECT_FALSE(enabled_while_baking);
    EXPECT_TRUE(Korvane::Game::isEnabled());
    EXPECT_FALSE(QFileInfo::exists(output("tree_x.tiff")));
    for (const char *name : {"tree_alb.tiff", "tree_depth.texture", "tree_n.jpg"}) {
        EXPECT_TRUE(QFileInfo::exists(output(name) + ".meta")) << name;
        EXPECT_FALSE(project_->assetManager()->asset(output(name)).isNull()) << name;
    }
    const Korvane::Ptr<Korvane::Image> depth = Korvane::Image::create(qUtf8Printable(output("tree_depth.texture")));
    EXPECT_EQ(depth->getFormat(), Korvane::Image::FORMAT_R32F);
    const Korvane::KGUID albedo = project_->assetManager()->asset(output("tree_alb.tiff")).getGUID();

    // A second bake to the same file re-imports the asset it has.
    MasterThread again(params(), nullptr);
    again.addTask(2, output("tree_alb.tiff"));
    run(again);
    EXPECT_EQ(project_->assetManager()->asset(output("tree_alb.tiff")).getGUID(), albedo);
    ASSERT_EQ(again.imported().count(2), 1u);
    EXPECT_TRUE(project_->assetManager()->hasRuntime(again.imported().at(2)));
}

TEST_F(MasterThreadTest, Progress_IsTheShareOfAllTasks)
{
    QDir().mkpath(output(QString()));
    MasterThread master(params(2, 1), nullptr);
    for (int type : {2, 7, 8, 13})
        master.addTask(type, output(QStringLiteral("p%1.texture").arg(type)));
    QSignalSpy progress(&master, &FrameThread::progress);
    run(master);
    QList<float> values;
    for (const QList<QVariant> &signal : progress)
        values.append(signal.at(0).toFloat());
    EXPECT_TRUE(values.contains(0.625f));
    EXPECT_FLOAT_EQ(values.last(), 1.0f);
}

TEST_F(MasterThreadTest, CancelWhileSaving_LeavesTheFileWithoutAnAsset)
{
    QDir().mkpath(output(QString()));
    Korvane::Game::setEnabled(true);
    MasterThread master(params(), nullptr);
    master.addTask(2, output("cancelled.tiff"));
    QSignalSpy cancelled(&master, &FrameThread::cancelled);
    QSignalSpy finished(&master, &FrameThread::finished);
    run(master, MasterThread::STEP_SAVE);
    ASSERT_EQ(master.step(), MasterThread::STEP_SAVE);
    master.cancel();
    EXPECT_FALSE(master.saver().isRunning());
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(Korvane::Game::isEnabled());
    EXPECT_TRUE(QFileInfo::exists(output("cancelled.tiff")));
    EXPECT_TRUE(project_->assetManager()->asset(output("cancelled.tiff")).isNull());
    master.update();
    EXPECT_EQ(master.step(), MasterThread::STEP_DONE);
}

// The creator window's default maps, each view rendered and dilated in bands of rows (fewer
// on one thread than on several), made on one thread and on several: the files hold the same
// bytes.
TEST_F(MasterThreadTest, DefaultMaps_SameBytesOnOneThreadAndOnMany)
{
    const std::pair<int, QString> maps[] = {
        {3, QStringLiteral("alb.tiff")}, {5, QStringLiteral("n.tiff")},          {7, QStringLiteral("sh.tiff")},
        {11, QStringLiteral("t.tiff")},  {12, QStringLiteral("depth.texture")}, {13, QStringLiteral("opacity.texture")},
    };
    Impostors::GrabParams p = params(4, 2, 48);
    p.supersampling = 4;
    p.padding = 2;
    for (const int threads : {1, 6}) {
        Korvane::testing::setRenderThreads(threads);
        const QString folder = QStringLiteral("threads_%1/").arg(threads);
        ASSERT_TRUE(QDir().mkpath(output(folder)));
        MasterThread master(p, nullptr);
        for (const auto &[type, name] : maps)
            master.addTask(type, output(folder + name));
        run(master);
        EXPECT_TRUE(master.failedPaths().isEmpty()) << threads;
    }
    for (const auto &[type, name] : maps) {
        QFile one(output(QStringLiteral("threads_1/") + name)), many(output(QStringLiteral("threads_6/") + name));
        ASSERT_TRUE(one.open(QIODevice::ReadOnly) && many.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = one.readAll();
        EXPECT_GT(bytes.size(), 192 * 96) << qPrintable(name) << ": a byte a pixel at least";
        EXPECT_TRUE(bytes == many.readAll()) << qPrintable(name);
    }
}

// A cancel is taken between the steps of a view (its render, dilation, read-back, copy): the
// view under way is left where it stands and nothing more is drawn or written.
TEST_F(MasterThreadTest, CancelInsideAView_DrawsNothingMore)
{
    QDir().mkpath(output(QString()));
    Impostors::GrabParams p = params(4, 1, 32);
    p.supersampling = 2;
    p.padding = 2;
    MasterThread master(p, nullptr);
    master.addTask(3, output("stopped.tiff"));
    QSignalSpy progress(&master, &FrameThread::progress);
    // The second view rendered, its dilation not yet run.
    for (int i = 0; i < 1000 && !(progress.count() == 1 && master.grabThread() &&
                                  static_cast<Impostors::GrabThreadTemplate *>(master.grabThread())->step() ==
                                      Impostors::GrabThreadTemplate::GRAB_PAD);
         ++i) {
        if (auto *grab = dynamic_cast<Impostors::GrabThreadTemplate *>(master.grabThread()))
            grab->copyJob().waitForFinished();
        master.update();
    }
    ASSERT_EQ(progress.count(), 1);
    master.cancel();
    EXPECT_EQ(master.step(), MasterThread::STEP_DONE);
    EXPECT_FALSE(master.grabThread());
    for (int i = 0; i < 20; ++i)
        master.update();
    EXPECT_EQ(progress.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(output("stopped.tiff")));
}

TEST_F(MasterThreadTest, CancelBeforeTheFirstUpdate_LeavesTheSimulationAlone)
{
    Korvane::Game::setEnabled(false);
    MasterThread master(params(), nullptr);
    master.addTask(2, output("never.tiff"));
    QSignalSpy cancelled(&master, &FrameThread::cancelled);
    master.cancel();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(Korvane::Game::isEnabled());
    Korvane::Game::setEnabled(true);
    master.update();
    EXPECT_EQ(master.step(), MasterThread::STEP_DONE);
}

TEST_F(MasterThreadTest, FailedSave_IsReportedAndNotImported)
{
    // A folder holds the name of the file to write (tests run as root: rights cannot stop it).
    ASSERT_TRUE(QDir().mkpath(output("taken.tiff")));
    const Korvane::testing::LogCapture log;
    MasterThread master(params(), nullptr);
    master.addTask(2, output("taken.tiff"));
    master.addTask(13, output("fine.texture"));
    QSignalSpy finished(&master, &FrameThread::finished);
    run(master);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(master.failedPaths(), QStringList{output("taken.tiff")});
    EXPECT_EQ(master.imported().count(2), 0u);
    EXPECT_EQ(master.imported().count(13), 1u);
    const std::string failed = "Failed to save impostor image to \"" + output("taken.tiff").toStdString() + "\"\n";
    EXPECT_EQ(log.texts(Korvane::Log::Warning), std::vector<std::string>{failed});
    EXPECT_TRUE(log.contains("Impostor image saved to \"" + output("fine.texture").toStdString() + "\""));
}

// The save runs out of memory on its own thread, where a Qt message would too: the map is
// refused with lines saying why, logged without memory, and the bake goes on to the next map.
TEST_F(MasterThreadTest, SaveAndItsReportRefusedMemory_MapFailsWithTheReasonAndTheBakeGoesOn)
{
    QDir().mkpath(output(QString()));
    const Korvane::testing::LogCapture log;
    const Korvane::testing::ScopedQtMessagesTakeMemory messages;
    MasterThread master(params(), nullptr);
    // Saved in RG8: the save converts the grabbed RGBA8 atlas first.
    master.addTask(4, output("refused.tiff"));
    master.addTask(13, output("after.texture"));
    QSignalSpy finished(&master, &FrameThread::finished);
    // Up to the update that hands the first atlas to the save.
    const auto grab = [&master] { return dynamic_cast<Impostors::GrabThreadTemplate *>(master.grabThread()); };
    for (int i = 0; i < 1000 && !(grab() && grab()->step() == Impostors::GrabThreadTemplate::GRAB_RELEASE); ++i) {
        if (grab())
            grab()->copyJob().waitForFinished();
        master.update();
    }
    ASSERT_TRUE(grab());
    {
        const Korvane::testing::ScopedFailingAllocation failing(0, Korvane::testing::Shortage::Lasting,
                                                                Korvane::testing::ShortThreads::Others);
        master.update();
        ASSERT_EQ(master.step(), MasterThread::STEP_SAVE);
        master.saver().waitForFinished();
        EXPECT_TRUE(failing.failed());
    }
    run(master);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(master.failedPaths(), QStringList{output("refused.tiff")});
    EXPECT_EQ(master.imported().count(4), 0u);
    EXPECT_EQ(master.imported().count(13), 1u);
    EXPECT_EQ(countLines(log, Korvane::Log::Error, "out of memory"), 1);
    EXPECT_TRUE(log.contains("Failed to save impostor image to \"" + output("refused.tiff").toStdString() + "\""));
}

TEST_F(MasterThreadTest, DeletedWhileSaving_WaitsForTheSave)
{
    QDir().mkpath(output(QString()));
    auto *master = new MasterThread(params(4, 2, 64), nullptr);
    master->addTask(2, output("deleted.tiff"));
    run(*master, MasterThread::STEP_SAVE);
    ASSERT_EQ(master->step(), MasterThread::STEP_SAVE);
    delete master;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QFileInfo::exists(output("deleted.tiff")));
}

} // namespace

namespace {

// The world's root nodes, by address: what a bake must leave as it found it.
std::vector<const void *> worldRoots()
{
    Korvane::Vector<Korvane::Ptr<Korvane::Node>> roots;
    Korvane::World::getRootNodes(roots);
    std::vector<const void *> result;
    for (const Korvane::Ptr<Korvane::Node> &node : roots)
        result.push_back(node.raw());
    return result;
}

} // namespace

// Each allocation of the engine's in turn refused over a small bake (its view buffers, the
// dilation's, the atlas, the save): the bake either finishes, when the refusal came where it is
// recovered from, or stops with the memory's log line, and the world, the render settings and the
// simulation switch are left as they were. Nothing is imported for a map not written whole.
TEST_F(MasterThreadTest, OutOfMemory_EachAllocationInTurn_StopsTheBakeAndTouchesNothing)
{
    QDir().mkpath(output(QString()));
    Impostors::GrabParams p = params(2, 1, 8);
    p.supersampling = 2;
    p.padding = 1;
    // Albedo with SSAO changes the SSAO settings around each view; the vegetation translucence
    // adds a light to the world while it runs.
    const std::pair<int, QString> maps[] = {{3, output("oom_alb.tiff")}, {11, output("oom_t.texture")}};
    const bool ssao = Korvane::Render::isSSAO();
    const std::vector<const void *> roots = worldRoots();
    const bool node_enabled = node_->isEnabled();
    int stopped = 0;
    for (int64_t succeeding = 0;; ++succeeding) {
        for (const auto &[type, path] : maps) {
            QFile::remove(path);
            QFile::remove(path + ".meta");
        }
        const Korvane::testing::LogCapture log;
        MasterThread master(p, nullptr);
        for (const auto &[type, path] : maps)
            master.addTask(type, path);
        QSignalSpy finished(&master, &FrameThread::finished);
        QSignalSpy out_of_memory(&master, &MasterThread::outOfMemory);
        bool came = false;
        {
            const Korvane::testing::ScopedFailingAllocation failing(succeeding);
            run(master);
            came = failing.failed();
        }
        if (!came)
            break;
        ASSERT_EQ(finished.count() + out_of_memory.count(), 1) << succeeding;
        if (out_of_memory.count() == 1) {
            ++stopped;
            EXPECT_EQ(countLines(log, Korvane::Log::Warning, "Impostor creator: out of memory while making"), 1)
                << succeeding;
            EXPECT_EQ(master.grabThread(), nullptr);
            // Only a map written whole is imported (its import may have run out of memory too).
            for (const auto &[type, path] : maps) {
                if (master.imported().count(type))
                    EXPECT_TRUE(master.savedPaths().contains(path)) << succeeding;
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Korvane::Game::isEnabled()) << succeeding;
        EXPECT_EQ(Korvane::Render::isSSAO(), ssao) << succeeding;
        EXPECT_EQ(worldRoots(), roots) << succeeding;
        EXPECT_EQ(node_->isEnabled(), node_enabled) << succeeding;
    }
    EXPECT_GT(stopped, 0);
}

// Under a process cap no thread starts for the atlas copies and the saves: they run in the
// updates, and the bake ends as it does with threads.
TEST_F(MasterThreadTest, NoThreadCanStart_TheBakeFinishesWithoutThem)
{
    QDir().mkpath(output(QString()));
    const Korvane::testing::LogCapture log;
    const tbb::testing::ScopedThreadStartRefusal refusal;
    MasterThread master(params(2, 1, 8), nullptr);
    master.addTask(2, output("capped.tiff"));
    QSignalSpy finished(&master, &FrameThread::finished);
    for (int i = 0; i < 1000 && master.step() != MasterThread::STEP_DONE; ++i)
        master.update();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(master.savedPaths(), QStringList{output("capped.tiff")});
    EXPECT_EQ(master.imported().count(2), 1u);
    EXPECT_TRUE(log.contains("A thread could not start"));
}
