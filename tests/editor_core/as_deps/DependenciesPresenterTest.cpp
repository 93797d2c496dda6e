#include <editor_core/as_deps/DependenciesPresenter.h>

#include <editor_core/as_deps/IDependenciesPresenterSettings.h>
#include <editor_core/jobs/ProgressListener.h>

#include <testsupport/ProjectFixture.h>

#include <korvane/KorvaneGUID.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using as_deps::DependenciesPresenter;
using deps::FileDependencies;
using Korvane::KGUID;

KGUID fixture(const char *tail)
{
    std::string text = "d0" + std::string(38 - std::strlen(tail), '0') + tail;
    return KGUID::fromString(text.c_str());
}

class FakeSettings : public as_deps::IDependenciesPresenterSettings
{
public:
    void setUserTextFileExtensions(const Korvane::Vector<Korvane::String> &extensions) override { extensions_ = extensions; }
    Korvane::VectorStack<Korvane::String, 128> userTextFileExtensions() const override
    {
        Korvane::VectorStack<Korvane::String, 128> extensions;
        extensions.append(extensions_);
        return extensions;
    }

private:
    Korvane::Vector<Korvane::String> extensions_;
};

class AcceptingListener : public core::ProgressListener
{
public:
    bool setValue(int, int) override { return true; }
    bool isInterrupted() const override { return false; }
    void setDescription(const QString &) override {}
};

Korvane::Vector<FileDependencies> runWorker(std::unique_ptr<deps::DependenciesWalkerWorker> worker)
{
    AcceptingListener listener;
    EXPECT_TRUE(worker && worker->runWork(&listener));
    return worker ? worker->takeFiles() : Korvane::Vector<FileDependencies>();
}

std::vector<KGUID> filesOf(const Korvane::Vector<const FileDependencies *> &records)
{
    std::vector<KGUID> files;
    for (const FileDependencies *record : records)
        files.push_back(record->getFileId());
    return files;
}

class DependenciesPresenterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { project_ = new testsupport::ProjectFixture(QStringLiteral("deps")); }
    static void TearDownTestSuite()
    {
        delete project_;
        project_ = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(project_->isValid()); }

    static testsupport::ProjectFixture *project_;
    FakeSettings settings_;
    DependenciesPresenter presenter_{project_->assetManager(), &settings_};
};

testsupport::ProjectFixture *DependenciesPresenterTest::project_ = nullptr;

TEST_F(DependenciesPresenterTest, Workers_WalkTheProjectOrTheNamedAssets)
{
    EXPECT_EQ(runWorker(presenter_.createWorkerToSearchDependenciesForAllAssets()).size(), 19);
    EXPECT_EQ(runWorker(presenter_.createWorkerToSearchDependencies({fixture("e501"), fixture("c302")})).size(), 3);
    EXPECT_EQ(presenter_.createWorkerToSearchDependencies({fixture("e501"), KGUID()}), nullptr);
    EXPECT_EQ(presenter_.createWorkerToSearchDependencies({}), nullptr);
    EXPECT_EQ(presenter_.createDependenciesWalker(deps::DependenciesWalker::Mode::Files)->getMode(),
              deps::DependenciesWalker::Mode::Files);
}

TEST_F(DependenciesPresenterTest, Workers_ScanTheUsersTextExtensionsFromTheSettings)
{
    const KGUID note = KGUID::fromVirtualPath("notes/custom.note");
    auto usedByNote = [&] {
        for (const FileDependencies &record : runWorker(presenter_.createWorkerToSearchDependenciesForAllAssets()))
            if (record.getFileId() == note)
                return record.getUsed().size();
        return 0u;
    };
    EXPECT_EQ(usedByNote(), 0u);
    settings_.setUserTextFileExtensions({Korvane::String("note")});
    EXPECT_EQ(usedByNote(), 1u);
}

TEST_F(DependenciesPresenterTest, WhoUsesAssets_ListsUsersInWalkOrderAndFillsUsers)
{
    const Korvane::Vector<KGUID> targets = {fixture("a103"), fixture("c302"), fixture("a601"), fixture("a604"), fixture("a201")};
    const std::unique_ptr<as_deps::UsingThisOneData> data =
        presenter_.createDataForWhoUsesAssets(targets, runWorker(presenter_.createWorkerToSearchDependenciesForAllAssets()));

    EXPECT_EQ(data->getTargets(), targets);
    const KGUID bad = KGUID::fromVirtualPath("broken/bad.mat");
    const KGUID readme = KGUID::fromVirtualPath("notes/readme.txt");
    EXPECT_EQ(filesOf(data->getUsers(fixture("a103"))), (std::vector<KGUID>{bad, fixture("b102"), readme}));
    EXPECT_EQ(filesOf(data->getUsers(fixture("c302"))), std::vector<KGUID>{fixture("b501")}) << "a runtime by itself";
    EXPECT_EQ(filesOf(data->getUsers(fixture("a601"))), std::vector<KGUID>{fixture("b602")}) << "a derived asset uses its parent";
    EXPECT_TRUE(data->getUsers(fixture("a604")).empty());
    EXPECT_EQ(filesOf(data->getUsers(fixture("a201"))), std::vector<KGUID>{fixture("b202")});

    for (const FileDependencies &record : data->getFiles())
        if (record.getFileId() == fixture("b103"))
            EXPECT_EQ(record.getUsers().size(), 3u);
}

TEST_F(DependenciesPresenterTest, NodesWhatUseAssets_ListsTheWorldsNodesInDocumentOrder)
{
    const Korvane::Vector<FileDependencies> files = runWorker(presenter_.createWorkerToSearchDependenciesForAllAssets());
    const std::unique_ptr<as_deps::NodesUsingThisOneData> data =
        presenter_.createDataForNodesWhatUseAssets(fixture("a501"), {fixture("a302"), fixture("a101"), fixture("a604")}, files);

    const Korvane::Vector<as_deps::NodesUsingThisOneData::Node> &nodes = data->getNodes();
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0].id, 1);
    EXPECT_STREQ(nodes[0].name.get(), "box");
    EXPECT_EQ(nodes[0].targets, (Korvane::Vector<KGUID>{fixture("a101")}));
    EXPECT_EQ(nodes[1].id, 2);
    EXPECT_EQ(nodes[1].targets, (Korvane::Vector<KGUID>{fixture("a302")})) << "through the model's mesh runtime";

    EXPECT_TRUE(presenter_.createDataForNodesWhatUseAssets(KGUID(), {fixture("a101")}, files)->getNodes().empty());
    EXPECT_TRUE(presenter_.createDataForNodesWhatUseAssets(fixture("a101"), {fixture("a101")}, files)->getNodes().empty())
        << "a material has no nodes";
}

TEST_F(DependenciesPresenterTest, WhatAssetsUse_GivesUsedAndLostOfEachTarget)
{
    const Korvane::Vector<KGUID> targets = {fixture("a501"), fixture("b602"), fixture("a603")};
    const std::unique_ptr<as_deps::UsedData> data =
        presenter_.createDataForWhatAssetsUse(targets, runWorker(presenter_.createWorkerToSearchDependencies(targets)));

    EXPECT_EQ(data->getFiles().size(), 3);
    Korvane::Vector<KGUID> world_used = {fixture("b101"), fixture("b301"), fixture("b401"), fixture("c302")};
    std::sort(world_used.begin(), world_used.end());
    EXPECT_EQ(data->getUsed(fixture("a501")), world_used);
    EXPECT_EQ(data->getLost(fixture("a501")), Korvane::Vector<KGUID>{fixture("e501")});
    EXPECT_EQ(data->getUsed(fixture("b602")), Korvane::Vector<KGUID>{fixture("b601")}) << "its parent";
    EXPECT_TRUE(data->getUsed(fixture("a603")).empty());
    EXPECT_EQ(data->getLost(fixture("a603")), Korvane::Vector<KGUID>{fixture("f603")});
}

} // namespace
