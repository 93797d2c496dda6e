/*
 * Tests the worker that first runs a dependency walk and then a folder pass that lists empty
 * project folders. One project fixture is built for the whole suite from the "broken" sample, with
 * extra folders and links added in its prepare step. Each test builds a fresh worker around a new
 * walker. Progress is checked through the job queue's progressValue signal or through
 * ScriptedListener, which records each (max, value) report and can stop the work at a chosen
 * report. The tests expect one step per walked file plus one final step for the folder pass, and
 * no files or empty folders from a stopped or cancelled run.
 */
#include <cleaner/DirsDependenciesWalkerWorker.h>

#include <editor_core/assets/AssetManager.h>
#include <editor_core/deps/DependenciesWalker.h>
#include <editor_core/deps/DependenciesWalkerWorker.h>
#include <editor_core/jobs/ProgressiveJob.h>
#include <editor_core/jobs/Queue.h>

#include <testsupport/Jobs.h>
#include <testsupport/ProjectFixture.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using cleaner::DirsDependenciesWalkerWorker;
using Progress = std::vector<std::pair<int, int>>;

// Records each report as (max, value) and stops the work at the given report (1-based).
class ScriptedListener : public core::ProgressListener
{
public:
    // With the default of 0 the listener never interrupts, because reports.size() is at least 1 by
    // the time it is compared with stop_at_.
    explicit ScriptedListener(int stop_at = 0)
        : stop_at_(stop_at)
    {
    }

    bool setValue(int max_value, int value) override
    {
        reports.emplace_back(max_value, value);
        // The flag stays set once raised: with stop_at 2 the second report returns false, and so
        // does every report after it.
        interrupted_ = interrupted_ || int(reports.size()) == stop_at_;
        return !interrupted_;
    }
    bool isInterrupted() const override { return interrupted_; }
    void setDescription(const QString &) override {}

    Progress reports;

private:
    int stop_at_;
    bool interrupted_ = false;
};

// The broken sample with a few folders of its own: empty, holding only an empty folder, and
// holding only a dot file.
class DirsDependenciesWalkerWorkerTest : public ::testing::Test
{
protected:
    // Built once for the suite because every test only reads the project. A failing ASSERT inside
    // the prepare lambda returns only from the lambda, so the later steps of prepare are skipped.
    static void SetUpTestSuite()
    {
        testsupport::ProjectFixture::Options options;
        options.prepare = [](const QString &project_path) {
            const QString data = project_path + QStringLiteral("data/");
            // "dirlink" and "filelink" are created here so the links below have folders to go
            // into.
            for (const char *folder : {"empty_a", "outer/inner", "dotonly", "dirlink", "filelink"})
                ASSERT_TRUE(QDir().mkpath(data + QString::fromUtf8(folder)));
            // The dot file is left empty; only its existence matters to the folder pass.
            QFile keep(data + QStringLiteral("dotonly/.gitkeep"));
            ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
            // Links to folders are not counted as content; links to files are.
            ASSERT_TRUE(QFile::link(data + QStringLiteral("outer"), data + QStringLiteral("dirlink/outer")));
            ASSERT_TRUE(QFile::link(data + QStringLiteral("dotonly/.gitkeep"), data + QStringLiteral("filelink/keep")));
        };
        project_ = new testsupport::ProjectFixture(QStringLiteral("broken"), options);
    }
    static void TearDownTestSuite()
    {
        delete project_;
        project_ = nullptr;
    }

    // Built with an empty path list in Nodes mode, the same construction the first test takes its
    // expected file count from.
    static std::unique_ptr<deps::DependenciesWalkerWorker> walkerOfAll()
    {
        return std::make_unique<deps::DependenciesWalkerWorker>(
            std::make_unique<deps::DependenciesWalker>(*project_->assetManager(), Korvane::Vector<Korvane::String>(),
                                                       deps::DependenciesWalker::Mode::Nodes));
    }

    static std::unique_ptr<DirsDependenciesWalkerWorker> worker(Korvane::Vector<as::FileInfo> dirs, const QString &target = QString())
    {
        // The target is passed as UTF-8 bytes with an explicit length. An empty target gives an
        // empty string, which the cases treat as the whole project.
        const QByteArray utf8 = target.toUtf8();
        return std::make_unique<DirsDependenciesWalkerWorker>(walkerOfAll(), std::move(dirs),
                                                              Korvane::String(utf8.constData(), utf8.size()));
    }

    static std::set<std::string> relative(const Korvane::Vector<Korvane::String> &paths)
    {
        std::set<std::string> names;
        for (const Korvane::String &path : paths)
            names.insert(QString::fromUtf8(path.get()).mid(project_->dataPath().size()).toStdString());
        return names;
    }

    static QString data(const char *relative) { return project_->dataPath() + QString::fromUtf8(relative); }

    static testsupport::ProjectFixture *project_;
};

testsupport::ProjectFixture *DirsDependenciesWalkerWorkerTest::project_ = nullptr;

TEST_F(DirsDependenciesWalkerWorkerTest, OnTheJobQueue_ProgressOneStepMoreThenComplete)
{
    // The expected file count comes from a separate walker built the same way as the one inside
    // the worker.
    const int files = deps::DependenciesWalker(*project_->assetManager(), {}, deps::DependenciesWalker::Mode::Nodes).getNumFiles();
    ASSERT_GT(files, 0);
    const auto job = std::make_shared<tbb::ProgressiveJob>(worker(project_->assetManager()->dirs()));
    QObject receiver;
    Progress reports;
    QObject::connect(job.get(), &tbb::ProgressiveJob::progressValue, &receiver,
                     [&](int max, int value) { reports.emplace_back(max, value); });
    tbb::Queue::instance()->enqueue(job);
    ASSERT_TRUE(testsupport::waitForDone(job.get()));

    Progress expected;
    // With files = 3 the expected reports are (4,1), (4,2), (4,3) and then (4,4): the maximum is
    // files + 1 throughout, and the last step belongs to the folder pass.
    for (int k = 1; k <= files; ++k)
        expected.emplace_back(files + 1, k);
    expected.emplace_back(files + 1, files + 1);
    EXPECT_EQ(reports, expected);
    EXPECT_TRUE(job->isSuccess());

    // takeWorker hands back ownership. The cast holds because this job was built from a
    // DirsDependenciesWalkerWorker.
    std::unique_ptr<tbb::ProgressiveWorker> done = job->takeWorker();
    DirsDependenciesWalkerWorker::Files result = static_cast<DirsDependenciesWalkerWorker *>(done.get())->takeFiles();
    EXPECT_EQ(int(result.files.size()), files);
    // A folder holding only an empty folder is not empty; one holding a dot file or a link to a
    // file is not either; one holding only a link to a folder is.
    EXPECT_EQ(relative(result.empty_dirs), (std::set<std::string>{"dirlink", "empty_a", "outer/inner"}));
}

TEST_F(DirsDependenciesWalkerWorkerTest, FolderPass_ConsidersIndexedVisibleProjectFolders)
{
    // Size is always 0 here; only state, flags and kind vary between cases.
    const auto info = [](const QString &path, int state, uint8_t flags, uint8_t kind) {
        return as::FileInfo(path, 0, state, flags, kind);
    };
    // Gives a real folder on disk that lies outside the project data folder.
    const QTemporaryDir outside;
    const QString empty = data("empty_a");
    const QString inner = data("outer/inner");
    struct Case
    {
        const char *name;
        Korvane::Vector<as::FileInfo> dirs;
        QString target;
        std::set<std::string> expected;
    };
    // In "whole project", "outer" is listed but not expected because it holds "inner". With a
    // target, only folders under the target, or the target itself, are reported.
    const Case cases[] = {
        {"whole project", {info(empty, 1, 0, 1), info(inner, 1, 0, 1), info(data("outer"), 1, 0, 1)}, {}, {"empty_a", "outer/inner"}},
        {"target directory", {info(empty, 1, 0, 1), info(inner, 1, 0, 1)}, data("outer"), {"outer/inner"}},
        {"the target itself counts", {info(inner, 1, 0, 1)}, inner, {"outer/inner"}},
        {"not indexed", {info(empty, 2, 0, 1)}, {}, {}},
        {"hidden", {info(empty, 1, 1, 1)}, {}, {}},
        {"packed", {info(empty, 1, 0, 2)}, {}, {}},
        {"null", {as::FileInfo()}, {}, {}},
        {"outside the project", {info(outside.path(), 1, 0, 1)}, {}, {}},
        {"missing on disk", {info(data("gone"), 1, 0, 1)}, {}, {}},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<DirsDependenciesWalkerWorker> run = worker(c.dirs, c.target);
        // The default listener never interrupts, so runWork must succeed in every case.
        ScriptedListener listener;
        ASSERT_TRUE(run->runWork(&listener)) << c.name;
        EXPECT_EQ(relative(run->takeFiles().empty_dirs), c.expected) << c.name;
    }
}

TEST_F(DirsDependenciesWalkerWorkerTest, Stopped_ReturnsFalseListsNothingReportsNoEnd)
{
    // Stopped by the listener during the walk.
    const std::unique_ptr<DirsDependenciesWalkerWorker> run = worker(project_->assetManager()->dirs());
    // Interrupts at the second report, so runWork must return false after exactly two reports.
    ScriptedListener listener(2);
    EXPECT_FALSE(run->runWork(&listener));
    EXPECT_EQ(listener.reports.size(), 2u);
    DirsDependenciesWalkerWorker::Files result = run->takeFiles();
    EXPECT_TRUE(result.files.empty());
    EXPECT_TRUE(result.empty_dirs.empty());

    // Cancelled on the job queue before it ran.
    const auto job = std::make_shared<tbb::ProgressiveJob>(worker(project_->assetManager()->dirs()));
    // Cancelled before it is enqueued, so the job finishes unsuccessfully and its worker has no
    // results.
    job->cancel();
    tbb::Queue::instance()->enqueue(job);
    ASSERT_TRUE(testsupport::waitForDone(job.get()));
    EXPECT_FALSE(job->isSuccess());
    std::unique_ptr<tbb::ProgressiveWorker> done = job->takeWorker();
    EXPECT_TRUE(static_cast<DirsDependenciesWalkerWorker *>(done.get())->takeFiles().empty_dirs.empty());
}

TEST_F(DirsDependenciesWalkerWorkerTest, NoProgressFromTheWalk_FinalReportIsZeroOfZero)
{
    // A walk of no assets reports nothing.
    auto walker = std::make_unique<deps::DependenciesWalkerWorker>(
        std::make_unique<deps::DependenciesWalker>(*project_->assetManager(), Korvane::Vector<Korvane::String>(),
                                                   deps::DependenciesWalker::Mode::Nodes),
        Korvane::Vector<Korvane::KGUID>());
    // Empty folder list and empty target: the folder pass has nothing to examine.
    DirsDependenciesWalkerWorker run(std::move(walker), {}, Korvane::String());
    ScriptedListener listener;
    EXPECT_TRUE(run.runWork(&listener));
    // The only report is the folder pass's final one, and with no walk steps both its maximum and
    // its value are 0.
    EXPECT_EQ(listener.reports, (Progress{{0, 0}}));
}

} // namespace
