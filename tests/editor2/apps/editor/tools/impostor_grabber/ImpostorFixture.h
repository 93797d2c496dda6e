#pragma once

#include <tools/impostor_grabber/GrabParams.h>
#include <tools/impostor_grabber/GrabThreadTemplate.h>
#include <tools/impostor_grabber/ImpostorGrabberCameraSetup.h>
#include <tools/impostor_grabber/ImpostorHelpers.h>

#include <korvane/KorvaneObject.h>
#include <korvane/testing/EngineScope.h>
#include <testsupport/Paths.h>
#include <testsupport/ProjectFixture.h>

#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>

namespace impostortest {

// Records the Qt messages of one type while it lives (GUI thread).
class QtMessages
{
public:
    explicit QtMessages(QtMsgType type)
    {
        type_ = type;
        texts().clear();
        previous_ = qInstallMessageHandler(&QtMessages::handle);
    }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    QtMessages(const QtMessages &) = delete;
    QtMessages &operator=(const QtMessages &) = delete;

    static QStringList &texts()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == type_)
            texts().append(text);
    }
    static inline QtMsgType type_ = QtDebugMsg;
    QtMessageHandler previous_;
};

// The engine on a copy of tests/data/render, drawing with the software renderer, with the
// tower (a 1 x 1 x 5 box standing on z = 0, its +Y face blue, a red marker on its +X side near
// the top: no view of it looks like another) and the steps of a bake over it.
class ImpostorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(testsupport::copyFolder(testsupport::dataPath(QStringLiteral("render")), folder_.path()));
        engine_ = std::make_unique<Korvane::testing::EngineScope>(
            folder_.path(), QStringList{QStringLiteral("-video_app"), QStringLiteral("software")});
        ASSERT_NE(engine_->engine(), nullptr);
    }

    void TearDown() override { engine_.reset(); }

    static Korvane::Ptr<Korvane::ObjectMeshStatic> tower()
    {
        return Korvane::ObjectMeshStatic::create("meshes/tower.mesh");
    }

    // Runs the set-up's fit to its end; false when it does not end within ten updates.
    static bool runFit(Impostors::ImpostorGrabberCameraSetup &setup)
    {
        for (int i = 0; i < 10 && setup.state != Impostors::ImpostorGrabberCameraSetup::STATE_DONE; ++i)
            setup.update();
        return setup.state == Impostors::ImpostorGrabberCameraSetup::STATE_DONE;
    }

    // A fitted record for a square-celled atlas of the node.
    static Impostors::GrabParams params(const Korvane::Ptr<Korvane::Node> &node, int numPhi, int numTheta, int cell,
                                        int supersampling = 1, int padding = 0)
    {
        Impostors::ImpostorGrabberCameraSetup setup;
        setup.node = node;
        setup.numPhi = numPhi;
        setup.numTheta = numTheta;
        setup.aspect = 1.0f;
        Impostors::GrabParams p;
        p.node = node;
        p.numPhi = numPhi;
        p.numTheta = numTheta;
        p.cellWidth = cell;
        p.cellHeight = cell;
        p.supersampling = supersampling;
        p.padding = padding;
        if (!setup.init() || !runFit(setup)) {
            ADD_FAILURE() << "the camera set-up failed";
            return p;
        }
        p.distance = setup.distance;
        p.projection = setup.projection;
        p.modelviews = setup.modelviews;
        return p;
    }

    // A record with the set-up's views but no fit (half-size = the bound-sphere radius): for
    // tests that count steps rather than look at pictures.
    static Impostors::GrabParams unfittedParams(const Korvane::Ptr<Korvane::Node> &node, int numPhi, int numTheta,
                                                int cell)
    {
        Impostors::ImpostorGrabberCameraSetup setup;
        setup.node = node;
        setup.numPhi = numPhi;
        setup.numTheta = numTheta;
        setup.aspect = 1.0f;
        Impostors::GrabParams p;
        EXPECT_TRUE(setup.init());
        p.node = node;
        p.numPhi = numPhi;
        p.numTheta = numTheta;
        p.cellWidth = cell;
        p.cellHeight = cell;
        p.distance = setup.distance;
        p.projection = Impostors::orthoProjection(setup.distance, setup.radius);
        p.modelviews = setup.modelviews;
        return p;
    }

    // Steps the grab to its end, awaiting each copy through its future; the number of updates.
    static int runGrab(Impostors::GrabThreadTemplate &grab)
    {
        int updates = 0;
        while (grab.step() != Impostors::GrabThreadTemplate::GRAB_DONE && updates < 100000) {
            if (grab.step() == Impostors::GrabThreadTemplate::GRAB_WAIT_COPY)
                grab.copyJob().waitForFinished();
            grab.update();
            ++updates;
        }
        return updates;
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<Korvane::testing::EngineScope> engine_;
};

} // namespace impostortest
