/*
 * Checks that node placement ends exactly once: finishing with no placement running emits nothing,
 * a second finish is ignored, and shutting down ends a running placement with the same signal.
 */
#include <editor_core/nodes/NodeControls.h>

#include <korvane/KorvaneNode.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(NodeControlsTest, FinishPlaceNodes_EndsPlacementOnce)
{
    NodeControls controls(nullptr);
    controls.init();
    QSignalSpy finished(&controls, &NodeControls::placeNodesFinished);
    controls.finishPlaceNodes();
    EXPECT_EQ(finished.count(), 0) << "no placement, nothing to finish";

    const Korvane::Ptr<Korvane::Node> node = Korvane::NodeDummy::create();
    controls.startPlaceNodes({node});
    EXPECT_TRUE(controls.isPlacingNodes());
    controls.finishPlaceNodes();
    // The repeated finish must not emit again.
    controls.finishPlaceNodes();
    EXPECT_FALSE(controls.isPlacingNodes());
    EXPECT_EQ(finished.count(), 1);

    controls.startPlaceNodes({node});
    controls.shutdown();
    EXPECT_FALSE(controls.isPlacingNodes()) << "shutting down finishes the placement";
    EXPECT_EQ(finished.count(), 2);
}

} // namespace
