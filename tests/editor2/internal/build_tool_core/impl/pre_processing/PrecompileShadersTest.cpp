/*
 * Tests PrecompileShaders, the stage that first creates each material's render materials and then
 * compiles their shaders, reporting both phases as progress out of 100. The fixture writes three
 * material files, indexes their folder with FileSystem and can hook every material call to record
 * the material and its thread and to advance a fake engine clock. runStage runs the stage on a
 * worker and then runs its post-processing queue, while the material calls are checked to run on
 * the test's own thread. A 10 ms budget per visit is taken from the existing comment, and tests
 * vary the clock cost per call to control how many materials one visit handles.
 */
#include <build_tool_core/impl/pre_processing/PrecompileShaders.h>

#include "../../BuildModelTestSupport.h"
#include "../../PipelineTestStages.h"

#include <build_tool_core/impl/post_processing/PostProcessingHandler.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneMaterials.h>
#include <korvane/testing/EngineWork.h>
#include <korvane/testing/FakeClock.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using build::PrecompileShaders;
using Korvane::FileSystem;
using Korvane::Material;
using Korvane::Materials;
using pipelinetest::RecordingListener;

// Calls a function the first time a progress value is reported.
class HookedListener : public RecordingListener
{
public:
    // The hook fires at most once, before the value is recorded, and is cleared so a later report
    // of the same value does not fire it again.
    bool setValue(int max_value, int value) override
    {
        if (value == hook_value && hook) {
            hook();
            hook = nullptr;
        }
        return RecordingListener::setValue(max_value, value);
    }

    // -1 never matches any progress value, so by default the hook does not fire.
    int hook_value = -1;
    std::function<void()> hook;
};

// Every material call: the material's file and the thread it ran on.
struct MaterialCalls
{
    void record(const Material &material)
    {
        // One lock guards both vectors so that each file stays paired with its thread when calls
        // come from more than one thread.
        std::lock_guard<std::mutex> lock(mutex);
        files.push_back(material.getFilePath());
        threads.push_back(std::this_thread::get_id());
    }

    std::mutex mutex;
    std::vector<std::string> files;
    std::vector<std::thread::id> threads;
};

bool runStage(core::ProgressListener &listener)
{
    return pipelinetest::runOnWorker([&listener] {
        PrecompileShaders stage;
        build::PostProcessingHandler queue;
        const bool result = stage.execute(&listener, queue);
        queue.run();
        return result;
    });
}

// Three materials in a data folder that the file system indexes; the engine clock stands still
// unless a material call moves it.
class PrecompileShadersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"a.mat", "b.mat", "c.mat"})
            writeMaterial(name);
        // The file system indexes the folder, which makes the three material files visible to
        // Materials.
        ASSERT_TRUE(FileSystem::init(data_.path().toUtf8().constData()));
        ASSERT_EQ(Materials::getNumMaterials(), 3);
    }

    void TearDown() override
    {
        // The hook captures the fixture, so it is cleared before the fixture goes away. Flushing
        // finishes any compilation still running before the file system is shut down.
        Korvane::testing::setMaterialCallHook(nullptr);
        Materials::flushShadersCompiling();
        FileSystem::shutdown();
    }

    void writeMaterial(const char *name) { buildtest::writeFile(data_.filePath(QLatin1String(name)), "<material/>"); }

    // Records every material call; each one takes `micros` of the engine clock.
    void hookCalls(uint64_t micros)
    {
        Korvane::testing::setMaterialCallHook([this, micros](const Material &material) {
            calls_.record(material);
            clock_.advance(micros);
        });
    }

    QTemporaryDir data_;
    Korvane::testing::FakeClock clock_;
    MaterialCalls calls_;
    HookedListener listener_;
};

// Without the fixture no materials exist, so both phases are skipped and the only report is the
// final 100.
TEST(PrecompileShadersNoMaterials, BothPhasesSkipped_FullProgress)
{
    ASSERT_EQ(Materials::getNumMaterials(), 0);
    RecordingListener listener;

    EXPECT_TRUE(runStage(listener));

    EXPECT_EQ(listener.reports, QStringList{"100/100"});
}

TEST_F(PrecompileShadersTest, OneMaterialPerVisit_ProgressOfBothPhasesAndEveryCallOnTheGuiThread)
{
    hookCalls(11000); // past the 10 ms budget of a visit: one material per visit

    EXPECT_TRUE(runStage(listener_));

    // The first phase covers 0 to 10, i*10/3 truncated: 0, 3, 6, then 10. The second phase covers
    // 10 to 100: 10 + i*90/3 gives 10, 40, 70, then 100. A description goes with every report
    // except the last.
    EXPECT_EQ(listener_.reports,
              QStringList({"0/100", "3/100", "6/100", "10/100", "40/100", "70/100", "100/100"}));
    EXPECT_EQ(listener_.descriptions,
              QStringList({"Create Materials - 0%.", "Create Materials - 3%.", "Create Materials - 6%.",
                           "Shaders compilation - 10%.", "Shaders compilation - 40%.", "Shaders compilation - 70%."}));
    // Each material is called once in each phase, in index order.
    EXPECT_EQ(calls_.files,
              (std::vector<std::string>{"a.mat", "b.mat", "c.mat", "a.mat", "b.mat", "c.mat"}));
    for (const std::thread::id &thread : calls_.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_FALSE(Materials::isShadersCompiling());
}

TEST_F(PrecompileShadersTest, WithinTheBudget_OneVisitCreatesEveryRenderMaterial)
{
    hookCalls(0);

    EXPECT_TRUE(runStage(listener_));

    EXPECT_EQ(listener_.reports.first(), "0/100");
    // When the calls take no clock time, one visit creates all three, so the 3/100 report between
    // them never happens.
    EXPECT_FALSE(listener_.reports.contains("3/100"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Materials::getMaterial(i)->hasRenderMaterials());
}

TEST_F(PrecompileShadersTest, CancelInTheFirstPhase_StopsAfterTheMaterialWithoutCompilingOrFlushing)
{
    // A compilation already running would be finished by a flush.
    Materials::getMaterial(2)->createShaderCache(false);
    Korvane::testing::setMaterialCallHook([this](const Material &material) {
        calls_.record(material);
        listener_.cancelled = true;
    });

    EXPECT_FALSE(runStage(listener_));

    // The cancel set by the first call stops the stage after a.mat; the second phase never starts
    // and it returns false.
    EXPECT_EQ(listener_.reports, QStringList({"0/100", "3/100"}));
    EXPECT_EQ(calls_.files, std::vector<std::string>{"a.mat"});
    EXPECT_TRUE(Materials::isShadersCompiling()) << "not flushed";
}

TEST_F(PrecompileShadersTest, MaterialAddedWhileRunning_IsIncluded)
{
    hookCalls(11000);
    listener_.hook_value = 3;
    listener_.hook = [this] {
        writeMaterial("d.mat");
        FileSystem::notifyAdded("d.mat");
    };

    EXPECT_TRUE(runStage(listener_));

    // d.mat arrives when 3 is reported, so the phase now counts four: b and c give 2*10/4=5 and
    // 3*10/4=7. The second phase runs 10 + i*90/4, truncated to 32, 55, 77, then 100.
    EXPECT_EQ(listener_.reports,
              QStringList({"0/100", "3/100", "5/100", "7/100", "10/100", "32/100", "55/100", "77/100", "100/100"}));
    EXPECT_EQ(calls_.files.back(), "d.mat");
}

TEST(PrecompileShadersShowcase, EveryMaterial_CompiledIntoTheEnginesTwoShaderCaches)
{
    testsupport::ProjectFixture project(QStringLiteral("Showcase"));
    ASSERT_TRUE(project.isValid());
    const int count = Materials::getNumMaterials();
    ASSERT_GT(count, 3);
    const QDir cache(QString::fromUtf8(project.engine()->getCachePath()));
    // The cache is deleted first, so both files are written from scratch by the stage.
    QDir(cache).removeRecursively();
    RecordingListener listener;

    EXPECT_TRUE(runStage(listener));

    EXPECT_EQ(listener.reports.last(), "100/100");
    for (const char *name : {"shader_vk.cache", "pso_log_vk.cache"}) {
        QFile file(cache.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        // Each cache file holds one line per material.
        EXPECT_EQ(file.readAll().count('\n'), count) << name;
    }
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(Materials::getMaterial(i)->hasRenderMaterials()) << Materials::getMaterial(i)->getFilePath();
}

} // namespace
